#pragma once

#include "synclines.h"
#include "syncsignal.h"

#include <QObject>
#include <QTimer>

#include <memory>

namespace FlowMeter {

// Watches the rig's synchronisation line: opens the port, tests the level, reports its edges while polling.
class SyncWatcher : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultPollInterval = 500;

    // Takes the lines; without any it uses the real serial port.
    explicit SyncWatcher(std::unique_ptr<SyncLines> lines = nullptr, QObject* parent = nullptr);
    ~SyncWatcher() override;

    void setSignal(const SyncSignal& signal) { m_signal = signal; }
    SyncSignal syncSignal() const { return m_signal; }

    // False when the port is already open or cannot be opened; errorString() then says why.
    bool open(const QString& portName);
    void close();
    bool isOpen() const;
    QString errorString() const;

    // Reads the pins now; never active when they cannot be read, so "Low level" is not taken from a
    // port without control lines.
    bool isLevelActive();
    bool lastLevel() const { return m_level; }

    void startPolling();
    void stopPolling();
    bool isPolling() const { return m_timer.isActive(); }
    // Test hook: the polling period in milliseconds.
    void setPollInterval(int msec) { m_timer.setInterval(msec); }
    int pollInterval() const { return m_timer.interval(); }

public slots:
    // One polling step: reads the level and reports a change.
    void poll();

signals:
    void levelChanged(bool active);
    void measuringStarted();
    void measuringEnded();

private:
    std::unique_ptr<SyncLines> m_lines;
    SyncSignal m_signal;
    QTimer m_timer;
    bool m_level = false;
};

} // namespace FlowMeter
