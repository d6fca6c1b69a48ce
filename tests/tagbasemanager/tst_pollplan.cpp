/*
 * Checks how the poll planner groups tags into Modbus read requests and how replies are written
 * back into tags. The tests build tags from short text specs and cut them into request intervals
 * of start and count, either through TagBase::analysisIntervals or through a PollPlan made from
 * tags or from given intervals. Each cycle runs in the same order: startCycle, then one applyReply
 * per request index, then a check of what every tag holds. The reply words come from wordsFrom, so
 * each word equals its own register address and shows where it landed.
 */
#include <tagbasemanager/pollplan.h>
#include <tagbasemanager/tagbase.h>

#include <QtTest>

using TagBaseManager::PollPlan;
using TagBaseManager::Tag;
using TagBaseManager::TagBase;

using Intervals = QVector<QPoint>;

namespace {

// Tags described as "address:size" (or "address:size:mask"), owned by the fixture.
class TagSet {
public:
    // Each spec is split on colons into start address, size in registers and an optional mask,
    // which is parsed as hex. The returned pointers stay valid only while this TagSet lives,
    // because m_tags owns the tags.
    QList<Tag*> make(const QStringList& specs, Tag::RegisterType type = Tag::HR)
    {
        QList<Tag*> tags;
        for (const QString& spec : specs) {
            const QStringList parts = spec.split(QLatin1Char(':'));
            auto tag = std::make_unique<Tag>();
            // Ids are numbered by how many tags the set already holds, so they stay unique across
            // several make calls on one set.
            tag->setId(QStringLiteral("tag%1").arg(m_tags.size()));
            tag->setRegisterType(type);
            // Bit register types (DI, CO) get one-byte tags and word types get 16-bit tags, so the
            // data type always suits the register type.
            tag->setDataType(type == Tag::DI || type == Tag::CO ? Tag::UInt8 : Tag::UInt16);
            tag->setStartAddress(quint16(parts.at(0).toInt()));
            tag->setSizeRegisters(quint16(parts.at(1).toInt()));
            if (parts.size() > 2)
                tag->setMask(parts.at(2).toULongLong(nullptr, 16));
            tags.append(tag.get());
            // Moving the unique_ptr leaves the Tag where it is, so the pointer appended to tags
            // just above stays valid.
            m_tags.push_back(std::move(tag));
        }
        return tags;
    }

private:
    std::vector<std::unique_ptr<Tag>> m_tags;
};

// Word i holds start + i, e.g. wordsFrom(250, 3) gives 250, 251, 252, so a tag at address 302
// should read words 302 and 303.
QVector<quint16> wordsFrom(int start, int count)
{
    QVector<quint16> words(count);
    for (int i = 0; i < count; ++i)
        words[i] = quint16(start + i);
    return words;
}

} // namespace

class TstPollPlan : public QObject {
    Q_OBJECT
private slots:
    void grouping_data();
    void grouping();
    void replaceAndIgnoreNulls();
    void splitTagAssembledFromEveryPart();
    void failedPartKeepsOldValue();
    void typeFinishedAfterItsLastReply();
    void explicitIntervalsReadOnlyCoveredTags();
};

// The rows pin the grouping rules: tags are sorted first, gaps are never read across, a request
// holds at most 125 registers (2000 for bits), and only a tag larger than one request is split.
void TstPollPlan::grouping_data()
{
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<bool>("bits");
    QTest::addColumn<Intervals>("expected");
    QTest::newRow("adjacent tags join") << QStringList{"0:2", "2:1", "3:2"} << false << Intervals{{0, 5}};
    QTest::newRow("a gap is never read") << QStringList{"0:2", "3:1"} << false << Intervals{{0, 2}, {3, 1}};
    QTest::newRow("unsorted input") << QStringList{"10:2", "0:2", "2:2"} << false << Intervals{{0, 4}, {10, 2}};
    QTest::newRow("flags share a word") << QStringList{"5:1", "5:1:1", "5:1:2", "6:2"} << false << Intervals{{5, 3}};
    QTest::newRow("exactly 125") << QStringList{"0:100", "100:25"} << false << Intervals{{0, 125}};
    // Adding 124:2 would stretch the first request to 126 registers, so the request closes at 124
    // and the tag starts a new one.
    QTest::newRow("126 starts a new request") << QStringList{"0:100", "100:24", "124:2"} << false
                                              << Intervals{{0, 124}, {124, 2}};
    // The 3-register tag would fit whole in a request of its own, so it moves there rather than
    // being split across 123 and 126.
    QTest::newRow("small tag is not split") << QStringList{"0:123", "123:3"} << false << Intervals{{0, 123}, {123, 3}};
    // The 512 registers from address 100 make four full requests of 125 and a last one of 12 (512
    // - 500).
    QTest::newRow("large array split") << QStringList{"100:512"} << false
                                       << Intervals{{100, 125}, {225, 125}, {350, 125}, {475, 125}, {600, 12}};
    // The large array fills up the request opened by 0:2 to 125. The rest splits into 125 and 54,
    // and that last request also covers 302:2, since 250 + 54 = 304.
    QTest::newRow("array continues a request")
        << QStringList{"0:2", "2:300", "302:2"} << false << Intervals{{0, 125}, {125, 125}, {250, 54}};
    // 0:124 plus 122:4 would need 126 registers, so the second request starts at the tag's own
    // start and reads words 122 and 123 a second time.
    QTest::newRow("overlap re-read when full") << QStringList{"0:124", "122:4"} << false
                                               << Intervals{{0, 124}, {122, 4}};
    // Even with the larger bit limit, the gap from 2 to 1999 is not read across.
    QTest::newRow("bits within 2000") << QStringList{"0:1", "1:1", "1999:1"} << true << Intervals{{0, 2}, {1999, 1}};
    QTest::newRow("2000 bits") << QStringList{"0:1000", "1000:1000", "2000:1"} << true
                               << Intervals{{0, 2000}, {2000, 1}};
    QTest::newRow("top of the address space") << QStringList{"65534:2"} << false << Intervals{{65534, 2}};
    QTest::newRow("nothing") << QStringList{} << false << Intervals{};
}

void TstPollPlan::grouping()
{
    QFETCH(QStringList, tags);
    QFETCH(bool, bits);
    QFETCH(Intervals, expected);
    TagSet set;
    Intervals intervals;
    TagBase::analysisIntervals(set.make(tags), &intervals, bits);
    QCOMPARE(intervals, expected);
}

// The output vector is replaced, not appended to, null tag pointers are skipped, and a null output
// pointer is accepted.
void TstPollPlan::replaceAndIgnoreNulls()
{
    TagSet set;
    QList<Tag*> tags = set.make({"7:1"});
    tags.prepend(nullptr);
    Intervals intervals{{1, 1}, {2, 2}};
    TagBase::analysisIntervals(tags, &intervals, false);
    QCOMPARE(intervals, (Intervals{{7, 1}}));
    TagBase::analysisIntervals(tags, nullptr, false);
}

void TstPollPlan::splitTagAssembledFromEveryPart()
{
    TagSet set;
    const QList<Tag*> tags = set.make({"0:2", "2:300", "302:2"});
    // The three tags give requests 0..124, 125..249 and 250..303, with indices in address order.
    PollPlan plan = PollPlan::fromTags(tags);
    QCOMPARE(plan.requestCount(), 3);
    plan.startCycle();
    // Replies may come in any order; the array takes its value only with the last part.
    plan.applyReply(2, true, wordsFrom(250, 54));
    QVERIFY(!tags.at(1)->hasValue());
    QCOMPARE(tags.at(2)->rawData(), wordsFrom(302, 2));
    plan.applyReply(0, true, wordsFrom(0, 125));
    QVERIFY(!tags.at(1)->hasValue());
    plan.applyReply(1, true, wordsFrom(125, 125));
    QCOMPARE(tags.at(0)->rawData(), wordsFrom(0, 2));
    QCOMPARE(tags.at(1)->rawData(), wordsFrom(2, 300));
    QVERIFY(plan.isCycleDone());
}

void TstPollPlan::failedPartKeepsOldValue()
{
    TagSet set;
    const QList<Tag*> tags = set.make({"0:2", "2:300", "302:2"});
    for (Tag* tag : tags)
        tag->setRawData(QVector<quint16>(tag->sizeRegisters(), 7));
    PollPlan plan = PollPlan::fromTags(tags);
    plan.startCycle();
    plan.applyReply(0, true, wordsFrom(0, 125));
    plan.applyReply(1, false, {});
    // Ten words where 54 were asked for is treated like a failed reply, so the cycle still
    // finishes.
    plan.applyReply(2, true, wordsFrom(250, 10));   // short reply counts as failed
    QVERIFY(plan.isCycleDone());
    QCOMPARE(tags.at(0)->rawData(), wordsFrom(0, 2));
    QCOMPARE(tags.at(1)->rawData(), QVector<quint16>(300, 7));
    QCOMPARE(tags.at(2)->rawData(), QVector<quint16>(2, 7));
    // The next cycle starts clean.
    plan.startCycle();
    // Parts received in the failed cycle are not carried over, and a full set of replies in the
    // new cycle updates the array.
    plan.applyReply(0, true, wordsFrom(0, 125));
    plan.applyReply(1, true, wordsFrom(125, 125));
    plan.applyReply(2, true, wordsFrom(250, 54));
    QCOMPARE(tags.at(1)->rawData(), wordsFrom(2, 300));
}

void TstPollPlan::typeFinishedAfterItsLastReply()
{
    TagSet set;
    QList<Tag*> tags = set.make({"0:2", "10:2"}, Tag::IR);
    tags += set.make({"0:1", "5:1"}, Tag::CO);
    PollPlan plan = PollPlan::fromTags(tags);
    // The requests are indexed IR first (0, 1) and CO after (2, 3).
    QCOMPARE(plan.requestCount(), 4);
    QCOMPARE(plan.intervals(Tag::IR), (Intervals{{0, 2}, {10, 2}}));
    QCOMPARE(plan.intervals(Tag::CO), (Intervals{{0, 1}, {5, 1}}));
    plan.startCycle();
    // applyReply returns true only when the reply completes the last open request of its register
    // type.
    QVERIFY(!plan.applyReply(0, true, {1, 2}));
    QVERIFY(!plan.applyReply(2, true, {1}));
    QVERIFY(!plan.applyReply(2, true, {1}));   // a repeated reply changes nothing
    QVERIFY(plan.applyReply(1, true, {3, 4}));
    QVERIFY(!plan.isCycleDone());
    // A failed reply still counts as an answer, so CO is finished, and tag 5:1 is left without a
    // value.
    QVERIFY(plan.applyReply(3, false, {}));
    QVERIFY(plan.isCycleDone());
    QCOMPARE(tags.at(2)->value().toULongLong(), 1ull);
    QVERIFY(!tags.at(3)->hasValue());
}

void TstPollPlan::explicitIntervalsReadOnlyCoveredTags()
{
    TagSet set;
    const QList<Tag*> tags = set.make({"0:2", "4:2", "300:260"});
    QHash<int, Intervals> intervals;
    intervals[Tag::HR] = {{0, 3}, {5, 1}, {300, 260}};
    PollPlan plan = PollPlan::fromIntervals(intervals, tags);
    // fromIntervals keeps the given intervals and splits only the one of 260 into 125, 125 and 10.
    QCOMPARE(plan.intervals(Tag::HR), (Intervals{{0, 3}, {5, 1}, {300, 125}, {425, 125}, {550, 10}}));
    plan.startCycle();
    for (int i = 0; i < plan.requestCount(); ++i)
        plan.applyReply(i, true, wordsFrom(plan.request(i).start, plan.request(i).count));
    QCOMPARE(tags.at(0)->rawData(), wordsFrom(0, 2));
    // Tag 4:2 needs words 4 and 5, but only word 5 is read. A tag that is only partly covered gets
    // no value.
    QVERIFY(!tags.at(1)->hasValue());
    QCOMPARE(tags.at(2)->rawData(), wordsFrom(300, 260));
}

QTEST_GUILESS_MAIN(TstPollPlan)
#include "tst_pollplan.moc"
