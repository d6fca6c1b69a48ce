/*
 * Makes a widget that covers its parent with a painted snapshot of it under a translucent colour.
 * It filters its parent's events: a new child makes it re-parent itself to stay on top, and a
 * resize while visible retakes the snapshot through updateSelf, which showEvent also calls.
 * m_isInUpdateSelf keeps updateSelf's own hide and show from starting it again.
 */
#include "qlightboxwidget.h"

#include <QChildEvent>
#include <QEvent>
#include <QPainter>

namespace FlowMeter {

namespace {
QWidget* topLevelOf(QWidget* widget, bool climb)
{
    if (!climb || !widget)
        return widget;
    while (widget->parentWidget())
        widget = widget->parentWidget();
    return widget;
}
} // namespace

QLightBoxWidget::QLightBoxWidget(QWidget* parent, bool folowToHeadWidget)
    : QWidget(topLevelOf(parent, folowToHeadWidget))
{
    if (parentWidget())
        parentWidget()->installEventFilter(this);
    setVisible(false);
}

bool QLightBoxWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget()) {
        if (event->type() == QEvent::ChildAdded) {
            auto* childEvent = static_cast<QChildEvent*>(event);
            // setParent below adds the overlay itself as a child again, and that event must not
            // start another re-parenting.
            if (childEvent->child() != this) {
                // Re-parenting puts the overlay back on top of the new child.
                QWidget* parent = parentWidget();
                const bool wasVisible = isVisible();
                setParent(nullptr);
                // setParent hides a widget, so its visibility is restored by hand.
                setParent(parent);
                if (wasVisible)
                    setVisible(true);
            }
        } else if (event->type() == QEvent::Resize && isVisible() && !m_isInUpdateSelf) {
            updateSelf();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void QLightBoxWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), m_parentWidgetPixmap);
    painter.setBrush(QBrush(m_coverColor));
    painter.drawRect(rect());
    QWidget::paintEvent(event);
}

void QLightBoxWidget::showEvent(QShowEvent* event)
{
    if (!m_isInUpdateSelf)
        updateSelf();
    QWidget::showEvent(event);
}

void QLightBoxWidget::updateSelf()
{
    if (!parentWidget())
        return;
    m_isInUpdateSelf = true;
    // Hidden while grabbing, so the snapshot holds the parent without the overlay.
    hide();
    resize(parentWidget()->size());
    m_parentWidgetPixmap = parentWidget()->grab();
    show();
    m_isInUpdateSelf = false;
}

} // namespace FlowMeter
