/*
 * Routes every modal dialog of the program through one replaceable Prompter. The free functions at
 * the end, and any caller of Prompter::instance(), reach either the prompter given to install()
 * or, when none is installed, the built-in WidgetPrompter that opens the real Qt dialogs. The list
 * and number prompts build their QInputDialog by hand so that fitTitle can widen it before it
 * runs; the other prompts hand straight to the static Qt helpers.
 */
#include "prompter.h"

#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>

namespace Core {

namespace {
// The prompter set by install(); null means the real dialogs are used. Only the pointer is kept,
// so an installed prompter must be replaced with nullptr before it is destroyed.
Prompter* s_installed = nullptr;
}

Prompter* Prompter::instance()
{
    // Built on the first call and kept until the program exits, so instance() never returns null.
    static WidgetPrompter real;
    return s_installed ? s_installed : &real;
}

void Prompter::install(Prompter* prompter)
{
    s_installed = prompter;
}

namespace {
// The window manager draws the title beside its icon and buttons; a dialog only as wide as its short contents
// shows the title cut off.
void fitTitle(QDialog* dialog)
{
    QFont bold = dialog->font();
    bold.setBold(true);
    // Allowance for the window decorations, counted in the font's line height: with a 16 px line,
    // the title gets 128 px beyond the width of its bold text.
    const int decorations = 8 * dialog->fontMetrics().height();
    const int wanted = QFontMetrics(bold).horizontalAdvance(dialog->windowTitle()) + decorations;
    // The dialog's layout sets its size from the contents, so the contents are what must be wide enough.
    if (auto* label = dialog->findChild<QLabel*>()) {
        // The minimum width goes on the label, so the layout's left and right margins come off. A
        // 200 px title at 16 px lines wants 328 px, which leaves 306 px for the label with 11 px
        // margins. Without a layout, no margin is taken; without a label, nothing changes.
        const QMargins margins = dialog->layout() ? dialog->layout()->contentsMargins() : QMargins();
        label->setMinimumWidth(wanted - margins.left() - margins.right());
    }
}
} // namespace

QMessageBox::StandardButton WidgetPrompter::message(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                                    const QString& text, QMessageBox::StandardButtons buttons,
                                                    QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString WidgetPrompter::openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString WidgetPrompter::saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString WidgetPrompter::existingDirectory(QWidget* parent, const QString& caption, const QString& dir)
{
    return QFileDialog::getExistingDirectory(parent, caption, dir, QFileDialog::ShowDirsOnly);
}

QString WidgetPrompter::text(QWidget* parent, const QString& title, const QString& label, QLineEdit::EchoMode mode,
                             const QString& value, bool* ok)
{
    return QInputDialog::getText(parent, title, label, mode, value, ok);
}

QString WidgetPrompter::item(QWidget* parent, const QString& title, const QString& label, const QStringList& items,
                             int current, bool editable, bool* ok, Qt::WindowFlags flags)
{
    QInputDialog dialog(parent, flags);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setComboBoxItems(items);
    // QStringList::value gives an empty text when current is out of range, so a bad index starts
    // the dialog blank instead of failing.
    dialog.setTextValue(items.value(current));
    dialog.setComboBoxEditable(editable);
    fitTitle(&dialog);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (ok)
        *ok = accepted;
    // On cancel the caller gets back the item it offered, not whatever the user had typed into an
    // editable box.
    return accepted ? dialog.textValue() : items.value(current);
}

double WidgetPrompter::number(QWidget* parent, const QString& title, const QString& label, double value, double min,
                              double max, int decimals, bool* ok, Qt::WindowFlags flags)
{
    QInputDialog dialog(parent, flags);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setDoubleDecimals(decimals);
    // The range is set before the value, so the start value is held within min..max.
    dialog.setDoubleRange(min, max);
    dialog.setDoubleValue(value);
    fitTitle(&dialog);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (ok)
        *ok = accepted;
    // Cancelling hands back the caller's own value, so a caller that ignores ok keeps the old
    // number.
    return accepted ? dialog.doubleValue() : value;
}

int WidgetPrompter::exec(QDialog* dialog)
{
    // An installed prompter can answer here without showing the dialog; this one runs it modally.
    return dialog->exec();
}

QString getItem(QWidget* parent, const QString& title, const QString& label, const QStringList& items, int current,
                bool editable, bool* ok, Qt::WindowFlags flags)
{
    return Prompter::instance()->item(parent, title, label, items, current, editable, ok, flags);
}

double getDouble(QWidget* parent, const QString& title, const QString& label, double value, double min, double max,
                 int decimals, bool* ok, Qt::WindowFlags flags)
{
    return Prompter::instance()->number(parent, title, label, value, min, max, decimals, ok, flags);
}

bool ask(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon)
{
    // No is the default button, so Enter, or any way of closing other than Yes, reads as false.
    return Prompter::instance()->message(parent, icon, title, text, QMessageBox::Yes | QMessageBox::No,
                                         QMessageBox::No) == QMessageBox::Yes;
}

void tell(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon)
{
    Prompter::instance()->message(parent, icon, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

} // namespace Core
