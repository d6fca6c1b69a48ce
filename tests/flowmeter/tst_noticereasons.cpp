#include "devicesession.h"

#include <flowmeter/eeprom/eepromwidget.h>
#include <flowmeter/flowmeterplugin/flowmeterplugin.h>
#include <osdnotification/osdnotificationplugin.h>
#include <osdnotification/qosdnotification.h>

#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const int kTimeout = 60000;
using Notices = OSDNotification::OSDNotificationPlugin;

// Reads the EEPROM image with the page's button; the notices it left, or none when it never finished.
QList<Notices::Record> readEeprom(DeviceSession& s)
{
    FlowMeter::EEPROMWidget* page = s.plugin()->eepromWidget();
    auto* read = page->findChild<QPushButton*>(QStringLiteral("pushButtonRead"));
    const int count = s.notices();
    read->click();
    const bool ended = QTest::qWaitFor([&] { return read->isEnabled() && s.notices() > count; }, kTimeout);
    return ended ? Notices::instance()->history().mid(count) : QList<Notices::Record>();
}

QString describe(const QList<Notices::Record>& records)
{
    QStringList lines;
    for (const Notices::Record& r : records)
        lines << r.body + QStringLiteral(" / ") + r.reason;
    return lines.join(QLatin1Char('|'));
}
} // namespace

// A page reports a failed transfer in its own words; the message log must also say why the link failed,
// and only for the transfer that failed.
class TestNoticeReasons : public QObject {
    Q_OBJECT
private slots:
    void failedTransferCarriesTheLinkReason_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("exception") << QStringLiteral("exception")
                                   << QStringLiteral("exception 4 (server device failure)");
        QTest::newRow("timeout") << QStringLiteral("timeout") << QStringLiteral("No reply within");
    }
    void failedTransferCarriesTheLinkReason()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        DeviceSession s;
        QVERIFY(s.started);
        QVERIFY(s.chooseAndRead());
        FlowMeter::EEPROMWidget* page = s.plugin()->eepromWidget();
        QVERIFY(page->readFileConfiguration());
        page->findChild<QTabWidget*>(QStringLiteral("tabWidgetEEPROM"))->setCurrentIndex(0);

        QVERIFY(s.sim.control(QStringLiteral("fault ") + fault).startsWith(QStringLiteral("ok")));
        QList<Notices::Record> notices = readEeprom(s);
        QVERIFY2(!notices.isEmpty(), "the read never ended");
        QCOMPARE(notices.last().body, QStringLiteral("Data reading error!"));
        QCOMPARE(notices.last().type, int(Notices::Failure));
        QVERIFY2(notices.last().reason.contains(reason), qPrintable(describe(notices)));

        // One failure, one reason: a second failure notice does not repeat it as its own.
        Notices::instance()->addNotification(
            new OSDNotification::QOSDNotification(QStringLiteral("EEPROM"), QStringLiteral("later"), 2000),
            Notices::Failure, false);
        QCOMPARE(Notices::instance()->history().last().reason, QString());

        QVERIFY(s.sim.control(QStringLiteral("fault none")).startsWith(QStringLiteral("ok")));
        notices = readEeprom(s);
        QVERIFY2(!notices.isEmpty(), "the read never ended");
        QCOMPARE(notices.last().body, QStringLiteral("Data read successfully!"));
        QCOMPARE(notices.last().reason, QString());

        // A failure of the link after that success gives its reason to the next failure notice only while
        // nothing has succeeded since; a read that succeeds leaves none for a failure that is not the link's.
        QVERIFY(s.sim.control(QStringLiteral("fault ") + fault).startsWith(QStringLiteral("ok")));
        notices = readEeprom(s);
        QVERIFY2(!notices.isEmpty() && notices.last().reason.contains(reason), qPrintable(describe(notices)));
        QVERIFY(s.sim.control(QStringLiteral("fault drop 1")).startsWith(QStringLiteral("ok")));
        notices = readEeprom(s);
        QVERIFY2(!notices.isEmpty(), "the read never ended");
        QCOMPARE(notices.last().body, QStringLiteral("Data read successfully!"));
        Notices::instance()->addNotification(
            new OSDNotification::QOSDNotification(QStringLiteral("EEPROM"), QStringLiteral("not the link"), 2000),
            Notices::Failure, false);
        QCOMPARE(Notices::instance()->history().last().reason, QString());

        // A refused file names its own reason (the last read succeeded: the table has data to save).
        QTemporaryDir dir;
        s.prompter.expectSaveFile(QStringLiteral("Open file..."), dir.filePath(QStringLiteral("missing/image.xlsx")));
        const int count = s.notices();
        page->findChild<QPushButton*>(QStringLiteral("pushButtonWriteFile"))->click();
        QTRY_VERIFY(s.notices() > count);
        const Notices::Record saved = Notices::instance()->history().last();
        QCOMPARE(saved.body, QStringLiteral("The data could not be saved to a file!"));
        QVERIFY2(!saved.reason.isEmpty() && !saved.reason.contains(reason), qPrintable(saved.reason));
        QVERIFY2(s.prompter.problems().isEmpty(), qPrintable(s.prompter.problems()));
    }
};

QTEST_MAIN(TestNoticeReasons)
#include "tst_noticereasons.moc"
