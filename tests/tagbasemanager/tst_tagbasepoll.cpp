// The tag base poller against an independent Modbus TCP device (pymodbus) built from the same base file.
#include "../dataviewer/tagbasepeer.h"

#include <modbusdriver/modbusconnection.h>
#include <tagbasemanager/basetag.h>
#include <tagbasemanager/pollplan.h>
#include <tagbasemanager/tagbase.h>
#include <tagbasemanager/tagbaseloader.h>
#include <tagbasemanager/tagcodec.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <memory>

using ModbusDriver::ModbusDriverCore::ModbusConnection;
using ModbusDriver::ModbusDriverCore::QModbusSettings;
using namespace TagBaseManager;

namespace {

// start() only begins connecting; within 5 s the launched signal reports a QSerialPort error code,
// and NoError means the link is up.
bool open(ModbusConnection& connection, const QModbusSettings& settings)
{
    QSignalSpy launched(&connection, &ModbusConnection::launched);
    if (!connection.start(settings) || !launched.wait(5000))
        return false;
    return launched.first().first().value<QSerialPort::SerialPortError>() == QSerialPort::NoError;
}

bool sameNumber(const QVariant& value, const QString& expected, int dataType)
{
    // Float32 compares after narrowing both sides to float, so a float read back matches its text.
    // Other types compare as integer text, so an expected 007 becomes 7.
    if (dataType == Tag::Float32)
        return float(value.toDouble()) == expected.toFloat();
    if (dataType == Tag::Float64)
        return value.toDouble() == expected.toDouble();
    return value.toString() == QString::number(expected.toLongLong());
}

// The elements the device holds: the default's, or the server's pattern 7 * i, then zeros.
QStringList expectedElements(const Tag* tag, int count)
{
    const QString text = tag->defaultValue();
    QStringList elements;
    if (text.isNull()) {
        // With no default, element i is 7 * i wrapped at 256 for one-byte elements and at 32768
        // otherwise; element 40 of a byte array is 280 % 256 = 24.
        const int modulus = Tag::elementWidth(tag->dataType()) == 1 ? 256 : 32768;
        for (int i = 0; i < count; ++i)
            elements << QString::number(7 * i % modulus);
        return elements;
    }
    // A UInt8 default is text, and each Latin-1 character becomes one element holding its code, so
    // AB gives 65 and 66.
    if (tag->dataType() == Tag::UInt8) {
        for (char c : text.toLatin1())
            elements << QString::number(quint8(c));
    } else {
        elements = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    // Elements past the end of the default are zeros, up to count.
    while (elements.size() < count)
        elements << QStringLiteral("0");
    return elements;
}

// Empty when the tag holds what tagbase_server.py serves for it.
QString mismatch(const Tag* tag)
{
    if (!tag->hasValue())
        return QStringLiteral("no value");
    const QVariant value = tag->value();
    // Masked tags pass once they hold a value; bit types compare as integers, scalars go through
    // sameNumber, and arrays are checked element by element.
    if (tag->mask() != 0)
        return QString();
    if (tag->isBitType())
        return value.toULongLong() == tag->defaultValue().toULongLong() ? QString() : value.toString();
    if (!tag->isArray())
        return sameNumber(value, tag->defaultValue(), tag->dataType()) ? QString() : value.toString();
    const int width = Tag::elementWidth(tag->dataType());
    const QByteArray bytes = value.toByteArray();
    // The element count follows the bytes read: 8 bytes of a two-byte type are 4 elements.
    const QStringList expected = expectedElements(tag, bytes.size() / width);
    for (int i = 0; i < bytes.size() / width; ++i) {
        const QVariant element = TagCodec::decode(bytes.mid(i * width, width), tag->dataType());
        if (!sameNumber(element, expected.at(i), tag->dataType()))
            return QStringLiteral("element %1 is %2, not %3").arg(i).arg(element.toString(), expected.at(i));
    }
    return QString();
}

QList<Tag*> readable(const BaseTag& base, Tag::RegisterType type)
{
    QList<Tag*> tags;
    // Collects the tags of one register type that are readable.
    for (Tag* tag : base.tagHash(type)) {
        if (tag->isReadable())
            tags << tag;
    }
    return tags;
}

// A Modbus TCP device that answers reads with zeros, except the requests whose numbers (from 1) it
// was told to leave unanswered.
class ScriptedPeer : public QObject {
public:
    // Requests are numbered from 1 in arrival order across all connections; those whose numbers
    // are in silent are consumed and get no reply.
    explicit ScriptedPeer(QSet<int> silent)
        : m_silent(std::move(silent))
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        });
        // Listens on a free localhost port, which settings() reads back.
        m_server.listen(QHostAddress::LocalHost);
    }
    int received() const { return m_received; }
    QModbusSettings settings() const
    {
        QModbusSettings s;
        s.setTypeModbusClient(QModbusSettings::TCP);
        s.setNetworkAddress(QStringLiteral("127.0.0.1"));
        s.setNetworkPort(m_server.serverPort());
        s.setModbusAddress(1);
        // A 150 ms timeout and no retries make each silent request fail quickly.
        s.setTimeout(150);
        s.setNumberOfRetries(0);
        return s;
    }

private:
    void serve(QTcpSocket* socket)
    {
        // TCP may split or join frames, so bytes collect in m_buffer until a whole frame is there.
        m_buffer += socket->readAll();
        while (m_buffer.size() >= 12) {
            // Bytes 4 and 5 hold the count of bytes after byte 5, so a frame is 6 + length bytes;
            // a read request has length 6, 12 bytes in all.
            const int length = quint8(m_buffer[4]) << 8 | quint8(m_buffer[5]);
            if (m_buffer.size() < 6 + length)
                return;
            const QByteArray frame = m_buffer.left(6 + length);
            m_buffer.remove(0, 6 + length);
            // The counter rises for silent requests too, so the numbers follow the requests sent,
            // not the ones answered.
            if (m_silent.contains(++m_received))
                continue;
            const quint8 function = quint8(frame[7]);
            const int count = quint8(frame[10]) << 8 | quint8(frame[11]);
            // Function codes 1 and 2 read bits packed eight to a byte, so 10 coils need (10 + 7) /
            // 8 = 2 bytes; register reads need 2 bytes per register.
            const int bytes = function <= 2 ? (count + 7) / 8 : 2 * count;
            // The reply keeps the transaction and protocol ids and sets the length to bytes + 3
            // (unit id, function and byte count). It then copies the unit id and function, and
            // ends with the byte count and that many zero bytes.
            QByteArray reply = frame.left(4);
            reply += char((bytes + 3) >> 8);
            reply += char((bytes + 3) & 0xff);
            reply += frame.mid(6, 2);
            reply += char(bytes);
            reply += QByteArray(bytes, '\0');
            socket->write(reply);
        }
    }

    QTcpServer m_server;
    QSet<int> m_silent;
    QByteArray m_buffer;
    int m_received = 0;
};

} // namespace

class TestTagBasePoll : public QObject {
    Q_OBJECT
private slots:
    // Registers the error type so QSignalSpy can record the launched signal and open() can read
    // its argument back.
    void initTestCase() { qRegisterMetaType<QSerialPort::SerialPortError>(); }
    void wholeReadReturnsEveryTag_data();
    void wholeReadReturnsEveryTag();
    void cyclicPollReadsOnlyMarkedTags();
    void silentLineEndsTheRead_data();
    void silentLineEndsTheRead();
};

void TestTagBasePoll::wholeReadReturnsEveryTag_data()
{
    QTest::addColumn<QString>("version");
    QTest::newRow("19.19") << "19.19";
    QTest::newRow("51.2") << "51.2";
}

void TestTagBasePoll::wholeReadReturnsEveryTag()
{
    QFETCH(QString, version);
    QString error;
    std::unique_ptr<BaseTag> base(TagBaseLoader::loadFile(TagBasePeer::baseFile(version), &error));
    QVERIFY2(base, qPrintable(error));
    TagBasePeer peer;
    QVERIFY2(peer.start(TagBasePeer::baseFile(version)), qPrintable(peer.errors()));
    QModbusSettings settings = peer.settings();
    ModbusConnection connection;
    QVERIFY(open(connection, settings));
    TagBase poller;
    poller.setBase(base.get());
    poller.setModbusConnection(&connection);
    poller.setModbusSettings(&settings);
    QSignalSpy done(&poller, &TagBase::updateAllBase);
    QSignalSpy steps(&poller, &TagBase::updateStepCount);

    poller.setUpdateBase(TagBase::ReadAllOnce, true);
    QVERIFY(done.wait(60000));

    int expectedTotal = 0;
    const QVector<int> served = peer.readCounts();
    // readCounts is indexed by register type value, with one count of served requests per type.
    QCOMPARE(served.size(), 5);
    for (int type = Tag::IR; type <= Tag::CO; ++type) {
        QVector<QPoint> intervals;
        // Each interval is one request, so for each type the peer must have served as many
        // requests as analysisIntervals returns; the last argument is true for DI and the types
        // after it.
        TagBase::analysisIntervals(readable(*base, Tag::RegisterType(type)), &intervals, type >= Tag::DI);
        QVERIFY2(served.at(type) == intervals.size(),
                 qPrintable(QStringLiteral("type %1: %2 requests served, %3 intervals")
                                .arg(type).arg(served.at(type)).arg(intervals.size())));
        expectedTotal += intervals.size();
    }
    // The first updateStepCount gives the planned number of requests, which must equal the sum
    // over all types.
    QCOMPARE(steps.first().first().toInt(), expectedTotal);
    int checked = 0;
    for (const Tag* tag : base->allTags()) {
        if (!tag->isReadable())
            continue;
        const QString problem = mismatch(tag);
        QVERIFY2(problem.isEmpty(), qPrintable(tag->Id() + QStringLiteral(": ") + problem));
        ++checked;
    }
    // Requiring more than 300 checked tags keeps the test from passing on an almost empty read.
    QVERIFY(checked > 300);
}

// What the viewer asks for: only the tags marked for update are read, each cycle with the requests
// their grouping gives.
void TestTagBasePoll::cyclicPollReadsOnlyMarkedTags()
{
    QString error;
    std::unique_ptr<BaseTag> base(TagBaseLoader::loadFile(TagBasePeer::baseFile(QStringLiteral("19.19")), &error));
    QVERIFY2(base, qPrintable(error));
    const QStringList marked = {QStringLiteral("tavo::MeasuredValuesCommon::izmFlowV"),
                                QStringLiteral("tavo::Totalizers::totalV"),
                                QStringLiteral("tavo::StatusFlags::flowAlarmHi")};
    QList<Tag*> markedTags;
    for (Tag* tag : base->allTags()) {
        // Exactly the three listed tags are marked and all others are cleared, so only these may
        // end up with values.
        tag->setUpdate(marked.contains(tag->Id()));
        if (tag->isUpdate())
            markedTags << tag;
    }
    QCOMPARE(markedTags.size(), marked.size());
    TagBasePeer peer;
    QVERIFY2(peer.start(TagBasePeer::baseFile(QStringLiteral("19.19"))), qPrintable(peer.errors()));
    QModbusSettings settings = peer.settings();
    ModbusConnection connection;
    QVERIFY(open(connection, settings));
    TagBase poller;
    poller.setBase(base.get());
    poller.setModbusConnection(&connection);
    poller.setModbusSettings(&settings);
    poller.setPollPeriod(50);
    QSignalSpy holdings(&poller, &TagBase::updateHR);
    QSignalSpy inputs(&poller, &TagBase::updateDI);

    poller.setUpdateBase(TagBase::CyclicUpdate, true);
    // Waits for both a holding-register and a discrete-input update; inputs may have fired while
    // holdings was being waited for.
    QVERIFY(holdings.wait(10000));
    QVERIFY(!inputs.isEmpty() || inputs.wait(10000));
    poller.setUpdateBase(TagBase::StopUpdate, false);
    // Waits until no request is in flight, so the peer's counts are final.
    QTRY_COMPARE_WITH_TIMEOUT(connection.pendingTransactions(), 0, 10000);

    const QVector<int> served = peer.readCounts();
    // Each cycle sends the requests PollPlan builds from the marked tags, so the total served must
    // be a positive multiple of that count.
    const int perCycle = PollPlan::fromTags(markedTags).requestCount();
    const int total = served.value(Tag::IR) + served.value(Tag::HR) + served.value(Tag::DI) + served.value(Tag::CO);
    QVERIFY2(total >= perCycle && total % perCycle == 0, qPrintable(QStringLiteral("%1 requests").arg(total)));
    for (const Tag* tag : base->allTags())
        QVERIFY2(tag->hasValue() == marked.contains(tag->Id()), qPrintable(tag->Id()));
}

// A request lost after its retries is read around; two in a row end the read instead of waiting out
// every remaining request's timeout.
void TestTagBasePoll::silentLineEndsTheRead_data()
{
    QTest::addColumn<QSet<int>>("silent");
    QTest::addColumn<int>("outcome");
    // 0: every planned request; else at most this many (the request after the last silent one may
    // already be on the line when the read gives up).
    QTest::addColumn<int>("sentAtMost");
    // A set of request numbers left unanswered, the outcome expected, and a bound on the requests
    // sent.
    QTest::newRow("all answered") << QSet<int>{} << int(TagBase::ReadComplete) << 0;
    // One lost request is read around: every planned request is still sent and the result is
    // partial.
    QTest::newRow("one lost") << QSet<int>{3} << int(TagBase::ReadPartial) << 0;
    QTest::newRow("two apart") << QSet<int>{2, 4} << int(TagBase::ReadPartial) << 0;
    // Losing requests 3 and 4 ends the read; request 5 may already be on the line, so at most 5
    // are sent.
    QTest::newRow("two in a row") << QSet<int>{3, 4} << int(TagBase::ReadPartial) << 5;
    // With nothing answered, the read gives up after two silent requests, with perhaps a third
    // already sent, and reports ReadNone.
    QTest::newRow("silent from the start") << QSet<int>{1, 2, 3, 4, 5, 6} << int(TagBase::ReadNone) << 3;
}

void TestTagBasePoll::silentLineEndsTheRead()
{
    QFETCH(QSet<int>, silent);
    QFETCH(int, outcome);
    QFETCH(int, sentAtMost);
    QString error;
    std::unique_ptr<BaseTag> base(TagBaseLoader::loadFile(TagBasePeer::baseFile(QStringLiteral("19.19")), &error));
    QVERIFY2(base, qPrintable(error));
    ScriptedPeer peer(silent);
    QModbusSettings settings = peer.settings();
    ModbusConnection connection;
    QVERIFY(open(connection, settings));
    TagBase poller;
    poller.setBase(base.get());
    poller.setModbusConnection(&connection);
    poller.setModbusSettings(&settings);
    QSignalSpy finished(&poller, &TagBase::readFinished);
    QSignalSpy steps(&poller, &TagBase::updateStepCount);

    poller.setUpdateBase(TagBase::ReadAllOnce, true);
    QVERIFY(finished.wait(30000));
    // The first updateStepCount gives the number of planned requests.
    const int planned = steps.first().first().toInt();
    QVERIFY(planned > 10);
    QCOMPARE(finished.first().at(1).toInt(), outcome);
    // Waits for requests in flight to finish, so received() counts every one sent.
    QTRY_COMPARE_WITH_TIMEOUT(connection.pendingTransactions(), 0, 5000);
    // A sentAtMost of 0 means every planned request had to reach the peer.
    if (sentAtMost == 0)
        QCOMPARE(peer.received(), planned);
    else
        QVERIFY2(peer.received() <= sentAtMost,
                 qPrintable(QStringLiteral("%1 of %2 requests sent").arg(peer.received()).arg(planned)));
    QCOMPARE(poller.lastOutcome(), TagBase::ReadOutcome(outcome));
}

QTEST_GUILESS_MAIN(TestTagBasePoll)
#include "tst_tagbasepoll.moc"
