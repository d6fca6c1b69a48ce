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

void Prompter::install(Prompter* prompter) { s_installed = prompter; }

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

int WidgetPrompter::exec(QDialog* dialog) { return dialog->exec(); }

bool ask(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon)
{
    return Prompter::instance()->message(parent, icon, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

void tell(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon)
{
    Prompter::instance()->message(parent, icon, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

} // namespace Core
