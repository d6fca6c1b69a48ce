/*
 * Application-wide key filter that lets a decimal spin box accept both "." and "," as its locale's
 * decimal point by swapping the typed key for the right one.
 */
#include "decimalpointfilter.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace Core {

void DecimalPointFilter::install()
{
    // The static pointer makes repeated calls a no-op; a call made before the application object
    // exists installs nothing, and a later call can still install.
    static DecimalPointFilter* filter = nullptr;
    if (!filter && qApp) {
        filter = new DecimalPointFilter(qApp);
        qApp->installEventFilter(filter);
    }
}

bool DecimalPointFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Only the two point keys are touched; every other key press and event type passes on
    // unchanged.
    if (key->text() != QLatin1String(".") && key->text() != QLatin1String(","))
        return false;
    // The key goes to the spin box, or to its line edit when sent there directly.
    auto* box = qobject_cast<QDoubleSpinBox*>(watched);
    if (!box && qobject_cast<QLineEdit*>(watched))
        box = qobject_cast<QDoubleSpinBox*>(watched->parent());
    // A box showing no decimals gets the key as it was typed.
    if (!box || box->decimals() == 0)
        return false;
    const QString point = box->locale().decimalPoint();
    // The replacement event sent below carries the locale's point, so when it passes through this
    // filter it returns here and is delivered normally, without recursion.
    if (key->text() == point)
        return false;
    QKeyEvent replaced(QEvent::KeyPress, point == QLatin1String(",") ? Qt::Key_Comma : Qt::Key_Period,
                       key->modifiers(), point, key->isAutoRepeat(), ushort(key->count()));
    QCoreApplication::sendEvent(watched, &replaced);
    // The original key is swallowed: a "." typed into a box whose locale uses "," arrives as ",".
    return true;
}

} // namespace Core
