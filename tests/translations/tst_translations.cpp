/*
 * Checks the Russian translations and the language setting of the program. initTestCase runs the
 * project's update script into a temporary directory, so the .ts copies reflect the current
 * sources rather than the committed files. readMessages turns each copy into Message records,
 * which the completeness and placeholder checks walk, printing one line per problem before failing
 * with a count. The remaining tests cover the language choice as a data table, the real settings
 * dialog driven through a ScriptedPrompter, and loading the translators; Qt Test runs slots in
 * declaration order, so russianTranslatorsLoad, which changes the process, comes last.
 */
#include "scriptedprompter.h"
#include "testenv.h"

#include <core/actionmanager.h>
#include <core/icore.h>
#include <core/mainwindow.h>
#include <core/settingsdialog.h>
#include <core/translations.h>

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDomDocument>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <algorithm>

namespace {

// One message of a .ts file as the checks need it: the context name, the source text, a place
// given as source-relative path, a colon and the line, and the translated texts.
struct Message {
    QString context;
    QString source;
    QString location;
    QStringList translations; // one per plural form
    // True only when the translation element has no type attribute and every text in translations
    // is non-empty; set by readMessages.
    bool finished = false;
};

// Returns full paths of the .ts files directly in dir, sorted by name; a missing directory or one
// without .ts files gives an empty list.
QStringList translationFiles(const QString& dir)
{
    QStringList files;
    for (const QString& name : QDir(dir).entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name))
        files << QDir(dir).filePath(name);
    return files;
}

// Current messages of a .ts file; texts gone from the code (vanished, obsolete) are left out.
QVector<Message> readMessages(const QString& path, QString* error)
{
    QVector<Message> messages;
    QFile file(path);
    QDomDocument document;
    // Either failure returns an empty list with the error prefixed by path; the callers pass an
    // empty string, so an unreadable file still leaves a non-empty error such as "path: " that
    // their isEmpty checks catch.
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file, error)) {
        *error = path + QStringLiteral(": ") + *error;
        return messages;
    }
    // initTestCase makes lupdate write absolute locations; each filename is resolved against the
    // .ts file's own directory and then made relative to this source directory.
    const QDir sourceDir(TestEnv::sourceDir());
    for (QDomElement context = document.documentElement().firstChildElement(QStringLiteral("context"));
         !context.isNull(); context = context.nextSiblingElement(QStringLiteral("context"))) {
        const QString name = context.firstChildElement(QStringLiteral("name")).text();
        for (QDomElement m = context.firstChildElement(QStringLiteral("message")); !m.isNull();
             m = m.nextSiblingElement(QStringLiteral("message"))) {
            const QDomElement translation = m.firstChildElement(QStringLiteral("translation"));
            const QString type = translation.attribute(QStringLiteral("type"));
            if (type == QLatin1String("vanished") || type == QLatin1String("obsolete"))
                continue;
            Message message;
            message.context = name;
            message.source = m.firstChildElement(QStringLiteral("source")).text();
            const QDomElement location = m.firstChildElement(QStringLiteral("location"));
            // absoluteFilePath leaves an absolute filename unchanged and resolves a relative one
            // against the directory of the .ts file.
            const QString fileName =
                QFileInfo(path).dir().absoluteFilePath(location.attribute(QStringLiteral("filename")));
            message.location =
                sourceDir.relativeFilePath(fileName) + QLatin1Char(':') + location.attribute(QStringLiteral("line"));
            // A plural message has one numerusform per form; otherwise the element's own text is
            // taken, so translations never ends up empty, which the accelerator check relies on
            // when it calls first().
            const QDomNodeList forms = translation.elementsByTagName(QStringLiteral("numerusform"));
            for (int i = 0; i < forms.size(); ++i)
                message.translations << forms.at(i).toElement().text();
            if (forms.isEmpty())
                message.translations << translation.text();
            // For example, a translation typed "unfinished" whose text is filled in, or an untyped
            // one with one empty plural form, both count as not finished.
            message.finished = type.isEmpty() && std::all_of(message.translations.cbegin(), message.translations.cend(),
                                                             [](const QString& text) { return !text.isEmpty(); });
            messages << message;
        }
    }
    return messages;
}

// Formats a message as location, context in brackets, and quoted source; newlines and tabs are
// escaped so that "a\nb" prints as a\nb and each report stays on a single log line.
QString describe(const Message& message)
{
    QString source = message.source;
    source.replace(QLatin1Char('\n'), QStringLiteral("\\n")).replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return QStringLiteral("%1: [%2] \"%3\"").arg(message.location, message.context, source);
}

QStringList placeholders(const QString& text)
{
    // Matches numbered placeholders such as %1 and %12, and the plural %n; anything else after the
    // percent sign, like %L1, is not matched.
    static const QRegularExpression pattern(QStringLiteral("%(\\d+|n)"));
    QStringList found;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    // Sorting and then removing duplicates makes the comparison ignore order and repetition: "Port
    // %2 of %1, %1" gives [%1, %2], the same as a translation with "%1 … %2".
    found.sort();
    found.removeDuplicates();
    return found;
}

} // namespace

// Slots share m_updated: initTestCase fills it, the two .ts checks read the .ts copies in it, and
// the listing check writes its generated copy there.
class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    // Runs lupdate over the sources as the update script does, into copies of translations/ with line numbers.
    void initTestCase()
    {
        // QTemporaryDir creates its directory on construction; without a valid one the script has
        // nowhere to write.
        QVERIFY(m_updated.isValid());
        QProcess update;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Absolute locations let readMessages resolve every file no matter where the temporary
        // directory lives.
        environment.insert(QStringLiteral("TS_LOCATIONS"), QStringLiteral("absolute"));
        // A non-empty TV_LUPDATE is passed to the script as LUPDATE; otherwise LUPDATE is
        // inherited unchanged from the environment.
        if (!qEnvironmentVariableIsEmpty("TV_LUPDATE"))
            environment.insert(QStringLiteral("LUPDATE"), qEnvironmentVariable("TV_LUPDATE"));
        update.setProcessEnvironment(environment);
        // Merged channels put stderr into readAll, so a failure message shows everything the
        // script printed.
        update.setProcessChannelMode(QProcess::MergedChannels);
        update.start(TestEnv::sourceDir() + QStringLiteral("/scripts/update-translations"), {m_updated.path()});
        // The script gets four minutes; a timeout fails here, before the exit code is read.
        QVERIFY(update.waitForFinished(240000));
        QVERIFY2(update.exitStatus() == QProcess::NormalExit && update.exitCode() == 0, update.readAll().constData());
    }

    // Any text of the code without a finished Russian translation is listed with its place, ready to be translated
    // in translations/.
    void everyTextHasAFinishedTranslation()
    {
        const QStringList files = translationFiles(m_updated.path());
        // The updated copy must hold at least three .ts files.
        QVERIFY(files.size() >= 3);
        QStringList unfinished;
        int total = 0;
        for (const QString& file : files) {
            QString error;
            const QVector<Message> messages = readMessages(file, &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            // total guards against a run where every file parsed but lupdate produced no messages,
            // which would otherwise pass with nothing listed.
            total += messages.size();
            for (const Message& message : messages)
                if (!message.finished)
                    unfinished << QFileInfo(file).fileName() + QStringLiteral(" ") + describe(message);
        }
        QVERIFY(total > 0);
        // One line each: a failure message of Qt Test is cut at 1024 characters.
        for (const QString& line : qAsConst(unfinished))
            qInfo().noquote() << line;
        if (!unfinished.isEmpty())
            QFAIL(qPrintable(QStringLiteral("%1 text(s) above without a finished Russian translation: run "
                                            "scripts/update-translations and translate them in translations/")
                                 .arg(unfinished.size())));
    }

    // The texts of the data files reach lupdate through a generated listing: one not regenerated after a data
    // file changed would let a new name slip through untranslated. The check itself must see a stale listing.
    void dataTextListingIsCurrent()
    {
        // run starts the generator through python3 at a fixed path and stores its merged output;
        // it returns the exit code, or -1 when the process crashed or did not finish within two
        // minutes.
        const QString script = TestEnv::sourceDir() + QStringLiteral("/scripts/gen-datatexts.py");
        auto run = [&script](const QStringList& arguments, QString* output) {
            QProcess process;
            process.setProcessChannelMode(QProcess::MergedChannels);
            process.start(QStringLiteral("/usr/bin/python3"), QStringList{script} + arguments);
            const bool finished = process.waitForFinished(120000);
            *output = QString::fromUtf8(process.readAll());
            return finished && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        };
        QString output;
        // First the listing kept in the source tree must be current.
        QVERIFY2(run({QStringLiteral("--check")}, &output) == 0, qPrintable(output));

        // A fresh copy is generated in the temporary directory, so the edit below never touches
        // the source tree.
        const QString copy = m_updated.filePath(QStringLiteral("datatexts_gen.cpp"));
        QCOMPARE(run({QStringLiteral("--output"), copy}, &output), 0);
        // The copy must pass --check right after generation, which shows that --check together
        // with --output compares against the given file.
        QCOMPARE(run({QStringLiteral("--check"), QStringLiteral("--output"), copy}, &output), 0);
        QFile file(copy);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray text = file.readAll();
        // One known line is removed from the copy; --check must then exit with 1 and report "out
        // of date", which shows the check does catch a stale listing.
        QVERIFY(text.contains("QT_TRANSLATE_NOOP(\"TagBase\", \"Serial number\"),\n"));
        text.replace("QT_TRANSLATE_NOOP(\"TagBase\", \"Serial number\"),\n", "");
        // The file was opened read-write and readAll left the position at the end; resize(0)
        // empties it and moves the position back to the start, so the shorter text replaces the
        // old content.
        QVERIFY(file.resize(0) && file.write(text) == text.size());
        file.close();
        QCOMPARE(run({QStringLiteral("--check"), QStringLiteral("--output"), copy}, &output), 1);
        QVERIFY2(output.contains(QStringLiteral("out of date")), qPrintable(output));
    }

    // A translation that drops or invents a placeholder shows the wrong value, or a raw "%2".
    void translationsKeepPlaceholders()
    {
        QStringList wrong;
        for (const QString& file : translationFiles(m_updated.path())) {
            QString error;
            const QVector<Message> messages = readMessages(file, &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            for (const Message& message : messages) {
                for (const QString& translation : message.translations) {
                    if (!translation.isEmpty() && placeholders(translation) != placeholders(message.source))
                        wrong << describe(message) + QStringLiteral(" -> \"") + translation + QLatin1Char('"');
                }
                const bool sourceHasAccelerator =
                    message.source.contains(QRegularExpression(QStringLiteral("&[^&\\s]")));
                if (message.finished && sourceHasAccelerator &&
                    !message.translations.first().contains(QLatin1Char('&')))
                    wrong << describe(message) + QStringLiteral(" lost its keyboard accelerator");
            }
        }
        for (const QString& line : qAsConst(wrong))
            qInfo().noquote() << line;
        if (!wrong.isEmpty())
            QFAIL(qPrintable(QStringLiteral("%1 translation(s) above differ from their source").arg(wrong.size())));
    }

    // An empty configured value means no stored choice, so the system locale decides, and only
    // Russian locales give "ru"; any other locale, including C, gives "en". An unknown stored
    // value also gives "en", even on a Russian system, instead of falling back to the system
    // language.
    void effectiveLanguage_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("expected");
        QTest::newRow("system Russian") << QString() << "ru_RU"
                                        << "ru";
        QTest::newRow("system Russian of Kazakhstan") << QString() << "ru_KZ"
                                                      << "ru";
        QTest::newRow("system English") << QString() << "en_GB"
                                        << "en";
        QTest::newRow("system German falls back to English") << QString() << "de_DE"
                                                             << "en";
        QTest::newRow("system C locale") << QString() << "C"
                                         << "en";
        QTest::newRow("English chosen on a Russian system") << "en"
                                                            << "ru_RU"
                                                            << "en";
        QTest::newRow("Russian chosen on an English system") << "ru"
                                                             << "en_US"
                                                             << "ru";
        QTest::newRow("unknown setting") << "xx"
                                         << "ru_RU"
                                         << "en";
    }
    void effectiveLanguage()
    {
        QFETCH(QString, configured);
        QFETCH(QString, system);
        QFETCH(QString, expected);
        QCOMPARE(Core::Translations::effectiveLanguage(configured, QLocale(system)), expected);
    }

    // The dialog stores the choice where the next start reads it; nothing changes in the running program.
    void settingsDialogStoresTheLanguageForTheNextStart()
    {
        TestEnv env;
        Core::ICore core(env.settingsPath(), env.workPath());
        Core::ActionManager manager;
        Core::Internal::MainWindow window;
        // The settings action of a real main window is triggered, so the test goes through the
        // same path as a user.
        auto* action = window.findChild<QAction*>(QStringLiteral("actionSettings"));
        QVERIFY(action);

        // choose builds a dialog script that selects the combo entry whose data equals language
        // and presses OK; when the combo or the entry is missing it returns Rejected without
        // clicking.
        auto choose = [](const QString& language) {
            return [language](QDialog* dialog) {
                auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("languageComboBox"));
                if (!combo || combo->findData(language) < 0)
                    return int(QDialog::Rejected);
                combo->setCurrentIndex(combo->findData(language));
                // Clicking OK runs the dialog's accept path; returning result() reports what the
                // click produced.
                dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
                return dialog->result();
            };
        };
        {
            ScriptedPrompter prompter;
            prompter.expectDialog(QStringLiteral("SettingsDialog"), choose(QStringLiteral("ru")));
            action->trigger();
            // problems() lists any mismatch between the dialogs the prompter expected and those
            // that actually opened.
            QVERIFY2(prompter.problems().isEmpty(), qPrintable(prompter.problems()));
        }
        QCOMPARE(Core::Translations::configuredLanguage(env.settingsPath()), QStringLiteral("ru"));
        QCOMPARE(Core::ICore::userInterfaceLanguage(), QStringLiteral("ru"));

        // Reopened, it shows the stored choice; cancelling keeps it.
        QString shown;
        {
            ScriptedPrompter prompter;
            // This script records the value the dialog shows on opening, switches to "en" and then
            // rejects, so the stored value must survive a changed but cancelled dialog.
            prompter.expectDialog(QStringLiteral("SettingsDialog"), [&shown](QDialog* dialog) {
                auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("languageComboBox"));
                shown = combo->currentData().toString();
                combo->setCurrentIndex(combo->findData(QStringLiteral("en")));
                dialog->reject();
                return dialog->result();
            });
            action->trigger();
            QVERIFY2(prompter.problems().isEmpty(), qPrintable(prompter.problems()));
        }
        QCOMPARE(shown, QStringLiteral("ru"));
        QCOMPARE(Core::Translations::configuredLanguage(env.settingsPath()), QStringLiteral("ru"));

        // "System" removes the choice, so the system's language rules again.
        {
            ScriptedPrompter prompter;
            // An empty language selects the "System" entry.
            prompter.expectDialog(QStringLiteral("SettingsDialog"), choose(QString()));
            action->trigger();
            QVERIFY2(prompter.problems().isEmpty(), qPrintable(prompter.problems()));
        }
        QVERIFY(Core::Translations::configuredLanguage(env.settingsPath()).isEmpty());
        // The key itself must be gone from the user settings file, not merely set to an empty
        // value.
        QVERIFY(!QSettings(Core::ICore::userSettingsFile(env.settingsPath()), QSettings::IniFormat)
                     .contains(Core::Translations::languageKey()));
    }

    // Runs last: it installs the Russian translators into this process.
    void russianTranslatorsLoad()
    {
        QVERIFY(Core::Translations::available().contains(QStringLiteral("ru")));
        // Installing "en" must load nothing, so English uses the untranslated source texts.
        QVERIFY(Core::Translations::install(QStringLiteral("en")).isEmpty());
        // install returns the resource paths it loaded; all three project catalogues must be among
        // them.
        const QStringList loaded = Core::Translations::install(QStringLiteral("ru"));
        QVERIFY2(loaded.contains(QStringLiteral(":/translations/platform_ru.qm")), qPrintable(loaded.join(", ")));
        QVERIFY(loaded.contains(QStringLiteral(":/translations/flowmeter_ru.qm")));
        QVERIFY(loaded.contains(QStringLiteral(":/translations/data_ru.qm")));
        // Sample lookups check that the catalogues answer, one with an accelerator and one with
        // placeholders.
        QCOMPARE(QCoreApplication::translate("Core::Internal::MainWindow", "&File"), QStringLiteral("&Файл"));
        QCOMPARE(QCoreApplication::translate("FlowMeter::PortList", "The port %1 could not be opened: %2"),
                 QStringLiteral("Не удалось открыть порт %1: %2"));
        // Qt's own dialogs: the standard buttons.
        QVERIFY2(
            std::any_of(loaded.cbegin(), loaded.cend(), [](const QString& f) { return f.endsWith("qtbase_ru.qm"); }),
            qPrintable(loaded.join(", ")));
        // qtbase supplies Qt's own standard button texts, checked here through the QPlatformTheme
        // context.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
    }

private:
    // Holds the lupdate output and the generated listing copy; it is removed together with the
    // test object.
    QTemporaryDir m_updated;
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
