/*
 * Names the toolbar after its title, so the window's saved state can find it.
 */
#include "itoolbar.h"

namespace Core {

IToolBar::IToolBar(const QString& title, QWidget* parent)
    : QToolBar(title, parent)
{
    setObjectName(title);
}

} // namespace Core
