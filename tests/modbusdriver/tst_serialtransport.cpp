#include "bivsimprocess.h"

#include <modbusdriver/serialtransport.h>

#include <QSerialPort>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using ModbusDriver::ModbusDriverCore::QModbusSettings;
using ModbusDriver::ModbusDriverCore::SerialTransport;

// What counts as a lost port: a pseudo-terminal reports stray read errors while both ends are alive.
class TestSerialTransport : public QObject {
    Q_OBJECT
private slots:
    void strayReadErrorsAreNotALoss()
    {
        QTemporaryDir dir;
        const QString link = dir.filePath(QStringLiteral("biv"));
        BivSimProcess sim;
        QVERIFY(sim.start({QStringLiteral("--firmware"), QStringLiteral("19.19"), QStringLiteral("--serial"),
                           QStringLiteral("1"), QStringLiteral("--rtu-link"), link}));
        QModbusSettings settings;
        settings.setPortName(link);
        SerialTransport transport;
        QSerialPort::SerialPortError error;
        QString text;
        QVERIFY(transport.open(settings, &error, &text));
        auto* port = transport.findChild<QSerialPort*>();
        QVERIFY(port);
        QSignalSpy lost(&transport, &SerialTransport::lost);

        emit port->errorOccurred(QSerialPort::ReadError);
        emit port->errorOccurred(QSerialPort::ReadError);
        QTest::qWait(50);
        QCOMPARE(lost.count(), 0);
        QVERIFY(port->isOpen());

        // A burst is a dead line.
        for (int i = 0; i < 30; ++i)
            emit port->errorOccurred(QSerialPort::ReadError);
        QTRY_COMPARE(lost.count(), 1);
        QVERIFY(!port->isOpen());

        // A resource error is a loss at once.
        QVERIFY(transport.open(settings, &error, &text));
        emit port->errorOccurred(QSerialPort::ResourceError);
        QTRY_COMPARE(lost.count(), 2);

        // So is a read error once the device node is gone.
        QVERIFY(transport.open(settings, &error, &text));
        sim.stop();
        emit port->errorOccurred(QSerialPort::ReadError);
        QTRY_COMPARE(lost.count(), 3);
    }
};

QTEST_GUILESS_MAIN(TestSerialTransport)
#include "tst_serialtransport.moc"
