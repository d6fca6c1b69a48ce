// The read-back of writes against the simulator: what it compares, how it groups its reads, and what it
// says when the BIV holds something else or does not answer.
#include "bivsimprocess.h"
#include "testenv.h"

#include <modbusdriver/modbusconnection.h>
#include <modbusdriver/modbustraffic.h>
#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tagbaseloader.h>
#include <tagbasemanager/writeverifier.h>

#include <QtTest>

#include <memory>

using ModbusDriver::ModbusDriverCore::ModbusConnection;
using ModbusDriver::ModbusDriverCore::ModbusFrame;
using ModbusDriver::ModbusDriverCore::QModbusSettings;
using namespace TagBaseManager;

namespace {

// Counts request frames only on their first attempt, so a retried request is still counted once.
class RequestCount : public ModbusDriver::ModbusDriverCore::ModbusTrafficTap {
public:
    void frame(const ModbusFrame& frame) override
    {
        if (frame.direction == ModbusFrame::Request && frame.attempt <= 1)
            ++m_requests;
    }
    int m_requests = 0;
};

} // namespace

class TestWriteVerifier : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void nameList_data();
    void nameList();
    void comparesWhatTheBivHolds();
    void silentBivIsNotConfirmed();

private:
    // Asks the simulator's control channel for the holding registers of a tag, drops the first
    // three characters of the reply and parses the rest as space-separated decimal words.
    QVector<quint16> holdings(const Tag* tag);
    QVector<WrittenParameter> parameters();
    VerifyReport verify(const QVector<WrittenParameter>& parameters, int* requests);

    BivSimProcess m_sim;
    std::unique_ptr<BaseTag> m_base;
    QModbusSettings m_settings;
};

void TestWriteVerifier::initTestCase()
{
    // The simulator listens on TCP port 0, so the system picks a free port, and tcpPort() reports
    // it below.
    QVERIFY(m_sim.start({QStringLiteral("--firmware"), QStringLiteral("19.19"), QStringLiteral("--serial"),
                         QStringLiteral("190001"), QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0")}));
    QString error;
    m_base.reset(TagBaseLoader::loadFile(
        TestEnv::sourceDir() + QStringLiteral("/data/TV19Vort_Config/configmodules/tagbasemanager/base_v19.19.xml"),
        &error));
    QVERIFY2(m_base, qPrintable(error));
    m_settings.setTypeModbusClient(QModbusSettings::TCP);
    m_settings.setNetworkAddress(QStringLiteral("127.0.0.1"));
    m_settings.setNetworkPort(m_sim.tcpPort());
    m_settings.setModbusAddress(1);
    // An 800 ms timeout and no retries make a silent simulator fail quickly and keep the request
    // count at one per read.
    m_settings.setTimeout(800);
    m_settings.setNumberOfRetries(0);
}

void TestWriteVerifier::nameList_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("text");
    // Up to three names are joined with commas, and the rest are summed up as "and N more".
    QTest::newRow("one") << QStringList{"DN"} << "DN";
    QTest::newRow("three") << QStringList{"a", "b", "c"} << "a, b, c";
    QTest::newRow("five") << QStringList{"a", "b", "c", "d", "e"} << "a, b, c and 2 more";
}

void TestWriteVerifier::nameList()
{
    QFETCH(QStringList, names);
    QFETCH(QString, text);
    QCOMPARE(VerifyReport::nameList(names), text);
}

QVector<quint16> TestWriteVerifier::holdings(const Tag* tag)
{
    QVector<quint16> words;
    const QString answer =
        m_sim.control(QStringLiteral("read-hr %1 %2").arg(tag->startAddress()).arg(tag->sizeRegisters()));
    for (const QString& word : answer.mid(3).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        words << quint16(word.toUInt());
    return words;
}

// As if just written: the DN and the K-factor next to each other in the request but apart on the map,
// a flag whose other bits moved meanwhile, a command, and two registers of the EEPROM image.
QVector<WrittenParameter> TestWriteVerifier::parameters()
{
    const QHash<QString, Tag*> hr = m_base->tagHash(Tag::HR);
    const Tag* dn = hr.value(QStringLiteral("tavo::ConfigurationParametersCommon::lineSize"));
    const Tag* fluid = hr.value(QStringLiteral("tavo::ConfigurationParametersCommon::processFluid"));
    const Tag* kFactor = hr.value(QStringLiteral("tavo::IndividualVariables::refKFactor"));
    const Tag* protection = hr.value(QStringLiteral("tavo::MeasuredValuesCommon::izmFlowVErrHi::VFWriteProtection"));
    const Tag* unlock = hr.value(QStringLiteral("tavo::Command::unlockFactorySettings"));
    QVector<WrittenParameter> list;
    // DN and fluid are given what the simulator holds now, so they should be confirmed. The
    // K-factor is given 19.75, which it does not hold. The flag word has its top bit flipped, and
    // the command is given 0x6B2D.
    list << WriteVerifier::parameter(dn, holdings(dn)) << WriteVerifier::parameter(fluid, holdings(fluid))
         << WriteVerifier::parameter(kFactor, kFactor->encode(19.75))
         << WriteVerifier::parameter(protection, {quint16(holdings(protection).at(0) ^ 0x8000)})
         << WriteVerifier::parameter(unlock, {0x6B2D});
    WrittenParameter image;
    image.space = WrittenParameter::FileRecord;
    image.file = 0;
    image.address = 0;
    image.name = QStringLiteral("serial number in the image");
    // The image words are the first two hex fields of the EEPROM dump, so the image row matches
    // what the simulator holds.
    const QStringList dump = m_sim.control(QStringLiteral("dump-eeprom")).mid(3).split(QLatin1Char(' '));
    image.words = {quint16(dump.value(0).toUInt(nullptr, 16)), quint16(dump.value(1).toUInt(nullptr, 16))};
    list << image;
    return list;
}

VerifyReport TestWriteVerifier::verify(const QVector<WrittenParameter>& parameters, int* requests)
{
    // A fresh connection per run, with the tap set before start, so every request of this
    // verification is counted.
    ModbusConnection connection;
    RequestCount count;
    connection.setTrafficTap(&count);
    // A failed start or a missing finished signal within 30 s gives a default report and leaves
    // requests untouched. The caller then fails on the parameter count.
    if (!connection.start(m_settings))
        return {};
    WriteVerifier verifier;
    verifier.setModbusConnection(&connection);
    verifier.setModbusSettings(&m_settings);
    QSignalSpy finished(&verifier, &WriteVerifier::finished);
    verifier.verify(parameters);
    if (!finished.wait(30000))
        return {};
    connection.setTrafficTap(nullptr);
    *requests = count.m_requests;
    // The first argument of the first finished emission carries the report.
    return finished.first().first().value<VerifyReport>();
}

void TestWriteVerifier::comparesWhatTheBivHolds()
{
    int requests = 0;
    const VerifyReport report = verify(parameters(), &requests);
    QCOMPARE(report.parameters.size(), 6);
    QVector<int> states;
    for (const WrittenParameter& p : report.parameters)
        states << p.state;
    // The expected states follow the order of parameters(): DN, fluid, K-factor (Differs), flag,
    // command (NotReadable), image.
    QCOMPARE(states,
             (QVector<int>{WrittenParameter::Confirmed, WrittenParameter::Confirmed, WrittenParameter::Differs,
                           WrittenParameter::Confirmed, WrittenParameter::NotReadable, WrittenParameter::Confirmed}));
    // DN (300) and fluid (303) are not next to each other: the registers between them are not read.
    // K-factor, flag and image: one request each; the command is not read at all.
    QCOMPARE(requests, 5);
    // A single Differs entry is enough to make the whole report not confirmed.
    QVERIFY(!report.confirmed());
    QCOMPARE(report.names(WrittenParameter::Differs), QStringList{QStringLiteral("Main K-factor")});
    QCOMPARE(report.failureText(), QStringLiteral("The BIV does not hold what was written: Main K-factor."));
    // The K-factor row has no old value, its new value is printed with four decimals, and its
    // read-back words equal what the simulator holds.
    QCOMPARE(report.parameters.at(2).oldValue, QString());
    QCOMPARE(report.parameters.at(2).newValue, QStringLiteral("19.7500"));
    QCOMPARE(report.parameters.at(2).readBack,
             holdings(m_base->findTag(QStringLiteral("tavo::IndividualVariables::refKFactor"))));
}

void TestWriteVerifier::silentBivIsNotConfirmed()
{
    QVector<WrittenParameter> list = parameters();
    // The parameters are built before the fault is set, because building them reads the simulator.
    QVERIFY(m_sim.control(QStringLiteral("fault timeout")).startsWith(QLatin1String("ok")));
    int requests = 0;
    const VerifyReport report = verify(list, &requests);
    // The fault is cleared as soon as the report is in.
    QVERIFY(m_sim.control(QStringLiteral("fault none")).startsWith(QLatin1String("ok")));
    QCOMPARE(report.parameters.size(), 6);
    QVERIFY(!report.confirmed());
    QVERIFY(report.names(WrittenParameter::Differs).isEmpty());
    // Five parameters could not be confirmed, and no value is reported as different, because
    // nothing was read back.
    QCOMPARE(report.names(WrittenParameter::NotConfirmed).size(), 5);
    QVERIFY2(report.failureText().startsWith(QLatin1String("The write of ")), qPrintable(report.failureText()));
    // With five names, the list shows three and adds "and 2 more".
    QVERIFY2(report.failureText().contains(QLatin1String("and 2 more could not be confirmed: No reply")),
             qPrintable(report.failureText()));
}

QTEST_MAIN(TestWriteVerifier)
#include "tst_writeverifier.moc"
