/*
 * Declares the spinner widget. Its delay, stop visibility and color are Qt properties backed by
 * private fields. A nonzero m_timerId marks a running animation, and m_angle holds the current
 * rotation in degrees, always a multiple of 30.
 */
#pragma once

#include <QColor>
#include <QWidget>

// A spinning busy indicator: twelve spokes turning while work runs in the background.
class QProgressIndicator : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int delay READ animationDelay WRITE setAnimationDelay)
    Q_PROPERTY(bool displayedWhenStopped READ isDisplayedWhenStopped WRITE setDisplayedWhenStopped)
    Q_PROPERTY(QColor color READ color WRITE setColor)
public:
    explicit QProgressIndicator(QWidget* parent = nullptr);

    // Derived from the timer id, which stopAnimation resets to zero.
    bool isAnimated() const { return m_timerId != 0; }
    int animationDelay() const { return m_delay; }
    bool isDisplayedWhenStopped() const { return m_displayedWhenStopped; }
    QColor color() const { return m_color; }

    QSize sizeHint() const override;
    // Height equals width, keeping the spinner square in layouts.
    int heightForWidth(int w) const override { return w; }

public slots:
    void startAnimation();
    void stopAnimation();
    // Milliseconds per step of the turn.
    void setAnimationDelay(int delay);
    void setDisplayedWhenStopped(bool state);
    void setColor(const QColor& color);

protected:
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_angle = 0;
    int m_timerId = 0;
    // At 40 ms per step the spinner makes 25 steps a second.
    int m_delay = 40;
    bool m_displayedWhenStopped = false;
    QColor m_color = Qt::black;
};
