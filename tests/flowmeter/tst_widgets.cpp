/*
 * Unit tests for three widget classes, run with Qt Test. The first group checks how HexSpinBox
 * validates, rewrites and converts hex text, with and without a 16-bit limit. The second group
 * checks LightBoxWidget: it should cover its whole window and track resizes, show its close button
 * only after a single-shot timer fires, and stop its progress bar at the maximum. The last group
 * checks that FlowMeterToolBar's run/stop button swaps its tooltip and turns other controls off
 * and back on. hexValidation_data supplies the rows that hexValidation reads one by one with
 * QFETCH.
 */
#include <flowmeter/widgets/flowmetertoolbar.h>
#include <flowmeter/widgets/hexspinbox.h>
#include <flowmeter/widgets/lightboxwidget.h>

#include <QAction>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using FlowMeter::HexSpinBox;

class TestWidgets : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the 16-bit flag, the input, the expected QValidator state (stored as int so
    // QFETCH and QCOMPARE work on a plain type) and the text after validation. Rewriting happens
    // even for rejected input: "xyz" comes back as "0xXYZ".
    void hexValidation_data()
    {
        QTest::addColumn<bool>("only16Bits");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ff") << true << "ff" << int(QValidator::Acceptable) << "0xFF";
        QTest::newRow("prefixed") << true << "0xab" << int(QValidator::Acceptable) << "0xAB";
        // Blanks are dropped, letters are uppercased and the prefix is kept once, so "0x 1f "
        // becomes "0x1F".
        QTest::newRow("blanks") << true << "0x 1f " << int(QValidator::Acceptable) << "0x1F";
        QTest::newRow("16-bit maximum") << true << "ffff" << int(QValidator::Acceptable) << "0xFFFF";
        // 0x10000 is 65536, one past 0xFFFF. The same text is therefore rejected only when the
        // 16-bit limit is on, as the next row shows.
        QTest::newRow("too big for 16 bits") << true << "10000" << int(QValidator::Invalid) << "0x10000";
        QTest::newRow("full range") << false << "10000" << int(QValidator::Acceptable) << "0x10000";
        QTest::newRow("not hex") << true << "xyz" << int(QValidator::Invalid) << "0xXYZ";
        QTest::newRow("empty") << true << "" << int(QValidator::Invalid) << "";
        QTest::newRow("prefix only") << true << "0x" << int(QValidator::Invalid) << "0x";
    }
    void hexValidation()
    {
        QFETCH(bool, only16Bits);
        QFETCH(QString, typed);
        QFETCH(int, state);
        QFETCH(QString, shown);
        HexSpinBox box(only16Bits);
        // The cursor is placed at the end, as after typing. hexValidate takes text and position by
        // reference, so typed holds the rewritten text afterwards.
        int pos = typed.size();
        QCOMPARE(int(box.hexValidate(typed, pos)), state);
        QCOMPARE(typed, shown);
    }

    void hexText()
    {
        HexSpinBox box(true);
        QCOMPARE(box.hexTextFromValue(255), QStringLiteral("FF"));
        QCOMPARE(box.hexValueFromText(QStringLiteral("1a2b")), 0x1A2B);
        // Text that cannot be parsed yields 0.
        QCOMPARE(box.hexValueFromText(QStringLiteral("zz")), 0);
        box.setHexValue(0xBEEF);
        QCOMPARE(box.text(), QStringLiteral("0xBEEF"));
        QCOMPARE(box.maximum(), 0xFFFF);
        HexSpinBox wide(false);
        QCOMPARE(wide.maximum(), std::numeric_limits<int>::max());
        // Typing into the editor ends at the value, as a user would see it.
        box.clear();
        QTest::keyClicks(&box, QStringLiteral("ff"));
        // interpretText commits the editor text to value() without waiting for focus to leave the
        // box.
        box.interpretText();
        QCOMPARE(box.value(), 0xFF);
    }

    void overlayFollowsItsWindow()
    {
        QWidget window;
        window.resize(400, 300);
        auto* child = new QWidget(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The overlay is created on a child, yet it is expected to sit on the top-level window so
        // that it covers all of it. The snapshot size is divided by devicePixelRatio to get
        // logical pixels on high-DPI screens.
        auto* overlay = new FlowMeter::LightBoxWidget(child, true);
        QCOMPARE(overlay->parentWidget(), &window);
        overlay->show();
        QCOMPARE(overlay->size(), QSize(400, 300));
        QCOMPARE(overlay->snapshot().size() / overlay->snapshot().devicePixelRatio(), QSize(400, 300));

        window.resize(640, 480);
        // QTRY_COMPARE polls because the new size reaches the overlay through events, not at once.
        QTRY_COMPARE(overlay->size(), QSize(640, 480));
        QCOMPARE(overlay->snapshot().size() / overlay->snapshot().devicePixelRatio(), QSize(640, 480));

        // A widget added later still lies below the overlay.
        auto* late = new QWidget(&window);
        late->show();
        QCOMPARE(window.children().last(), overlay);
    }

    void overlayCloseButtonAppearsLater()
    {
        QWidget window;
        window.resize(300, 200);
        window.show();
        FlowMeter::LightBoxWidget overlay(&window, true);
        overlay.show();
        QVERIFY(!overlay.closeButton()->isVisible());
        // Setting the interval to 0 on the active timer lets it fire on the next event-loop pass,
        // so the test skips the 3 s wait.
        auto* timer = overlay.findChild<QTimer*>();
        QVERIFY(timer && timer->isActive() && timer->isSingleShot());
        QCOMPARE(timer->interval(), 3000);
        timer->setInterval(0);
        QTRY_VERIFY(overlay.closeButton()->isVisible());
        QTest::mouseClick(overlay.closeButton(), Qt::LeftButton);
        QVERIFY(!overlay.isVisible());
    }

    void overlayProgress()
    {
        QWidget window;
        FlowMeter::LightBoxWidget overlay(&window, false);
        overlay.setProgressBarMaximum(3);
        // Five increments against a maximum of 3 must leave the value at 3, not 5.
        for (int i = 0; i < 5; ++i)
            overlay.incrementProgressBarValue();
        QCOMPARE(overlay.progressBar()->value(), 3);
        overlay.progressBarClear();
        QCOMPARE(overlay.progressBar()->value(), 0);
        overlay.setProgressBarValue(2);
        QCOMPARE(overlay.progressBar()->value(), 2);
    }

    void runStopButtonStates()
    {
        FlowMeter::FlowMeterToolBar toolBar(QStringLiteral("FlowMeterToolBar"));
        QPushButton* runStop = toolBar.runStopUpdateAction();
        // The button starts disabled, and a click on a disabled button is ignored. The test
        // therefore enables it, and the debug port, before clicking.
        QVERIFY(!runStop->isEnabled() && runStop->isCheckable() && runStop->isFlat());
        QVERIFY(!toolBar.unlockWriteAction()->isVisible() && !toolBar.unlockWriteAction()->isEnabled());
        runStop->setEnabled(true);
        toolBar.debugPortEnable()->setEnabled(true);
        // Checking the button disables access level, device search and the debug port. A second
        // click restores them.
        QTest::mouseClick(runStop, Qt::LeftButton);
        QVERIFY(runStop->isChecked());
        QCOMPARE(runStop->toolTip(), QStringLiteral("Stop updating data"));
        QVERIFY(!toolBar.accessLevel()->isEnabled());
        QVERIFY(!toolBar.actionSearchDevice()->isEnabled());
        QVERIFY(!toolBar.debugPortEnable()->isEnabled());
        QTest::mouseClick(runStop, Qt::LeftButton);
        QCOMPARE(runStop->toolTip(), QStringLiteral("Start updating data"));
        QVERIFY(toolBar.accessLevel()->isEnabled() && toolBar.actionSearchDevice()->isEnabled());
        QVERIFY(toolBar.debugPortEnable()->isEnabled());
        // The getters are reachable through the meta-object system in member order.
        QCOMPARE(toolBar.property("runStopUpdateAction").value<QPushButton*>(), runStop);
    }
};

// QTEST_MAIN creates the application and runs every private slot. The moc include supplies
// meta-object code for TestWidgets, which is declared in this .cpp.
QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
