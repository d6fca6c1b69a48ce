/*
 * Checks the message PortList::openError builds when a serial port fails to open. Each data row
 * pairs a QSerialPort error code with the system's reason text. Every row must keep the same first
 * sentence, built from the port path and that reason. Rows with the permission error must also add
 * guidance that names the "dialout" group and "Serial ports".
 */
#include <flowmeter/common/portlist.h>

#include <QtTest>

class TestPortList : public QObject {
    Q_OBJECT
private slots:
    // The notice keeps its first sentence for every failure; only a refused access adds where to get it.
    void openError_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("hint");
        QTest::newRow("permission denied") << int(QSerialPort::PermissionError) << "Permission denied" << true;
        // The hint depends on the error code and not on the reason text, so a busy device reported
        // as PermissionError still gets it.
        QTest::newRow("device busy") << int(QSerialPort::PermissionError) << "Device or resource busy" << true;
        QTest::newRow("no such device") << int(QSerialPort::DeviceNotFoundError) << "No such file or directory"
                                        << false;
        QTest::newRow("other") << int(QSerialPort::OpenError) << "Device is already open" << false;
    }
    void openError()
    {
        QFETCH(int, error);
        QFETCH(QString, reason);
        QFETCH(bool, hint);
        const QString first = QStringLiteral("The port /dev/ttyUSB0 could not be opened: %1").arg(reason);
        const QString text =
            FlowMeter::PortList::openError(QStringLiteral("/dev/ttyUSB0"), QSerialPort::SerialPortError(error), reason);
        if (!hint) {
            QCOMPARE(text, first);
            return;
        }
        // The trailing space proves the hint is added after the first sentence and does not
        // replace it.
        QVERIFY2(text.startsWith(first + QLatin1Char(' ')), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("\"dialout\"")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Serial ports")), qPrintable(text));
    }
};

QTEST_GUILESS_MAIN(TestPortList)
#include "tst_portlist.moc"
