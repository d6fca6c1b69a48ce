#include "bivsimprocess.h"

#include <modbusdriver/frametimer.h>
#include <modbusdriver/serialtransport.h>

#include <QSerialPort>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using ModbusDriver::ModbusDriverCore::FrameTimer;
using ModbusDriver::ModbusDriverCore::QModbusSettings;
using ModbusDriver::ModbusDriverCore::SerialTransport;

// What counts as a lost port: a pseudo-terminal reports stray read errors while both ends are alive. The timer
// that ends a frame's silence.
class TestSerialTransport : public QObject {
    Q_OBJECT
private slots:
    void frameTimerNeverFiresEarly()
    {
        FrameTimer timer;
        QSignalSpy fired(&timer, &FrameTimer::timeout);
        QElapsedTimer clock;
        clock.start();
        // Re-armed before it fires: only the later time counts, and it fires once.
        timer.start(1000);
        timer.start(20000);
        QVERIFY(timer.isActive());
        QVERIFY(fired.wait(5000));
        QVERIFY2(clock.nsecsElapsed() >= 20000000, qPrintable(QString::number(clock.nsecsElapsed())));
        QVERIFY(!timer.isActive());
        // Stopped: the stopped time never fires, the next start does.
        clock.restart();
        timer.start(1000);
        timer.stop();
        QVERIFY(!timer.isActive());
        timer.start(15000);
        QVERIFY(fired.wait(5000));
        QVERIFY2(clock.nsecsElapsed() >= 15000000, qPrintable(QString::number(clock.nsecsElapsed())));
        QCOMPARE(fired.count(), 2);
        // A time already past: from the event loop, not inside start().
        timer.start(-5);
        QCOMPARE(fired.count(), 2);
        QVERIFY(fired.wait(5000));
        QCOMPARE(fired.count(), 3);
    }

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
