/*
 * Tests the comparison that decides which tags a write to a meter must carry, and how it shows
 * them. compare takes the tags, the words to write and the words read from the meter, each keyed
 * by tag id. It returns a Difference for each tag whose words differ, in the order of the tag
 * list. ids lists the ids of those Differences. differingWords marks the positions where two word
 * images differ, and runs groups those positions into WordRun pieces no longer than a maximum
 * count.
 */
#include <flowmeter/common/writediff.h>
#include <tagbasemanager/tag.h>

#include <QtTest>
#include <memory>

using FlowMeter::WriteDiff::Difference;
using FlowMeter::WriteDiff::WordRun;
using TagBaseManager::Tag;
using Words = QHash<QString, QVector<quint16>>;
// QTest columns and QFETCH need these types registered as metatypes.
Q_DECLARE_METATYPE(Words)
Q_DECLARE_METATYPE(QVector<WordRun>)

namespace {

// A small register map: a number, a float, a text array, two coils and a flag sharing a register.
class Tags {
public:
    // The order of these calls fixes the order of all(), and the "all" row expects its ids in this
    // order. The flag's mask 0x0004 matches the bit meter() sets. Precision 3 is why k is shown as
    // "1.500".
    Tags()
    {
        add("contrast", Tag::HR, Tag::UInt16, 10, 1);
        add("k", Tag::HR, Tag::Float32, 11, 2).setPrecision(3);
        add("txt", Tag::HR, Tag::UInt8, 20, 4).setTypeTag(QStringLiteral("Array"));
        add("coilA", Tag::CO, Tag::UInt16, 1, 1);
        add("coilB", Tag::CO, Tag::UInt16, 2, 1);
        add("flag", Tag::HR, Tag::UInt16, 30, 1).setMask(0x0004);
    }
    // The pointers are not owned, so each test keeps its Tags alive while compare runs.
    QList<const Tag*> all() const
    {
        QList<const Tag*> list;
        for (const auto& tag : m_tags)
            list.append(tag.get());
        return list;
    }

private:
    // Returns the new tag so the caller can chain setters. The name "Name of <id>" is what
    // differencesShowTheTagsTexts expects as the parameter. Each Tag sits in its own unique_ptr,
    // so its address stays the same when the vector grows and the pointers from all() stay valid.
    Tag& add(const char* id, Tag::RegisterType type, int dataType, quint16 address, quint16 size)
    {
        auto tag = std::make_unique<Tag>();
        tag->setId(QString::fromLatin1(id));
        tag->setName(QStringLiteral("Name of %1").arg(QLatin1String(id)));
        tag->setUnit(QStringLiteral("u"));
        tag->setRegisterType(type);
        tag->setDataType(dataType);
        tag->setStartAddress(address);
        tag->setSizeRegisters(size);
        m_tags.push_back(std::move(tag));
        return *m_tags.back();
    }
    std::vector<std::unique_ptr<Tag>> m_tags;
};

// What a meter holds: "FT" as text, 1.5 as the float (high word first), the flag set.
Words meter()
{
    return {{"contrast", {50}}, {"k", {0x3FC0, 0x0000}}, {"txt", {0x4654, 0, 0, 0}},
            {"coilA", {1}},     {"coilB", {0}},          {"flag", {0x0004}}};
}

} // namespace

class TstWriteDiff : public QObject {
    Q_OBJECT
private slots:
    void compare_data();
    void compare();
    void unreadValuesCountAsDifferent();
    void differencesShowTheTagsTexts();
    void runs_data();
    void runs();
};

void TstWriteDiff::compare_data()
{
    QTest::addColumn<Words>("changes");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("none") << Words() << QStringList();
    QTest::newRow("one number") << Words{{"contrast", {51}}} << QStringList{"contrast"};
    // Only the second word of the four-word text changes, and the tag is still reported once.
    QTest::newRow("array element") << Words{{"txt", {0x4654, 0x3200, 0, 0}}} << QStringList{"txt"};
    QTest::newRow("one coil") << Words{{"coilB", {1}}} << QStringList{"coilB"};
    // A change in either register of a two-register value counts.
    QTest::newRow("float low word") << Words{{"k", {0x3FC0, 0x0001}}} << QStringList{"k"};
    // Bits outside a flag's mask belong to other parameters: they do not make the flag differ.
    QTest::newRow("flag, other bits") << Words{{"flag", {0x0005}}} << QStringList();
    // 0x0000 & 0x0004 = 0 is not the meter's 0x0004, so the flag differs. In the row above, 0x0005
    // & 0x0004 = 0x0004 equals it, so it does not.
    QTest::newRow("flag cleared") << Words{{"flag", {0x0000}}} << QStringList{"flag"};
    QTest::newRow("all") << Words{{"contrast", {1}}, {"k", {0, 0}},  {"txt", {0, 0, 0, 0}},
                                  {"coilA", {0}},    {"coilB", {1}}, {"flag", {0}}}
                         << QStringList{"contrast", "k", "txt", "coilA", "coilB", "flag"};
}

void TstWriteDiff::compare()
{
    QFETCH(Words, changes);
    QFETCH(QStringList, expected);
    Tags tags;
    // insert replaces only the changed tags' words, so every other tag equals the meter and must
    // not be reported.
    Words toWrite = meter();
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        toWrite.insert(it.key(), it.value());
    const QVector<Difference> differences = FlowMeter::WriteDiff::compare(tags.all(), toWrite, meter());
    QCOMPARE(FlowMeter::WriteDiff::ids(differences), expected);
    // Every tag has words in meter(), so each Difference must say its meter value was read.
    for (const Difference& d : differences)
        QVERIFY(d.read);
}

void TstWriteDiff::unreadValuesCountAsDifferent()
{
    Tags tags;
    Words inMeter = meter();
    inMeter.remove("contrast");
    // One word for a two-register float is treated like a missing answer.
    inMeter.insert("k", {0x3FC0}); // a short answer is no value
    // Tags left out of toWrite, here txt, coilB and flag, are not reported. coilA matches the
    // meter, so it is not reported either.
    const Words toWrite = {{"contrast", {50}}, {"k", {0x3FC0, 0x0000}}, {"coilA", {1}}};
    const QVector<Difference> differences = FlowMeter::WriteDiff::compare(tags.all(), toWrite, inMeter);
    QCOMPARE(FlowMeter::WriteDiff::ids(differences), QStringList({"contrast", "k"}));
    for (const Difference& d : differences) {
        QVERIFY(!d.read);
        QVERIFY(d.inMeter.isEmpty());
    }
}

void TstWriteDiff::differencesShowTheTagsTexts()
{
    Tags tags;
    const Words toWrite = {{"k", {0x4020, 0x0000}}, {"txt", {0x4654, 0x3200, 0, 0}}, {"coilB", {1}}};
    const QVector<Difference> d = FlowMeter::WriteDiff::compare(tags.all(), toWrite, meter());
    // k, txt and coilB differ, in tag order, so indices 0, 1 and 2 are those three.
    QCOMPARE(d.size(), 3);
    QCOMPARE(d.at(0).parameter, QStringLiteral("Name of k"));
    QCOMPARE(d.at(0).unit, QStringLiteral("u"));
    QCOMPARE(d.at(0).inMeter, QStringLiteral("1.500"));
    QCOMPARE(d.at(0).toWrite, QStringLiteral("2.500"));
    QCOMPARE(d.at(1).inMeter, QStringLiteral("FT"));
    QCOMPARE(d.at(1).toWrite, QStringLiteral("FT2"));
    // A coil is shown as a plain 0 or 1.
    QCOMPARE(d.at(2).inMeter, QStringLiteral("0"));
    QCOMPARE(d.at(2).toWrite, QStringLiteral("1"));
}

void TstWriteDiff::runs_data()
{
    QTest::addColumn<QVector<quint16>>("toWrite");
    QTest::addColumn<QVector<quint16>>("inMeter");
    QTest::addColumn<int>("maxCount");
    QTest::addColumn<QVector<WordRun>>("expected");
    const QVector<quint16> image = {1, 2, 3, 4, 5, 6};
    QTest::newRow("same") << image << image << 10 << QVector<WordRun>();
    // Positions 1, 2 and 5 differ, which gives a run starting at 1 with count 2 and a run starting
    // at 5 with count 1.
    QTest::newRow("two runs") << QVector<quint16>{1, 9, 9, 4, 5, 9} << image << 10 << QVector<WordRun>{{1, 2}, {5, 1}};
    // An empty read image makes every word differ. A maximum of 4 splits the six words into 0+4
    // and 4+2.
    QTest::newRow("not read") << image << QVector<quint16>() << 4 << QVector<WordRun>{{0, 4}, {4, 2}};
    // All six words differ, and the maximum of 5 leaves a second run of one word.
    QTest::newRow("run cut") << QVector<quint16>{9, 9, 9, 9, 9, 9} << image << 5 << QVector<WordRun>{{0, 5}, {5, 1}};
}

void TstWriteDiff::runs()
{
    QFETCH(QVector<quint16>, toWrite);
    QFETCH(QVector<quint16>, inMeter);
    QFETCH(int, maxCount);
    QFETCH(QVector<WordRun>, expected);
    QCOMPARE(FlowMeter::WriteDiff::runs(FlowMeter::WriteDiff::differingWords(toWrite, inMeter), maxCount), expected);
}

QTEST_GUILESS_MAIN(TstWriteDiff)
#include "tst_writediff.moc"
