/*
 * Draws a twelve-spoke busy spinner. A widget timer advances m_angle by one step on each tick and
 * requests a repaint, and paintEvent draws the spokes rotated back from that angle with fading
 * alpha. m_timerId doubles as the running flag: zero means stopped, and isAnimated and paintEvent
 * rely on that.
 */
#include "qprogressindicator.h"

#include <QPainter>
#include <QTimerEvent>

namespace {
constexpr int spokeCount = 12;
// 360 / 12 = 30 degrees per tick.
constexpr int stepAngle = 360 / spokeCount;
} // namespace

QProgressIndicator::QProgressIndicator(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
}

QSize QProgressIndicator::sizeHint() const { return QSize(24, 24); }

void QProgressIndicator::startAnimation()
{
    m_angle = 0;
    // Starting again while already running only resets the angle; no second timer is created.
    if (m_timerId == 0)
        m_timerId = startTimer(m_delay);
    update();
}

void QProgressIndicator::stopAnimation()
{
    if (m_timerId != 0)
        killTimer(m_timerId);
    m_timerId = 0;
    update();
}

void QProgressIndicator::setAnimationDelay(int delay)
{
    // Clamps to at least 1 ms, so zero or negative delays still give a running timer.
    m_delay = qMax(1, delay);
    if (m_timerId != 0) {
        // The timer is restarted so that a new delay takes effect at once; when stopped, the delay
        // is only stored for the next start.
        killTimer(m_timerId);
        m_timerId = startTimer(m_delay);
    }
}

void QProgressIndicator::setDisplayedWhenStopped(bool state)
{
    m_displayedWhenStopped = state;
    update();
}

void QProgressIndicator::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void QProgressIndicator::timerEvent(QTimerEvent* event)
{
    // Timers the widget did not start here go to the base class.
    if (event->timerId() != m_timerId) {
        QWidget::timerEvent(event);
        return;
    }
    // Wraps around, so 330 + 30 gives 0.
    m_angle = (m_angle + stepAngle) % 360;
    update();
}

void QProgressIndicator::paintEvent(QPaintEvent*)
{
    // A stopped spinner paints nothing unless displayedWhenStopped is set.
    if (!m_displayedWhenStopped && !isAnimated())
        return;
    const int side = qMin(width(), height());
    const qreal outer = side * 0.5;
    // Example for a 24×24 widget: outer 12, inner 4.56, spoke width max(1.5, 2) = 2, so each spoke
    // is 7.44 long and starts 1 px inside the edge.
    const qreal inner = outer * 0.38;
    const qreal spokeWidth = qMax<qreal>(1.5, side / 12.0);

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(rect().center() + QPointF(0.5, 0.5));
    for (int i = 0; i < spokeCount; ++i) {
        QColor c = m_color;
        // The spoke at the current angle is solid; the ones behind it fade out like a tail.
        c.setAlphaF(1.0 - qreal(i) / spokeCount);
        p.save();
        // Spoke i is drawn i steps behind the current angle, so the tail trails the direction of
        // the turn.
        p.rotate(m_angle - i * stepAngle);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRoundedRect(QRectF(-spokeWidth / 2, -outer + 1, spokeWidth, outer - inner), spokeWidth / 2,
                          spokeWidth / 2);
        p.restore();
    }
}
