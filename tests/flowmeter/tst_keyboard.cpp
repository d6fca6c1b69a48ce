/*
 * Keyboard tests for the application's pages, dialogs and docks. initTestCase creates a plug-in
 * fixture, a scripted prompter and a password store once, and cleanupTestCase destroys them in
 * reverse order. cleanup fails the test if the prompter recorded a problem, then clears it.
 * tabChain is data-driven: each row holds a factory that builds a fresh widget and the expected
 * cycle of Tab stops, named by describe. The other slots check that Escape rejects dialogs, that
 * F5 and Alt mnemonics on tabbed pages reach only the page shown, and the toolbar's shortcuts and
 * tooltips.
 */
#include "pluginfixture.h"
#include "scriptedprompter.h"

#include <accesslevel/accessleveldialog.h>
#include <accesslevel/changepassworddialog.h>
#include <accesslevel/passwordstore.h>
#include <charts/curvechart.h>
#include <core/icore.h>
#include <dataviewer/dataviewerwidget.h>
#include <flowmeter/calibration/calibrationwidget.h>
#include <flowmeter/eeprom/eepromwidget.h>
#include <flowmeter/factorysettings/factorysettings.h>
#include <flowmeter/flowmeterplugin/updatedatasettingsdialog.h>
#include <flowmeter/monitor/trafficmonitor.h>
#include <flowmeter/profiles/profilemanagement.h>
#include <flowmeter/searchdevice/searchdevicedialog.h>
#include <flowmeter/widgets/flowmetertoolbar.h>
#include <osdnotification/messagelog.h>
#include <osdnotification/osdnotificationplugin.h>

#include <QAbstractButton>
#include <QAction>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// A widget as the test names it: its object name, or for unnamed buttons their class and text.
QString describe(const QWidget* widget)
{
    // A null focus widget shows as "(none)", so a lost focus appears in the compared chain instead
    // of crashing describe.
    if (!widget)
        return QStringLiteral("(none)");
    // An object name always wins, even on a button with text.
    if (!widget->objectName().isEmpty())
        return widget->objectName();
    // Unnamed buttons read as class and text, which is how rows list "QPushButton OK" or
    // "QToolButton Save image...".
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return QStringLiteral("%1 %2").arg(QLatin1String(widget->metaObject()->className()), button->text());
    // Other unnamed widgets are named by class alone, as with "QScrollArea" and "QwtPlotCanvas" in
    // the chains.
    return QLatin1String(widget->metaObject()->className());
}

using Factory = std::function<QWidget*()>;

} // namespace

// Registers the std::function type so QTest::addColumn<Factory> and QFETCH can hold it in the data
// table.
Q_DECLARE_METATYPE(Factory)

// Every page, dialog and dock can be worked from the keyboard: Tab visits the controls in the order they are seen
// and comes back round to the first, never sticking in a table.
class TestKeyboard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The plug-ins initialised but not connected: no start-up search opens in the middle of a key walk.
        PluginFixture::Options options;
        options.initializeExtensions = false;
        m_fixture = std::make_unique<PluginFixture>(options);
        // No real dialog may open: a page that asks something here fails the test instead of waiting.
        m_prompter = std::make_unique<ScriptedPrompter>();
        // The password store is built after the fixture and opens Core::ICore::settingsDatabase().
        m_passwords = std::make_unique<AccessLevel::PasswordStore>(Core::ICore::settingsDatabase());
    }
    void cleanupTestCase()
    {
        // Reset in the reverse order of creation, so the fixture goes last.
        m_passwords.reset();
        m_prompter.reset();
        m_fixture.reset();
    }

    // One row per page, dialog and dock: the whole cycle of Tab stops, starting where the focus lands.
    void tabChain_data()
    {
        // Rows store factories rather than widgets, so each widget is built inside tabChain,
        // shown, and deleted when its row ends.
        QTest::addColumn<Factory>("make");
        QTest::addColumn<QStringList>("chain");
        // The object name a QTabWidget gives its internal tab bar; it appears once per tab widget
        // in a chain, twice for the calibration page.
        const QString tabBar = QStringLiteral("qt_tabwidget_tabbar");
        QTest::newRow("Configurations") << Factory([] { return new FlowMeter::ProfileManagement; })
                                        << QStringList{QStringLiteral("pushButtonImport"),
                                                       QStringLiteral("pushButtonCheckFile"),
                                                       QStringLiteral("pushButtonReadFileWriteDevice"),
                                                       QStringLiteral("pushButtonReadDeviceWriteFile"),
                                                       QStringLiteral("pushButtonCompare"),
                                                       QStringLiteral("lineEditSearch"),
                                                       QStringLiteral("treeWidgetProfile")};
        // Without a layout file loaded the file buttons are disabled and left out.
        QTest::newRow("Factory settings")
            << Factory([] { return new FlowMeter::FactorySettings; })
            << QStringList{tabBar, QStringLiteral("tableWidgetOrderForm"), QStringLiteral("pushButtonRead"),
                           QStringLiteral("pushButtonWrite")};
        // On this page the tab bar comes between the search field and the table, following the
        // order the controls are seen.
        QTest::newRow("EEPROM") << Factory([] {
            return new FlowMeter::EEPROMWidget;
        }) << QStringList{QStringLiteral("pushButtonRead"),     QStringLiteral("pushButtonWrite"),
                          QStringLiteral("pushButtonCompare"),  QStringLiteral("pushButtonClear"),
                          QStringLiteral("pushButtonReadFile"), QStringLiteral("pushButtonWriteFile"),
                          QStringLiteral("lineEditSearch"),     tabBar,
                          QStringLiteral("tableWidgetEEPROM")};
        // The graduation first, then the rig controls beside it ("Stop" is disabled until a run starts).
        QTest::newRow("Calibration, Graduation") << Factory([] { return new FlowMeter::CalibrationWidget; })
                                                 << QStringList{QStringLiteral("pushButtonSettings"),
                                                                QStringLiteral("pushButtonStart"),
                                                                QStringLiteral("checkBoxSelectAll"),
                                                                QStringLiteral("pushButtonSaveResult"),
                                                                QStringLiteral("pushButtonWrite"),
                                                                QStringLiteral("pushButtonSaveFile"),
                                                                QStringLiteral("pushButtonReadFile"),
                                                                QStringLiteral("pushButtonReadFileQref"),
                                                                tabBar,
                                                                QStringLiteral("tableWidgetManualCalibration"),
                                                                QStringLiteral("doubleSpinBoxBand"),
                                                                QStringLiteral("QScrollArea"),
                                                                tabBar,
                                                                QStringLiteral("groupBoxSyncSignal"),
                                                                QStringLiteral("comboBoxPortName"),
                                                                QStringLiteral("radioButtonCTS"),
                                                                QStringLiteral("radioButtonHI"),
                                                                QStringLiteral("pushButtonUpdatePortList"),
                                                                QStringLiteral("pushButtonMonitorStart")};
        QTest::newRow("Search dialog") << Factory([] {
            return new FlowMeter::SearchDeviceDialog(nullptr, nullptr);
        }) << QStringList{QStringLiteral("pushButtonSearch"),         tabBar,
                          QStringLiteral("treeWidgetResultSearch"),   QStringLiteral("comboBoxportName"),
                          QStringLiteral("pushButtonUpdatePortName"), QStringLiteral("checkBoxSearchAll")};
        QTest::newRow("Settings dialog") << Factory([] {
            return new FlowMeter::UpdateDataSettingsDialog;
        }) << QStringList{QStringLiteral("checkBoxUpdateStartConnect"), QStringLiteral("checkBoxAutoUpdate"),
                          QStringLiteral("checkBoxEnableArhiving"),     QStringLiteral("lineEditPath"),
                          QStringLiteral("pushButtonBrowse"),           QStringLiteral("QPushButton OK"),
                          QStringLiteral("QPushButton Cancel")};
        // The lambda copies the raw store pointer; it stays valid because m_passwords is only
        // reset in cleanupTestCase, after every row.
        AccessLevel::PasswordStore* passwords = m_passwords.get();
        QTest::newRow("Access level dialog")
            << Factory([passwords] { return new AccessLevel::AccessLevelDialog(passwords, QStringLiteral("service")); })
            << QStringList{QStringLiteral("lineEditPassword"), QStringLiteral("pushButtonChangePassword"),
                           QStringLiteral("QPushButton OK"), QStringLiteral("QPushButton Cancel"),
                           QStringLiteral("comboBoxLevel")};
        QTest::newRow("Change password dialog")
            << Factory([] { return new AccessLevel::ChangePasswordDialog(QStringLiteral("Service")); })
            << QStringList{QStringLiteral("lineEditCurrentPassword"), QStringLiteral("lineEditNewPassword"),
                           QStringLiteral("lineEditRepeatPassword"), QStringLiteral("QPushButton OK"),
                           QStringLiteral("QPushButton Cancel")};
        // Two trees only: Tab leaves the first tree for the second and then wraps round, rather
        // than moving through items.
        QTest::newRow("Devices and parameters")
            << Factory([] { return new DataViewer::DataViewerWidget; })
            << QStringList{QStringLiteral("treeWidgetDevices"), QStringLiteral("treeWidgetParameters")};
        QTest::newRow("Charts") << Factory([] { return new Charts::Internal::CurveChart; })
                                << QStringList{QStringLiteral("chartPause"), QStringLiteral("QToolButton Whole chart"),
                                               QStringLiteral("QToolButton Save image..."),
                                               QStringLiteral("QToolButton Save data..."),
                                               QStringLiteral("QwtPlotCanvas")};
        QTest::newRow("Messages") << Factory([] {
            return new OSDNotification::MessageLog(OSDNotification::OSDNotificationPlugin::instance());
        })
                                  << QStringList{QStringLiteral("messageLogOutcome"),
                                                 QStringLiteral("QPushButton Clear"), QStringLiteral("messageLogSave"),
                                                 QStringLiteral("messageLogFilter"), QStringLiteral("messageLogView")};
        QTest::newRow("Modbus traffic") << Factory([] {
            return new FlowMeter::TrafficMonitor;
        }) << QStringList{QStringLiteral("trafficPause"),      QStringLiteral("trafficFilter"),
                          QStringLiteral("trafficLimit"),      QStringLiteral("trafficSave"),
                          QStringLiteral("QPushButton Clear"), QStringLiteral("trafficView")};
    }

    void tabChain()
    {
        QFETCH(Factory, make);
        QFETCH(QStringList, chain);
        // The unique_ptr deletes the widget when the row ends, including when a QVERIFY returns
        // early.
        std::unique_ptr<QWidget> widget(make());
        widget->resize(1000, 700);
        widget->show();
        // Key clicks and focus only take effect in the active window, so the walk waits for
        // activation first.
        QVERIFY(QTest::qWaitForWindowActive(widget.get()));
        // Dialogs choose where the focus lands; pages and docks are entered at their first control.
        if (!qobject_cast<QDialog*>(widget.get())) {
            QWidget* first = widget->findChild<QWidget*>(chain.first());
            QVERIFY(first);
            // Focus is given with the Tab reason, as if Tab had just entered the widget.
            first->setFocus(Qt::TabFocusReason);
        }
        // QTRY_COMPARE retries while the focus settles after showing.
        QTRY_COMPARE(describe(QApplication::focusWidget()), chain.first());
        // The starting stop is recorded first, so chain.size() presses give chain.size() + 1
        // entries.
        QStringList visited{describe(QApplication::focusWidget())};
        // One full turn, and one more stop: back at the start, not caught in a cycle that leaves some out.
        for (int i = 0; i < chain.size(); ++i) {
            // Each Tab goes to whatever holds focus now, so the walk follows the real chain.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << describe(QApplication::focusWidget());
        }
        // A chain a, b must read a, b, a; a widget that kept Tab, such as a table, would repeat
        // its own name and fail.
        QCOMPARE(visited, chain + QStringList{chain.first()});
    }

    void cleanup()
    {
        // Runs after each test and fails it if a page asked the prompter something the script did
        // not expect, then clears the record.
        QVERIFY2(m_prompter->problems().isEmpty(), qPrintable(m_prompter->problems()));
        m_prompter->clear();
    }

    void escapeClosesDialogs()
    {
        FlowMeter::SearchDeviceDialog search(nullptr, nullptr);
        FlowMeter::UpdateDataSettingsDialog settings;
        AccessLevel::AccessLevelDialog level(m_passwords.get(), QStringLiteral("user"));
        // All three dialogs go through the same show, Escape and reject check in turn.
        for (QDialog* dialog :
             {static_cast<QDialog*>(&search), static_cast<QDialog*>(&settings), static_cast<QDialog*>(&level)}) {
            dialog->show();
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            // Escape goes to the widget holding focus, as a user's key would.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QTRY_VERIFY(!dialog->isVisible());
            // Escape must reject, not accept.
            QCOMPARE(dialog->result(), int(QDialog::Rejected));
        }
    }

    // The mnemonics press their buttons, F5 reads from the page shown, and only from it.
    void keysReachTheActions()
    {
        // The window owns the tabs, and the tabs own both pages after addTab, so all are deleted
        // with the window.
        QMainWindow window;
        auto* tabs = new QTabWidget(&window);
        auto* eeprom = new FlowMeter::EEPROMWidget;
        auto* factory = new FlowMeter::FactorySettings;
        tabs->addTab(eeprom, QStringLiteral("EEPROM"));
        tabs->addTab(factory, QStringLiteral("Factory settings"));
        window.setCentralWidget(tabs);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The test looks at which key reaches which button, not at a transfer without a BIV: the pages' own
        // slots are cut off.
        for (QPushButton* button : window.findChildren<QPushButton*>()) {
            // Buttons are enabled because a disabled button ignores its shortcut.
            button->setEnabled(true);
            QObject::disconnect(button, &QPushButton::clicked, nullptr, nullptr);
        }
        // Spies are made after the disconnect loop, so that loop cannot cut them off.
        QSignalSpy eepromRead(eeprom->findChild<QPushButton*>(QStringLiteral("pushButtonRead")), &QPushButton::clicked);
        QSignalSpy factoryRead(factory->findChild<QPushButton*>(QStringLiteral("pushButtonRead")),
                               &QPushButton::clicked);
        QSignalSpy compare(eeprom->findChild<QPushButton*>(QStringLiteral("pushButtonCompare")), &QPushButton::clicked);
        // The EEPROM page is current, so only its read button may fire.
        QTest::keyClick(&window, Qt::Key_F5);
        QTRY_COMPARE(eepromRead.count(), 1);
        // Alt+M is expected to reach the EEPROM page's Compare button.
        QTest::keyClick(&window, Qt::Key_M, Qt::AltModifier);
        QTRY_COMPARE(compare.count(), 1);
        tabs->setCurrentWidget(factory);
        QTest::keyClick(&window, Qt::Key_F5);
        QTRY_COMPARE(factoryRead.count(), 1);
        // After switching to the factory page, F5 reaches only its read; the EEPROM count stays at
        // 1, so the hidden page's shortcut stays silent.
        QCOMPARE(eepromRead.count(), 1);
    }

    void toolBarKeysAndTips()
    {
        QMainWindow window;
        auto* bar = new FlowMeter::FlowMeterToolBar(QStringLiteral("FlowMeter"), &window);
        window.addToolBar(bar);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // A missing tooltip fails with the action's text, so the message names the offender.
        for (QAction* action : {bar->accessLevel(), bar->actionSearchDevice(), bar->unlockWriteAction()})
            QVERIFY2(!action->toolTip().isEmpty(), qPrintable(action->text()));
        for (QPushButton* button : {bar->runStopUpdateAction(), bar->updateSettingsAction(), bar->debugPortEnable()})
            QVERIFY2(!button->toolTip().isEmpty(), qPrintable(button->text()));
        QSignalSpy search(bar->actionSearchDevice(), &QAction::triggered);
        QSignalSpy level(bar->accessLevel(), &QAction::triggered);
        // Ctrl+F opens the search and Ctrl+L the access level; the counts are compared right away,
        // with no retry.
        QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
        QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(search.count(), 1);
        QCOMPARE(level.count(), 1);
        // Enabled by hand because F9 only toggles an enabled button.
        bar->runStopUpdateAction()->setEnabled(true);
        QTest::keyClick(&window, Qt::Key_F9);
        QTRY_VERIFY(bar->runStopUpdateAction()->isChecked());
        // Once checked, the run button's tooltip must switch to the stop wording.
        QCOMPARE(bar->runStopUpdateAction()->toolTip(), QStringLiteral("Stop updating data"));
    }

private:
    // The plug-in fixture lives for the whole test case, from initTestCase to cleanupTestCase.
    std::unique_ptr<PluginFixture> m_fixture;
    std::unique_ptr<AccessLevel::PasswordStore> m_passwords;
    std::unique_ptr<ScriptedPrompter> m_prompter;
};

// This main creates a full widget application, since the tests show windows and send keys to them.
QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
