/*
 * Stands in for the application's prompts during a test. Each expect call queues a Step, and each
 * prompt override builds a subject string and hands it to take(). take() logs every prompt and
 * dequeues the head step only when its kind matches and its match text occurs in the subject.
 * Steps are used strictly in order. A prompt that does not fit the head counts as unexpected and
 * leaves the queue alone, so problems() then reports it along with the steps still waiting. The
 * constructor installs the object as the prompter and the destructor uninstalls it.
 */
#include "scriptedprompter.h"

#include <QDialog>

namespace {
// Names used in log entries and in problems(); "?" is returned only for a value outside the enum.
const char* kindName(ScriptedPrompter::Kind kind)
{
    switch (kind) {
    case ScriptedPrompter::Message: return "message";
    case ScriptedPrompter::OpenFile: return "open-file";
    case ScriptedPrompter::SaveFile: return "save-file";
    case ScriptedPrompter::Directory: return "directory";
    case ScriptedPrompter::Text: return "text";
    case ScriptedPrompter::Item: return "item";
    case ScriptedPrompter::Number: return "number";
    case ScriptedPrompter::Dialog: return "dialog";
    }
    return "?";
}
} // namespace

ScriptedPrompter::ScriptedPrompter()
{
    Core::Prompter::install(this);
}

ScriptedPrompter::~ScriptedPrompter()
{
    Core::Prompter::install(nullptr);
}

void ScriptedPrompter::expectMessage(const QString& match, QMessageBox::StandardButton answer)
{
    // A message step carries only its button; the answer text, handler and number stay empty.
    m_queue.enqueue({Message, match, answer, {}, true, {}, 0});
}

void ScriptedPrompter::expectOpenFile(const QString& match, const QString& answer)
{
    m_queue.enqueue({OpenFile, match, 0, answer, true, {}, 0});
}

void ScriptedPrompter::expectSaveFile(const QString& match, const QString& answer)
{
    m_queue.enqueue({SaveFile, match, 0, answer, true, {}, 0});
}

void ScriptedPrompter::expectDirectory(const QString& match, const QString& answer)
{
    m_queue.enqueue({Directory, match, 0, answer, true, {}, 0});
}

void ScriptedPrompter::expectText(const QString& match, const QString& answer, bool ok)
{
    m_queue.enqueue({Text, match, 0, answer, ok, {}, 0});
}

void ScriptedPrompter::expectItem(const QString& match, const QString& answer, bool ok)
{
    m_queue.enqueue({Item, match, 0, answer, ok, {}, 0});
}

void ScriptedPrompter::expectNumber(const QString& match, double answer, bool ok)
{
    // The number goes in the last field; the answer text stays empty.
    m_queue.enqueue({Number, match, 0, {}, ok, {}, answer});
}

void ScriptedPrompter::expectDialog(const QString& match, std::function<int(QDialog*)> handler)
{
    // exec() later calls this handler with the dialog being shown.
    m_queue.enqueue({Dialog, match, 0, {}, true, std::move(handler), 0});
}

QString ScriptedPrompter::problems() const
{
    QStringList out;
    for (const QString& u : m_unexpected)
        out << QStringLiteral("unexpected %1").arg(u);
    // Steps left in the queue were never reached and are listed in queue order.
    for (const Step& s : m_queue)
        out << QStringLiteral("expected but not seen: %1 \"%2\"").arg(QLatin1String(kindName(s.kind)), s.match);
    return out.join(QLatin1Char('\n'));
}

void ScriptedPrompter::clear()
{
    // The last item list, item index and number value survive a clear.
    m_queue.clear();
    m_log.clear();
    m_unexpected.clear();
}

bool ScriptedPrompter::take(Kind kind, const QString& subject, Step* step)
{
    const QString entry = QStringLiteral("%1: %2").arg(QLatin1String(kindName(kind)), subject);
    m_log << entry;
    // Only the head is checked, so a matching step further back does not help. The match is a
    // case-sensitive substring test.
    if (m_queue.isEmpty() || m_queue.head().kind != kind || !subject.contains(m_queue.head().match)) {
        m_unexpected << entry;
        return false;
    }
    *step = m_queue.dequeue();
    return true;
}

QMessageBox::StandardButton ScriptedPrompter::message(QWidget*, QMessageBox::Icon, const QString& title,
                                                      const QString& text, QMessageBox::StandardButtons buttons,
                                                      QMessageBox::StandardButton defaultButton)
{
    Step step;
    if (!take(Message, title + QStringLiteral(" | ") + text, &step))
        return buttons.testFlag(QMessageBox::No) ? QMessageBox::No : defaultButton;
    return static_cast<QMessageBox::StandardButton>(step.button);
}

QString ScriptedPrompter::openFileName(QWidget*, const QString& caption, const QString&, const QString&)
{
    Step step;
    // An unexpected file prompt returns an empty string, as a cancelled dialog would.
    return take(OpenFile, caption, &step) ? step.answer : QString();
}

QString ScriptedPrompter::saveFileName(QWidget*, const QString& caption, const QString&, const QString&)
{
    Step step;
    return take(SaveFile, caption, &step) ? step.answer : QString();
}

QString ScriptedPrompter::existingDirectory(QWidget*, const QString& caption, const QString&)
{
    Step step;
    return take(Directory, caption, &step) ? step.answer : QString();
}

QString ScriptedPrompter::text(QWidget*, const QString& title, const QString& label, QLineEdit::EchoMode,
                               const QString&, bool* ok)
{
    Step step;
    const bool found = take(Text, title + QStringLiteral(" | ") + label, &step);
    if (ok)
        *ok = found && step.ok;
    return found ? step.answer : QString();
}

QString ScriptedPrompter::item(QWidget*, const QString& title, const QString& label, const QStringList& items,
                               int current, bool, bool* ok, Qt::WindowFlags)
{
    // Recorded before take(), so lastItems() also reflects a prompt nobody expected.
    m_lastItems = items;
    m_lastItemIndex = current;
    Step step;
    const bool found = take(Item, title + QStringLiteral(" | ") + label, &step);
    if (ok)
        *ok = found && step.ok;
    // When cancelled or unexpected, the preselected item comes back: items.value(current), which
    // is empty when current is out of range.
    return found && step.ok ? step.answer : items.value(current);
}

double ScriptedPrompter::number(QWidget*, const QString& title, const QString& label, double value, double, double, int,
                                bool* ok, Qt::WindowFlags)
{
    m_lastNumberValue = value;
    Step step;
    const bool found = take(Number, title + QStringLiteral(" | ") + label, &step);
    if (ok)
        *ok = found && step.ok;
    // When cancelled or unexpected, the value offered comes back, as lastNumberValue() also
    // records.
    return found && step.ok ? step.number : value;
}

int ScriptedPrompter::exec(QDialog* dialog)
{
    Step step;
    // The subject is the class name from the dialog's meta-object, and an unexpected dialog is
    // rejected without being shown.
    if (!take(Dialog, QString::fromLatin1(dialog->metaObject()->className()), &step))
        return QDialog::Rejected;
    const int result = step.handler ? step.handler(dialog) : QDialog::Rejected;
    // Storing the result lets code that reads dialog->result() see the same value exec() returned.
    dialog->setResult(result);
    return result;
}
