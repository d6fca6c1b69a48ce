/*
 * A child widget laid over its parent. The parent's resize events, caught through an event filter,
 * keep the cover at the parent's full size. start() raises and shows it with the indicator
 * spinning, stop() hides it, and the waiting flag follows those two calls.
 */
#include "waitingcover.h"

#include <widgets/qprogressindicator.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace FlowMeter {

WaitingCover::WaitingCover(QWidget* parent)
    : QWidget(parent)
    , m_indicator(new QProgressIndicator(this))
    , m_text(new QLabel(tr("Wait! Data is being read."), this))
{
    setObjectName(QStringLiteral("waitingCover"));
    m_indicator->setFixedSize(32, 32);
    m_indicator->setColor(palette().color(QPalette::Highlight));
    auto* layout = new QHBoxLayout(this);
    layout->addStretch();
    layout->addWidget(m_indicator);
    layout->addWidget(m_text);
    layout->addStretch();
    // The parent must not be null; filtering its events lets the cover follow later resizes.
    parent->installEventFilter(this);
    hide();
}

void WaitingCover::start()
{
    m_waiting = true;
    setGeometry(parentWidget()->rect());
    raise();
    show();
    m_indicator->startAnimation();
}

void WaitingCover::stop()
{
    m_waiting = false;
    m_indicator->stopAnimation();
    hide();
}

bool WaitingCover::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void WaitingCover::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QColor veil = palette().color(QPalette::Window);
    // Alpha 230 of 255 leaves the page faintly visible under a nearly opaque veil.
    veil.setAlpha(230);
    p.fillRect(rect(), veil);
}

} // namespace FlowMeter
