/*
 * Checks that notifications added through OSDNotificationPlugin appear as child widgets named
 * "osdNotification" inside the host window, stacked one above the other. Keyboard focus must stay
 * in the window's line edit, and no modal widget may open. The plugin keeps each notification in
 * its history in arrival order, and the popups must disappear by themselves within three seconds.
 */
#include <osdnotification/osdnotificationplugin.h>
#include <osdnotification/qosdnotification.h>

#include <QLineEdit>
#include <QMainWindow>
#include <QtTest>

using OSDNotification::OSDNotificationPlugin;
using OSDNotification::QOSDNotification;

class TestNotifications : public QObject {
    Q_OBJECT
private slots:
    void noticesStackWithoutTakingFocus()
    {
        QMainWindow window;
        auto* edit = new QLineEdit(&window);
        window.setCentralWidget(edit);
        window.resize(800, 600);
        window.show();
        // Focus can only be given to a widget in an exposed window, so the test waits for exposure
        // before calling setFocus. QTRY_VERIFY then polls, because focus arrives through events.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());

        OSDNotificationPlugin plugin;
        plugin.setHost(&window);
        plugin.addNotification(new QOSDNotification(QStringLiteral("EEPROM"), QStringLiteral("Data read successfully!"), 600),
                               OSDNotificationPlugin::Success);
        plugin.addNotification(new QOSDNotification(QStringLiteral("EEPROM"), QStringLiteral("Error!"), 600),
                               OSDNotificationPlugin::Failure);
        QCOMPARE(plugin.visibleCount(), 2);
        QVERIFY(edit->hasFocus());
        QVERIFY(!QApplication::activeModalWidget());
        const QList<QWidget*> popups = window.findChildren<QWidget*>(QStringLiteral("osdNotification"));
        QCOMPARE(popups.size(), 2);
        // Stacked at the bottom-right corner, the newest lowest, inside the window.
        QVERIFY(popups.at(0)->geometry().bottom() < popups.at(1)->geometry().top());
        QVERIFY(window.rect().contains(popups.at(1)->geometry()));
        // The newer popup's right edge lies within 40 pixels of the window's right side, which
        // places it at the right.
        QVERIFY(popups.at(1)->geometry().right() > window.width() - 40);

        QCOMPARE(plugin.history().size(), 2);
        QCOMPARE(plugin.history().at(1).type, int(OSDNotificationPlugin::Failure));
        QCOMPARE(plugin.history().at(0).body, QStringLiteral("Data read successfully!"));
        // They go away on their own.
        QTRY_COMPARE_WITH_TIMEOUT(plugin.visibleCount(), 0, 3000);
    }
};

QTEST_MAIN(TestNotifications)
#include "tst_notifications.moc"
