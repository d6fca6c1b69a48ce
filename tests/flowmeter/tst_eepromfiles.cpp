/*
 * Tests the EEPROM pieces that have no widgets. These are the CRC-16 over bytes and over
 * registers, splitting a record range into parts of at most a given length, and the transfer range
 * each layout file type maps to. They also include the shipped layouts checked against the tag
 * bases of the same version, and the conversion between a tag's registers and its text. The
 * helpers read the shipped configuration from the source tree: loadBase reads a tag base,
 * loadLayout reads a layout through ConfigFileLoader, and layoutTag finds one tag's layout entry.
 * The conversion tests pass the base's Tag together with the layout's EEPROMTag.
 */
#include "testenv.h"

#include <flowmeter/common/configfileloader.h>
#include <flowmeter/eeprom/eepromcrc.h>
#include <flowmeter/eeprom/eepromlayout.h>
#include <flowmeter/eeprom/eepromvalues.h>
#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tag.h>
#include <tagbasemanager/tagbaseloader.h>

#include <QtTest>

#include <memory>

using namespace FlowMeter;
using TagBaseManager::Tag;

namespace {
QString configDir()
{
    return TestEnv::sourceDir() + QStringLiteral("/data/TV19Vort_Config/configmodules/");
}

// The unique_ptr takes over what loadFile returns; the tests check it for null, and the error text
// is not kept.
std::unique_ptr<TagBaseManager::BaseTag> loadBase(const QString& version)
{
    QString error;
    return std::unique_ptr<TagBaseManager::BaseTag>(TagBaseManager::TagBaseLoader::loadFile(
        configDir() + QStringLiteral("tagbasemanager/base_v%1.xml").arg(version), &error));
}

// If loading fails, for example because the file's version differs as in otherVersionIsRefused,
// the layout is returned default-constructed and unread.
EEPROMLayout loadLayout(const QString& version)
{
    ConfigFileLoader loader;
    EEPROMLayout layout;
    if (loader.load(configDir() + QStringLiteral("flowmeter/eeprom/eeprom_configuration_%1.xml").arg(version),
                    QStringLiteral("eeprom"), version))
        layout.read(loader.root());
    return layout;
}

// Searches the files in order and returns the first tag with a matching id; an unknown id gives a
// default EEPROMTag.
EEPROMTag layoutTag(const EEPROMLayout& layout, const QString& id)
{
    for (const EEPROMFile& file : layout.files()) {
        for (const EEPROMTag& tag : file.tags) {
            if (tag.id == id)
                return tag;
        }
    }
    return {};
}
} // namespace

// Lets QTest carry vectors of RecordRange as a data column.
Q_DECLARE_METATYPE(QVector<RecordRange>)

class TestEEPROMFiles : public QObject {
    Q_OBJECT
private slots:
    void crc_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("crc");
        // Check values of the CRC-16/MODBUS catalogue entry and of a Modbus RTU request on a line.
        QTest::newRow("check") << QByteArray("123456789") << 0x4B37;
        QTest::newRow("read request") << QByteArray::fromHex("010300000001") << 0x0A84;
        // With no bytes the result is the starting value 0xFFFF.
        QTest::newRow("empty") << QByteArray() << 0xFFFF;
        QTest::newRow("one zero") << QByteArray(1, '\0') << 0x40BF;
    }
    void crc()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, crc);
        // The length is narrowed to quint16, so inputs must stay below 65536 bytes.
        QCOMPARE(int(usMBCRC16(reinterpret_cast<const quint8*>(bytes.constData()), quint16(bytes.size()))), crc);
    }
    void registersCrcTakesTheLowByteFirst()
    {
        // 0x0301 0x0000 0x0100 is 01 03 00 00 00 01 in memory.
        QCOMPARE(int(registersCRC16({0x0301, 0x0000, 0x0100})), 0x0A84);
    }
    void split_data()
    {
        QTest::addColumn<int>("record");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("units");
        QTest::addColumn<QVector<RecordRange>>("parts");
        // Splitting 2000 into parts of 238 gives eight full parts starting at 0, 238, … 1666,
        // covering 8 × 238 = 1904 records. The rest is a last part of 96 starting at 1904.
        QVector<RecordRange> thousand;
        for (int k = 0; k < 8; ++k)
            thousand.append({238 * k, 238});
        thousand.append({1904, 96});
        QTest::newRow("1000 registers") << 0 << 2000 << 238 << thousand;
        QTest::newRow("one file") << 544 << 20 << 244 << QVector<RecordRange>{{544, 20}};
        QTest::newRow("exactly one") << 10 << 244 << 244 << QVector<RecordRange>{{10, 244}};
        // 246 is two more than 244, so a second part of length 2 starts at 10 + 244 = 254.
        QTest::newRow("one over") << 10 << 246 << 244 << QVector<RecordRange>{{10, 244}, {254, 2}};
        // A zero length gives no parts at all, not one empty part.
        QTest::newRow("nothing") << 0 << 0 << 238 << QVector<RecordRange>();
    }
    void split()
    {
        QFETCH(int, record);
        QFETCH(int, length);
        QFETCH(int, units);
        QFETCH(QVector<RecordRange>, parts);
        QCOMPARE(splitRecords({record, length}, units), parts);
    }
    void transferRanges()
    {
        const EEPROMLayout layout = loadLayout(QStringLiteral("19.19"));
        RecordRange range;
        // File type 0 gives the whole range of 2048 records from 0, and types 2 and 8 give
        // 20-record ranges. Type 13 has no range in this layout, and the call returns false.
        QVERIFY(layout.transferRange(0, &range));
        QCOMPARE(range, (RecordRange{0, 2048}));
        QVERIFY(layout.transferRange(2, &range));
        QCOMPARE(range, (RecordRange{64, 20}));
        QVERIFY(layout.transferRange(8, &range));
        QCOMPARE(range, (RecordRange{1088, 20}));
        QVERIFY(!layout.transferRange(13, &range));
    }
    // A layout whose ranges do not fit the 16-bit record numbers gives no transfer at all.
    void unaddressableRangesAreRefused_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<int>("typeFile");
        QTest::newRow("image past the records") << QStringLiteral("<DataEETotalSize value=\"40000\"/>") << 0;
        QTest::newRow("image size overflowing") << QStringLiteral("<DataEETotalSize value=\"1500000000\"/>") << 0;
        QTest::newRow("negative start") << QStringLiteral("<DataEEStartAddress value=\"-4\"/>"
                                                          "<DataEETotalSize value=\"1024\"/>")
                                        << 0;
        QTest::newRow("copy start overflowing")
            << QStringLiteral("<file name=\"a\" idFirst=\"1\" idSecond=\"7\" size=\"20\" "
                              "startAddressFirst=\"2147483000\" startAddressSecond=\"0\"/>")
            << 1;
        QTest::newRow("copy past the records")
            << QStringLiteral("<file name=\"a\" idFirst=\"1\" idSecond=\"7\" size=\"2147483000\" "
                              "startAddressFirst=\"16\" startAddressSecond=\"0\"/>")
            << 1;
    }
    void unaddressableRangesAreRefused()
    {
        QFETCH(QString, xml);
        QFETCH(int, typeFile);
        QDomDocument document;
        // Each row's XML is wrapped in a version 19.19 root and read directly, without going
        // through ConfigFileLoader.
        QVERIFY(document.setContent(QStringLiteral("<eeprom version=\"19.19\">") + xml + QStringLiteral("</eeprom>")));
        EEPROMLayout layout;
        layout.read(document.documentElement());
        RecordRange range;
        // Refusal shows only as a false return; the contents of range are not checked.
        QVERIFY(!layout.transferRange(typeFile, &range));
    }
    // Each copy is its tags' registers and one CRC register, inside its half of the image.
    void shippedLayoutsFitTheTagBases_data()
    {
        QTest::addColumn<QString>("version");
        QTest::newRow("19.19") << QStringLiteral("19.19");
        QTest::newRow("51.2") << QStringLiteral("51.2");
    }
    void shippedLayoutsFitTheTagBases()
    {
        QFETCH(QString, version);
        const auto base = loadBase(version);
        QVERIFY(base);
        const EEPROMLayout layout = loadLayout(version);
        // Both versions have six files, a total size of 1024 and 16 blanks.
        QCOMPARE(layout.files().size(), 6);
        QCOMPARE(layout.totalSize(), 1024);
        QCOMPARE(layout.blanks(), 16);
        for (const EEPROMFile& file : layout.files()) {
            // The count starts at 1 for the copy's CRC register, and each tag adds its own
            // register count.
            int registers = 1;
            for (const EEPROMTag& entry : file.tags) {
                const Tag* tag = base->findTag(entry.id);
                QVERIFY2(tag, qPrintable(entry.id));
                registers += tag->sizeRegisters();
            }
            // The size is twice the register count: tags that fill 9 registers, plus the CRC, give
            // 10 and a size of 20.
            QCOMPARE(file.size, 2 * registers);
            // The second copy's id is six higher and its start is 512 further on, so both copies
            // sit at the same offset in their halves; the first must end by 512.
            QCOMPARE(file.idSecond, file.idFirst + 6);
            QVERIFY(file.startAddressFirst + registers <= 512);
            QCOMPARE(file.startAddressSecond, file.startAddressFirst + 512);
        }
    }
    void otherVersionIsRefused()
    {
        ConfigFileLoader loader;
        // Loading the 51.2 file while 19.19 is asked for must fail with exactly this message.
        QVERIFY(!loader.load(configDir() + QStringLiteral("flowmeter/eeprom/eeprom_configuration_51.2.xml"),
                             QStringLiteral("eeprom"), QStringLiteral("19.19")));
        QCOMPARE(loader.errorString(), QStringLiteral("The file is not an version 19.19 file."));
    }
    void treeValues_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QVector<quint16>>("registers");
        QTest::addColumn<QString>("text");
        // A date spans three registers, day, month and year, and is shown with two-digit day and
        // month.
        QTest::newRow("date") << "tavo::SystemVariables::productionDate" << QVector<quint16>{5, 3, 2021}
                              << "05.03.2021";
        // The high byte gives the part before the dot and the low byte the part after it: 0x0203
        // shows as "2.3".
        QTest::newRow("hardware") << "tavo::SystemVariables::hardwareVer" << QVector<quint16>{0x0203} << "2.3";
        // A choice shows as its text in the tag base, not as its number.
        QTest::newRow("choice") << "tavo::SystemVariables::parity" << QVector<quint16>{2} << "odd";
        QTest::newRow("integer") << "tavo::SystemVariables::modbusAddress" << QVector<quint16>{247} << "247";
        // Text takes sixteen registers; those past the text stay zero, and the reverse conversion
        // must give the zeros back.
        QVector<quint16> text(16, 0);
        text[0] = 0x4654;
        text[1] = 0x2D31;
        QTest::newRow("text") << "tavo::SystemVariables::txt" << text << "FT-1";
    }
    void treeValues()
    {
        QFETCH(QString, id);
        QFETCH(QVector<quint16>, registers);
        QFETCH(QString, text);
        const auto base = loadBase(QStringLiteral("19.19"));
        const EEPROMLayout layout = loadLayout(QStringLiteral("19.19"));
        const Tag* tag = base->findTag(id);
        QVERIFY(tag);
        const EEPROMTag entry = layoutTag(layout, id);
        QCOMPARE(eepromRegistersToText(tag, entry, registers), text);
        // Both directions are checked, so text to registers must rebuild exactly the same
        // registers, padding included.
        QCOMPARE(eepromTextToRegisters(tag, entry, text), registers);
    }
    void numbersRoundTripThroughTheTagsOrder()
    {
        const auto base = loadBase(QStringLiteral("19.19"));
        const EEPROMLayout layout = loadLayout(QStringLiteral("19.19"));
        for (const char* id :
             {"tavo::SystemVariables::serialNumber", "tavo::ConfigurationParametersCommon::pipeInsideDiam"}) {
            const Tag* tag = base->findTag(QLatin1String(id));
            const EEPROMTag entry = layoutTag(layout, QLatin1String(id));
            // 190001 does not fit in one 16-bit register, so each of the two tags needs two
            // registers, in the order that tag uses.
            const QVector<quint16> registers = eepromTextToRegisters(tag, entry, QStringLiteral("190001"));
            QCOMPARE(registers.size(), 2);
            // The text is compared as a double, so the number's formatting does not matter.
            QCOMPARE(eepromRegistersToText(tag, entry, registers).toDouble(), 190001.0);
        }
    }
    void dateWithoutThreeRegistersKeepsTheText()
    {
        const auto base = loadBase(QStringLiteral("19.19"));
        const EEPROMLayout layout = loadLayout(QStringLiteral("19.19"));
        const QString id = QStringLiteral("tavo::SystemVariables::productionDate");
        // Two registers cannot form a date, so the result is a null string.
        QVERIFY(eepromRegistersToText(base->findTag(id), layoutTag(layout, id), {5, 3}).isNull());
        QVERIFY(
            eepromTextToRegisters(base->findTag(id), layoutTag(layout, id), QStringLiteral("32.13.2021")).isEmpty());
    }
};

// The GUI-less main is enough because nothing here creates widgets.
QTEST_GUILESS_MAIN(TestEEPROMFiles)
#include "tst_eepromfiles.moc"
