/*
 * Tests the calibration export dialog on each database back-end listed by BackendFixture. It
 * covers the tree of meters and results, the spreadsheets written for checked results, the file
 * names and the notices. init builds a fresh environment for each test: settings and work folders,
 * a copy of the result template, a back-end connection, and a ScriptedPrompter that answers
 * folder, message and dialog prompts from a script. seed creates the tables and stores three
 * meters and four results. Tests script the expected prompts in order, run the export and read the
 * files back through openpyxl. cleanup fails a test whose prompter logged problems.
 */
#include "backendfixture.h"
#include "pluginfixture.h"
#include "scriptedprompter.h"
#include "testenv.h"

#include <core/icore.h>
#include <flowmeter/calibration/calibrationdatabase.h>
#include <flowmeter/calibration/calibrationresultdata.h>
#include <flowmeter/calibration/exportdialog.h>
#include <flowmeter/flowmeterplugin/flowmeterplugin.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace FlowMeter;

namespace {
// The table names BackendFixture is built with for each back-end.
const QStringList calibrationTables = {"calibrationResult", "devices", "profileSettings", "profileTable"};
// Expected export names: DN, serial, environment and the result's date and time. The second
// meter's DN is stored as "DN80", so its names start with "DNDN", and the slash in its serial
// becomes an underscore.
const QString fileA = QStringLiteral("DN50_190001_В_D20260301_100000.xlsx");
const QString fileB = QStringLiteral("DN50_190001_В_D20260302_113005.xlsx");
const QString fileC = QStringLiteral("DNDN80_19_0002_Г_D20260303_091500.xlsx");
const QString fileD = QStringLiteral("DNDN80_19_0002_Г_D20260304_080000.xlsx");

// Graduation-table rows: point, velocity, reference flow, frequency, deviation, variation, amplitude, K-factor,
// nonlinearity.
const QVector<QStringList> threePoints = {
    {"5.0", "0.707", "5.0000", "26.000", "0.100", "0.38", "12.345", "18.7200", "-1.0"},
    {"10.0", "1.415", "10.0000", "52.500", "0.200", "0.38", "13.345", "18.9000", "0.0"},
    {"20.0", "2.829", "20.0000", "104.000", "0.300", "0.29", "14.345", "18.7200", "-1.0"}};
// Two points with an empty nonlinearity column.
const QVector<QStringList> twoPoints = {{"1.0", "0.141", "1.0000", "5.000", "0.010", "0.20", "3.000", "18.0000", ""},
                                        {"2.0", "0.283", "2.0000", "10.200", "0.020", "0.20", "4.000", "18.3600", ""}};

// Runs a Python snippet with the given arguments and returns its trimmed stdout. If it fails or
// runs past a minute, it returns "python failed:" plus stderr, so a failing comparison shows why.
QString python(const QString& script, const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("python failed: ") + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}
} // namespace

// The export dialog on each back-end: BIVs and their stored results in the tree, one spreadsheet per checked
// result, and what it says when not every file was written.
class TestExport : public QObject {
    Q_OBJECT
private slots:
    // Each test runs once for each back-end row.
    void initTestCase_data() { BackendFixture::addBackendRows(); }
    void init();
    void cleanup();

    void treeShowsMetersAndResults();
    void exportsCheckedResults_data();
    void exportsCheckedResults();
    void failedFilesAreNotCounted_data();
    void failedFilesAreNotCounted();
    void existingFileIsReplacedOnlyOnYes_data();
    void existingFileIsReplacedOnlyOnYes();
    void sameSecondResultsShareAFile();
    void cancelledFolderOrNoChoiceWritesNothing();
    void fileNameStaysInTheFolder_data();
    void fileNameStaysInTheFolder();
    void exportActionOpensTheDialog();

private:
    void seed();
    void insert(const QString& table, const QStringList& columns, const QStringList& values);
    void openDialog();
    // Runs an export into `folder`, answering the questions about files that are there already with `replace`,
    // in turn, and the final notice that contains `notice`.
    void runExport(const QString& folder, const QString& notice, const QList<int>& replace = {});
    // Names of the .xlsx files directly in folder, sorted by name so the comparisons do not depend
    // on write order.
    QStringList exported(const QString& folder) const
    {
        return QDir(folder).entryList({QStringLiteral("*.xlsx")}, QDir::Files, QDir::Name);
    }
    // Looked up by object name on each call, so it is only valid while m_dialog exists.
    QTreeWidget* tree() const { return m_dialog->findChild<QTreeWidget*>(QStringLiteral("treeWidget")); }

    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<Core::ICore> m_core;
    std::unique_ptr<BackendFixture> m_fixture;
    // Parent passed to the fixture's connect; reset before the fixture.
    std::unique_ptr<QObject> m_owner;
    // Raw pointer returned by connect, used only while m_owner and m_fixture are alive.
    BackendFixture::Connection* m_connection = nullptr;
    std::unique_ptr<ScriptedPrompter> m_prompter;
    std::unique_ptr<ExportDialog> m_dialog;
    // Path of the copied template; failedFilesAreNotCounted deletes it so that every file fails.
    QString m_template;
    // Default export folder, created empty for each test.
    QString m_out;
};

void TestExport::init()
{
    // Reads the back-end name from the current global data row.
    QFETCH_GLOBAL(QString, backend);
    m_env = std::make_unique<TestEnv>();
    m_core = std::make_unique<Core::ICore>(m_env->settingsPath(), m_env->workPath());
    // The template is copied to this path in the settings tree; without it no file can be written,
    // as the missing-template row shows.
    const QString templates =
        m_env->settingsPath() + QStringLiteral("/TV19Vort_Config/configmodules/flowmeter/calibration");
    QVERIFY(QDir().mkpath(templates));
    m_template = templates + QStringLiteral("/templateCalibrationResult.xlsx");
    QVERIFY(QFile::copy(TestEnv::sourceDir() + QStringLiteral("/data/TV19Vort_Config/configmodules/flowmeter/"
                                                              "calibration/templateCalibrationResult.xlsx"),
                        m_template));
    m_out = m_env->workPath() + QStringLiteral("/out");
    QVERIFY(QDir().mkpath(m_out));

    m_fixture = std::make_unique<BackendFixture>(backend, calibrationTables);
    m_owner = std::make_unique<QObject>();
    m_connection = m_fixture->connect(m_owner.get());
    m_prompter = std::make_unique<ScriptedPrompter>();
    seed();
}

void TestExport::cleanup()
{
    // The dialog goes first, while the connection and prompter it uses are still alive. Any logged
    // prompter problems then fail the test, and the rest is destroyed in reverse order of
    // creation.
    m_dialog.reset();
    QVERIFY2(m_prompter->problems().isEmpty(), qPrintable(m_prompter->problems()));
    m_prompter.reset();
    m_owner.reset();
    m_fixture.reset();
    m_core.reset();
    m_env.reset();
}

void TestExport::insert(const QString& table, const QStringList& columns, const QStringList& values)
{
    // Values are SQL literals, so strings carry their own quotes, as in seed.
    QVERIFY(BackendFixture::run(m_connection, m_connection->insertDataTable(table, columns, values, 1)));
}

// Three BIVs: two results of the first (one without a main point), a serial number with a slash and two results
// (one without points) on the second, nothing stored for the third.
void TestExport::seed()
{
    CalibrationDataBase tables;
    tables.setConnection(m_connection, false);
    // Tables are created asynchronously: the spy waits up to 20 s for tablesCreated, and its
    // argument must be true.
    QSignalSpy created(&tables, &CalibrationDataBase::tablesCreated);
    tables.createTables();
    QVERIFY(created.wait(20000));
    QVERIFY(created.first().first().toBool());

    // Profile 1 is the one every device refers to.
    insert("profileTable", {"dateCreate", "profileName"}, {"'2026-02-27 09:00:00'", "'DN50 water'"});
    const QStringList deviceColumns = {"profileID", "serialNumberDevice", "DN", "Environment"};
    // The devices are inserted in order, and the results' idDevices and searchDevice refer to them
    // as 1, 2 and 3.
    insert("devices", deviceColumns, {"1", "'190001'", "'50'", "'В'"});
    insert("devices", deviceColumns, {"1", "'19/0002'", "'DN80'", "'Г'"});
    insert("devices", deviceColumns, {"1", "'190003'", "'25'", "'В'"});
    const QString m3h = QStringLiteral("Points, m³/h");
    const QStringList resultColumns = {"idDevices", "date", "data"};
    // The fixture escapes the result JSON, and it is wrapped in quotes as a literal.
    const auto data = [](const QString& json) {
        return QStringLiteral("'%1'").arg(BackendFixture::Transaction::protect(json));
    };
    // The second argument to fromTable is the main point's row: 1 marks the 10.0 row, and -1 means
    // no main point.
    insert("calibrationResult", resultColumns,
           {"1", "'2026-03-01 10:00:00'", data(CalibrationResultData::fromTable(threePoints, 1, m3h))});
    insert("calibrationResult", resultColumns,
           {"1", "'2026-03-02 11:30:05'", data(CalibrationResultData::fromTable(twoPoints, -1, m3h))});
    insert("calibrationResult", resultColumns,
           {"2", "'2026-03-03 09:15:00'",
            data(CalibrationResultData::fromTable(twoPoints, 0, QStringLiteral("Points, m/c")))});
    // A result with no points at all.
    insert("calibrationResult", resultColumns,
           {"2", "'2026-03-04 08:00:00'", data(CalibrationResultData::fromTable({}, -1, m3h))});
}

void TestExport::openDialog()
{
    m_dialog = std::make_unique<ExportDialog>(m_connection, m_env->workPath());
    // The tree fills asynchronously: first wait up to 20 s for 3 meters, then up to 20 s for 4
    // results in total.
    QTRY_COMPARE_WITH_TIMEOUT(tree()->topLevelItemCount(), 3, 20000);
    const auto results = [this] {
        int count = 0;
        for (int i = 0; i < tree()->topLevelItemCount(); ++i)
            count += tree()->topLevelItem(i)->childCount();
        return count;
    };
    QTRY_COMPARE_WITH_TIMEOUT(results(), 4, 20000);
}

void TestExport::runExport(const QString& folder, const QString& notice, const QList<int>& replace)
{
    // The spy is attached before the click so that the finish signal cannot be missed.
    QSignalSpy finished(m_dialog.get(), &ExportDialog::exportFinished);
    // Prompts are scripted in the order they appear: the folder choice, then one "already exists"
    // question per answer in replace, then the final notice.
    m_prompter->expectDirectory(QStringLiteral("Select the folder to export the data to"), folder);
    for (int answer : replace)
        m_prompter->expectMessage(QStringLiteral("already exists"), QMessageBox::StandardButton(answer));
    m_prompter->expectMessage(notice, QMessageBox::Ok);
    m_dialog->on_pushButtonExport_clicked();
    // The export finishes later than the click; it gets up to 60 s.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    const auto* bar = m_dialog->findChild<QProgressBar*>(QStringLiteral("progressBar"));
    // Afterwards the progress bar is hidden again and both buttons are re-enabled.
    QVERIFY(bar->isHidden());
    QVERIFY(m_dialog->findChild<QPushButton*>(QStringLiteral("pushButtonExport"))->isEnabled());
    QVERIFY(m_dialog->findChild<QPushButton*>(QStringLiteral("pushButtonExit"))->isEnabled());
}

void TestExport::treeShowsMetersAndResults()
{
    openDialog();
    QTreeWidget* t = tree();
    QCOMPARE(t->headerItem()->text(0), QStringLiteral("BIV/Date/Point, m³/h"));
    QCOMPARE(t->headerItem()->text(8), QStringLiteral("Amplitude, mV"));
    QVERIFY(m_dialog->findChild<QPushButton*>(QStringLiteral("pushButtonExport"))->isEnabled());
    QVERIFY(m_dialog->findChild<QProgressBar*>(QStringLiteral("progressBar"))->isHidden());

    // searchDevice finds a meter's item by its device id.
    QTreeWidgetItem* first = m_dialog->searchDevice(1);
    QVERIFY(first);
    QCOMPARE(first->text(0), QStringLiteral("S/N: 190001 DN: 50"));
    QCOMPARE(m_dialog->searchDevice(2)->text(0), QStringLiteral("S/N: 19/0002 DN: DN80"));
    // The third meter has no stored results, so its item has no children.
    QCOMPARE(m_dialog->searchDevice(3)->childCount(), 0);
    QCOMPARE(first->checkState(0), Qt::Checked);

    QTreeWidgetItem* result = first->child(0);
    QCOMPARE(result->text(0), QStringLiteral("Date: 2026-03-01 10:00:00 Points, m³/h"));
    // The K-factor column shows the main point's value, 18.9000 from the 10.0 row, and holds that
    // row's index 1 under Qt::UserRole.
    QCOMPARE(result->text(ExportDialog::KFactorColumn), QStringLiteral("18.9000"));
    QCOMPARE(result->data(ExportDialog::KFactorColumn, Qt::UserRole).toInt(), 1);
    QCOMPARE(result->childCount(), 3);
    QStringList cells;
    for (int column = 0; column < ExportDialog::ColumnCount; ++column)
        cells << result->child(0)->text(column);
    // The tree's order differs from the table's: amplitude, the table's seventh value, moves to
    // the end after K-factor and nonlinearity.
    QCOMPARE(cells, QStringList({"5.0", "0.707", "5.0000", "26.000", "0.100", "0.38", "18.7200", "-1.0", "12.345"}));
    const QColor main(255, 202, 143);
    // The main row, the second child, has this background; the other rows have no brush.
    QCOMPARE(result->child(1)->background(8).color(), main);
    QVERIFY(result->child(0)->background(0).style() == Qt::NoBrush);
    // Without a main point no row is marked as one.
    for (int row = 0; row < first->child(1)->childCount(); ++row)
        QVERIFY(first->child(1)->child(row)->background(0).style() == Qt::NoBrush);
    // The second meter's second result was stored without points.
    QCOMPARE(m_dialog->searchDevice(2)->child(1)->childCount(), 0);

    // The BIV's box follows its results.
    result->setCheckState(0, Qt::Unchecked);
    // Unchecking one of two results makes the meter partially checked, unchecking both clears it,
    // and checking the meter checks every result again.
    QCOMPARE(first->checkState(0), Qt::PartiallyChecked);
    first->child(1)->setCheckState(0, Qt::Unchecked);
    QCOMPARE(first->checkState(0), Qt::Unchecked);
    first->setCheckState(0, Qt::Checked);
    QCOMPARE(result->checkState(0), Qt::Checked);

    // TV_SCREENSHOT_DIR: the dialog for the user guide (under Xvfb).
    const QString shots = qEnvironmentVariable("TV_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        first->setExpanded(true);
        result->setExpanded(true);
        m_dialog->searchDevice(2)->setExpanded(true);
        m_dialog->searchDevice(2)->child(0)->setCheckState(0, Qt::Unchecked);
        m_dialog->resize(1040, 520);
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
        QVERIFY(m_dialog->grab().save(shots + QStringLiteral("/export.png")));
    }
}

void TestExport::exportsCheckedResults_data()
{
    QTest::addColumn<QStringList>("unchecked"); // "device" or "device/result", counted from 0
    QTest::addColumn<QStringList>("files");
    QTest::newRow("everything") << QStringList() << QStringList({fileA, fileB, fileC, fileD});
    // "0/0" drops fileA only, and unchecking meter 1 drops fileC and fileD, the second meter's
    // files.
    QTest::newRow("one result of a meter") << QStringList({"0/0"}) << QStringList({fileB, fileC, fileD});
    QTest::newRow("a whole meter") << QStringList({"1"}) << QStringList({fileA, fileB});
}

void TestExport::exportsCheckedResults()
{
    QFETCH(QStringList, unchecked);
    QFETCH(QStringList, files);
    openDialog();
    for (const QString& path : unchecked) {
        const QStringList index = path.split(QLatin1Char('/'));
        // The top-level index comes first, then an optional child index.
        QTreeWidgetItem* item = tree()->topLevelItem(index.at(0).toInt());
        if (index.size() > 1)
            item = item->child(index.at(1).toInt());
        item->setCheckState(0, Qt::Unchecked);
    }
    runExport(m_out, QStringLiteral("Data exported successfully!"));
    QCOMPARE(exported(m_out), files);
    // The chosen folder becomes the dialog's export path.
    QCOMPARE(m_dialog->exportPath(), m_out);
    // The spreadsheet contents are checked only after the full export.
    if (!unchecked.isEmpty())
        return;

    // Prints one line per group of facts, read from the named sheet of fileA, fileB and fileD in
    // that order.
    const QString read = python(
        QStringLiteral("import openpyxl,sys\n"
                       "ws=openpyxl.load_workbook(sys.argv[1])['Данные']\n"
                       "print(ws['A2'].value,ws['C2'].value,ws['D2'].value,ws['I2'].value,ws['A4'].value,sep='|')\n"
                       "for r in range(5,9): print(*[ws.cell(r,c).value for c in range(1,10)],sep='|')\n"
                       "print(ws['I2'].fill.fgColor.rgb,ws['A6'].fill.fgColor.rgb,ws['I6'].fill.fgColor.rgb,"
                       "ws['A5'].fill.fgColor.rgb,ws['I6'].number_format,sep='|')\n"
                       "ws=openpyxl.load_workbook(sys.argv[2])['Данные']\n"
                       "print(ws['A2'].value,ws['C2'].value,ws['D2'].value,ws['I2'].value,ws['A4'].value,"
                       "ws['A5'].value,ws['A5'].fill.fgColor.rgb,sep='|')\n"
                       "ws=openpyxl.load_workbook(sys.argv[3])['Данные']\n"
                       "print(ws['A2'].value,ws['A4'].value,ws['A5'].value,sep='|')\n"),
        {m_out + QLatin1Char('/') + fileA, m_out + QLatin1Char('/') + fileB, m_out + QLatin1Char('/') + fileD});
    const QStringList lines = read.split(QLatin1Char('\n'));
    // The header row holds serial, DN, environment, K-factor and the unit caption; openpyxl reads
    // numbers, so 18.9000 prints as 18.9.
    QCOMPARE(lines.value(0), QStringLiteral("190001|50|В|18.9|Points, m³/h"));
    QCOMPARE(lines.value(1), QStringLiteral("5|0.707|5|26|0.1|0.38|18.72|-1|12.345"));
    QCOMPARE(lines.value(2), QStringLiteral("10|1.415|10|52.5|0.2|0.38|18.9|0|13.345"));
    QCOMPARE(lines.value(3), QStringLiteral("20|2.829|20|104|0.3|0.29|18.72|-1|14.345"));
    // Row 8, after the three points, is empty.
    QCOMPARE(lines.value(4), QStringLiteral("None|None|None|None|None|None|None|None|None"));
    // The main-point fill is on I2 and on the main row (A6, I6) but not on A5, and I6 keeps the
    // three-decimal format.
    QCOMPARE(lines.value(5), QStringLiteral("FFFFCA8F|FFFFCA8F|FFFFCA8F|00000000|0.000"));
    // No main point: no K-factor and no marked row; a result without points gives only its header.
    QCOMPARE(lines.value(6), QStringLiteral("190001|50|В|None|Points, m³/h|1|00000000"));
    QCOMPARE(lines.value(7), QStringLiteral("19/0002|Points, m³/h|None"));
}

void TestExport::failedFilesAreNotCounted_data()
{
    QTest::addColumn<bool>("withTemplate");
    QTest::addColumn<QString>("reason");
    // Either the template is removed or the folder path is a plain file; the notice must name the
    // cause.
    QTest::newRow("missing template") << false << QStringLiteral("templateCalibrationResult.xlsx");
    QTest::newRow("folder cannot take files") << true << QStringLiteral("cannot be written");
}

void TestExport::failedFilesAreNotCounted()
{
    QFETCH(bool, withTemplate);
    QFETCH(QString, reason);
    QString folder = m_out;
    if (withTemplate) {
        // A file where the folder should be: no user, root included, can create files in it.
        folder = m_env->workPath() + QStringLiteral("/notafolder");
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    } else {
        QVERIFY(QFile::remove(m_template));
    }
    openDialog();
    runExport(folder, QStringLiteral("Not all data was exported successfully!"));
    // The last logged prompt is the final notice; it must count 0 of 4 files written and name the
    // reason.
    const QString notice = m_prompter->log().last();
    QVERIFY2(notice.contains(QStringLiteral("0 of 4 files written.")) && notice.contains(reason), qPrintable(notice));
    QCOMPARE(exported(m_out), QStringList());
    // Nothing is written next to the blocking file either.
    QCOMPARE(exported(m_env->workPath()), QStringList());
}

void TestExport::existingFileIsReplacedOnlyOnYes_data()
{
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QList<bool>>("replaced"); // of fileB and fileC, which are there before
    // The questions come for fileB and then fileC: No keeps fileB and Yes replaces fileC, giving 3
    // of 4; one NoToAll or YesToAll answers both questions.
    QTest::newRow("no, then yes") << QList<int>({QMessageBox::No, QMessageBox::Yes})
                                  << QStringLiteral("3 of 4 files written.") << QList<bool>({false, true});
    QTest::newRow("no to all") << QList<int>({QMessageBox::NoToAll}) << QStringLiteral("2 of 4 files written.")
                               << QList<bool>({false, false});
    QTest::newRow("yes to all") << QList<int>({QMessageBox::YesToAll}) << QStringLiteral("Data exported successfully!")
                                << QList<bool>({true, true});
}

void TestExport::existingFileIsReplacedOnlyOnYes()
{
    QFETCH(QList<int>, answers);
    QFETCH(QString, notice);
    QFETCH(QList<bool>, replaced);
    const QStringList there = {fileB, fileC};
    for (const QString& name : there) {
        QFile old(m_out + QLatin1Char('/') + name);
        // Four bytes of content mark the file as the old one.
        QVERIFY(old.open(QIODevice::WriteOnly));
        QCOMPARE(old.write("kept"), 4);
    }
    openDialog();
    runExport(m_out, notice, answers);
    QCOMPARE(exported(m_out), QStringList({fileA, fileB, fileC, fileD}));
    for (int i = 0; i < there.size(); ++i) {
        QFile file(m_out + QLatin1Char('/') + there.at(i));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A replaced file no longer holds "kept".
        QCOMPARE(file.readAll() != "kept", replaced.at(i));
    }
}

// Two results of one BIV stored in the same second: the later one is the file, without a question.
void TestExport::sameSecondResultsShareAFile()
{
    const QStringList columns = {"idDevices", "date", "data"};
    const QString m3h = QStringLiteral("Points, m³/h");
    // Both results go to meter 3 with the same timestamp, the three-point one first.
    for (const auto& rows : {threePoints, twoPoints})
        insert("calibrationResult", columns,
               {"3", "'2026-03-05 12:00:00'",
                QStringLiteral("'%1'").arg(
                    BackendFixture::Transaction::protect(CalibrationResultData::fromTable(rows, 0, m3h)))});
    // The dialog is opened here, not through openDialog, because openDialog waits for four results
    // and there are six now.
    m_dialog = std::make_unique<ExportDialog>(m_connection, m_env->workPath());
    QTRY_COMPARE_WITH_TIMEOUT(tree()->topLevelItemCount(), 3, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(m_dialog->searchDevice(3)->childCount(), 2, 20000);
    // Only meter 3's results stay checked.
    m_dialog->searchDevice(1)->setCheckState(0, Qt::Unchecked);
    m_dialog->searchDevice(2)->setCheckState(0, Qt::Unchecked);
    runExport(m_out, QStringLiteral("Data exported successfully!"));
    const QString file = QStringLiteral("DN25_190003_В_D20260305_120000.xlsx");
    QCOMPARE(exported(m_out), QStringList({file}));
    // Column A of rows 5 and 6 holds 1 and 2, and row 7 is empty, so the file holds the two-point
    // result that was inserted second.
    QCOMPARE(python(QStringLiteral("import openpyxl,sys\n"
                                   "ws=openpyxl.load_workbook(sys.argv[1])['Данные']\n"
                                   "print(ws['A5'].value,ws['A6'].value,ws['A7'].value,sep='|')\n"),
                    {m_out + QLatin1Char('/') + file}),
             QStringLiteral("1|2|None"));
}

void TestExport::cancelledFolderOrNoChoiceWritesNothing()
{
    // Takes a snapshot of the DN* names at the file-system root, to show afterwards that no export
    // landed there.
    const QStringList atRoot = QDir::root().entryList({QStringLiteral("DN*")});
    openDialog();
    // An empty folder answer means the choice was cancelled.
    m_prompter->expectDirectory(QStringLiteral("Select the folder to export the data to"), QString());
    m_dialog->on_pushButtonExport_clicked();
    // The export path stays the work path, and the dialog returns to idle without a final notice.
    QCOMPARE(m_dialog->exportPath(), m_env->workPath());
    QVERIFY(m_dialog->findChild<QProgressBar*>(QStringLiteral("progressBar"))->isHidden());
    QVERIFY(m_dialog->findChild<QPushButton*>(QStringLiteral("pushButtonExport"))->isEnabled());
    QVERIFY(!m_dialog->isExporting());

    // With nothing checked, the dialog asks for a selection and writes nothing.
    for (int i = 0; i < tree()->topLevelItemCount(); ++i)
        tree()->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    m_prompter->expectMessage(QStringLiteral("Select the data to export"), QMessageBox::Ok);
    m_dialog->on_pushButtonExport_clicked();
    // Lets queued events run before the folders are checked.
    QCoreApplication::processEvents();
    QCOMPARE(QDir::root().entryList({QStringLiteral("DN*")}), atRoot);
    QCOMPARE(exported(m_out), QStringList());
    QCOMPARE(exported(QDir::currentPath()), QStringList());
}

void TestExport::fileNameStaysInTheFolder_data()
{
    QTest::addColumn<QString>("dn");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("name");
    const QString date = QStringLiteral("2026-03-01 10:00:00");
    QTest::newRow("as stored") << "50"
                               << "190001" << date << "DN50_190001_В_D20260301_100000.xlsx";
    QTest::newRow("slash") << "50"
                           << "19/0002" << date << "DN50_19_0002_В_D20260301_100000.xlsx";
    // However the dots and slashes are replaced, the name must stay directly inside the folder.
    QTest::newRow("climbing out") << ".."
                                  << "../../etc/passwd" << date << "DN______etc_passwd_В_D20260301_100000.xlsx";
    // Backslash, tab and colon also become underscores.
    QTest::newRow("backslash and control") << "5\\0"
                                           << "a\tb:c" << date << "DN5_0_a_b_c_В_D20260301_100000.xlsx";
    // A date not in stored form keeps its text with slashes replaced by underscores, and no time
    // part is added.
    QTest::newRow("date not as stored") << "50"
                                        << "1"
                                        << "03/01/2026"
                                        << "DN50_1_В_D03_01_2026.xlsx";
}

void TestExport::fileNameStaysInTheFolder()
{
    QFETCH(QString, dn);
    QFETCH(QString, serial);
    QFETCH(QString, date);
    QFETCH(QString, name);
    const QString file = ExportDialog::exportFileName(m_out, dn, serial, QStringLiteral("В"), date);
    QCOMPARE(file, m_out + QLatin1Char('/') + name);
    // The resolved directory of the name is the export folder itself.
    QCOMPARE(QFileInfo(file).absolutePath(), QDir(m_out).absolutePath());
}

void TestExport::exportActionOpensTheDialog()
{
    QFETCH_GLOBAL(QString, backend);
    // Only the SQLite row runs this test.
    if (backend != QLatin1String("sqlite"))
        QSKIP("The plug-in's own database is SQLite.");
    PluginFixture fixture;
    FlowMeterPlugin* plugin = fixture.plugin();
    const QString before = plugin->exportPath();
    bool opened = false;
    // The prompter catches the dialog by class name, records whether it is an ExportDialog and
    // rejects it at once.
    m_prompter->expectDialog(QStringLiteral("ExportDialog"), [&opened](QDialog* dialog) {
        opened = qobject_cast<ExportDialog*>(dialog) != nullptr;
        return int(QDialog::Rejected);
    });
    plugin->exportAction()->trigger();
    QVERIFY(opened);
    // Rejecting the dialog leaves the plug-in's export path unchanged.
    QCOMPARE(plugin->exportPath(), before);
}

// QTEST_MAIN provides the QApplication that the dialog needs.
QTEST_MAIN(TestExport)
#include "tst_export.moc"
