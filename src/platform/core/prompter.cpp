#include "prompter.h"

#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>

namespace Core {

namespace {
Prompter* s_installed = nullptr;
}

Prompter* Prompter::instance()
{
    static WidgetPrompter real;
    return s_installed ? s_installed : &real;
}

void Prompter::install(Prompter* prompter)
{
    s_installed = prompter;
}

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
    return QInputDialog::getItem(parent, title, label, items, current, editable, ok, flags);
}

double WidgetPrompter::number(QWidget* parent, const QString& title, const QString& label, double value, double min,
                              double max, int decimals, bool* ok, Qt::WindowFlags flags)
{
    return QInputDialog::getDouble(parent, title, label, value, min, max, decimals, ok, flags);
}

int WidgetPrompter::exec(QDialog* dialog)
{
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
    return Prompter::instance()->message(parent, icon, title, text, QMessageBox::Yes | QMessageBox::No,
                                         QMessageBox::No) == QMessageBox::Yes;
}

void tell(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon)
{
    Prompter::instance()->message(parent, icon, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

} // namespace Core
