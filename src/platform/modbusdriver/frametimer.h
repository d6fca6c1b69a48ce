#pragma once

#include <QObject>

class QSocketNotifier;
class QTimer;

namespace ModbusDriver {
namespace ModbusDriverCore {

// A single-shot timer with microsecond resolution for the silence before a frame. The event loop's own timers
// wait whole milliseconds, rounded up twice (the interval and the poll), which cost up to two milliseconds of
// line per request on a fast link; a kernel timer on a descriptor wakes the loop when the silence is over.
// Falls back to a millisecond timer where no such timer can be made.
class FrameTimer : public QObject {
    Q_OBJECT
public:
    explicit FrameTimer(QObject* parent = nullptr);
    ~FrameTimer() override;

    // (Re)arms the timer to fire once, delayUs microseconds from now (at once for zero or less).
    void start(qint64 delayUs);
    void stop();
    bool isActive() const { return m_active; }

signals:
    void timeout();

private:
    void makeFallback();
    void onDescriptorReady();
    void fire();

    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
    QTimer* m_fallback = nullptr;
    bool m_active = false;
};

} // namespace ModbusDriverCore
} // namespace ModbusDriver
