/*
 * Qt Test cases that start the application's plug-ins through PluginFixture and check the main
 * window's size limits, the dock layout at start-up, the View menu, the About text, the
 * calibration page's scrolling, the start port of the device search and two widgets on their own.
 * Most slots build their own PluginFixture, so each works on a freshly started set of plug-ins;
 * the hex delegate and unlock-button slots build none. The helpers in the anonymous namespace
 * reach the main window through Core::ICore. viewEntries emits the View menu's aboutToShow before
 * reading it, and viewAction reads the menu as it stands, so a caller refreshes it with
 * viewEntries first.
 */
#include "pluginfixture.h"

#include <accesslevel/accesslevelplugin.h>
#include <core/icore.h>
#include <core/mainwindow.h>
#include <dataviewer/dataviewerwidget.h>
#include <flowmeter/calibration/calibrationwidget.h>
#include <flowmeter/calibration/graduationwidget.h>
#include <flowmeter/common/portlist.h>
#include <flowmeter/eeprom/hexspinboxdelegate.h>
#include <flowmeter/searchdevice/searchdevicedialog.h>
#include <modbusdriver/qmodbussettings.h>

#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using Core::Internal::MainWindow;

namespace {
// Shared by every slot; firstStartSizesTheDocks clears it before installing keepWarning, so
// earlier output never counts.
QStringList s_warnings;

// Message handler that keeps the text of QtWarningMsg messages only; every other type is dropped
// and not passed on to the previous handler.
void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        s_warnings << message;
}

MainWindow* mainWindow()
{
    return qobject_cast<MainWindow*>(Core::ICore::mainWindow());
}

QStringList viewEntries()
{
    QMenu* menu = mainWindow()->viewMenu();
    // Emitting the signal by hand lets the menu build its entries as it would when opened, without
    // showing it.
    emit menu->aboutToShow();
    QStringList entries;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            entries << action->text();
    return entries;
}

// Does not emit aboutToShow, so it finds actions as the last viewEntries call left them; returns
// nullptr when no action has exactly this text.
QAction* viewAction(const QString& text)
{
    for (QAction* action : mainWindow()->viewMenu()->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}
} // namespace

class TestLayout : public QObject {
    Q_OBJECT
private slots:
    // With every plug-in and every page loaded, nothing forces the window past a 1280 x 800 screen (the height
    // leaves room for a title bar and a panel, as on a 1366 x 768 laptop).
    void mainWindowFitsALaptopScreen()
    {
        PluginFixture fixture;
        // The factory level is set before showing, so the pages it enables count toward the
        // window's minimum size.
        AccessLevel::AccessLevelPlugin::instance()->setCurrentAccessLevel(QStringLiteral("factory"));
        MainWindow* window = mainWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Height 720, not 800: the 800-pixel screen less room for a title bar and a panel.
        const QSize laptop(1280, 720);
        QVERIFY2(window->minimumSizeHint().width() <= laptop.width() &&
                     window->minimumSizeHint().height() <= laptop.height(),
                 qPrintable(QStringLiteral("minimumSizeHint %1 x %2")
                                .arg(window->minimumSizeHint().width())
                                .arg(window->minimumSizeHint().height())));
        // A minimum size set explicitly can exceed the hint, so both are compared with the screen.
        QVERIFY2(window->minimumSize().width() <= laptop.width() && window->minimumSize().height() <= laptop.height(),
                 qPrintable(QStringLiteral("minimumSize %1 x %2")
                                .arg(window->minimumSize().width())
                                .arg(window->minimumSize().height())));
        window->resize(laptop);
        // QTRY_COMPARE retries because the new size may only be applied once the window system
        // handles the resize.
        QTRY_COMPARE(window->size(), laptop);
        window->hide();
    }

    // First start: the docks at the bottom are sized to a third of the window's height, the pages keep the rest.
    void firstStartSizesTheDocks()
    {
        s_warnings.clear();
        // The handler is in place only while the fixture starts the plug-ins, which is when the
        // docks are sized; the previous handler is back before any check can end the slot early.
        const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
        PluginFixture fixture;
        qInstallMessageHandler(previous);
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
        // Passes when no kept warning mentions resizeDocks; on failure every kept warning is
        // printed.
        QVERIFY2(s_warnings.filter(QStringLiteral("resizeDocks")).isEmpty(), qPrintable(s_warnings.join('\n')));
    }

    // However little height the Flow tab gets, the calibration table shows eight rows; the tab scrolls instead.
    void flowTableKeepsEightRowsInView_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("page at 1280 x 800 with the docks") << QSize(800, 330);
        QTest::newRow("tiny") << QSize(640, 200);
        QTest::newRow("large") << QSize(1100, 700);
    }
    void flowTableKeepsEightRowsInView()
    {
        QFETCH(QSize, size);
        PluginFixture fixture(PluginFixture::Options{true, false});
        FlowMeter::CalibrationWidget page;
        auto* table = page.findChild<QTableWidget*>(QStringLiteral("tableWidgetManualCalibration"));
        QVERIFY(table);
        // Twelve rows, more than kShownRows, so the viewport has rows to cut off if the page
        // squeezes the table.
        table->setRowCount(12);
        page.resize(size);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTRY_VERIFY(table->isVisible());
        // rowAt on the viewport's last pixel row gives the last row in view, or -1 when that pixel
        // lies below every row, which the check also accepts; with twelve rows and kShownRows
        // eight, it must be 7 or more.
        const int lastShown = table->rowAt(table->viewport()->height() - 1);
        QVERIFY2(
            lastShown >= FlowMeter::GraduationWidget::kShownRows - 1 || lastShown < 0,
            qPrintable(
                QStringLiteral("last row in view %1, viewport %2").arg(lastShown).arg(table->viewport()->height())));
        QCOMPARE(table->rowAt(0), 0);
        // The page does not cut the table: its eight rows fit in the Flow tab, which scrolls when smaller.
        // The Flow tab's own scroll area: the page holds others (the Scale amplifier tab's).
        QScrollArea* scroll = nullptr;
        // Walks up the parents and stops at the nearest QScrollArea, which is the Flow tab's own.
        for (QWidget* w = table->parentWidget(); w && !scroll; w = w->parentWidget())
            scroll = qobject_cast<QScrollArea*>(w);
        QVERIFY(scroll);
        const QPoint top = table->viewport()->mapTo(scroll->widget(), QPoint(0, 0));
        // Top of the table in the scroll area's content plus eight row heights; with the table at
        // 40 px and rows 30 px high, 40 + 8 × 30 = 280, and the content must be at least that
        // tall.
        const int needed = top.y() + FlowMeter::GraduationWidget::kShownRows * table->rowHeight(0);
        QVERIFY(needed <= scroll->widget()->height());
        // A viewport shorter than that must leave the vertical scroll bar a range, so the rows can
        // be reached.
        if (scroll->viewport()->height() < needed)
            QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
        // From the page's width at 1280 x 800 up the rig controls are seen whole, not cut at the right.
        if (size.width() >= 800) {
            auto* sync = page.findChild<QWidget*>(QStringLiteral("groupBoxSyncSignal"));
            QVERIFY(sync);
            // A horizontal maximum of 0 means nothing is hidden sideways; the sync group's right
            // edge must then fall inside the viewport's width.
            QTRY_COMPARE(scroll->horizontalScrollBar()->maximum(), 0);
            QVERIFY(sync->mapTo(scroll->viewport(), QPoint(sync->width(), 0)).x() <= scroll->viewport()->width());
            // The Scale amplifier tab likewise.
            auto* tabs = page.findChild<QTabWidget*>(QStringLiteral("tabWidgetCalibration"));
            QVERIFY(tabs);
            tabs->setCurrentIndex(1);
            // The tab's page is itself the scroll area, unlike the Flow tab, so currentWidget is
            // cast directly.
            auto* saScroll = qobject_cast<QScrollArea*>(tabs->currentWidget());
            QVERIFY(saScroll);
            QTRY_COMPARE(saScroll->horizontalScrollBar()->maximum(), 0);
        }
    }

    void viewMenuShowsAndHidesEveryDock()
    {
        PluginFixture fixture;
        MainWindow* window = mainWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(viewEntries().contains(QStringLiteral("Devices and parameters")));
        QVERIFY(viewEntries().contains(QStringLiteral("Charts")));
        // A dock a plug-in adds later is listed too.
        auto* late = new QDockWidget(QStringLiteral("Message log"), window);
        late->setObjectName(QStringLiteral("lateDock"));
        late->setWidget(new QLabel(QStringLiteral("log")));
        window->addDockWidget(Qt::BottomDockWidgetArea, late);
        QVERIFY(viewEntries().contains(QStringLiteral("Message log")));

        auto* charts = window->findChild<QDockWidget*>(QStringLiteral("chartsDock"));
        QVERIFY(charts && charts->isVisible());
        charts->close();
        QVERIFY(!charts->isVisible());
        // Refreshes the menu so the Charts action's checked state follows the dock just closed.
        viewEntries();
        QAction* show = viewAction(QStringLiteral("Charts"));
        QVERIFY(show && !show->isChecked());
        show->trigger();
        QTRY_VERIFY(charts->isVisible());
        window->hide();
    }

    void aboutNamesVersionAndFolders()
    {
        PluginFixture fixture;
        // Set after the plug-ins start, so the check shows the About text takes the version when
        // it is asked for.
        QCoreApplication::setApplicationVersion(QStringLiteral("5.48.00"));
        const QString text = mainWindow()->aboutText();
        QVERIFY2(text.contains(QStringLiteral("5.48.00")), qPrintable(text));
        // Paths are compared with native separators, as the text shows them.
        QVERIFY(text.contains(QDir::toNativeSeparators(Core::ICore::settingsPath())));
        QVERIFY(text.contains(QDir::toNativeSeparators(Core::ICore::workPath())));
        QVERIFY(text.contains(QStringLiteral("Plug-ins")));
    }

    // The port named with -port is listed and chosen, though the system lists no pseudo-terminals.
    void searchStartsWithTheCommandLinePort()
    {
        PluginFixture fixture;
        ModbusDriver::ModbusDriverCore::QModbusSettings settings;
        settings.setPortName(QStringLiteral("COM1"));
        // A path under the work folder that the system does not list as a port, so the dialog must
        // add it itself.
        const QString link = fixture.env().workPath() + QStringLiteral("/biv");
        Core::ICore::instance()->setStartPort(link);
        {
            FlowMeter::SearchDeviceDialog dialog(nullptr, &settings, nullptr, {});
            auto* ports = dialog.findChild<QComboBox*>(QStringLiteral("comboBoxportName"));
            QVERIFY(ports);
            // currentData holds the port name to open, which is what is compared here.
            QCOMPARE(ports->currentData().toString(), link);
            QVERIFY(ports->findData(link) >= 0);
        }
        // Without it, a remembered port the system does not have gives way to the first one listed.
        Core::ICore::instance()->setStartPort(QString());
        FlowMeter::SearchDeviceDialog dialog(nullptr, &settings, nullptr, {});
        auto* ports = dialog.findChild<QComboBox*>(QStringLiteral("comboBoxportName"));
        const QVector<FlowMeter::PortListEntry> listed = FlowMeter::PortList::available();
        const bool comListed = std::any_of(listed.cbegin(), listed.cend(),
                                           [](const FlowMeter::PortListEntry& e) { return e.name == "COM1"; });
        // With no ports listed, or COM1 among them, the remembered COM1 stays; otherwise the first
        // listed port takes its place.
        if (listed.isEmpty() || comListed)
            QCOMPARE(ports->currentText(), QStringLiteral("COM1"));
        else
            QCOMPARE(ports->currentData().toString(), listed.first().name);
    }

    void registerCellsShowFourHexDigits_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("short") << "A"
                               << "0x000A";
        QTest::newRow("full") << "FFFF"
                              << "0xFFFF";
        QTest::newRow("zero") << "0"
                              << "0x0000";
        // A register not yet read has an empty value and shows nothing, not 0x0000.
        QTest::newRow("unread") << ""
                                << "";
    }
    void registerCellsShowFourHexDigits()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        FlowMeter::HexSpinBoxDelegate delegate;
        // The C locale keeps the digits independent of the machine's language settings.
        QCOMPARE(delegate.displayText(stored, QLocale::c()), shown);
    }

    // The button tells the state: pressed it offers to lock, and a refused unlock or a restart gives it back.
    void unlockButtonShowsItsState()
    {
        DataViewer::DataViewerWidget viewer;
        auto* unlock = viewer.findChild<QPushButton*>(QStringLiteral("pushButtonUnlockWrite"));
        QVERIFY(unlock && !unlock->isEnabled());
        viewer.setUnlockWrite(true);
        // click() does nothing on a disabled button, so the checked state after it relies on
        // setUnlockWrite(true) having enabled it.
        unlock->click();
        QVERIFY(unlock->isChecked());
        QCOMPARE(unlock->text(), QStringLiteral("&Lock writing"));
        QVERIFY(viewer.isWriteUnlocked());
        // Called as a refused unlock or a restart would, clearing the check and restoring the
        // unlock text.
        viewer.setUnlockWrite(false);
        QVERIFY(!unlock->isChecked());
        QCOMPARE(unlock->text(), QStringLiteral("&Unlock writing"));
        QVERIFY(!viewer.isWriteUnlocked());
    }
};

// Generates main, which creates the application and runs the slots in order; the moc include is
// needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
