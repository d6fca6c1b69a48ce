#pragma once

#include <core/prompter.h>

#include <QQueue>
#include <QStringList>
#include <functional>

// Answers prompts from a queue of expectations and records every prompt it saw.
// A prompt nobody expected is answered with No/Cancel/empty and reported by problems().
class ScriptedPrompter : public Core::Prompter {
public:
    enum Kind { Message, OpenFile, SaveFile, Directory, Text, Item, Number, Dialog };

    ScriptedPrompter();           // installs itself
    ~ScriptedPrompter() override; // restores the real dialogs

    // `match` must occur in the message text, file caption, input label or dialog class name.
    void expectMessage(const QString& match, QMessageBox::StandardButton answer);
    void expectOpenFile(const QString& match, const QString& answer);
    void expectSaveFile(const QString& match, const QString& answer);
    void expectDirectory(const QString& match, const QString& answer);
    void expectText(const QString& match, const QString& answer, bool ok = true);
    // Chooses `answer` from the list (it need not be one of the items); ok false cancels.
    void expectItem(const QString& match, const QString& answer, bool ok = true);
    // Enters `answer`; ok false cancels, and the value offered comes back.
    void expectNumber(const QString& match, double answer, bool ok = true);
    void expectDialog(const QString& match, std::function<int(QDialog*)> handler);
    // What the last list choice offered and the last number entry started from.
    QStringList lastItems() const { return m_lastItems; }
    int lastItemIndex() const { return m_lastItemIndex; }
    double lastNumberValue() const { return m_lastNumberValue; }

    QStringList log() const { return m_log; }
    int pending() const { return m_queue.size(); }
    // Empty when every prompt was expected and every expectation was used.
    QString problems() const;
    void clear();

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

private:
    struct Step {
        Kind kind;
        QString match;
        int button = 0;
        QString answer;
        bool ok = true;
        std::function<int(QDialog*)> handler;
        double number = 0;
    };
    bool take(Kind kind, const QString& subject, Step* step);

    QQueue<Step> m_queue;
    QStringList m_log;
    QStringList m_unexpected;
    QStringList m_lastItems;
    int m_lastItemIndex = -1;
    double m_lastNumberValue = 0;
};
