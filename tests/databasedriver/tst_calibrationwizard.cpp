/*
 * Drives CalibrationSettingsWizard page by page on a new SQLite database, with profiles stored
 * beforehand through a separate CalibrationDataBase. The wizard's questions and name prompts are
 * answered by RecordingPrompter from expectations queued before the action that triggers them, and
 * cleanup() fails the test when the prompter reports problems. After each step that reads or
 * writes the database, the test waits until the page's WaitingCover stops waiting. Widgets are
 * found on the current page by object name. The checks cover the current page, settings() and the
 * rows read back through sqlite3.
 */
#include "backendfixture.h"

#include <flowmeter/calibration/calibrationdatabase.h>
#include <flowmeter/calibration/calibrationsettingswizard.h>
#include <flowmeter/calibration/doublespinboxdelegatepage.h>
#include <flowmeter/calibration/waitingcover.h>

#include <scriptedprompter.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>

using namespace FlowMeter;
using Wizard = CalibrationSettingsWizard;

namespace {
CalibrationSettings stored(const QString& name)
{
    CalibrationSettings s;
    s.setName(name);
    s.setDn(50);
    s.setTypeEnvironment(CalibrationSettings::Gas);
    s.setTypePoints(CalibrationSettings::VelocityPoints);
    s.setMeasurementTime(QTime(0, 3, 0));
    s.setPoints({{0.5, 3.5343}, {1.0, 7.0686}, {2.0, 14.1372}});
    s.setPointKfactor(1);
    return s;
}
// Remembers the button a question would take on Return.
class RecordingPrompter : public ScriptedPrompter {
public:
    // Records the default button before the scripted answer is chosen, so a test can check what
    // Return would pick.
    QMessageBox::StandardButton message(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                        const QString& text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override
    {
        lastDefault = defaultButton;
        return ScriptedPrompter::message(parent, icon, title, text, buttons, defaultButton);
    }
    // Stays NoButton until a question has been asked.
    QMessageBox::StandardButton lastDefault = QMessageBox::NoButton;
};
} // namespace

// The settings wizard driven page by page on an SQLite database, checked with the sqlite3 client.
class TestCalibrationWizard : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void delegateFillsTheOtherColumn_data();
    void delegateFillsTheOtherColumn();
    void newProfileIsSavedAs();
    void invalidSettingsStayOnPage_data();
    void invalidSettingsStayOnPage();
    void unchangedProfileGoesToFinish();
    void changedProfileIsSaved();
    void declinedSaveIsUsedUnsaved();
    void declinedNewProfileIsNotStored();
    void savePageNeedsASave();
    void goingBackDiscardsEdits();
    void profileIsDeleted();
    void modalRunReturnsSettings();

private:
    Wizard* openWizard(int dn);
    int storeProfile(const CalibrationSettings& s);
    void waitIdle(Wizard* wizard);
    void shot(Wizard* wizard, const QString& name);
    void selectProfile(Wizard* wizard, const QString& name);
    void setPoint(Wizard* wizard, int row, int column, double value);
    template <typename T> T* find(Wizard* wizard, const char* name)
    {
        // Only the current page is searched. A missing widget stops the run at once, naming the
        // widget and the page id.
        T* widget = wizard->currentPage()->findChild<T*>(QLatin1String(name));
        if (!widget)
            qFatal("no %s on page %d", name, wizard->currentId());
        return widget;
    }
    QString client(const QString& sql) const { return m_fixture->client(sql); }

    std::unique_ptr<BackendFixture> m_fixture;
    std::unique_ptr<RecordingPrompter> m_prompter;
    BackendFixture::Connection* m_connection = nullptr;
    Wizard* m_wizard = nullptr;
};

void TestCalibrationWizard::init()
{
    // The back-end is always SQLite, with no tables to drop, because the temporary directory is
    // new for each test.
    m_fixture = std::make_unique<BackendFixture>(QStringLiteral("sqlite"), QStringList());
    m_prompter = std::make_unique<RecordingPrompter>();
    m_connection = m_fixture->connect(this);
}

void TestCalibrationWizard::cleanup()
{
    // Whatever problems the prompter collected fail the test that caused them.
    QVERIFY2(m_prompter->problems().isEmpty(), qPrintable(m_prompter->problems()));
    // The wizard was built on m_connection, so it is deleted first. m_wizard is reset for tests
    // that never open one. m_connection can already be null here (profileIsDeleted), and deleting
    // null does nothing.
    delete m_wizard;
    m_wizard = nullptr;
    delete m_connection;
    m_prompter.reset();
    m_fixture.reset();
}

Wizard* TestCalibrationWizard::openWizard(int dn)
{
    // The wizard has no parent and is deleted in cleanup().
    m_wizard = new Wizard(m_connection, dn);
    m_wizard->show();
    // The first page can be covered while it reads the stored profiles.
    waitIdle(m_wizard);
    return m_wizard;
}

int TestCalibrationWizard::storeProfile(const CalibrationSettings& s)
{
    // A separate CalibrationDataBase on the same connection stores the profile, so the wizard
    // finds it when it reads the list.
    CalibrationDataBase db;
    db.setConnection(m_connection);
    QSignalSpy saved(&db, &CalibrationDataBase::profileSaved);
    db.insertProfile(s);
    // Only the first profileSaved is used, and a refused save stops the run.
    if (!saved.wait(10000) || !saved.at(0).at(0).toBool())
        qFatal("could not store a profile");
    return saved.at(0).at(1).toInt();
}

void TestCalibrationWizard::waitIdle(Wizard* wizard)
{
    // The cover hides again when the page's database answer has arrived.
    const auto busy = [wizard] {
        auto* cover = wizard->currentPage()->findChild<WaitingCover*>();
        return cover && cover->isWaiting();
    };
    // qWait(0) lets pending events run before the first check.
    QTest::qWait(0);
    // The wait lasts up to 10 s; a page that stays busy stops the run with its id.
    if (!QTest::qWaitFor([&] { return !busy(); }, 10000))
        qFatal("page %d stays busy", wizard->currentId());
}

// Pictures of the pages for a person to look at, when TV_SCREENSHOT_DIR names a folder.
void TestCalibrationWizard::shot(Wizard* wizard, const QString& name)
{
    const QString dir = qEnvironmentVariable("TV_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        wizard->grab().save(QStringLiteral("%1/wizard-%2.png").arg(dir, name));
}

void TestCalibrationWizard::selectProfile(Wizard* wizard, const QString& name)
{
    QComboBox* profiles = find<QComboBox>(wizard, "comboBoxProfiles");
    // Choosing "select" makes the page read the stored profiles, hence the wait before picking
    // one.
    find<QRadioButton>(wizard, "radioButtonSelect")->click();
    waitIdle(wizard);
    // findText gives -1 for a missing name, which clears the selection; the check below catches
    // that.
    profiles->setCurrentIndex(profiles->findText(name));
    QVERIFY(profiles->currentIndex() >= 0);
}

// Types a value the way the table's editor commits it.
void TestCalibrationWizard::setPoint(Wizard* wizard, int row, int column, double value)
{
    auto* table = find<QTableWidget>(wizard, "tableWidgetPoints");
    const QModelIndex index = table->model()->index(row, column);
    QAbstractItemDelegate* delegate = table->itemDelegate();
    // The editor is made and filled from the cell as the view would do it. It is then committed
    // through setModelData, so the delegate also fills the other column. It is deleted here
    // because no view owns it.
    QWidget* editor = delegate->createEditor(table->viewport(), QStyleOptionViewItem(), index);
    delegate->setEditorData(editor, index);
    static_cast<QDoubleSpinBox*>(editor)->setValue(value);
    delegate->setModelData(editor, table->model(), index);
    delete editor;
}

void TestCalibrationWizard::delegateFillsTheOtherColumn_data()
{
    // Point type 1 is velocity points and 2 is flow points; column 0 holds velocity and column 1
    // flow.
    QTest::addColumn<int>("typePoints");
    QTest::addColumn<int>("column");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("velocity");
    QTest::addColumn<QString>("flow");
    // DN 50: area = 0.05² · π / 4 = 0.0019635 m².
    QTest::newRow("velocity") << 1 << 0 << 1.0 << "1.0000"
                              << "7.0686";
    // Worked for these rows: at DN 50, a velocity of 1 m/s gives 1 × 0.0019635 × 3600 = 7.0686
    // m³/h, and a flow of 10 m³/h gives 10 / 3600 / 0.0019635 = 1.4147 m/s. Cells get four
    // decimals.
    QTest::newRow("flow") << 2 << 1 << 10.0 << "1.4147"
                          << "10.0000";
    // Editing a velocity on flow points writes only that cell and leaves the flow empty.
    QTest::newRow("velocity, flow points") << 2 << 0 << 3.0 << "3.0000"
                                           << "";
}

void TestCalibrationWizard::delegateFillsTheOtherColumn()
{
    QFETCH(int, typePoints);
    QFETCH(int, column);
    QFETCH(double, value);
    QFETCH(QString, velocity);
    QFETCH(QString, flow);
    // One row of two empty cells, which the delegate fills.
    QTableWidget table(1, 2);
    table.setItem(0, 0, new QTableWidgetItem);
    table.setItem(0, 1, new QTableWidgetItem);
    DoubleSpinBoxDelegatePage delegate;
    // The delegate needs the DN for the area and the point type to know which column it may
    // compute.
    delegate.setDn(50);
    delegate.setTypePoints(typePoints);
    const QModelIndex index = table.model()->index(0, column);
    QWidget* editor = delegate.createEditor(table.viewport(), QStyleOptionViewItem(), index);
    delegate.setEditorData(editor, index);
    auto* spin = static_cast<QDoubleSpinBox*>(editor);
    // The editor shows four decimals and allows values up to 999999999.999.
    QCOMPARE(spin->decimals(), 4);
    QCOMPARE(spin->maximum(), 999999999.999);
    spin->setValue(value);
    delegate.setModelData(editor, table.model(), index);
    QCOMPARE(table.item(0, 0)->text(), velocity);
    QCOMPARE(table.item(0, 1)->text(), flow);
    // The editor takes the cell's value once; later model updates do not overwrite what is typed.
    spin->setValue(42.0);
    delegate.setEditorData(editor, index);
    QCOMPARE(spin->value(), 42.0);
    delete editor;
    QCOMPARE(DoubleSpinBoxDelegatePage::velocityFromFlow(1.0, 0), 0.0); // no DN, no division by zero
}

void TestCalibrationWizard::newProfileIsSavedAs()
{
    Wizard* w = openWizard(50);
    // Nothing stored yet: the page offers a new name.
    QVERIFY(find<QRadioButton>(w, "radioButtonCreate")->isChecked());
    // Next stays off while the name is empty.
    QVERIFY(!w->button(QWizard::NextButton)->isEnabled());
    find<QLineEdit>(w, "lineEditProfileName")->setText(QStringLiteral("DN50 rig 'A'"));
    QVERIFY(w->button(QWizard::NextButton)->isEnabled());
    shot(w, "1-profile");
    w->next();
    QCOMPARE(w->currentId(), int(Wizard::SettingCalibration));
    // The settings page's title carries the name typed, quotes included.
    QCOMPARE(w->currentPage()->title(), QStringLiteral("Calibration settings: DN50 rig 'A'"));

    auto* environment = find<QComboBox>(w, "comboBoxEnvironment");
    environment->setCurrentIndex(environment->findText(QStringLiteral("Liquid")));
    find<QTimeEdit>(w, "timeEditMeasurement")->setTime(QTime(0, 5, 0));
    find<QSpinBox>(w, "spinBoxQuantity")->setValue(3);
    // The table grows to the quantity chosen, at most 16 rows.
    QCOMPARE(find<QSpinBox>(w, "spinBoxQuantity")->maximum(), 16);
    // Velocities 0.5, 1 and 2.5 give flows 3.5343, 7.0686 and 17.6715 from the DN 50 area (×
    // 7.0686).
    setPoint(w, 0, 0, 0.5);
    setPoint(w, 1, 0, 1.0);
    setPoint(w, 2, 0, 2.5);
    auto* table = find<QTableWidget>(w, "tableWidgetPoints");
    // Clicking a cell makes its row the main point. This shows as the highlight on the row's first
    // cell, and it is stored below as pointKfactor 2.
    emit table->itemClicked(table->item(2, 1));
    QCOMPARE(table->item(2, 0)->background().color(), QColor(255, 202, 143));
    shot(w, "2-settings");

    // A new profile counts as changed, so Next asks to save; the answer is queued before next().
    m_prompter->expectMessage(QStringLiteral("The settings have been changed!\nSave the changes?"), QMessageBox::Ok);
    w->next();
    QCOMPARE(m_prompter->lastDefault, QMessageBox::Ok); // Return keeps the work: it leads to saving
    QCOMPARE(w->currentId(), int(Wizard::SaveSettings));
    waitIdle(w);
    QVERIFY(!find<QPushButton>(w, "pushButtonSave")->isEnabled()); // nothing stored to write over
    shot(w, "3-save");

    // Save As asks for a name, here answered with the same name, and then reports success.
    m_prompter->expectText(QStringLiteral("Profile name:"), QStringLiteral("DN50 rig 'A'"));
    m_prompter->expectMessage(QStringLiteral("The settings have been saved successfully!"), QMessageBox::Ok);
    find<QPushButton>(w, "pushButtonSaveAs")->click();
    waitIdle(w);
    w->next();
    QCOMPARE(w->currentId(), int(Wizard::Finish));
    // The finish page is titled with the DN and shows the medium by name. The save-state label
    // stays hidden because the settings are stored.
    QCOMPARE(w->currentPage()->title(), QStringLiteral("DN50"));
    QCOMPARE(find<QLabel>(w, "labelEnvironment")->text(), QStringLiteral("Liquid"));
    QVERIFY(find<QLabel>(w, "labelSaveState")->isHidden());
    shot(w, "4-finish");

    QCOMPARE(client("SELECT profileName FROM profileTable"), QStringLiteral("DN50 rig 'A'"));
    // The first profile gets id 1. Liquid is stored as 0, the point type as 1 (velocity points, as
    // in the delegate test) and the main point as 2.
    QCOMPARE(client("SELECT profileID, DN, typeEnvironment, typePoints, measurementTime, pointKfactor "
                    "FROM profileSettings"),
             QStringLiteral("1|50|0|1|00:05:00|2"));
    // The points as pointsJson writes them, without the final newline, which client() trims.
    QCOMPARE(client("SELECT points FROM profileSettings"),
             QStringLiteral("{\n    \"V\": [\n        0.5,\n        1,\n        2.5\n    ],\n"
                            "    \"Q\": [\n        3.5343,\n        7.0686,\n        17.6715\n    ]\n}"));
    // settings() also carries the main point chosen on the table.
    QCOMPARE(w->settings().pointKfactor(), 2);
}

void TestCalibrationWizard::invalidSettingsStayOnPage_data()
{
    QTest::addColumn<int>("dn");
    QTest::addColumn<QString>("environment");
    // The wizard's DN replaces the profile's, so a DN of 19 or 0 fails validity, as the unknown
    // medium does. Next then warns and stays on the settings page.
    QTest::newRow("DN 19") << 19 << "Gas";
    QTest::newRow("no DN") << 0 << "Gas";
    QTest::newRow("unknown medium") << 50 << "Unknown";
}

void TestCalibrationWizard::invalidSettingsStayOnPage()
{
    QFETCH(int, dn);
    QFETCH(QString, environment);
    storeProfile(stored(QStringLiteral("DN50 gas")));
    Wizard* w = openWizard(dn);
    selectProfile(w, QStringLiteral("DN50 gas"));
    w->next();
    waitIdle(w);
    auto* combo = find<QComboBox>(w, "comboBoxEnvironment");
    combo->setCurrentIndex(combo->findText(environment));
    m_prompter->expectMessage(QStringLiteral("Make the settings!"), QMessageBox::Ok);
    w->next();
    QCOMPARE(w->currentId(), int(Wizard::SettingCalibration));
}

void TestCalibrationWizard::unchangedProfileGoesToFinish()
{
    storeProfile(stored(QStringLiteral("DN50 gas")));
    Wizard* w = openWizard(50);
    selectProfile(w, QStringLiteral("DN50 gas"));
    // The creation date label begins with the year, and the profile was stored during this test.
    QCOMPARE(find<QLabel>(w, "labelCreationDate")->text().left(4), QString::number(QDate::currentDate().year()));
    w->next();
    waitIdle(w);
    auto* table = find<QTableWidget>(w, "tableWidgetPoints");
    QCOMPARE(table->rowCount(), 3);
    // The stored points are loaded into the table with four decimals.
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("7.0686"));
    QCOMPARE(find<QComboBox>(w, "comboBoxEnvironment")->currentText(), QStringLiteral("Gas"));
    // Moving the main point alone is no change: no question, straight to the end.
    emit table->itemClicked(table->item(0, 0));
    w->next();
    QCOMPARE(w->currentId(), int(Wizard::Finish));
    QCOMPARE(w->settings().pointKfactor(), 0);
    // The settings are equal although the main point moved, since == leaves it out.
    QCOMPARE(w->settings(), stored(QStringLiteral("DN50 gas")));
    QVERIFY(find<QLabel>(w, "labelSaveState")->isHidden()); // the settings are those stored
    // The database still holds main point 1: the new main point was not written.
    QCOMPARE(client("SELECT pointKfactor FROM profileSettings"), QStringLiteral("1"));
}

void TestCalibrationWizard::changedProfileIsSaved()
{
    // "other" is stored first, so "DN50 gas" gets id 2, and the check shows that only its row
    // changed.
    storeProfile(stored(QStringLiteral("other")));
    const int id = storeProfile(stored(QStringLiteral("DN50 gas")));
    Wizard* w = openWizard(50);
    selectProfile(w, QStringLiteral("DN50 gas"));
    w->next();
    waitIdle(w);
    find<QTimeEdit>(w, "timeEditMeasurement")->setTime(QTime(0, 7, 30));
    m_prompter->expectMessage(QStringLiteral("Save the changes?"), QMessageBox::Ok);
    w->next();
    waitIdle(w);
    m_prompter->expectMessage(QStringLiteral("The settings have been saved successfully!"), QMessageBox::Ok);
    // Save writes over the selected profile instead of adding one, so the count stays 2.
    find<QPushButton>(w, "pushButtonSave")->click();
    waitIdle(w);
    w->next();
    QCOMPARE(w->currentId(), int(Wizard::Finish));
    QCOMPARE(client(QStringLiteral("SELECT profileID, measurementTime FROM profileSettings ORDER BY profileID")),
             QStringLiteral("1|00:03:00\n%1|00:07:30").arg(id));
    QCOMPARE(client("SELECT count(*) FROM profileTable"), QStringLiteral("2"));
}

void TestCalibrationWizard::declinedSaveIsUsedUnsaved()
{
    storeProfile(stored(QStringLiteral("DN50 gas")));
    Wizard* w = openWizard(80); // another DN than the profile's is a change
    selectProfile(w, QStringLiteral("DN50 gas"));
    w->next();
    waitIdle(w);
    m_prompter->expectMessage(QStringLiteral("Save the changes?"), QMessageBox::No);
    // "No" goes on to the finish page with the edited settings, DN 80. The stored row keeps DN 50,
    // and the label says so.
    w->next();
    QCOMPARE(w->currentId(), int(Wizard::Finish));
    QCOMPARE(w->currentPage()->title(), QStringLiteral("DN80"));
    QCOMPARE(w->settings().dn(), 80);
    QCOMPARE(client("SELECT DN FROM profileSettings"), QStringLiteral("50"));
    QCOMPARE(find<QLabel>(w, "labelSaveState")->text(),
             QStringLiteral("The changes are not saved: the profile \"DN50 gas\" keeps its stored settings."));
    QVERIFY(!find<QLabel>(w, "labelSaveState")->isHidden());

    // Closing the question instead of answering it keeps the settings page.
    w->back();
    m_prompter->expectMessage(QStringLiteral("Save the changes?"), QMessageBox::Cancel);
    w->next();
    QCOMPARE(w->currentId(), int(Wizard::SettingCalibration));
}

// A new profile used without saving leaves the database empty, and the summary says so: its results could not
// be stored.
void TestCalibrationWizard::declinedNewProfileIsNotStored()
{
    Wizard* w = openWizard(50);
    find<QLineEdit>(w, "lineEditProfileName")->setText(QStringLiteral("DN50 water"));
    w->next();
    auto* environment = find<QComboBox>(w, "comboBoxEnvironment");
    environment->setCurrentIndex(environment->findText(QStringLiteral("Liquid")));
    setPoint(w, 0, 0, 0.5);
    m_prompter->expectMessage(QStringLiteral("Save the changes?"), QMessageBox::No);
    w->next();
    QCOMPARE(w->currentId(), int(Wizard::Finish));
    QCOMPARE(find<QLabel>(w, "labelSaveState")->text(),
             QStringLiteral("The profile \"DN50 water\" is not saved: calibration results cannot be saved to the "
                            "database under it. Go back to save it."));
    QVERIFY(!find<QLabel>(w, "labelSaveState")->isHidden());
    // Nothing was stored: profileTable is empty.
    QCOMPARE(client("SELECT count(*) FROM profileTable"), QStringLiteral("0"));
}

void TestCalibrationWizard::savePageNeedsASave()
{
    Wizard* w = openWizard(50);
    find<QLineEdit>(w, "lineEditProfileName")->setText(QStringLiteral("new"));
    w->next();
    auto* environment = find<QComboBox>(w, "comboBoxEnvironment");
    environment->setCurrentIndex(environment->findText(QStringLiteral("Gas")));
    // Sixteen rows, only one of them with a value.
    find<QSpinBox>(w, "spinBoxQuantity")->setValue(16);
    setPoint(w, 0, 0, 1.0);
    QCOMPARE(w->settings().points().size(), 1); // rows without values are no points
    shot(w, "2-settings-16");
    m_prompter->expectMessage(QStringLiteral("Save the changes?"), QMessageBox::Ok);
    w->next();
    waitIdle(w);
    // Leaving the save page without saving warns and stays there.
    m_prompter->expectMessage(QStringLiteral("The settings are not saved."), QMessageBox::Ok);
    w->next();
    QCOMPARE(w->currentId(), int(Wizard::SaveSettings));
    // A taken name is refused; a cancelled name stores nothing.
    storeProfile(stored(QStringLiteral("taken")));
    // Going back and forward again asks the save question again.
    w->back();
    m_prompter->expectMessage(QStringLiteral("Save the changes?"), QMessageBox::Ok);
    w->next();
    waitIdle(w);
    m_prompter->expectText(QStringLiteral("Profile name:"), QStringLiteral("taken"));
    m_prompter->expectMessage(QStringLiteral("A profile with this name already exists!"), QMessageBox::Ok);
    // The taken name is refused with a message. The second Save As is cancelled at the name
    // prompt, so only "taken" is in profileTable.
    find<QPushButton>(w, "pushButtonSaveAs")->click();
    m_prompter->expectText(QStringLiteral("Profile name:"), QString(), false);
    find<QPushButton>(w, "pushButtonSaveAs")->click();
    QCOMPARE(client("SELECT count(*) FROM profileTable"), QStringLiteral("1"));
}

void TestCalibrationWizard::goingBackDiscardsEdits()
{
    storeProfile(stored(QStringLiteral("DN50 gas")));
    Wizard* w = openWizard(50);
    selectProfile(w, QStringLiteral("DN50 gas"));
    w->next();
    waitIdle(w);
    // Five rows, two of them empty.
    find<QSpinBox>(w, "spinBoxQuantity")->setValue(5);
    QCOMPARE(w->settings().points().size(), 3); // the two new rows have no values yet
    find<QTimeEdit>(w, "timeEditMeasurement")->setTime(QTime(0, 9, 0));
    // settings() follows the page's edits at once.
    QCOMPARE(w->settings().measurementTime(), QTime(0, 9, 0));
    w->back();
    QCOMPARE(w->currentId(), int(Wizard::ProfileSelection));
    // Back returns to profile selection and restores the settings loaded from the database,
    // including the 3-minute time.
    QCOMPARE(w->settings(), w->loadedSettings());
    QCOMPARE(w->settings().measurementTime(), QTime(0, 3, 0));
}

void TestCalibrationWizard::profileIsDeleted()
{
    const int keep = storeProfile(stored(QStringLiteral("keep")));
    // A name with SQL text is deleted through the selection; "keep", its settings and the devices
    // table must survive.
    storeProfile(stored(QStringLiteral("'); DROP TABLE devices; --")));
    Wizard* w = openWizard(50);
    selectProfile(w, QStringLiteral("'); DROP TABLE devices; --"));
    m_prompter->expectMessage(QStringLiteral("The data has been successfully deleted!"), QMessageBox::Ok);
    find<QPushButton>(w, "pushButtonDelete")->click();
    QVERIFY(!w->button(QWizard::NextButton)->isEnabled()); // covered while it works
    shot(w, "1-busy");
    waitIdle(w);
    waitIdle(w); // and while the list is read again
    auto* profiles = find<QComboBox>(w, "comboBoxProfiles");
    QCOMPARE(profiles->count(), 1);
    // The list read again holds only "keep", which becomes current.
    QCOMPARE(profiles->currentText(), QStringLiteral("keep"));
    QCOMPARE(client("SELECT profileID FROM profileTable"), QString::number(keep));
    QCOMPARE(client("SELECT profileID FROM profileSettings"), QString::number(keep));
    QVERIFY(m_fixture->tables().contains(QStringLiteral("devices")));

    // A failed delete is reported as such.
    delete m_connection;
    // Cleared so that cleanup() does not delete it again.
    m_connection = nullptr;
    m_prompter->expectMessage(QStringLiteral("Data deletion error!"), QMessageBox::Ok);
    find<QPushButton>(w, "pushButtonDelete")->click();
    waitIdle(w);
}

void TestCalibrationWizard::modalRunReturnsSettings()
{
    storeProfile(stored(QStringLiteral("DN50 gas")));
    // getCalibrationSettings shows the wizard as a dialog, and expectDialog gives it to this
    // function instead. The function selects the stored profile, goes through the settings page to
    // the finish page without changes, accepts and returns the result.
    m_prompter->expectDialog(QStringLiteral("CalibrationSettingsWizard"), [this](QDialog* dialog) {
        auto* w = static_cast<Wizard*>(dialog);
        w->show();
        waitIdle(w);
        selectProfile(w, QStringLiteral("DN50 gas"));
        w->next();
        waitIdle(w);
        w->next();
        w->accept();
        return w->result();
    });
    bool ok = false;
    const CalibrationSettings s = Wizard::getCalibrationSettings(m_connection, 50, &ok);
    // Accepted: ok is true, and the settings equal the stored profile.
    QVERIFY(ok);
    QCOMPARE(s, stored(QStringLiteral("DN50 gas")));

    m_prompter->expectDialog(QStringLiteral("CalibrationSettingsWizard"),
                             [](QDialog*) { return int(QDialog::Rejected); });
    // Rejected: ok is false, and the returned settings are empty.
    const CalibrationSettings none = Wizard::getCalibrationSettings(m_connection, 50, &ok);
    QVERIFY(!ok);
    QVERIFY(none.name().isEmpty() && none.points().isEmpty());
}

QTEST_MAIN(TestCalibrationWizard)
#include "tst_calibrationwizard.moc"
