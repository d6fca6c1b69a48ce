/*
 * Checks that DeviceIdentity turns a reply frame into model name, serial number, hardware and
 * software words and production date, and turns raw version words into display text. A full reply
 * decodes with the supplied model name. A changed second byte still decodes but drops the name,
 * and short or empty replies fail. The version rows are data-driven, one row per pair of words.
 */
#include <flowmeter/searchdevice/deviceidentity.h>

#include <QtTest>

using FlowMeter::DeviceIdentity;

class TestDeviceIdentity : public QObject {
    Q_OBJECT
private slots:
    void decode()
    {
        // byte count, server id, run indicator, serial 0x0002E631 = 190001, hw 0x0102, fw 0x1313, 7.3.2024
        const QVector<quint8> reply = {16, 0, 0xFF, 0x31, 0xE6, 0x02, 0x00, 0x02, 0x01, 0x13, 0x13,
                                       7, 0, 3, 0, 0xE8, 0x07};
        DeviceIdentity identity;
        QVERIFY(DeviceIdentity::decode(reply, &identity, QStringLiteral("KORVAT-RV")));
        QCOMPARE(identity.nameModel, QStringLiteral("KORVAT-RV"));
        QCOMPARE(identity.serialNumber, 190001u);
        QCOMPARE(identity.hardwareVersion, quint16(0x0102));
        QCOMPARE(identity.softwareVersion, quint16(0x1313));
        QCOMPARE(identity.productionDate, QDate(2024, 3, 7));

        // The same frame with only the second byte changed from 0 to 5 still decodes, but the
        // model name passed in is not kept.
        QVector<quint8> otherType = reply;
        otherType[1] = 5;
        QVERIFY(DeviceIdentity::decode(otherType, &identity, QStringLiteral("KORVAT-RV")));
        QVERIFY(identity.nameModel.isEmpty());
        // One byte short of the 17-byte frame is rejected, as is an empty reply.
        QVERIFY(!DeviceIdentity::decode(reply.mid(0, 16), &identity, QStringLiteral("KORVAT-RV")));
        QVERIFY(!DeviceIdentity::decode({}, &identity, QStringLiteral("KORVAT-RV")));
    }

    // The hardware text depends on the software word as well: hardware 0x2100 gives an empty text
    // with software 0x3205 but a suffixed text with 0x3302.
    void versionTexts_data()
    {
        QTest::addColumn<int>("hardware");
        QTest::addColumn<int>("software");
        QTest::addColumn<QString>("hardwareText");
        QTest::addColumn<QString>("softwareText");
        QTest::newRow("old generation") << 0x0102 << 0x1313 << "1.2" << "19.19";
        QTest::newRow("generation 49") << 0x0A00 << 0x3100 << "10.0" << "49.0";
        QTest::newRow("generation 50") << 0x2100 << 0x3205 << "" << "50.5";
        QTest::newRow("low frequency") << 0x2100 << 0x3302 << "2.1-НЧ" << "51.2";
        QTest::newRow("high frequency") << 0x2101 << 0x3302 << "2.1-ВЧ" << "51.2";
        QTest::newRow("no variant") << 0x3A07 << 0x4001 << "3.10-" << "64.1";
    }
    void versionTexts()
    {
        QFETCH(int, hardware);
        QFETCH(int, software);
        QFETCH(QString, hardwareText);
        QFETCH(QString, softwareText);
        QCOMPARE(DeviceIdentity::hardwareVersionText(quint16(hardware), quint16(software)), hardwareText);
        QCOMPARE(DeviceIdentity::softwareVersionText(quint16(software)), softwareText);
    }
};

// Only the decoder and QtCore are exercised, so no GUI application object is created.
QTEST_GUILESS_MAIN(TestDeviceIdentity)
#include "tst_deviceidentity.moc"
