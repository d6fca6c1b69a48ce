#pragma once

#include <QCoreApplication>
#include <QString>

namespace BivSim {

// The line fault the control port asks for; each setting replaces the last. Every reply is affected
// until "fault none", except with "drop N", which swallows the next N requests and then answers
// normally again.
class FaultPlan {
    Q_DECLARE_TR_FUNCTIONS(FaultPlan)

public:
    enum Action { Answer, Silence, BadCrc, ExceptionReply, Garbage };

    // "none", "timeout", "crc", "exception", "garbage" or "drop N"; false with the reason otherwise.
    bool set(const QString& text, QString* error);
    QString text() const;
    // What happens to the next reply; a pending drop is used up first.
    Action next();

private:
    Action m_mode = Answer;
    int m_drops = 0;
};

} // namespace BivSim
