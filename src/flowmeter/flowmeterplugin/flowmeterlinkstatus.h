#pragma once

#include <dataviewer/informationdevice.h>

#include <QDateTime>
#include <QPointer>
#include <QSerialPort>
#include <QToolButton>

class QFrame;
class QLabel;

namespace ModbusDriver {
namespace ModbusDriverCore {
class ModbusConnection;
}
} // namespace ModbusDriver
namespace TagBaseManager {
class TagBase;
}

namespace FlowMeter {

// The link to the chosen device, for the main window's status bar: port and settings, what the
// session does with it, since when the device has not answered; a click shows the line's counters.
class FlowMeterLinkStatus : public QToolButton {
    Q_OBJECT
public:
    enum State { NoDevice, PortClosed, PortLost, Connected, Polling, NoAnswer, PartialAnswer, Refused };
    Q_ENUM(State)

    explicit FlowMeterLinkStatus(QWidget* parent = nullptr);

    void setModbusConnection(ModbusDriver::ModbusDriverCore::ModbusConnection* connection);
    void setTagBase(TagBaseManager::TagBase* tagBase);

    State state() const { return m_state; }
    QString stateText() const;
    // Port, speed and frame (or address and port for TCP), Modbus address; empty without a device.
    QString portText() const;
    QString countersText() const;
    // Since when reads have not been complete: the end of the last complete read, or when the port
    // opened; for no answer at all, the device's last answer if later. Invalid while reads are complete.
    QDateTime failingSince() const { return m_failingSince; }
    QFrame* countersPopup() const { return m_popup; }

public slots:
    void setDevice(const DataViewer::InformationDevice& device);
    // Takes the state again from the connection and the tag base (polling switched on or off).
    void refresh();
    void showCounters();

private:
    void onReadFinished(int type, int outcome);
    void onTransactionEnded(bool ok, int exceptionCode);
    void onLaunched(QSerialPort::SerialPortError error, const QString& text);
    void onLost(const QString& reason);
    void forgetFailures();
    State currentState() const;
    void updateCounters();

    QPointer<ModbusDriver::ModbusDriverCore::ModbusConnection> m_connection;
    QPointer<TagBaseManager::TagBase> m_tagBase;
    DataViewer::InformationDevice m_device;
    State m_state = NoDevice;
    int m_lastOutcome = 0;
    // The failure shown came from a page's own request, not from a read of the tag base.
    bool m_requestFailed = false;
    int m_unreadTags = 0;
    // The exception code of the last transaction to end (0: a reply or no answer), and the one that made a
    // read fail as a whole: the device answered, refusing, which is not silence.
    int m_lastException = 0;
    int m_refusedCode = 0;
    QDateTime m_failingSince;
    QDateTime m_lastComplete;
    QDateTime m_openedAt;
    QString m_openError;
    QString m_lostReason;
    QDateTime m_lostAt;
    QFrame* m_popup = nullptr;
    QLabel* m_popupText = nullptr;
};

} // namespace FlowMeter
