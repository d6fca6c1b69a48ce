#pragma once

#include <QObject>
#include <QPointer>
#include <QVector>

class QTimer;

namespace ModbusDriver {
namespace ModbusDriverCore {
class ModbusConnection;
class QModbusSettings;
} // namespace ModbusDriverCore
} // namespace ModbusDriver
namespace TagBaseManager {
class BaseTag;
}

namespace FlowMeter {

// The BIV's vortex frequency and signal amplitude, read in one block; repeated once a second while running.
class LiveMonitor : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultInterval = 1000;

    explicit LiveMonitor(QObject* parent = nullptr);

    void setConnection(ModbusDriver::ModbusDriverCore::ModbusConnection* connection);
    // Kept by pointer: the page's settings record stays current when the device changes.
    void setModbusSettings(const ModbusDriver::ModbusDriverCore::QModbusSettings* settings) { m_settings = settings; }
    void setBaseTag(TagBaseManager::BaseTag* base);

    // Starts only on a running connection and when not already running; true when it started now.
    bool start();
    void stop();
    bool isRunning() const { return m_timer != nullptr; }
    // Test hook: the period of the running monitor in milliseconds.
    void setInterval(int msec);
    int interval() const { return m_interval; }

    // Queues one read; false when the tags are missing or nothing can be sent.
    bool read();

    // Words 0-1 the frequency, 8-9 the amplitude, each float with its first word as the high half.
    static bool decode(const QVector<quint16>& words, float* frequency, float* amplitude);

signals:
    void runningChanged(bool running);
    void measured(float frequency, float amplitude);
    void readFailed(const QString& reason);

private:
    void onRead(bool ok, QVector<quint16> words);

    QPointer<ModbusDriver::ModbusDriverCore::ModbusConnection> m_connection;
    const ModbusDriver::ModbusDriverCore::QModbusSettings* m_settings = nullptr;
    QPointer<TagBaseManager::BaseTag> m_base;
    QTimer* m_timer = nullptr;
    int m_interval = DefaultInterval;
    int m_generation = 0;
};

} // namespace FlowMeter
