/*
 * Shows the Modbus link's state on a status-bar tool button, built from three sources: the
 * connection's launch, loss, stop, counter and transaction signals, the tag base's read outcomes,
 * and the device chosen in the viewer. The handlers record what happened in member fields and call
 * refresh when the shown state may change. refresh derives the state in currentState, sets the
 * text and lamp, and rebuilds the tooltip and any open popup. forgetFailures clears the failure
 * fields together on a complete read, a new device, a successful port opening, or an answer after
 * a failure. Either source can be replaced at any time, and each replacement drops the old one's
 * links.
 */
#include "flowmeterlinkstatus.h"

#include <modbusdriver/modbusconnection.h>
#include <tagbasemanager/tagbase.h>

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace FlowMeter {

using ModbusDriver::ModbusDriverCore::ModbusConnection;
using ModbusDriver::ModbusDriverCore::QModbusSettings;
using TagBaseManager::TagBase;

namespace {

// Gives the time of day only; an invalid time gives an empty string, as QDateTime::toString does.
QString clock(const QDateTime& time)
{
    return time.toString(QStringLiteral("hh:mm:ss"));
}

// Returns the later of two times, ignoring an invalid one; the result is invalid only when both
// are.
QDateTime later(const QDateTime& a, const QDateTime& b)
{
    if (!a.isValid())
        return b;
    if (!b.isValid())
        return a;
    return qMax(a, b);
}

// NoParity and any unknown value both print N.
QChar parityLetter(int parity)
{
    switch (parity) {
    case QSerialPort::EvenParity: return QLatin1Char('E');
    case QSerialPort::OddParity: return QLatin1Char('O');
    case QSerialPort::SpaceParity: return QLatin1Char('S');
    case QSerialPort::MarkParity: return QLatin1Char('M');
    default: return QLatin1Char('N');
    }
}

// The circle is inset 1.5 px in the 12 px pixmap so its antialiased outline is not clipped at the
// edge.
QIcon lamp(const QColor& colour)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker(150));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    return QIcon(pixmap);
}

// Partial answer and refused share one colour, and no answer and port lost share another; NoDevice
// and PortClosed fall to the default.
QColor stateColour(FlowMeterLinkStatus::State state)
{
    switch (state) {
    case FlowMeterLinkStatus::Polling: return QColor(40, 170, 60);
    case FlowMeterLinkStatus::Connected: return QColor(60, 120, 210);
    case FlowMeterLinkStatus::PartialAnswer:
    case FlowMeterLinkStatus::Refused: return QColor(240, 160, 20);
    case FlowMeterLinkStatus::NoAnswer:
    case FlowMeterLinkStatus::PortLost: return QColor(215, 40, 40);
    default: return QColor(160, 160, 160);
    }
}

} // namespace

FlowMeterLinkStatus::FlowMeterLinkStatus(QWidget* parent)
    : QToolButton(parent)
{
    setObjectName(QStringLiteral("linkStatus"));
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QToolButton::clicked, this, &FlowMeterLinkStatus::showCounters);

    // The popup is a child of the button with the Qt::Popup flag, so it closes on a click outside
    // it.
    m_popup = new QFrame(this, Qt::Popup);
    m_popup->setObjectName(QStringLiteral("linkCounters"));
    m_popup->setFrameShape(QFrame::StyledPanel);
    m_popupText = new QLabel(m_popup);
    m_popupText->setTextFormat(Qt::RichText);
    auto* layout = new QVBoxLayout(m_popup);
    layout->addWidget(m_popupText);
    // The icon is still null here, so refresh draws the lamp whatever the first state is.
    refresh();
}

void FlowMeterLinkStatus::setModbusConnection(ModbusConnection* connection)
{
    // Every link from the previous connection to this button is dropped, so a replaced connection
    // stops driving the status.
    if (m_connection)
        disconnect(m_connection, nullptr, this, nullptr);
    m_connection = connection;
    if (m_connection) {
        connect(m_connection, &ModbusConnection::launched, this, &FlowMeterLinkStatus::onLaunched);
        connect(m_connection, &ModbusConnection::lost, this, &FlowMeterLinkStatus::onLost);
        connect(m_connection, &ModbusConnection::stopped, this, &FlowMeterLinkStatus::refresh);
        connect(m_connection, &ModbusConnection::countersChanged, this, &FlowMeterLinkStatus::updateCounters);
        connect(m_connection, &ModbusConnection::transactionEnded, this, &FlowMeterLinkStatus::onTransactionEnded);
    }
    refresh();
}

void FlowMeterLinkStatus::setTagBase(TagBase* tagBase)
{
    if (m_tagBase)
        disconnect(m_tagBase, nullptr, this, nullptr);
    m_tagBase = tagBase;
    if (m_tagBase)
        connect(m_tagBase, &TagBase::readFinished, this, &FlowMeterLinkStatus::onReadFinished);
    refresh();
}

void FlowMeterLinkStatus::setDevice(const DataViewer::InformationDevice& device)
{
    m_device = device;
    // A new device starts with no history: no complete read, no open or loss message, no failure.
    // m_openedAt is kept.
    m_lastComplete = QDateTime();
    m_openError.clear();
    m_lostReason.clear();
    forgetFailures();
    refresh();
}

void FlowMeterLinkStatus::forgetFailures()
{
    // An invalid m_failingSince is what makes currentState report no failure; the other fields
    // only refine which failure is shown.
    m_lastOutcome = TagBase::ReadComplete;
    m_requestFailed = false;
    m_unreadTags = 0;
    m_refusedCode = 0;
    m_failingSince = QDateTime();
}

void FlowMeterLinkStatus::onReadFinished(int type, int outcome)
{
    Q_UNUSED(type)
    if (!m_device.isValid())
        return;
    if (outcome == TagBase::ReadComplete) {
        forgetFailures();
        m_lastComplete = QDateTime::currentDateTime();
        refresh();
        return;
    }
    // The failure began before this read ended: say since when nothing (complete) came, not when it was noticed.
    // A refusal is an answer, so for it the device's last answer says nothing about when reads stopped.
    m_refusedCode = outcome == TagBase::ReadNone ? m_lastException : 0;
    QDateTime since = later(m_lastComplete, m_openedAt);
    // Example: the last complete read was at 10:00:00, the port opened at 09:59:00, and the last
    // answer came at 10:00:05; a read that got nothing and no exception gives since = 10:00:05.
    if (outcome == TagBase::ReadNone && m_refusedCode == 0 && m_connection)
        since = later(since, m_connection->lastAnswerTime());
    m_failingSince = since.isValid() ? since : QDateTime::currentDateTime();
    m_lastOutcome = outcome;
    // The failure now belongs to a read, not to a page's own request.
    m_requestFailed = false;
    m_unreadTags = m_tagBase ? m_tagBase->lastUnreadTags().size() : 0;
    refresh();
}

// The pages' own transfers go past the tag base: a request left unanswered after its retries is no answer
// too, and the next answer of any kind (an exception included) ends what it showed. Polling cycles report
// their own outcome, with the values they could not read greyed.
void FlowMeterLinkStatus::onTransactionEnded(bool ok, int exceptionCode)
{
    // Recorded before the early return so that, while polling, onReadFinished can tell a read
    // refused with an exception from one that got no answer.
    m_lastException = ok ? 0 : exceptionCode;
    // While polling, reads report through onReadFinished instead of here.
    if (!m_device.isValid() || (m_tagBase && m_tagBase->isPolling()))
        return;
    if (ok || exceptionCode != 0) {
        // After a read that got nothing, any answer shows the BIV is there again, and one that is not a refusal
        // ends "refused". An incomplete read stays shown: its tags are still unread.
        const bool silentRead = m_lastOutcome == TagBase::ReadNone && m_refusedCode == 0;
        const bool refusedRead = m_lastOutcome == TagBase::ReadNone && m_refusedCode != 0 && ok;
        if (m_requestFailed || silentRead || refusedRead) {
            forgetFailures();
            refresh();
        }
        return;
    }
    // A failure already shown keeps its earlier start time.
    if (m_failingSince.isValid())
        return;
    QDateTime since = later(m_lastComplete, m_openedAt);
    if (m_connection)
        since = later(since, m_connection->lastAnswerTime());
    m_failingSince = since.isValid() ? since : QDateTime::currentDateTime();
    m_lastOutcome = TagBase::ReadNone;
    m_unreadTags = 0;
    m_requestFailed = true;
    refresh();
}

void FlowMeterLinkStatus::onLaunched(QSerialPort::SerialPortError error, const QString& text)
{
    // A successful open starts a new session. A failed one only keeps the error text, which
    // stateText shows while the port stays closed.
    if (error == QSerialPort::NoError) {
        m_openError.clear();
        m_lostReason.clear();
        m_openedAt = QDateTime::currentDateTime();
        m_lastComplete = QDateTime();
        forgetFailures();
    } else {
        m_openError = text;
    }
    refresh();
}

void FlowMeterLinkStatus::onLost(const QString& reason)
{
    m_lostReason = reason;
    m_lostAt = QDateTime::currentDateTime();
    refresh();
}

// The checks run in priority order: device, then port, then failure, then polling. A closed port
// therefore hides any read failure.
FlowMeterLinkStatus::State FlowMeterLinkStatus::currentState() const
{
    if (!m_device.isValid())
        return NoDevice;
    if (!m_connection || !m_connection->isRun())
        return m_lostReason.isEmpty() ? PortClosed : PortLost;
    if (m_failingSince.isValid())
        return m_lastOutcome != TagBase::ReadNone ? PartialAnswer : m_refusedCode != 0 ? Refused : NoAnswer;
    return m_tagBase && m_tagBase->isPolling() ? Polling : Connected;
}

QString FlowMeterLinkStatus::stateText() const
{
    // Reads m_state, so it reflects the last refresh rather than the live connection.
    switch (m_state) {
    case NoDevice: return tr("No device");
    case PortClosed: return m_openError.isEmpty() ? tr("Port closed") : tr("Port not opened: %1").arg(m_openError);
    case PortLost: return tr("Port lost at %1").arg(clock(m_lostAt));
    case Connected: return tr("Connected");
    case Polling: return tr("Polling");
    case NoAnswer: return tr("No answer since %1").arg(clock(m_failingSince));
    case PartialAnswer: return tr("Incomplete answers since %1").arg(clock(m_failingSince));
    case Refused: return tr("Requests refused since %1 (exception %2)").arg(clock(m_failingSince)).arg(m_refusedCode);
    }
    return QString();
}

QString FlowMeterLinkStatus::portText() const
{
    if (!m_device.isValid())
        return QString();
    const QModbusSettings settings = m_device.modbusSettings();
    if (settings.typeModbusClient() == QModbusSettings::TCP)
        return tr("%1:%2, unit %3")
            .arg(settings.networkAddress())
            .arg(settings.networkPort())
            .arg(settings.modbusAddress());
    // QSerialPort::OneAndHalfStop prints as 1.5 rather than its enum number. The plug-in's default
    // settings give "COM1, 115200 bit/s, 8N1, address 1".
    const QString stopBits = settings.portStopBits() == QSerialPort::OneAndHalfStop
                                 ? QStringLiteral("1.5")
                                 : QString::number(settings.portStopBits());
    return tr("%1, %2 bit/s, %3%4%5, address %6")
        .arg(settings.portName())
        .arg(settings.portBaudRate())
        .arg(settings.portDataBits())
        .arg(parityLetter(settings.portParity()))
        .arg(stopBits)
        .arg(settings.modbusAddress());
}

QString FlowMeterLinkStatus::countersText() const
{
    // Empty without a connection; updateCounters and showCounters take an empty result as no
    // counters to show.
    if (!m_connection)
        return QString();
    const ModbusConnection::Counters n = m_connection->counters();
    // This line is HTML-escaped before it goes into the rich-text table.
    const QString since = m_openedAt.isValid() ? tr("Since the port opened at %1").arg(clock(m_openedAt))
                                               : tr("The port has not been opened");
    // The reply times read "none yet" until a reply has been counted.
    return tr("<b>%1</b><table>"
              "<tr><td>Requests</td><td align=right>%2</td></tr>"
              "<tr><td>Timeouts</td><td align=right>%3</td></tr>"
              "<tr><td>CRC errors</td><td align=right>%4</td></tr>"
              "<tr><td>Exceptions</td><td align=right>%5</td></tr>"
              "<tr><td>Other errors</td><td align=right>%6</td></tr>"
              "<tr><td>Mean reply time</td><td align=right>%7</td></tr>"
              "<tr><td>Worst reply time</td><td align=right>%8</td></tr></table>")
        .arg(since.toHtmlEscaped())
        .arg(n.requests)
        .arg(n.timeouts)
        .arg(n.crcErrors)
        .arg(n.exceptions)
        .arg(n.otherErrors)
        .arg(n.replies > 0 ? tr("%1 ms").arg(n.meanReplyMs(), 0, 'f', 1) : tr("none yet"))
        .arg(n.replies > 0 ? tr("%1 ms").arg(n.worstReplyMs, 0, 'f', 1) : tr("none yet"));
}

void FlowMeterLinkStatus::refresh()
{
    // The previous state decides below whether the lamp is redrawn.
    const State previous = m_state;
    m_state = currentState();
    const QString state = stateText();
    const QString port = portText();
    setText(port.isEmpty() ? state : tr("%1 \u2014 %2").arg(state, port));
    // A new icon is a new entry in Qt's pixmap cache each time it is drawn; redrawn on every polling cycle, the
    // lamps filled the cache's 10 MB. The lamp changes with the state only.
    if (m_state != previous || icon().isNull())
        setIcon(lamp(stateColour(m_state)));
    // The tooltip and an open popup are rebuilt on every refresh, and also on each countersChanged
    // signal.
    updateCounters();
}

void FlowMeterLinkStatus::updateCounters()
{
    // Lines are HTML-escaped because the tooltip and popup render rich text.
    QStringList lines{stateText().toHtmlEscaped()};
    if (!portText().isEmpty())
        lines << portText().toHtmlEscaped();
    if (m_state == PortLost)
        lines << m_lostReason.toHtmlEscaped();
    // The unread count is shown only for the three read-failure states.
    if (m_state == NoAnswer || m_state == PartialAnswer || m_state == Refused)
        lines << tr("Values not read in the last read: %1").arg(m_unreadTags);
    const QString counters = countersText();
    if (!counters.isEmpty())
        lines << counters << tr("Click to keep the counters in view.");
    setToolTip(lines.join(QStringLiteral("<br>")));
    // An open popup follows the counters live; a closed one is filled by showCounters when it
    // opens.
    if (m_popup->isVisible())
        m_popupText->setText(counters);
}

void FlowMeterLinkStatus::showCounters()
{
    m_popupText->setText(countersText().isEmpty() ? tr("No connection") : countersText());
    m_popup->adjustSize();
    // Above the button: the status bar is at the bottom of the window.
    m_popup->move(mapToGlobal(QPoint(0, -m_popup->height())));
    m_popup->show();
}

} // namespace FlowMeter
