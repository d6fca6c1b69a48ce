/*
 * Tests the BIV device simulator. The areas covered are: the Modbus requests a simulated device
 * answers, its setting locks and unlock words, its EEPROM image and file records, and its flow
 * model; also the bus that routes frames by address, injected faults, the text control commands,
 * saved state and the command-line options. Most tests build a Rig, which loads the tag base and
 * EEPROM layout for one firmware version from the source tree and makes a SimDevice on a
 * millisecond clock the test moves by hand. Requests go in as bare PDUs through RequestHandler,
 * while SimBus and ControlInterpreter wrap the same device for the framed and the text paths.
 */
#include "configlocator.h"
#include "controlinterpreter.h"
#include "eepromlayout.h"
#include "faultplan.h"
#include "flowphysics.h"
#include "requesthandler.h"
#include "rtuframing.h"
#include "simbus.h"
#include "simdevice.h"
#include "simoptions.h"
#include "statefile.h"

#include <modbusdriver/modbusframing.h>
#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tagbaseloader.h>

#include <testenv.h>

#include <QtTest>

#include <cmath>
#include <memory>

using namespace BivSim;
using ModbusDriver::ModbusDriverCore::ModbusFraming;
using TagBaseManager::Tag;

namespace {

// The paths point into the source tree's configuration set, so the tests read the files that ship
// with the program.
QString configFile(const QString& relative)
{
    return TestEnv::sourceDir() + QStringLiteral("/data/TV19Vort_Config/configmodules/") + relative;
}

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// One BIV of a firmware version on a clock the test moves.
struct Rig {
    // The defaults give one 19.19 device at address 1 with serial 190001, which are the values the
    // reply tables below expect.
    explicit Rig(const QString& version = QStringLiteral("19.19"), quint32 serial = 190001, quint8 address = 1)
    {
        QString error;
        base.reset(TagBaseManager::TagBaseLoader::loadFile(
            configFile(QStringLiteral("tagbasemanager/base_v%1.xml").arg(version)), &error));
        // ok needs both the tag base and the EEPROM layout. A failed load logs the error and
        // leaves device null, so only tests that check ok stop cleanly.
        ok =
            base && layout.load(configFile(QStringLiteral("flowmeter/eeprom/eeprom_configuration_%1.xml").arg(version)),
                                version, &error);
        if (!ok)
            qWarning() << error;
        Identity identity;
        identity.serial = serial;
        // Each firmware version gets its own identity word, and every version other than 19.19
        // gets the second one.
        identity.firmware = version == QLatin1String("19.19") ? 0x1313 : 0x3302;
        identity.hardware = 0x0203;
        if (ok)
            device = std::make_unique<SimDevice>(base.get(), &layout, address, identity, QHash<QString, QString>(),
                                                 [this] { return now; });
    }
    // No framing is involved: one PDU goes in and one PDU comes out.
    QByteArray request(const QByteArray& pdu) { return RequestHandler::handle(*device, pdu); }
    QString get(const char* id)
    {
        bool found = false;
        return device->tagText(QLatin1String(id), &found);
    }
    // Refreshes once a simulated second, as a master polling the device would.
    void run(int seconds)
    {
        // Each step advances the clock before calling refresh, so run(10) means ten refreshes one
        // simulated second apart.
        for (int i = 0; i < seconds; ++i) {
            now += 1000;
            device->refresh();
        }
    }

    std::unique_ptr<TagBaseManager::BaseTag> base;
    EepromLayout layout;
    // The clock starts at 1000000 ms and moves only when a test changes it.
    qint64 now = 1000000;
    std::unique_ptr<SimDevice> device;
    bool ok = false;
};

// Builds a function-16 write of words at address, all fields big-endian. The count's high byte is
// fixed at 0 and the byte count is a single byte, so at most 127 words fit.
QByteArray fc16(int address, const QVector<quint16>& words)
{
    QByteArray pdu;
    pdu.append(char(16)).append(char(address >> 8)).append(char(address & 0xFF));
    pdu.append(char(0)).append(char(words.size())).append(char(words.size() * 2));
    for (quint16 w : words)
        pdu.append(char(w >> 8)).append(char(w & 0xFF));
    return pdu;
}

// Builds a function-21 write with one sub-request. The record is passed as given, and the length
// field is the byte count of words, so callers pass byte addresses.
QByteArray fc21(int file, int record, const QVector<quint16>& words)
{
    QByteArray sub = hex("06");
    sub.append(char(file >> 8)).append(char(file & 0xFF));
    sub.append(char(record >> 8)).append(char(record & 0xFF));
    sub.append(char((2 * words.size()) >> 8)).append(char((2 * words.size()) & 0xFF));
    for (quint16 w : words)
        sub.append(char(w >> 8)).append(char(w & 0xFF));
    // The leading byte count covers only the sub-request, so the sub-request must stay within 255
    // bytes.
    return hex("15") + char(sub.size()) + sub;
}

// Builds a function-20 read with one sub-request. Byte 2, the 06 after the function code and the
// length, is the reference type that fileRecords later alters.
QByteArray fc20(int file, int record, int length)
{
    QByteArray pdu = hex("140706");
    pdu.append(char(file >> 8)).append(char(file & 0xFF));
    pdu.append(char(record >> 8)).append(char(record & 0xFF));
    pdu.append(char(length >> 8)).append(char(length & 0xFF));
    return pdu;
}

QVector<quint16> registersOf(const QByteArray& reply, int skip)
{
    QVector<quint16> words;
    // Reads big-endian pairs starting at skip. A trailing odd byte is dropped.
    for (int i = skip; i + 1 < reply.size(); i += 2)
        words.append(quint16(quint8(reply.at(i)) << 8 | quint8(reply.at(i + 1))));
    return words;
}

} // namespace

// Qt Test runs these slots in declaration order. Each slot that needs a device builds its own Rig,
// so no device state passes between slots.
class TestBivSimDevice : public QObject {
    Q_OBJECT

private slots:
    void requests_data();
    void requests();
    void lockClasses_data();
    void lockClasses();
    void unlockAndProtection();
    void reportSlaveId();
    void eepromLayoutMatchesTagBase_data();
    void eepromLayoutMatchesTagBase();
    void fileRecords();
    void eepromWriteTakesEffectAfterRestart();
    void counterStartsAgainAfterRestart();
    void commandsActOnWrite();
    void vortexFrequencyFollowsFlow();
    void spectrumAndOscillogramMatchFrequency();
    void scaleAmplifierGivesItsLaw();
    void busAddressing();
    void faultPlan_data();
    void faultPlan();
    void writeFault_data();
    void writeFault();
    void rtuFraming();
    void controlInterpreter_data();
    void controlInterpreter();
    void stateRoundTrip();
    void stateFile();
    void options_data();
    void options();
    void configLocator();
};

void TestBivSimDevice::requests_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply");
    // Each row pairs a bare request PDU with the exact reply. An error reply is the function code
    // with its high bit set, followed by the Modbus exception code: 01 illegal function, 02
    // illegal data address, 03 illegal data value.
    QTest::newRow("serial number") << hex("0300000002") << hex("030400 02e631");
    QTest::newRow("production date") << hex("0300020003") << hex("0306 0005 0003 07e5");
    // The reply 0x0032 is 50, the default DN. The control interpreter test also reads it at
    // register 300 (0x012c).
    QTest::newRow("DN") << hex("03012c0001") << hex("0302 0032");
    QTest::newRow("unmapped holding") << hex("0300280001") << hex("8302");
    // A read spanning an unmapped gap fails as a whole, even though parts of the range are mapped.
    QTest::newRow("read across a gap") << hex("0300200010") << hex("8302");
    QTest::newRow("write-only unlock word") << hex("0304fe0001") << hex("8302");
    // 0x7e is 126 registers, one more than the 125 that a function-3 read may ask for.
    QTest::newRow("too many registers") << hex("030000007e") << hex("8303");
    QTest::newRow("sampling frequency") << hex("0400000002") << hex("0404 0000 0fa0");
    QTest::newRow("coils") << hex("0100000008") << hex("0101 7b");
    QTest::newRow("write a measured value") << hex("0600640001") << hex("8602");
    // Work mode can be written without any unlock.
    QTest::newRow("work mode is never locked") << hex("0604b00000") << hex("0604b00000");
    QTest::newRow("bad coil value") << hex("0500001234") << hex("8503");
    // The byte count 03 does not match the single register requested, so the value is refused.
    QTest::newRow("FC16 byte count wrong") << hex("1004b0000103 0000") << hex("9003");
    QTest::newRow("unknown function") << hex("07") << hex("8701");
}

void TestBivSimDevice::requests()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, reply);
    Rig rig;
    QVERIFY(rig.ok);
    // The bytes are compared as spaced hex so that a failing row shows them.
    QCOMPARE(rig.request(request).toHex(' '), reply.toHex(' '));
}

void TestBivSimDevice::lockClasses_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("flags");
    // Each row gives the lock class of the tag's first register: user, factory or none (0).
    const int user = RegisterStore::UserSetting;
    const int factory = RegisterStore::FactorySetting;
    QTest::newRow("serial number") << "SystemVariables::serialNumber" << factory;
    QTest::newRow("DN") << "ConfigurationParametersCommon::lineSize" << factory;
    QTest::newRow("process fluid") << "ConfigurationParametersCommon::processFluid" << user;
    QTest::newRow("current output mode") << "CurrentOutput::mode" << user;
    QTest::newRow("word of alarm flags") << "Alarms::alarmEnable" << user;
    QTest::newRow("specified temperature") << "IndividualVariables::specifiedTemperature" << factory;
    QTest::newRow("calibration pair") << "IndividualVariables::TPFF::PFF::frequency_3" << factory;
    QTest::newRow("scale amplifier") << "IndividualVariables::ScalableAmplifier::a0" << factory;
    QTest::newRow("band-pass filter") << "FilterSettings::BandpassFilter::enable_2" << factory;
    QTest::newRow("switch coil") << "Switches::displayEnable" << user;
    QTest::newRow("work mode") << "Command::workMode" << 0;
    QTest::newRow("unlock word") << "Command::unlockFactorySettings" << 0;
    QTest::newRow("measured value") << "MeasuredValuesCommon::izmFlowV" << 0;
}

void TestBivSimDevice::lockClasses()
{
    QFETCH(QString, tag);
    QFETCH(int, flags);
    Rig rig;
    const Tag* t = rig.device->tags().tag(tag);
    QVERIFY(t);
    const int mask = RegisterStore::UserSetting | RegisterStore::FactorySetting;
    // Only the two lock bits are compared. Any other flags of the register are masked off.
    QCOMPARE(rig.device->registers().flags(t->registerType(), t->startAddress()) & mask, flags);
}

void TestBivSimDevice::unlockAndProtection()
{
    Rig rig;
    // DN at register 300 is a factory setting and the fluid at 303 is a user setting, so the steps
    // below tell the two unlocks apart.
    const QByteArray writeDn = fc16(300, {80});
    const QByteArray writeFluid = fc16(303, {1});
    // 9004 is function 16's exception 04, the refusal given while locked.
    QCOMPARE(rig.request(writeDn).toHex(), QByteArray("9004"));
    // The unlock word at 1278 is acknowledged and opens the fluid but not DN.
    QCOMPARE(rig.request(fc16(1278, {0x6B2D})).toHex(), QByteArray("1004fe0001"));
    QCOMPARE(rig.request(writeDn).toHex(), QByteArray("9004"));
    QCOMPARE(rig.request(writeFluid).toHex(), QByteArray("10012f0001"));

    // A wrong word at 1279 is still acknowledged but unlocks nothing. Only the right word opens
    // DN.
    QCOMPARE(rig.request(fc16(1279, {0x1234})).toHex(), QByteArray("1004ff0001"));
    QCOMPARE(rig.request(writeDn).toHex(), QByteArray("9004"));
    rig.request(fc16(1279, {0x6B2D}));
    QCOMPARE(rig.request(writeDn).toHex(), QByteArray("10012c0001"));
    QCOMPARE(rig.get("ConfigurationParametersCommon::lineSize"), QStringLiteral("80"));

    // Write protection refuses DN even while factory-unlocked and sets the VFWriteProtection flag,
    // but work mode can still be written.
    rig.device->setProtect(true);
    QCOMPARE(rig.get("MeasuredValuesCommon::izmFlowVErrHi::VFWriteProtection"), QStringLiteral("1"));
    QCOMPARE(rig.request(writeDn).toHex(), QByteArray("9004"));
    QCOMPARE(rig.request(hex("0604b00001")).toHex(), QByteArray("0604b00001"));
    rig.device->setProtect(false);
    QCOMPARE(rig.get("MeasuredValuesCommon::izmFlowVErrHi::VFWriteProtection"), QStringLiteral("0"));

    // Restart drops both unlocks, while the DN written earlier keeps its value.
    rig.device->restart();
    QVERIFY(!rig.device->userUnlocked());
    QVERIFY(!rig.device->factoryUnlocked());
    QCOMPARE(rig.request(writeDn).toHex(), QByteArray("9004"));
    QCOMPARE(rig.get("ConfigurationParametersCommon::lineSize"), QStringLiteral("80"));
}

void TestBivSimDevice::reportSlaveId()
{
    Rig rig(QStringLiteral("51.2"), 0x01020304);
    // The reply carries the device identity. A request with any byte after the function code is
    // refused with exception 03.
    QCOMPARE(rig.request(hex("11")).toHex(' '), QByteArray("11 10 00 ff 04 03 02 01 03 02 02 33 05 00 03 00 e5 07"));
    QCOMPARE(rig.request(hex("1100")).toHex(), QByteArray("9103"));
}

void TestBivSimDevice::eepromLayoutMatchesTagBase_data()
{
    QTest::addColumn<QString>("version");
    QTest::newRow("19.19") << "19.19";
    QTest::newRow("51.2") << "51.2";
}

void TestBivSimDevice::eepromLayoutMatchesTagBase()
{
    QFETCH(QString, version);
    Rig rig(version);
    QVERIFY(rig.ok);
    // half is half the image in registers. The second copy of each file lies exactly that far
    // after the first.
    const int half = rig.layout.totalSize() / 2;
    QCOMPARE(rig.layout.startAddress(), 0);
    // sizeBytes is twice totalSize, so totalSize counts registers.
    QCOMPARE(rig.layout.sizeBytes(), 2 * rig.layout.totalSize());
    QCOMPARE(rig.layout.totalSize() % rig.layout.blanks(), 0);
    QCOMPARE(rig.layout.files().size(), 6);
    int number = 0;
    for (const EepromFile& file : rig.layout.files()) {
        ++number;
        // First copies are numbered 1 to 6, and second copies 7 to 12.
        QCOMPARE(file.idFirst, number);
        QCOMPARE(file.idSecond, number + 6);
        QCOMPARE(file.startSecond, file.startFirst + half);
        QVERIFY(file.startFirst + file.registers() <= half);
        int registers = 0;
        for (const QString& id : file.tagIds) {
            const Tag* t = rig.base->tagHash(Tag::HR).value(id);
            QVERIFY2(t, qPrintable(id));
            // Tags inside files must cover whole registers, with no bit mask.
            QCOMPARE(t->mask(), quint64(0));
            registers += t->sizeRegisters();
        }
        // A file has one register more than its tags: the CRC.
        QCOMPARE(file.registers(), registers + 1);
        for (int start : {file.startFirst, file.startSecond}) {
            QVector<quint16> data;
            // Both copies of every file must decode in a fresh image.
            QVERIFY2(rig.device->eeprom().fileData(file, start, &data), qPrintable(file.name));
        }
    }
    const QVector<EepromFile> files = rig.layout.files();
    for (int i = 1; i < files.size(); ++i)
        QVERIFY(files.at(i).startFirst >= files.at(i - 1).startFirst + files.at(i - 1).registers());
}

void TestBivSimDevice::fileRecords()
{
    Rig rig;
    // The whole image in the page's 238-byte requests: eight of 238 and one of 144 bytes.
    QVector<quint16> image;
    // Records and lengths are in bytes: 2048 bytes make up the image's 1024 registers.
    for (int record = 0; record < 2048; record += 238) {
        const int length = qMin(238, 2048 - record);
        const QByteArray reply = rig.request(fc20(0, record, length));
        // Reply byte 1 is the response length (data plus 2), byte 2 the sub-response length (data
        // plus 1) and byte 3 the reference type 6. For 238 data bytes these are 240 and 239, and
        // the registers start at byte 4.
        QCOMPARE(quint8(reply.at(1)), quint8(length + 2));
        QCOMPARE(quint8(reply.at(2)), quint8(length + 1));
        QCOMPARE(quint8(reply.at(3)), quint8(6));
        image += registersOf(reply, 4);
    }
    QCOMPARE(image, rig.device->eeprom().words());
    // The image starts with serial 190001 as 0x0002 0xE631, high word first.
    QCOMPARE(image.at(0), quint16(0x0002));
    QCOMPARE(image.at(1), quint16(0xE631));
    // The CRC sits in the file's last register; a byte-wise check over the low-byte-first layout.
    const EepromFile first = rig.layout.files().first();
    QByteArray bytes;
    for (int i = 0; i < first.registers() - 1; ++i)
        bytes.append(char(image.at(i) & 0xFF)).append(char(image.at(i) >> 8));
    QCOMPARE(image.at(first.registers() - 1), ModbusFraming::crc16(bytes));

    // File 7, the second copy of file 1, can be read whole at its own start. The reply adds four
    // header bytes to the data.
    QCOMPARE(rig.request(fc20(7, 2 * first.startSecond, first.size)).size(), first.size + 4);
    // File 1 may not be read at its second copy's address, and it may not be read past its end
    // either.
    QCOMPARE(rig.request(fc20(1, 2 * first.startSecond, 2)).toHex(), QByteArray("9402"));
    QCOMPARE(rig.request(fc20(1, 2 * first.startFirst, first.size + 2)).toHex(), QByteArray("9402"));
    // 2046 plus 4 runs past the image's end at byte 2048, so the read fails with exception 02.
    QCOMPARE(rig.request(fc20(0, 2046, 4)).toHex(), QByteArray("9402"));
    // An odd byte address is a bad value (03), not a bad address.
    QCOMPARE(rig.request(fc20(0, 1, 2)).toHex(), QByteArray("9403"));
    QCOMPARE(rig.request(fc20(13, 0, 2)).toHex(), QByteArray("9402"));
    // A length of 250 is refused as a value, with exception 03.
    QCOMPARE(rig.request(fc20(0, 0, 250)).toHex(), QByteArray("9403"));
    QByteArray wrongReference = fc20(0, 0, 2);
    // Byte 2 is the reference type. A 5 in place of 6 is refused with exception 02.
    wrongReference[2] = 5;
    QCOMPARE(rig.request(wrongReference).toHex(), QByteArray("9402"));
}

void TestBivSimDevice::eepromWriteTakesEffectAfterRestart()
{
    Rig rig;
    const EepromFile file = rig.layout.files().first();
    QVector<quint16> data;
    // The test starts from the first file's current contents, so only the serial changes.
    QVERIFY(rig.device->eeprom().fileData(file, file.startFirst, &data));
    data[0] = 0x0003;
    data[1] = 0x0D40; // serial 200000
    // Writes one copy by file number at register start, with the record as its byte address. The
    // lambda is true only when the device echoes the request, as function 21 does on success.
    const auto writeCopy = [&rig](int number, int start, QVector<quint16> words) {
        QByteArray pdu = hex("15");
        QByteArray sub = hex("06");
        sub.append(char(number >> 8)).append(char(number & 0xFF));
        sub.append(char((2 * start) >> 8)).append(char((2 * start) & 0xFF));
        sub.append(char((2 * words.size()) >> 8)).append(char((2 * words.size()) & 0xFF));
        for (quint16 w : words)
            sub.append(char(w >> 8)).append(char(w & 0xFF));
        pdu.append(char(sub.size())).append(sub);
        return rig.request(pdu) == pdu;
    };
    QVector<quint16> copy = data;
    // The CRC register follows the data, as the layout test requires.
    copy.append(EepromImage::crc(data));
    QVERIFY(writeCopy(1, file.startFirst, copy));
    // The write changes only the image. Tags keep their values until a restart reloads the image.
    QCOMPARE(rig.get("SystemVariables::serialNumber"), QStringLiteral("190001"));
    rig.device->restart();
    QCOMPARE(rig.get("SystemVariables::serialNumber"), QStringLiteral("200000"));
    QCOMPARE(rig.get("MeasuredValuesCommon::izmFlowVErrHi::VFEepromError"), QStringLiteral("0"));

    // A first copy with a broken CRC: the second copy is used.
    copy.last() ^= 0xFFFF;
    QVERIFY(writeCopy(1, file.startFirst, copy));
    rig.device->restart();
    // The first copy now fails its CRC, so the second copy, which still holds 190001, is used.
    QCOMPARE(rig.get("SystemVariables::serialNumber"), QStringLiteral("190001"));
    // Both broken: the values stay and the BIV reports the EEPROM error.
    QVector<quint16> second;
    QVERIFY(rig.device->eeprom().fileData(file, file.startSecond, &second));
    // A zero CRC register appended to the second copy's data breaks that copy too.
    second.append(0);
    QVERIFY(writeCopy(7, file.startSecond, second));
    rig.device->restart();
    QCOMPARE(rig.get("MeasuredValuesCommon::izmFlowVErrHi::VFEepromError"), QStringLiteral("1"));

    rig.device->setProtect(true);
    // Under write protection a function-21 write is refused with exception 04.
    QCOMPARE(rig.request(hex("1509 06 0001 0000 0002 0000")).toHex(), QByteArray("9504"));
}

void TestBivSimDevice::counterStartsAgainAfterRestart()
{
    Rig rig;
    // The two registers at 0x041a follow ServiceVariables::uptimeCounter in seconds, high word
    // first.
    const QByteArray read = hex("03041a0002");
    QCOMPARE(rig.request(read).toHex(), QByteArray("030400000000"));
    rig.now += 70000;
    // 70000 ms after start the counter reads 70 (0x46).
    QCOMPARE(rig.request(read).toHex(), QByteArray("030400000046"));
    QVERIFY(rig.device->setTagText(QStringLiteral("ServiceVariables::uptimeCounter"), QStringLiteral("65537")));
    rig.now += 2000;
    // Set to 65537 and read 2 s later, the counter gives 65539: high word 1, low word 3.
    QCOMPARE(rig.request(read).toHex(), QByteArray("030400010003"));
    const double restarts = rig.get("ServiceVariables::restartCounter").toDouble();
    rig.device->restart();
    // Restart sets uptime back to 0 and adds one to restartCounter.
    QCOMPARE(rig.request(read).toHex(), QByteArray("030400000000"));
    QCOMPARE(rig.get("ServiceVariables::restartCounter").toDouble(), restarts + 1);
    rig.now += 1500;
    // After 1500 ms the counter reads 1, since only whole seconds count.
    QCOMPARE(rig.request(read).toHex(), QByteArray("030400000001"));
}

void TestBivSimDevice::commandsActOnWrite()
{
    Rig rig;
    QVERIFY(!rig.device->processPortOn());
    // Writing 1 to register 0x1100 switches the process port on immediately.
    QCOMPARE(rig.request(hex("0611000001")).toHex(), QByteArray("0611000001"));
    QVERIFY(rig.device->processPortOn());
    QCOMPARE(rig.get("MeasuredValuesCommon::izmFlowVErrHi::VFVerificationMode"), QStringLiteral("0"));
    // Work mode 1 shows up as VFVerificationMode once the clock has moved 200 ms.
    rig.request(hex("0604b00001"));
    rig.now += 200;
    QCOMPARE(rig.get("MeasuredValuesCommon::izmFlowVErrHi::VFVerificationMode"), QStringLiteral("1"));
    rig.now += 5000;
    const Tag* restart = rig.device->tags().tag(QStringLiteral("Command::restartDevice"));
    QByteArray pdu = hex("06");
    // The address of restartDevice is taken from the tag base and written with function 6. The
    // restart clears uptime and the process port.
    pdu.append(char(restart->startAddress() >> 8)).append(char(restart->startAddress() & 0xFF)).append(hex("0001"));
    QCOMPARE(rig.request(pdu), pdu);
    QCOMPARE(rig.get("ServiceVariables::uptimeCounter"), QStringLiteral("0"));
    QVERIFY(!rig.device->processPortOn());
}

void TestBivSimDevice::vortexFrequencyFollowsFlow()
{
    // K grows towards low flow and falls towards high flow, a little.
    const double low = FlowPhysics::kFactor(50, 0.3);
    const double high = FlowPhysics::kFactor(50, 10);
    QVERIFY(low > high);
    QVERIFY(low / high < 1.03);
    // The nominal factor is 18.46 for DN 50 and smaller for DN 100.
    QVERIFY(qAbs(FlowPhysics::nominalKFactor(50) - 18.46) < 1e-9);
    QVERIFY(FlowPhysics::nominalKFactor(100) < FlowPhysics::nominalKFactor(50));

    Rig rig;
    double lastAmplitude = 0;
    for (double q : {5.0, 20.0, 60.0}) {
        rig.device->setFlow(q);
        rig.now += 200;
        const double expected = FlowPhysics::vortexFrequency(q, 50);
        // The frequency is the factor at the flow's velocity times q/3.6, and q/3.6 turns m³/h
        // into litres per second.
        QCOMPARE(expected, FlowPhysics::kFactor(50, FlowPhysics::velocity(q, 50)) * q / 3.6);
        double sum = 0;
        const int n = 50;
        // The mean of fifty readings taken 200 ms apart must lie within 0.3 % of the model
        // frequency.
        for (int i = 0; i < n; ++i) {
            rig.now += 200;
            sum += rig.get("IndividualMeasurementVariables::vortex_freq_cap").toDouble();
        }
        QVERIFY2(qAbs(sum / n / expected - 1) < 0.003, qPrintable(QString::number(sum / n)));
        const double amplitude = rig.get("IndividualMeasurementVariables::amplitudeMiddleOriginal").toDouble();
        // The amplitude must grow across 5, 20 and 60 m³/h, and the measured flow must stay within
        // 3 % of the set flow.
        QVERIFY(amplitude > lastAmplitude);
        lastAmplitude = amplitude;
        QVERIFY(qAbs(rig.get("MeasuredValuesCommon::izmFlowV").toDouble() / q - 1) < 0.03);
    }
}

void TestBivSimDevice::spectrumAndOscillogramMatchFrequency()
{
    Rig rig;
    rig.device->setFlow(40);
    rig.run(10);
    const double f = rig.get("IndividualMeasurementVariables::vortex_freq_cap").toDouble();
    // Decimation 3 by 4 on 4000 Hz with 1024 points: bins of 0.9765625 Hz.
    const double width = 4000.0 / 4 / 1024;
    const Tag* spectrum = rig.device->tags().tag(QStringLiteral("DigitizedProcessedData::originalSpectrum"));
    const QVector<quint16> bins = rig.device->tags().words(spectrum);
    QCOMPARE(bins.size(), 512);
    // The index of the largest bin times the bin width must lie within two bins of the reported
    // frequency.
    const int peak = int(std::max_element(bins.begin(), bins.end()) - bins.begin());
    QVERIFY2(qAbs(peak * width - f) <= 2 * width, qPrintable(QStringLiteral("%1 %2").arg(peak * width).arg(f)));

    const Tag* samples = rig.device->tags().tag(QStringLiteral("DigitizedProcessedData::samplesSigSenVor"));
    const QVector<quint16> words = rig.device->tags().words(samples);
    int crossings = 0;
    // Counts sign changes between neighbouring samples, which happen twice per period.
    for (int k = 1; k < words.size(); ++k)
        crossings += (qint16(words.at(k - 1)) < 0) != (qint16(words.at(k)) < 0);
    // The samples are taken at 1000 per second, the 4000 Hz rate divided by 4, so the period count
    // per second must be within 10 % of the frequency.
    const double seconds = words.size() / 1000.0;
    QVERIFY2(qAbs(crossings / 2.0 / seconds - f) < f * 0.1, qPrintable(QString::number(crossings)));
}

void TestBivSimDevice::scaleAmplifierGivesItsLaw()
{
    // The tab's procedure: per point, wait for the level inside the window, then average.
    Rig rig;
    const double power = rig.get("IndividualVariables::voltagePower").toDouble();
    QVector<double> ku;
    QVector<double> pwm;
    // Two input levels, 1000 and 10 mV at 100 Hz, are measured. For each, 15 s are allowed to
    // settle, then ten one-second readings are averaged.
    for (double uin : {1000.0, 10.0}) {
        rig.device->setTestSignal(uin, 100);
        rig.run(15);
        double level = 0;
        double duty = 0;
        for (int i = 0; i < 10; ++i) {
            rig.run(1);
            level += rig.get("MeasuredValuesCommon::izmSignalStrengthVal").toDouble() / 10;
            duty += rig.get("IndividualVariables::pwm").toDouble() / 10;
        }
        // The level must sit inside the 40 to 70 window at both inputs, and the measured amplitude
        // within 10 % of the input.
        QVERIFY2(level > 40 && level < 70, qPrintable(QString::number(level)));
        QVERIFY(qAbs(rig.get("IndividualMeasurementVariables::amplitudeMiddleOriginal").toDouble() / uin - 1) < 0.1);
        // The gain is level × voltagePower / 256 / uin.
        ku.append(level * power / 256 / uin);
        pwm.append(duty);
    }
    // Two points fit pwm = a0·ln(ku) + b0. a0 is the pwm difference over the log ratio of the
    // gains, and b0 is the first pwm less a0·ln(ku0). They must match the model within 5 % and 1.
    const double a0 = (pwm[1] - pwm[0]) / std::log(ku[1] / ku[0]);
    const double b0 = pwm[0] - std::log(ku[0]) * a0;
    QVERIFY2(qAbs(a0 / rig.device->model().trueA0() - 1) < 0.05, qPrintable(QString::number(a0)));
    QVERIFY2(qAbs(b0 - rig.device->model().trueB0()) < 1.0, qPrintable(QString::number(b0)));
}

void TestBivSimDevice::busAddressing()
{
    Rig rig;
    // A second device at address 5 with serial 190002, so its serial reply ends e632 instead of
    // e631.
    Rig other(QStringLiteral("19.19"), 190002, 5);
    SimBus bus;
    bus.addDevice(rig.device.get());
    bus.addDevice(other.device.get());
    const auto rtu = [](int address, const QByteArray& pdu) { return ModbusFraming::rtuFrame(quint8(address), pdu); };
    QCOMPARE(bus.serveRtu(rtu(1, hex("03012c0001"))), rtu(1, hex("03020032")));
    QCOMPARE(bus.serveRtu(rtu(5, hex("0300000002"))), rtu(5, hex("030400 02e632")));
    // There is no device at address 2, so there is no reply at all.
    QVERIFY(bus.serveRtu(rtu(2, hex("03012c0001"))).isEmpty());
    // A broadcast is carried out by every BIV and answered by none.
    QVERIFY(bus.serveRtu(rtu(0, hex("0604b00001"))).isEmpty());
    // The broadcast work-mode write reached both devices.
    QCOMPARE(rig.get("Command::workMode"), QStringLiteral("1"));
    QCOMPARE(other.get("Command::workMode"), QStringLiteral("1"));
    QCOMPARE(bus.serveTcp(3, 5, hex("0300000002")), ModbusFraming::tcpFrame(3, 5, hex("030400 02e632")));
    // Over TCP, unit 0 gets a normal reply, unlike an RTU broadcast.
    QCOMPARE(bus.serveTcp(7, 0, hex("03012c0001")), ModbusFraming::tcpFrame(7, 0, hex("03020032")));
    // An absent unit gets exception 0x0b, gateway target device failed to respond.
    QCOMPARE(bus.serveTcp(7, 9, hex("03012c0001")), ModbusFraming::tcpFrame(7, 9, hex("830b")));

    QString error;
    QVERIFY(bus.faults().set(QStringLiteral("crc"), &error));
    const QByteArray bad = bus.serveRtu(rtu(1, hex("03012c0001")));
    // With the crc fault the first five bytes (address, function, count, data) match, and only the
    // CRC differs.
    QCOMPARE(bad.left(5), rtu(1, hex("03020032")).left(5));
    QVERIFY(bad != rtu(1, hex("03020032")));
    QVERIFY(bus.faults().set(QStringLiteral("exception"), &error));
    // The exception fault replies with exception 04 instead of the data.
    QCOMPARE(bus.serveRtu(rtu(1, hex("03012c0001"))), rtu(1, hex("8304")));
    QVERIFY(bus.faults().set(QStringLiteral("garbage"), &error));
    ModbusDriver::ModbusDriverCore::ModbusFraming::RtuScan scan =
        ModbusFraming::scanRtu(bus.serveRtu(rtu(1, hex("03012c0001"))), 1);
    // With the garbage fault, scanRtu finds no frame for address 1 (start -1), and the TCP reply
    // is read as Corrupt.
    QCOMPARE(scan.start, -1);
    QByteArray tcp = bus.serveTcp(1, 1, hex("03012c0001"));
    QCOMPARE(ModbusFraming::takeTcpFrame(tcp).outcome, ModbusFraming::TcpFrame::Corrupt);
}

void TestBivSimDevice::faultPlan_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QVector<int>>("actions");
    const int answer = FaultPlan::Answer;
    const int silence = FaultPlan::Silence;
    // Each row lists the actions that next() returns in turn after the commands are set.
    QTest::newRow("none") << "none" << true << QVector<int>{answer, answer};
    QTest::newRow("timeout") << "timeout" << true << QVector<int>{silence, silence, silence};
    // drop 2 silences two requests and then answers, while timeout silences every request.
    QTest::newRow("drop 2") << "drop 2" << true << QVector<int>{silence, silence, answer};
    // A later drop 1 ends the earlier timeout.
    QTest::newRow("drop replaces timeout") << "timeout|drop 1" << true << QVector<int>{silence, answer};
    QTest::newRow("crc") << "crc" << true << QVector<int>{int(FaultPlan::BadCrc)};
    QTest::newRow("exception") << "exception" << true << QVector<int>{int(FaultPlan::ExceptionReply)};
    QTest::newRow("garbage") << "garbage" << true << QVector<int>{int(FaultPlan::Garbage)};
    // drop needs a count and unknown names are refused. After a refusal the plan still answers.
    QTest::newRow("drop without count") << "drop" << false << QVector<int>{answer};
    QTest::newRow("unknown") << "flaky" << false << QVector<int>{answer};
}

void TestBivSimDevice::faultPlan()
{
    QFETCH(QString, command);
    QFETCH(bool, accepted);
    QFETCH(QVector<int>, actions);
    FaultPlan plan;
    QString error;
    for (const QString& part : command.split(QLatin1Char('|')))
        QCOMPARE(plan.set(part, &error), accepted);
    QCOMPARE(error.isEmpty(), accepted);
    for (int action : actions)
        QCOMPARE(int(plan.next()), action);
}

void TestBivSimDevice::writeFault_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("dn");     // DN (register 300) after writing 80 there
    QTest::addColumn<QString>("eeprom"); // image register 400 after writing 0x1234 there by file record
    // The answer echoes the parsed fault. A tag name becomes its register and count (300 1), and a
    // hex image address becomes decimal (0x190 is 400).
    QTest::newRow("none") << "write-fault none"
                          << "ok write-fault none"
                          << "80"
                          << "1234";
    // ignore leaves DN at its default 50 and the erased image word at ffff.
    QTest::newRow("ignore everywhere") << "write-fault ignore"
                                       << "ok write-fault ignore"
                                       << "50"
                                       << "ffff";
    // In these rows alter adds 0x100: 80 becomes 336, and 0x1234 becomes 0x1334.
    QTest::newRow("alter everywhere") << "write-fault alter"
                                      << "ok write-fault alter"
                                      << "336"
                                      << "1334";
    QTest::newRow("ignore the DN by tag") << "write-fault ignore ConfigurationParametersCommon::lineSize"
                                          << "ok write-fault ignore 300 1"
                                          << "50"
                                          << "1234";
    // A range that misses register 300 leaves the DN write in effect.
    QTest::newRow("ignore another range") << "write-fault ignore 301 2"
                                          << "ok write-fault ignore 301 2"
                                          << "80"
                                          << "1234";
    QTest::newRow("alter an image range") << "write-fault alter eeprom 0x190 16"
                                          << "ok write-fault alter eeprom 400 16"
                                          << "80"
                                          << "1334";
    // A refused command changes nothing, so both writes take effect.
    QTest::newRow("no mode") << "write-fault"
                             << "error usage: write-fault none|ignore|alter [ADDR COUNT | eeprom ADDR COUNT | TAGID]"
                             << "80"
                             << "1234";
    QTest::newRow("unknown tag") << "write-fault alter Nothing::here"
                                 << "error no holding-register tag Nothing::here"
                                 << "80"
                                 << "1234";
}

// The write is acknowledged as done whatever the fault keeps; unlock words still work under it.
void TestBivSimDevice::writeFault()
{
    QFETCH(QString, command);
    QFETCH(QString, answer);
    QFETCH(QString, dn);
    QFETCH(QString, eeprom);
    Rig rig;
    SimBus bus;
    bus.addDevice(rig.device.get());
    ControlInterpreter interpreter(&bus);
    bool quit = false;
    QCOMPARE(interpreter.execute(command, &quit), answer);
    // The factory unlock makes the DN write allowed whatever the fault does.
    QCOMPARE(rig.request(fc16(1279, {0x6B2D})).toHex(), QByteArray("1004ff0001"));
    // Function 16's reply is the first five bytes of the request in every row.
    QCOMPARE(rig.request(fc16(300, {80})), fc16(300, {80}).left(5));
    QCOMPARE(rig.get("ConfigurationParametersCommon::lineSize"), dn);
    // Register 400 of the image lies outside every file: erased, and reached through file 0 only.
    const QByteArray write = fc21(0, 800, {0x1234});
    QCOMPARE(rig.request(write), write);
    QCOMPARE(QString::number(rig.device->eeprom().words().at(400), 16), eeprom);
}

void TestBivSimDevice::rtuFraming()
{
    // requestLength gives the full frame length from the first bytes. It returns -1 when more
    // bytes are needed and 0 for function 0x2b.
    QCOMPARE(RtuFraming::requestLength(hex("01")), -1);
    // Function 3 takes 8 bytes, and function 17 takes 4: address, function and CRC.
    QCOMPARE(RtuFraming::requestLength(hex("0103")), 8);
    QCOMPARE(RtuFraming::requestLength(hex("0111")), 4);
    QCOMPARE(RtuFraming::requestLength(hex("011000000002")), -1);
    // Function 16 needs its byte count at index 6: 7 header bytes, 4 data bytes and 2 CRC bytes
    // make 13.
    QCOMPARE(RtuFraming::requestLength(hex("01100000000204")), 13);
    // Function 20: address, function and byte count, then 7 bytes and 2 CRC bytes, make 12.
    QCOMPARE(RtuFraming::requestLength(hex("011407")), 12);
    QCOMPARE(RtuFraming::requestLength(hex("012b")), 0);
    // 9600 bit/s: 11 bits a character, silence 3.5 characters.
    QCOMPARE(RtuFraming::silenceMicroseconds(9600), 4010);
    // At 115200 the 3.5-character rule would give about 334 µs, so the fixed 1750 µs floor applies
    // instead.
    QCOMPARE(RtuFraming::silenceMicroseconds(115200), 1750);
    // (8 + 205) characters × 11 bits at 9600 bit/s take 244062 µs. Adding the 4010 µs silence
    // gives 248072.
    QCOMPARE(RtuFraming::lineMicroseconds(8, 205, 9600), qint64(213 * 11 * 1000000LL / 9600 + 4010));
}

void TestBivSimDevice::controlInterpreter_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("answer");
    // Each row is one command line and its full answer. Every answer starts with ok or error.
    QTest::newRow("get") << "get SystemVariables::serialNumber"
                         << "ok 190001";
    // A leading tavo:: is accepted on tag names.
    QTest::newRow("get with prefix") << "get tavo::ConfigurationParametersCommon::lineSize"
                                     << "ok 50";
    QTest::newRow("get unknown") << "get Nothing::here"
                                 << "error no tag Nothing::here";
    QTest::newRow("set date") << "set SystemVariables::productionDate 1 2 2024"
                              << "ok";
    QTest::newRow("set bad value") << "set ConfigurationParametersCommon::lineSize -5"
                                   << "error ConfigurationParametersCommon::lineSize cannot hold \"-5\"";
    // read-hr returns register values, here DN 50 at register 300. An unmapped register gives
    // Modbus's illegal data address.
    QTest::newRow("read-hr") << "read-hr 300 1"
                             << "ok 50";
    QTest::newRow("read-hr unmapped") << "read-hr 40 1"
                                      << "error illegal data address";
    QTest::newRow("flow") << "flow 12.5"
                          << "ok flow 12.5";
    QTest::newRow("flow without value") << "flow"
                                        << "error usage: flow Q (m³/h)";
    QTest::newRow("signal") << "signal 1000 100"
                            << "ok signal 1000 mV 100 Hz";
    QTest::newRow("signal off") << "signal off"
                                << "ok signal off";
    QTest::newRow("protect") << "protect on"
                             << "ok protect on";
    QTest::newRow("protect bad") << "protect maybe"
                                 << "error usage: protect on|off";
    QTest::newRow("fault") << "fault drop 3"
                           << "ok fault drop 3";
    QTest::newRow("restart") << "restart"
                             << "ok restart";
    QTest::newRow("unit") << "unit 1"
                          << "ok unit 1";
    // unit selects a device by bus address. An absent address is an error.
    QTest::newRow("unit missing") << "unit 9"
                                  << "error no BIV at address 9";
    QTest::newRow("unknown") << "frobnicate"
                             << "error unknown command \"frobnicate\"";
    QTest::newRow("quit") << "quit"
                          << "ok bye";
}

void TestBivSimDevice::controlInterpreter()
{
    QFETCH(QString, line);
    QFETCH(QString, answer);
    Rig rig;
    SimBus bus;
    bus.addDevice(rig.device.get());
    ControlInterpreter interpreter(&bus);
    bool quit = false;
    QCOMPARE(interpreter.execute(line, &quit), answer);
    // Only quit sets the flag.
    QCOMPARE(quit, line == QLatin1String("quit"));
}

void TestBivSimDevice::stateRoundTrip()
{
    Rig first;
    SimBus bus;
    bus.addDevice(first.device.get());
    ControlInterpreter interpreter(&bus);
    bool quit = false;
    // The changes go through the interpreter, so the saved state must carry the tag text, the
    // protection and the flow.
    QCOMPARE(interpreter.execute(QStringLiteral("set SystemVariables::txt FT-202"), &quit), QStringLiteral("ok"));
    QCOMPARE(interpreter.execute(QStringLiteral("protect on"), &quit), QStringLiteral("ok protect on"));
    QCOMPARE(interpreter.execute(QStringLiteral("flow 33"), &quit), QStringLiteral("ok flow 33"));
    const QString dump = interpreter.execute(QStringLiteral("dump-eeprom"), &quit);
    QVERIFY(dump.startsWith(QLatin1String("ok 0002 e631 ")));
    // There are 1024 spaces: "ok" followed by one word for each of the image's 1024 registers, the
    // first two being the serial.
    QCOMPARE(dump.count(QLatin1Char(' ')), 1024);

    Rig second;
    // A second device of the same firmware takes the whole state, image included.
    second.device->loadState(first.device->saveState());
    QCOMPARE(second.get("SystemVariables::txt"), QStringLiteral("FT-202"));
    QVERIFY(second.device->protect());
    QCOMPARE(second.device->model().flow(), 33.0);
    QCOMPARE(second.device->eeprom().words(), first.device->eeprom().words());
}

void TestBivSimDevice::stateFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("biv.json"));
    Rig first;
    QVERIFY(first.device->setTagText(QStringLiteral("ConfigurationParametersCommon::lineSize"), QStringLiteral("80")));
    QString error;
    Rig fresh;
    // Loading a path that does not exist yet succeeds and leaves the defaults, DN 50.
    QVERIFY(StateFile::load(path, QStringLiteral("19.19"), {fresh.device.get()}, &error));
    QCOMPARE(fresh.get("ConfigurationParametersCommon::lineSize"), QStringLiteral("50"));
    QVERIFY(StateFile::save(path, QStringLiteral("19.19"), {first.device.get()}, &error));
    QVERIFY(StateFile::load(path, QStringLiteral("19.19"), {fresh.device.get()}, &error));
    QCOMPARE(fresh.get("ConfigurationParametersCommon::lineSize"), QStringLiteral("80"));
    QCOMPARE(fresh.device->eeprom().words(), first.device->eeprom().words());
    // A BIV of another firmware, or a file that is not ours, is refused.
    QVERIFY(!StateFile::load(path, QStringLiteral("51.2"), {fresh.device.get()}, &error));
    QVERIFY(error.contains(QLatin1String("firmware 19.19")));
    QFile garbage(path);
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write("{\"devices\": 1}");
    garbage.close();
    // A JSON file without the expected structure is refused.
    QVERIFY(!StateFile::load(path, QStringLiteral("19.19"), {fresh.device.get()}, &error));
}

void TestBivSimDevice::options_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    const QStringList base = {QStringLiteral("bivsim"), QStringLiteral("--firmware"), QStringLiteral("19.19"),
                              QStringLiteral("--serial"), QStringLiteral("190001")};
    // An empty error means the parse must succeed.
    QTest::newRow("rtu") << base + QStringList{"--rtu-link", "/tmp/x", "--baud", "9600", "--pace"} << "";
    QTest::newRow("tcp and several BIVs") << base + QStringList{"--tcp", "127.0.0.1:0", "--address", "1,2,5"} << "";
    // Firmware and serial alone give nothing to serve.
    QTest::newRow("nothing to serve") << base << "Nothing to serve: give --rtu-link PATH, --tcp HOST:PORT or both";
    QTest::newRow("no firmware") << QStringList{"bivsim", "--serial", "1", "--tcp", "127.0.0.1:0"}
                                 << "--firmware needs a version MAJOR.MINOR, each 0 to 255";
    // A value with a path in it is refused like any other value that is not MAJOR.MINOR.
    QTest::newRow("firmware naming a path")
        << QStringList{"bivsim", "--firmware", "../19", "--serial", "1", "--tcp", ":0"}
        << "--firmware needs a version MAJOR.MINOR, each 0 to 255";
    // Addresses must be distinct and lie within 1 to 247, so both a repeat and 248 are refused.
    QTest::newRow("duplicate address") << base + QStringList{"--tcp", "127.0.0.1:0", "--address", "1,1"}
                                       << "--address needs distinct Modbus addresses from 1 to 247";
    QTest::newRow("address 248") << base + QStringList{"--tcp", "127.0.0.1:0", "--address", "248"}
                                 << "--address needs distinct Modbus addresses from 1 to 247";
    QTest::newRow("tcp without port") << base + QStringList{"--tcp", "localhost"} << "--tcp needs HOST:PORT";
}

void TestBivSimDevice::options()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    SimOptions options;
    QString message;
    bool help = false;
    QCOMPARE(options.parse(arguments, &message, &help), error.isEmpty());
    QCOMPARE(message, error);
    // On success, 19.19 must give firmware word 0x1313, the same word Rig uses.
    if (error.isEmpty()) {
        QCOMPARE(options.firmwareWord, quint16(0x1313));
        QCOMPARE(options.serial, quint32(190001));
    }
}

void TestBivSimDevice::configLocator()
{
    QTemporaryDir settings;
    const QString base = QStringLiteral("tagbasemanager/base_v19.19.xml");
    const ConfigLocator locator(settings.path());
    // With nothing in the settings folder, find falls back to the shipped file. A name that exists
    // nowhere gives an empty string.
    QCOMPARE(QFileInfo(locator.find(base)).canonicalFilePath(), QFileInfo(configFile(base)).canonicalFilePath());
    QVERIFY(locator.find(QStringLiteral("tagbasemanager/base_v1.1.xml")).isEmpty());
    const QString own = settings.filePath(QStringLiteral("TV19Vort_Config/configmodules/") + base);
    QVERIFY(QDir().mkpath(QFileInfo(own).path()));
    QVERIFY(QFile::copy(configFile(base), own));
    // A copy under the settings folder's TV19Vort_Config/configmodules takes precedence over the
    // shipped file.
    QCOMPARE(locator.find(base), own);

    // A layout from the settings folder goes through the configurator's limits: 30 000 nested
    // elements would overflow the DOM parser's stack.
    const QString deep = settings.filePath(QStringLiteral("deep.xml"));
    QFile file(deep);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<eeprom version=\"19.19\">&x;" + QByteArray("<a>").repeated(30000) +
               QByteArray("</a>").repeated(30000) + "</eeprom>");
    file.close();
    EepromLayout layout;
    QString error;
    QVERIFY(!layout.load(deep, QStringLiteral("19.19"), &error));
    // The error starts with the file's path and names the 256-level depth limit.
    QVERIFY2(error.startsWith(deep) && error.contains(QLatin1String("nested more than 256 deep")), qPrintable(error));

    // A file whose start and size add up past the largest int is still outside the image.
    const QString wrapping = settings.filePath(QStringLiteral("wrapping.xml"));
    QFile wrappingFile(wrapping);
    QVERIFY(wrappingFile.open(QIODevice::WriteOnly));
    wrappingFile.write("<eeprom version=\"19.19\"><DataEETotalSize value=\"1024\"/><file name=\"a\" idFirst=\"1\" "
                       "idSecond=\"7\" size=\"2147483000\" startAddressFirst=\"2147483000\" "
                       "startAddressSecond=\"2147483000\"/></eeprom>");
    wrappingFile.close();
    QVERIFY(!layout.load(wrapping, QStringLiteral("19.19"), &error));
    // 2147483000 + 2147483000 overflows int, yet the layout still rejects the file as not fitting
    // the 1024-register image.
    QVERIFY2(error.contains(QLatin1String("does not fit the image")), qPrintable(error));
}

QTEST_GUILESS_MAIN(TestBivSimDevice)
#include "tst_bivsimdevice.moc"
