// How a read of the tag base went, against the simulator's faults: complete, partial, none, and back.
#include "bivsimprocess.h"
#include "testenv.h"

#include <modbusdriver/modbusconnection.h>
#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tagbase.h>
#include <tagbasemanager/tagbaseloader.h>

#include <QtTest>

#include <memory>

using ModbusDriver::ModbusDriverCore::ModbusConnection;
using ModbusDriver::ModbusDriverCore::QModbusSettings;
using namespace TagBaseManager;

// The simulator, the loaded base and the connection settings are set up once in initTestCase and
// shared by the one test slot.
class TestTagBaseOutcome : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void outcomeFollowsTheDevice();

private:
    BivSimProcess m_sim;
    std::unique_ptr<BaseTag> m_base;
    QModbusSettings m_settings;
    QVector<QPoint> m_intervals;
};

void TestTagBaseOutcome::initTestCase()
{
    // Port 0 lets the system choose a free port, which tcpPort() reads back below.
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
    // No retries and a 1.5 s timeout make a dropped or stalled request fail on its first try.
    m_settings.setTimeout(1500);
    m_settings.setNumberOfRetries(0);
    // Two separate blocks of holding registers: two requests per read.
    QList<Tag*> holdings;
    for (Tag* tag : m_base->tagHash(Tag::HR))
        if (tag->isReadable())
            holdings << tag;
    QVector<QPoint> all;
    // Each QPoint is one block of registers: x is the start address and y the count, as
    // inFirstBlock reads them.
    TagBase::analysisIntervals(holdings, &all, false);
    QVERIFY(all.size() >= 2);
    // Only the first two blocks are kept and given to the poller before each read.
    m_intervals = all.mid(0, 2);
}

// Each row: the fault before the read, the outcome, and whether the tags of the first block are stale.
void TestTagBaseOutcome::outcomeFollowsTheDevice()
{
    ModbusConnection connection;
    QVERIFY(connection.start(m_settings));
    TagBase poller;
    poller.setBase(m_base.get());
    poller.setModbusConnection(&connection);
    poller.setModbusSettings(&m_settings);
    const auto inFirstBlock = [this](const Tag* tag) {
        return tag->registerType() == Tag::HR && tag->startAddress() >= m_intervals.at(0).x() &&
               tag->startAddress() < m_intervals.at(0).x() + m_intervals.at(0).y();
    };
    QList<Tag*> first;
    for (Tag* tag : m_base->allTags())
        if (tag->isReadable() && inFirstBlock(tag))
            first << tag;
    QVERIFY(!first.isEmpty());

    // firstStale and secondStale give the expected stale state of tags in the first block and in
    // the second.
    struct Step {
        const char* fault;
        TagBase::ReadOutcome outcome;
        bool firstStale;
        bool secondStale;
    };
    // A dropped request leaves the first block unread and a timeout leaves both unread; the last
    // row checks that a clean read clears the stale state again.
    const Step steps[] = {
        {"fault none", TagBase::ReadComplete, false, false},
        {"fault drop 1", TagBase::ReadPartial, true, false},
        {"fault timeout", TagBase::ReadNone, true, true},
        {"fault none", TagBase::ReadComplete, false, false},
    };
    // Raw values from before each step, to show that a stale tag keeps its last good data.
    QHash<Tag*, QVector<quint16>> before;
    for (const Step& step : steps) {
        QVERIFY(m_sim.control(QLatin1String(step.fault)).startsWith(QLatin1String("ok")));
        for (Tag* tag : m_base->allTags())
            before.insert(tag, tag->rawData());
        QSignalSpy finished(&poller, &TagBase::readFinished);
        QSignalSpy all(&poller, &TagBase::updateAllBase);
        poller.setHrInterval(m_intervals);
        poller.setUpdateBase(TagBase::ReadAllOnce, true);
        QVERIFY(all.wait(30000));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().at(0).toInt(), int(TagBase::ReadAllOnce));
        QCOMPARE(finished.first().at(1).toInt(), int(step.outcome));
        QCOMPARE(poller.lastOutcome(), step.outcome);
        for (Tag* tag : m_base->allTags()) {
            // Only tags from the first block's start to the second block's end are checked, since
            // no others were requested.
            const bool read =
                tag->registerType() == Tag::HR && tag->isReadable() && tag->startAddress() >= m_intervals.at(0).x() &&
                tag->startAddress() + tag->sizeRegisters() <= m_intervals.at(1).x() + m_intervals.at(1).y();
            if (!read)
                continue;
            const bool stale = inFirstBlock(tag) ? step.firstStale : step.secondStale;
            QVERIFY2(tag->isStale() == stale, qPrintable(tag->Id()));
            // lastUnreadTags holds exactly the tags that are stale.
            QCOMPARE(poller.lastUnreadTags().contains(tag), stale);
            // A tag that was not read keeps the value of its last good read.
            if (stale)
                QCOMPARE(tag->rawData(), before.value(tag));
            else
                QVERIFY(tag->lastReadTime().isValid());
        }
    }
}

QTEST_GUILESS_MAIN(TestTagBaseOutcome)
#include "tst_tagbaseoutcome.moc"
