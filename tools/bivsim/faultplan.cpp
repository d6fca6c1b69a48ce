/*
 * Parses the control port's fault setting into a mode and a drop count, then tells the reply path,
 * request by request, what to do. set replaces both fields on success and leaves them as they were
 * on failure. next uses up the drop count before the mode applies, and text renders the current
 * state for the answer line.
 */
#include "faultplan.h"

#include <QStringList>

namespace BivSim {

bool FaultPlan::set(const QString& text, QString* error)
{
    const QStringList words = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString mode = words.value(0);
    if (mode == QLatin1String("drop")) {
        bool ok = false;
        const int count = words.value(1).toInt(&ok);
        // "drop 0" is valid and drops nothing.
        if (words.size() != 2 || !ok || count < 0) {
            *error = tr("drop needs a count of requests");
            return false;
        }
        // Once the drops run out, replies are answered normally, whatever mode was set before.
        m_mode = Answer;
        m_drops = count;
        return true;
    }
    static const QList<QPair<QString, Action>> modes = {{QStringLiteral("none"), Answer},
                                                        {QStringLiteral("timeout"), Silence},
                                                        {QStringLiteral("crc"), BadCrc},
                                                        {QStringLiteral("exception"), ExceptionReply},
                                                        {QStringLiteral("garbage"), Garbage}};
    for (const auto& m : modes) {
        // The other modes take no argument, so "crc 3" is refused.
        if (words.size() == 1 && m.first == mode) {
            m_mode = m.second;
            m_drops = 0;
            return true;
        }
    }
    *error = tr("unknown fault \"%1\": none, timeout, crc, exception, garbage or drop N").arg(text.simplified());
    return false;
}

QString FaultPlan::text() const
{
    // Indexed by Action, so the order must match the enum.
    static const char* const names[] = {"none", "timeout", "crc", "exception", "garbage"};
    // While drops remain, the text shows how many are left: "drop 2" after one of three requests
    // was swallowed.
    return m_drops > 0 ? QStringLiteral("drop %1").arg(m_drops) : QLatin1String(names[m_mode]);
}

FaultPlan::Action FaultPlan::next()
{
    if (m_drops > 0) {
        --m_drops;
        return Silence;
    }
    return m_mode;
}

} // namespace BivSim
