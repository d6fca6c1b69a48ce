// The traffic monitor's capture and decoding, without a line: frames are handed in directly.
#include <flowmeter/monitor/trafficmonitor.h>
#include <modbusdriver/modbustraffic.h>

#include <QtTest>

using FlowMeter::TrafficModel;
using ModbusDriver::ModbusDriverCore::ModbusFrame;
using ModbusDriver::ModbusDriverCore::ModbusTrafficLog;

namespace {
// Builds a frame for unit 1. requestFunction is the first PDU byte without its exception bit, so
// 0x83 gives 3; an empty PDU, as in a no-reply frame, is taken as function 3.
ModbusFrame frame(ModbusFrame::Direction direction, const QByteArray& pdu, const QString& error = QString())
{
    ModbusFrame f;
    f.direction = direction;
    f.unit = 1;
    f.pdu = pdu;
    f.error = error;
    f.requestFunction = pdu.isEmpty() ? 3 : quint8(pdu.at(0)) & 0x7F;
    return f;
}
} // namespace

class TestTrafficLog : public QObject {
    Q_OBJECT
private slots:
    void summaries_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QByteArray>("pdu");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("hex");
        // The hex text puts the unit byte 01 before the PDU; 041A is register 1050 and 0002 is the
        // count.
        QTest::newRow("read request") << int(ModbusFrame::Request) << QByteArray::fromHex("0304 1A0002") << QString()
                                      << "Read holding registers 1050, count 2"
                                      << "01 03 04 1A 00 02";
        // Byte count 04, then the registers 0x0011 = 17 and 0x012C = 300.
        QTest::newRow("read reply") << int(ModbusFrame::Reply) << QByteArray::fromHex("0304 0011 012C") << QString()
                                    << "2 registers: 17, 300"
                                    << "01 03 04 00 11 01 2C";
        QTest::newRow("write register") << int(ModbusFrame::Request) << QByteArray::fromHex("06 0064 0007") << QString()
                                        << "Write single register 100 = 7"
                                        << "01 06 00 64 00 07";
        // After function 0x14 come byte count 7, reference type 6, file 0x0001 = 1, record 0x0010
        // = 16 and length 0x00EE = 238.
        QTest::newRow("file record") << int(ModbusFrame::Request) << QByteArray::fromHex("14 07 06 0001 0010 00EE")
                                     << QString() << "Read file record file 1, record 16, length 238"
                                     << "01 14 07 06 00 01 00 10 00 EE";
        // 0x83 is function 3 with the exception bit set; an error frame's summary is its error
        // text.
        QTest::newRow("exception") << int(ModbusFrame::Reply) << QByteArray::fromHex("8302")
                                   << "Modbus exception 2 (illegal data address)"
                                   << "Modbus exception 2 (illegal data address)"
                                   << "01 83 02";
        // A frame with no bytes has an empty hex text, and its summary is the error.
        QTest::newRow("no reply") << int(ModbusFrame::Reply) << QByteArray() << "No reply within 500 ms"
                                  << "No reply within 500 ms"
                                  << "";
    }
    void summaries()
    {
        QFETCH(int, direction);
        QFETCH(QByteArray, pdu);
        QFETCH(QString, error);
        QFETCH(QString, summary);
        QFETCH(QString, hex);
        const ModbusFrame f = frame(ModbusFrame::Direction(direction), pdu, error);
        QCOMPARE(f.summary(), summary);
        QCOMPARE(f.hex(), hex);
        QCOMPARE(f.isError(), !error.isEmpty());
        // The expected function is 3 for an empty PDU, otherwise the first byte masked: 0x83 gives
        // 3 and 0x14 gives 20.
        QCOMPARE(f.function(), 3 * int(pdu.isEmpty()) + (pdu.isEmpty() ? 0 : quint8(pdu.at(0)) & 0x7F));
    }

    // However many frames come, the log keeps the newest up to its limit.
    void limitHolds()
    {
        // With 100000 frames into a log of 100, the newest 100 stay, received counts all of them
        // and dropped counts 100000 - 100 = 99900.
        ModbusTrafficLog log(100);
        for (int i = 0; i < 100000; ++i)
            log.frame(frame(ModbusFrame::Request, QByteArray::fromHex("0300000001")));
        QCOMPARE(log.size(), 100);
        QCOMPARE(log.received(), quint64(100000));
        QCOMPARE(log.dropped(), quint64(99900));
        // Lowering the limit trims the log at once; clear empties it and resets the dropped count
        // to zero.
        log.setLimit(10);
        QCOMPARE(log.size(), 10);
        log.clear();
        QCOMPARE(log.size(), 0);
        QCOMPARE(log.dropped(), quint64(0));
    }

    // Between two refreshes the log goes on; a row keeps showing its own frame, or nothing once dropped.
    void rowsKeepTheirFrames()
    {
        ModbusTrafficLog log(3);
        TrafficModel model(&log);
        for (quint16 address : {1, 2, 3}) {
            QByteArray pdu = QByteArray::fromHex("030000 0001");
            // Sets the low byte of the start address, so the three requests read registers 1, 2
            // and 3.
            pdu[2] = char(address);
            log.frame(frame(ModbusFrame::Request, pdu));
        }
        QVERIFY(model.refresh());
        QCOMPARE(model.rowCount(), 3);
        // A fourth frame into a log of 3 drops the first one, while the model has not been
        // refreshed yet.
        log.frame(frame(ModbusFrame::Reply, QByteArray(), QStringLiteral("No reply within 500 ms")));
        // Row 0 still refers to the dropped frame and shows nothing; row 1 keeps its own frame for
        // address 2.
        QVERIFY(!model.index(0, TrafficModel::SummaryColumn).data().isValid());
        QCOMPARE(model.index(1, TrafficModel::SummaryColumn).data().toString(),
                 QStringLiteral("Read holding registers 2, count 1"));
        QCOMPARE(model.index(1, 0).data(TrafficModel::ErrorRole).toBool(), false);
        // After the refresh the rows hold addresses 2 and 3 and the no-reply frame, which is
        // marked as an error and drawn in red.
        QVERIFY(model.refresh());
        QCOMPARE(model.index(2, 0).data(TrafficModel::ErrorRole).toBool(), true);
        QCOMPARE(model.index(2, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(200, 0, 0));
        // Nothing new came in, so the refresh reports no change.
        QVERIFY(!model.refresh());
    }
};

QTEST_MAIN(TestTrafficLog)
#include "tst_trafficlog.moc"
