#include "frametimer.h"

#include <QSocketNotifier>
#include <QTimer>

#ifdef Q_OS_LINUX
#include <sys/timerfd.h>
#include <unistd.h>
#endif

#include <cerrno>

namespace ModbusDriver {
namespace ModbusDriverCore {

FrameTimer::FrameTimer(QObject* parent)
    : QObject(parent)
{
#ifdef Q_OS_LINUX
    m_fd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd >= 0) {
        m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &FrameTimer::onDescriptorReady);
        return;
    }
#endif
    makeFallback();
}

FrameTimer::~FrameTimer()
{
    delete m_notifier;
#ifdef Q_OS_LINUX
    if (m_fd >= 0)
        ::close(m_fd);
#endif
}

void FrameTimer::start(qint64 delayUs)
{
    m_active = true;
    if (m_fallback)
        m_fallback->stop();
#ifdef Q_OS_LINUX
    if (m_fd >= 0) {
        // A zero value would disarm the timer: the shortest delay stands for "now".
        const qint64 us = qMax<qint64>(1, delayUs);
        itimerspec spec = {};
        spec.it_value.tv_sec = time_t(us / 1000000);
        spec.it_value.tv_nsec = long(us % 1000000) * 1000;
        if (::timerfd_settime(m_fd, 0, &spec, nullptr) == 0)
            return;
    }
#endif
    if (!m_fallback)
        makeFallback();
    // Rounded up: a millisecond timer must never end the silence early.
    m_fallback->start(int(qMax<qint64>(0, (delayUs + 999) / 1000)));
}

void FrameTimer::makeFallback()
{
    m_fallback = new QTimer(this);
    m_fallback->setSingleShot(true);
    m_fallback->setTimerType(Qt::PreciseTimer);
    connect(m_fallback, &QTimer::timeout, this, &FrameTimer::fire);
}

void FrameTimer::stop()
{
    m_active = false;
#ifdef Q_OS_LINUX
    if (m_fd >= 0) {
        const itimerspec off = {};
        ::timerfd_settime(m_fd, 0, &off, nullptr);
        // An expiry not yet read would wake the loop for nothing.
        quint64 expirations = 0;
        while (::read(m_fd, &expirations, sizeof expirations) < 0 && errno == EINTR) {
        }
    }
#endif
    if (m_fallback)
        m_fallback->stop();
}

void FrameTimer::onDescriptorReady()
{
#ifdef Q_OS_LINUX
    // Readiness reported before a re-arm in the same pass of the event loop is stale: only an expiry read now
    // counts.
    quint64 expirations = 0;
    ssize_t n = 0;
    while ((n = ::read(m_fd, &expirations, sizeof expirations)) < 0 && errno == EINTR) {
    }
    if (n == ssize_t(sizeof expirations) && expirations > 0)
        fire();
#endif
}

void FrameTimer::fire()
{
    if (!m_active)
        return;
    m_active = false;
    emit timeout();
}

} // namespace ModbusDriverCore
} // namespace ModbusDriver
