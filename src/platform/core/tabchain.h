#pragma once

#include <QWidget>

#include <initializer_list>

namespace Core {

// Tab visits the widgets in the given order, whatever order they were created in; null entries are skipped.
inline void setTabChain(std::initializer_list<QWidget*> widgets)
{
    QWidget* previous = nullptr;
    for (QWidget* widget : widgets) {
        if (!widget)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

} // namespace Core
