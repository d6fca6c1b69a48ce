#pragma once

#include <QLineEdit>
#include <QMessageBox>
#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

namespace Core {

// Every modal question, message and file dialog goes through the installed prompter,
// so that tests can answer them from a script instead of waiting for a real dialog.
class Prompter {
public:
    virtual ~Prompter() = default;

    virtual QMessageBox::StandardButton message(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                                const QString& text, QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton) = 0;
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    virtual QString existingDirectory(QWidget* parent, const QString& caption, const QString& dir) = 0;
    virtual QString text(QWidget* parent, const QString& title, const QString& label, QLineEdit::EchoMode mode,
                         const QString& value, bool* ok) = 0;
    // A choice from a list; the chosen text, *ok false when cancelled.
    virtual QString item(QWidget* parent, const QString& title, const QString& label, const QStringList& items,
                         int current, bool editable, bool* ok, Qt::WindowFlags flags) = 0;
    // A number; `value` comes back with *ok false when cancelled.
    virtual double number(QWidget* parent, const QString& title, const QString& label, double value, double min,
                          double max, int decimals, bool* ok, Qt::WindowFlags flags) = 0;
    // Runs one of our own modal dialogs and returns its result code.
    virtual int exec(QDialog* dialog) = 0;

    static Prompter* instance();
    // Takes no ownership; nullptr puts the real dialogs back.
    static void install(Prompter* prompter);
};

// The real dialogs.
class WidgetPrompter : public Prompter {
public:
    QMessageBox::StandardButton message(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                        const QString& text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override;
    QString existingDirectory(QWidget* parent, const QString& caption, const QString& dir) override;
    QString text(QWidget* parent, const QString& title, const QString& label, QLineEdit::EchoMode mode,
                 const QString& value, bool* ok) override;
    QString item(QWidget* parent, const QString& title, const QString& label, const QStringList& items, int current,
                 bool editable, bool* ok, Qt::WindowFlags flags) override;
    double number(QWidget* parent, const QString& title, const QString& label, double value, double min, double max,
                  int decimals, bool* ok, Qt::WindowFlags flags) override;
    int exec(QDialog* dialog) override;
};

// The list choice and number entry under the Qt names the pages know them by.
QString getItem(QWidget* parent, const QString& title, const QString& label, const QStringList& items, int current,
                bool editable, bool* ok, Qt::WindowFlags flags = Qt::WindowFlags());
double getDouble(QWidget* parent, const QString& title, const QString& label, double value, double min, double max,
                 int decimals, bool* ok, Qt::WindowFlags flags = Qt::WindowFlags());

// A Yes/No question with No as the default; true only on Yes.
bool ask(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon = QMessageBox::Information);
// A message with a single OK button.
void tell(QWidget* parent, const QString& title, const QString& text,
          QMessageBox::Icon icon = QMessageBox::Information);

} // namespace Core
