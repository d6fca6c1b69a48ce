#include "devicesession.h"

#include <flowmeter/eeprom/eepromwidget.h>
#include <flowmeter/factorysettings/factorysettings.h>
#include <flowmeter/flowmeterplugin/flowmeterplugin.h>
#include <osdnotification/osdnotificationplugin.h>

#include <QCryptographicHash>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

namespace {
const int kTimeout = 60000;

QByteArray checksum(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

QStringList noticesSince(int count)
{
    QStringList bodies;
    const auto history = OSDNotification::OSDNotificationPlugin::instance()->history();
    for (int i = count; i < history.size(); ++i)
        bodies << history.at(i).body;
    return bodies;
}

QPushButton* button(QWidget* page, const char* name)
{
    return page->findChild<QPushButton*>(QLatin1String(name));
}
} // namespace

// A BIV that refuses or stays silent during a read: the pages report the failure, show nothing old as
// freshly read, and the user's files are not touched by what follows.
class TestTransferFaults : public QObject {
    Q_OBJECT
private slots:
    void failedReadsAreReported_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("transfer");
        for (const char* fault : {"timeout", "exception"}) {
            for (const char* transfer : {"factory settings", "EEPROM"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(fault), QLatin1String(transfer))))
                    << QString::fromLatin1(fault) << QString::fromLatin1(transfer);
        }
    }
    void failedReadsAreReported()
    {
        QFETCH(QString, fault);
        QFETCH(QString, transfer);
        DeviceSession s;
        QVERIFY(s.started);
        QVERIFY(s.chooseAndRead());
        QTemporaryDir folder;
        const bool factory = transfer == QLatin1String("factory settings");
        FlowMeter::FactorySettings* factoryPage = s.plugin()->factorySettings();
        FlowMeter::EEPROMWidget* eepromPage = s.plugin()->eepromWidget();
        QWidget* page = factory ? static_cast<QWidget*>(factoryPage) : eepromPage;
        auto* tabs = page->findChild<QTabWidget*>(factory ? QStringLiteral("tabWidgetOrderForm")
                                                          : QStringLiteral("tabWidgetEEPROM"));
        QVERIFY(factory ? factoryPage->loadConfigurationFiles() : eepromPage->readFileConfiguration());
        tabs->setCurrentIndex(factory ? 2 : 0);

        // The user's file, where the page would save.
        const QString userFile = folder.filePath(factory ? QStringLiteral("DN50_В.xml") : QStringLiteral("image.xlsx"));
        {
            QFile file(userFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("the user's own data\n");
        }
        const QByteArray before = checksum(userFile);
        factoryPage->setPathFileFactorySettings(folder.path());
        eepromPage->setPathFileEEPROM(folder.path());

        // A good read first: its values must not pass for the result of the failed one.
        const QString succeeded =
            factory ? QStringLiteral("Data successfully read!") : QStringLiteral("Data read successfully!");
        auto* tree = factoryPage->findChild<QTreeWidget*>(QStringLiteral("treeWidgetBasicParameters"));
        auto* table = eepromPage->findChild<QTableWidget*>(QStringLiteral("tableWidgetEEPROM"));
        const auto read = [&] {
            if (factory)
                s.prompter.expectMessage(QStringLiteral("Read parameters from the BIV?"), QMessageBox::Yes);
            const int count = s.notices();
            button(page, "pushButtonRead")->click();
            return QTest::qWaitFor(
                [&] {
                    const QStringList bodies = noticesSince(count);
                    return button(page, "pushButtonRead")->isEnabled() &&
                           (bodies.contains(succeeded) || bodies.contains(QStringLiteral("Data reading error!")));
                },
                kTimeout);
        };
        QVERIFY(read());
        QCOMPARE(s.lastNotice(), succeeded);
        const QString goodValue = factory ? tree->topLevelItem(1)->text(1) : table->item(0, 0)->text();
        QVERIFY(!goodValue.isEmpty());

        QVERIFY(s.sim.control(QStringLiteral("fault ") + fault).startsWith(QStringLiteral("ok")));
        const int count = s.notices();
        QVERIFY(read());
        const QStringList bodies = noticesSince(count);
        QVERIFY2(bodies.contains(QStringLiteral("Data reading error!")), qPrintable(bodies.join(QLatin1Char('|'))));
        QVERIFY2(!bodies.contains(succeeded), qPrintable(bodies.join(QLatin1Char('|'))));
        const auto history = OSDNotification::OSDNotificationPlugin::instance()->history();
        QCOMPARE(history.last().type, 1);
        // What could not be read is shown as unread, not as the value of the earlier read.
        if (factory) {
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                QVERIFY2(tree->topLevelItem(i)->text(1).isEmpty(), qPrintable(tree->topLevelItem(i)->text(0)));
            QVERIFY(!tree->topLevelItem(1)->toolTip(1).isEmpty());
        } else {
            for (int r = 0; r < table->rowCount(); ++r) {
                for (int c = 0; c < table->columnCount(); ++c)
                    QVERIFY(table->item(r, c)->text().isEmpty());
            }
            QVERIFY(!eepromPage->isImageRead());
        }

        // Saving what was not read is refused; the user's file stays as it was.
        if (factory) {
            s.prompter.expectMessage(QStringLiteral("Write parameters to a file?"), QMessageBox::Yes);
            s.prompter.expectMessage(QStringLiteral("No parameter has a value to save"), QMessageBox::Ok);
        } else {
            s.prompter.expectMessage(QStringLiteral("The table holds no data to save"), QMessageBox::Ok);
        }
        button(page, "pushButtonWriteFile")->click();
        QCOMPARE(checksum(userFile), before);
        QVERIFY2(s.prompter.problems().isEmpty(), qPrintable(s.prompter.problems()));
    }
};

QTEST_MAIN(TestTransferFaults)
#include "tst_transferfaults.moc"
