// The access-level plug-in: level dialog, password change and the per-version tables.
#include <accesslevel/accessleveldialog.h>
#include <accesslevel/accesslevelplugin.h>
#include <accesslevel/baseaccesslevel.h>
#include <accesslevel/changepassworddialog.h>
#include <accesslevel/passwordstore.h>
#include <core/icore.h>
#include <core/settingsdatabase.h>

#include <scriptedprompter.h>
#include <testenv.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

using AccessLevel::AccessLevelDialog;
using AccessLevel::AccessLevelPlugin;
using AccessLevel::ChangePasswordDialog;

namespace {

// Answers the level dialog: picks a level, types a password and presses OK.
std::function<int(QDialog*)> choose(const QString& level, const QString& password,
                                    std::function<void(AccessLevelDialog*)> before = {})
{
    // Selects the level by its item data before typing, since switching the level clears the
    // password field; the hook therefore runs with the field still empty. A dialog of another type
    // gets Rejected, so an unexpected dialog is never accepted as this one.
    return [=](QDialog* d) {
        auto* dialog = qobject_cast<AccessLevelDialog*>(d);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->levelBox()->setCurrentIndex(dialog->levelBox()->findData(level));
        if (before)
            before(dialog);
        dialog->passwordEdit()->setText(password);
        return int(QDialog::Accepted);
    };
}

std::function<int(QDialog*)> changeTo(const QString& current, const QString& fresh, const QString& repeat)
{
    // Answers the change-password dialog with the three texts, or with Rejected when it is not
    // that dialog.
    return [=](QDialog* d) {
        auto* dialog = qobject_cast<ChangePasswordDialog*>(d);
        if (!dialog)
            return int(QDialog::Rejected);
        for (QLineEdit* edit : {dialog->currentEdit(), dialog->newEdit(), dialog->repeatEdit()}) {
            // Any of the three fields not hiding its input makes the answer Rejected, so the flow
            // the test expects does not happen.
            if (edit->echoMode() != QLineEdit::Password)
                return int(QDialog::Rejected);
        }
        dialog->currentEdit()->setText(current);
        dialog->newEdit()->setText(fresh);
        dialog->repeatEdit()->setText(repeat);
        return int(QDialog::Accepted);
    };
}

} // namespace

// Each test registers the dialogs and message boxes it expects with the ScriptedPrompter, runs
// showAccessLevelDialog, and then requires problems() to be empty.
class TestAccessLevelDialog : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startsAsUserWithoutTable();
    void rightPasswordChangesLevel();
    void wrongPasswordKeepsLevel();
    void wrongPasswordKeepsDialogOpen();
    void cancelKeepsLevel();
    void userNeedsNoPassword();
    void passwordNeverEchoes();
    void changePassword();
    void refusedPasswordChange_data();
    void refusedPasswordChange();
    void versionLoadsTable();

private:
    // Created in init and released in cleanup, so every test function starts with a new
    // environment, core, plug-in and prompter.
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<Core::ICore> m_core;
    std::unique_ptr<AccessLevelPlugin> m_plugin;
    std::unique_ptr<ScriptedPrompter> m_prompter;
};

void TestAccessLevelDialog::init()
{
    m_env.reset(new TestEnv);
    // The core is built over the environment's settings and work paths before the table directory
    // is asked for.
    m_core.reset(new Core::ICore(m_env->settingsPath(), m_env->workPath()));
    const QString tables = AccessLevelPlugin::tableDirectory();
    QVERIFY(QDir().mkpath(tables));
    const QString source = TestEnv::sourceDir() + QStringLiteral("/data/TV19Vort_Config/configmodules/accesslevel/");
    // Only the 19.19 table is copied, so any other version has no table, as versionLoadsTable
    // relies on.
    QVERIFY(QFile::copy(source + QStringLiteral("access_v19.19.xml"), tables + QStringLiteral("access_v19.19.xml")));
    m_plugin.reset(new AccessLevelPlugin);
    QString error;
    // Initialization with no arguments must succeed; a failure aborts the test before the prompter
    // is made.
    QVERIFY(m_plugin->initialize({}, &error));
    m_prompter.reset(new ScriptedPrompter);
}

void TestAccessLevelDialog::cleanup()
{
    // Released in reverse order of creation, so the plug-in goes before the core and the
    // environment is released last.
    m_prompter.reset();
    m_plugin.reset();
    m_core.reset();
    m_env.reset();
}

void TestAccessLevelDialog::startsAsUserWithoutTable()
{
    // Without setVersion no table is loaded; extensionsInitialized announces the starting level
    // exactly once.
    QCOMPARE(m_plugin->currentAccessLevel(), QStringLiteral("user"));
    QSignalSpy announced(m_plugin.get(), &AccessLevelPlugin::changeCurrentAccessLevel);
    m_plugin->extensionsInitialized();
    QCOMPARE(announced.size(), 1);
    QCOMPARE(announced.first().first().toString(), QStringLiteral("user"));
    QVERIFY(!m_plugin->currentBaseAccessLevel());
}

void TestAccessLevelDialog::rightPasswordChangesLevel()
{
    // A table is loaded first so that the base access level can follow the new level.
    m_plugin->setVersion(QStringLiteral("19.19"));
    QSignalSpy changed(m_plugin.get(), &AccessLevelPlugin::changeCurrentAccessLevel);
    m_prompter->expectDialog(QStringLiteral("AccessLevelDialog"), choose("service", "service"));
    m_plugin->showAccessLevelDialog(true);
    QVERIFY2(m_prompter->problems().isEmpty(), qPrintable(m_prompter->problems()));
    QCOMPARE(m_plugin->currentAccessLevel(), QStringLiteral("service"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().toString(), QStringLiteral("service"));
    QVERIFY(m_plugin->currentBaseAccessLevel());
    QCOMPARE(m_plugin->currentBaseAccessLevel()->level(), QStringLiteral("service"));
}

void TestAccessLevelDialog::wrongPasswordKeepsLevel()
{
    QSignalSpy changed(m_plugin.get(), &AccessLevelPlugin::changeCurrentAccessLevel);
    // Factory is chosen with another level's password; only the wrong-password message is
    // expected, and the level and signal stay untouched.
    m_prompter->expectDialog(QStringLiteral("AccessLevelDialog"), choose("factory", "service"));
    m_prompter->expectMessage(QStringLiteral("The password is wrong"), QMessageBox::Ok);
    m_plugin->showAccessLevelDialog(true);
    QVERIFY2(m_prompter->problems().isEmpty(), qPrintable(m_prompter->problems()));
    QCOMPARE(m_plugin->currentAccessLevel(), QStringLiteral("user"));
    QVERIFY(changed.isEmpty());
}

// OK with a wrong password says so and leaves the dialog open with the field cleared for another try.
void TestAccessLevelDialog::wrongPasswordKeepsDialogOpen()
{
    bool stayedOpen = false;
    m_prompter->expectDialog(QStringLiteral("AccessLevelDialog"), [&](QDialog* d) {
        auto* dialog = qobject_cast<AccessLevelDialog*>(d);
        dialog->levelBox()->setCurrentIndex(dialog->levelBox()->findData(QStringLiteral("factory")));
        dialog->passwordEdit()->setText(QStringLiteral("service"));
        // Set first so that a result of Accepted after this accept can only come from accept
        // itself.
        dialog->setResult(QDialog::Rejected);
        dialog->accept();
        // After a wrong password the dialog must not be accepted, must clear the field and must
        // not count as verified.
        stayedOpen = dialog->result() != QDialog::Accepted && dialog->passwordEdit()->text().isEmpty()
                     && !dialog->isVerified();
        // The second try carries the right password; its result is what the plug-in sees, and the
        // message is expected only once, for the first try.
        dialog->passwordEdit()->setText(QStringLiteral("factory"));
        dialog->accept();
        return dialog->result();
    });
    m_prompter->expectMessage(QStringLiteral("The password is wrong"), QMessageBox::Ok);
    m_plugin->showAccessLevelDialog(true);
    QVERIFY2(m_prompter->problems().isEmpty(), qPrintable(m_prompter->problems()));
    QVERIFY(stayedOpen);
    QCOMPARE(m_plugin->currentAccessLevel(), QStringLiteral("factory"));
}

void TestAccessLevelDialog::cancelKeepsLevel()
{
    m_prompter->expectDialog(QStringLiteral("AccessLevelDialog"), [](QDialog* dialog) {
        // Fills in a complete answer but returns Rejected, so no password check or message happens
        // and the level stays user.
        choose("factory", "factory")(dialog);
        return int(QDialog::Rejected);
    });
    m_plugin->showAccessLevelDialog(true);
    QVERIFY2(m_prompter->problems().isEmpty(), qPrintable(m_prompter->problems()));
    QCOMPARE(m_plugin->currentAccessLevel(), QStringLiteral("user"));
}

void TestAccessLevelDialog::userNeedsNoPassword()
{
    // Starting at factory shows that moving down to user needs no password.
    m_plugin->setCurrentAccessLevel(QStringLiteral("factory"));
    m_prompter->expectDialog(QStringLiteral("AccessLevelDialog"), choose("user", QString(), [](AccessLevelDialog* d) {
        // Once user is selected, neither the password field nor the change-password button may be
        // usable.
        QVERIFY(!d->passwordEdit()->isEnabled());
        QVERIFY(!d->changePasswordButton()->isEnabled());
    }));
    m_plugin->showAccessLevelDialog(true);
    QVERIFY2(m_prompter->problems().isEmpty(), qPrintable(m_prompter->problems()));
    QCOMPARE(m_plugin->currentAccessLevel(), QStringLiteral("user"));
}

void TestAccessLevelDialog::passwordNeverEchoes()
{
    AccessLevel::PasswordStore store(nullptr);
    // A store without a settings database is enough for a dialog opened directly at the service
    // level.
    AccessLevelDialog dialog(&store, QStringLiteral("service"));
    QCOMPARE(dialog.level(), QStringLiteral("service"));
    QCOMPARE(dialog.passwordEdit()->echoMode(), QLineEdit::Password);
    dialog.passwordEdit()->setText(QStringLiteral("secret"));
    // Switching the level clears what was typed for the previous one.
    dialog.levelBox()->setCurrentIndex(dialog.levelBox()->findData(QStringLiteral("factory")));
    QVERIFY(dialog.password().isEmpty());
}

void TestAccessLevelDialog::changePassword()
{
    const QString fresh = QStringLiteral("N3w-Factory-Secret");
    // The hook opens the change dialog after factory is selected and before the new password is
    // typed; the level dialog then accepts with the new password.
    m_prompter->expectDialog(QStringLiteral("AccessLevelDialog"), choose("factory", fresh, [](AccessLevelDialog* d) {
        d->changePasswordButton()->click();
    }));
    // The current password is the old default, and the new one is repeated identically.
    m_prompter->expectDialog(QStringLiteral("ChangePasswordDialog"), changeTo("factory", fresh, fresh));
    m_prompter->expectMessage(QStringLiteral("is changed"), QMessageBox::Ok);
    m_plugin->showAccessLevelDialog(true);
    QVERIFY2(m_prompter->problems().isEmpty(), qPrintable(m_prompter->problems()));
    QCOMPARE(m_plugin->currentAccessLevel(), QStringLiteral("factory"));

    // The old default no longer opens the level.
    m_plugin->setCurrentAccessLevel(QStringLiteral("user"));
    // Drops the first round's expectations before the second.
    m_prompter->clear();
    m_prompter->expectDialog(QStringLiteral("AccessLevelDialog"), choose("factory", "factory"));
    m_prompter->expectMessage(QStringLiteral("The password is wrong"), QMessageBox::Ok);
    m_plugin->showAccessLevelDialog(true);
    QVERIFY2(m_prompter->problems().isEmpty(), qPrintable(m_prompter->problems()));
    QCOMPARE(m_plugin->currentAccessLevel(), QStringLiteral("user"));

    // Only a hash is in the settings file.
    Core::SettingsDatabase* settings = Core::ICore::settingsDatabase();
    const QString record = settings->value(QStringLiteral("AccessLevel/factory")).toString();
    // The stored record is a pbkdf2-sha256 hash string, not the password.
    QVERIFY(record.startsWith(QLatin1String("pbkdf2-sha256$")));
    QFile file(settings->fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    QVERIFY(!content.contains(fresh.toUtf8()));
    // Besides UTF-8, the password must not appear as UTF-16 in the host's byte order taken from
    // the QString's storage, nor as big-endian UTF-16.
    QVERIFY(!content.contains(QByteArray::fromRawData(reinterpret_cast<const char*>(fresh.utf16()), fresh.size() * 2)));
    QByteArray bigEndian;
    // Big-endian bytes are built by hand: 'A', U+0041, becomes 0x00 then 0x41.
    for (QChar c : fresh)
        bigEndian.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    QVERIFY(!content.contains(bigEndian));
}

void TestAccessLevelDialog::refusedPasswordChange_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("fresh");
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<QString>("message");
    // Rows: a wrong current password, a repetition differing by one letter, and an empty new
    // password; each names the message expected for it.
    QTest::newRow("wrong current") << "factory" << "abc" << "abc" << "The current password is wrong";
    QTest::newRow("repetition differs") << "service" << "abc" << "abd" << "differ";
    QTest::newRow("empty") << "service" << "" << "" << "must not be empty";
}

void TestAccessLevelDialog::refusedPasswordChange()
{
    QFETCH(QString, current);
    QFETCH(QString, fresh);
    QFETCH(QString, repeat);
    QFETCH(QString, message);
    m_prompter->expectDialog(QStringLiteral("AccessLevelDialog"), [](QDialog* d) {
        // The level dialog only opens the change dialog and is then Rejected, so the password
        // store is the only thing the row can change.
        choose("service", QString(), [](AccessLevelDialog* dialog) { dialog->changePasswordButton()->click(); })(d);
        return int(QDialog::Rejected);
    });
    m_prompter->expectDialog(QStringLiteral("ChangePasswordDialog"), changeTo(current, fresh, repeat));
    m_prompter->expectMessage(message, QMessageBox::Ok);
    m_plugin->showAccessLevelDialog(true);
    QVERIFY2(m_prompter->problems().isEmpty(), qPrintable(m_prompter->problems()));
    // A new store over the same settings reads what was saved: service must be unchanged and still
    // open with its original password.
    AccessLevel::PasswordStore store(Core::ICore::settingsDatabase());
    QVERIFY(!store.isChanged(QStringLiteral("service")));
    QVERIFY(store.verify(QStringLiteral("service"), QStringLiteral("service")));
}

void TestAccessLevelDialog::versionLoadsTable()
{
    QSignalSpy loaded(m_plugin.get(), &AccessLevelPlugin::baseAccessLevelLoaded);
    m_plugin->setVersion(QStringLiteral("19.19"));
    // One emission carrying the version string that was set.
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(loaded.first().first().toString(), QStringLiteral("19.19"));
    QVERIFY(m_plugin->currentBaseAccessLevel());
    QCOMPARE(m_plugin->currentBaseAccessLevel()->level(), QStringLiteral("user"));
    // A non-empty tagHash(2) shows the table's tags were read; its level starts at user.
    QVERIFY(!m_plugin->currentBaseAccessLevel()->tagHash(2).isEmpty());

    // A version without a table still answers, with no table.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("AccessLevel")));
    m_plugin->setVersion(QStringLiteral("99.1"));
    // The signal still fires for a version without a table, and the base access level is then
    // null.
    QCOMPARE(loaded.size(), 2);
    QVERIFY(!m_plugin->currentBaseAccessLevel());
}

QTEST_MAIN(TestAccessLevelDialog)
#include "tst_accessleveldialog.moc"
