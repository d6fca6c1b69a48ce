/*
 * Tests ProfileBlocks::cut, which turns a sorted list of holding-register tags and their profile
 * texts into contiguous blocks of register words for writing. Profile builds the tags and a
 * ProfileData from short layout strings, and run produces layouts of evenly spaced tags. The table
 * cases check where blocks start, how long they are and how many tags are skipped. Other tests
 * check the word order inside a block and the case of two tags sharing one address. The last test
 * loads the shipped tag bases and checks that every register of every profile parameter lands in
 * exactly one block.
 */
#include <flowmeter/profiles/profileblocks.h>
#include <flowmeter/profiles/profilemanagement.h>
#include <flowmeter/profiles/profilevalue.h>

#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tagbaseloader.h>
#include <testenv.h>

#include <QtTest>

using FlowMeter::ProfileData;
using TagBaseManager::Tag;
namespace ProfileBlocks = FlowMeter::ProfileBlocks;

// QTest data columns of type QList<int> need this metatype declaration.
Q_DECLARE_METATYPE(QList<int>)

namespace {
// A run of holding-register tags described as "start:registers[:value]"; registers 1, 2 or 4 give
// 16-, 32- and 64-bit unsigned tags. A tag without a value gets "7".
struct Profile {
    // Each tag gets a unique id from its position in the layout, so ids run t0, t1, … in input
    // order, before sorting.
    explicit Profile(const QStringList& layout)
    {
        for (const QString& item : layout) {
            const QStringList parts = item.split(QLatin1Char(':'));
            auto* tag = new Tag;
            tag->setId(QStringLiteral("tavo::T::t%1").arg(tags.size()));
            tag->setRegisterType(Tag::HR);
            const int size = parts.at(1).toInt();
            // A size other than 1 or 2 falls through to type 7.
            const int type = size == 1 ? 3 : size == 2 ? 5 : 7;
            tag->setDataType(type);
            tag->setByteOrderInput(Tag::wireByteOrder(type));
            tag->setStartAddress(quint16(parts.at(0).toInt()));
            tag->setSizeRegisters(quint16(size));
            tags.append(tag);
            // Values are keyed by register type and tag id, which is how cut looks them up.
            data.insert(Tag::HR, tag->Id(), parts.size() > 2 ? parts.at(2) : QStringLiteral("7"));
        }
        // The tags are sorted with Tag::lessThan, the same order the shipped-base test applies
        // before calling cut.
        std::sort(tags.begin(), tags.end(), Tag::lessThan);
    }
    ~Profile() { qDeleteAll(tags); }
    QList<Tag*> tags;
    ProfileData data;
};

// Builds count tags of size registers each with no gaps; run(1000, 3, 2) gives "1000:2", "1002:2",
// "1004:2".
QStringList run(int start, int count, int size)
{
    QStringList layout;
    for (int i = 0; i < count; ++i)
        layout << QStringLiteral("%1:%2").arg(start + i * size).arg(size);
    return layout;
}
} // namespace

class TstProfileBlocks : public QObject {
    Q_OBJECT
private slots:
    void cut_data()
    {
        QTest::addColumn<QStringList>("layout");
        QTest::addColumn<QList<int>>("addresses");
        QTest::addColumn<QList<int>>("sizes");
        QTest::addColumn<int>("notWritten");

        // 125 tags of 2 registers make 250 registers. Blocks hold at most 118, so the result is
        // 1000..1117 and 1118..1235, and the remaining 250 − 236 = 14 start at 1236.
        QTest::newRow("250 registers of 32-bit tags")
            << run(1000, 125, 2) << QList<int>{1000, 1118, 1236} << QList<int>{118, 118, 14} << 0;
        // 58 tags from address 10 fill 116 registers, up to 125. Adding the 4-register tag at 126
        // would make 120, so it starts a new block together with the tag at 130: 4 + 2 = 6
        // registers.
        QTest::newRow("a 64-bit tag that would pass 118 opens the next block")
            << (run(10, 58, 2) << QStringLiteral("126:4") << QStringLiteral("130:2")) << QList<int>{10, 126}
            << QList<int>{116, 6} << 0;
        // Registers 0..2 form one block. The next tag starts at 10, not 3, so 10..13 forms a
        // second block of 4.
        QTest::newRow("gaps end blocks") << (run(0, 3, 1) << run(10, 2, 2)) << QList<int>{0, 10} << QList<int>{3, 4}
                                         << 0;
        QTest::newRow("exactly 118") << run(0, 118, 1) << QList<int>{0} << QList<int>{118} << 0;
        // The skipped 2-register tag at 1 leaves a hole at 1..2, so the tags at 0 and 3 become two
        // blocks of 1 register each.
        QTest::newRow("a value that does not convert is skipped, not zeroed")
            << QStringList{QStringLiteral("0:1"), QStringLiteral("1:2:abc"), QStringLiteral("3:1")} << QList<int>{0, 3}
            << QList<int>{1, 1} << 1;
        QTest::newRow("an empty value is skipped")
            << QStringList{QStringLiteral("0:1:"), QStringLiteral("1:1")} << QList<int>{1} << QList<int>{1} << 1;
        // 70000 does not fit in a 16-bit unsigned tag, so no block is produced and one tag is
        // counted as skipped.
        QTest::newRow("out of range is skipped")
            << QStringList{QStringLiteral("5:1:70000")} << QList<int>{} << QList<int>{} << 1;
        QTest::newRow("nothing") << QStringList{} << QList<int>{} << QList<int>{} << 0;
    }
    void cut()
    {
        QFETCH(QStringList, layout);
        QFETCH(QList<int>, addresses);
        QFETCH(QList<int>, sizes);
        QFETCH(int, notWritten);
        Profile profile(layout);
        // Starting at -1 proves that cut sets the count even when nothing is skipped.
        int skipped = -1;
        const QVector<ProfileBlocks::Block> blocks = ProfileBlocks::cut(profile.tags, profile.data, &skipped);
        QList<int> gotAddresses;
        QList<int> gotSizes;
        for (const ProfileBlocks::Block& block : blocks) {
            gotAddresses << block.address;
            gotSizes << block.registers.size();
        }
        QCOMPARE(gotAddresses, addresses);
        QCOMPARE(gotSizes, sizes);
        QCOMPARE(skipped, notWritten);
    }

    // The words of a block are the tags' values in address order, high word first.
    void blockWords()
    {
        Profile profile({QStringLiteral("20:2:65537"), QStringLiteral("22:1:3")});
        // 65537 is 0x00010001, giving high word 1 and low word 1. Register 22 follows directly, so
        // a single block holds {1, 1, 3}.
        const QVector<ProfileBlocks::Block> blocks = ProfileBlocks::cut(profile.tags, profile.data);
        QCOMPARE(blocks.size(), 1);
        QCOMPARE(blocks.first().registers, (QVector<quint16>{1, 1, 3}));
    }

    // Several tags at one address (flags of one word): the last of the sorted list is written.
    void sharedAddressTakesTheLast()
    {
        Profile profile({QStringLiteral("5:1:1"), QStringLiteral("5:1:2")});
        // Only the tag with id t1, value "2", gets the mask. The re-sort after it, and the
        // expected word 2, require that masked tag to sort last.
        profile.tags.at(profile.tags.at(0)->Id().endsWith(QLatin1Char('1')) ? 0 : 1)->setMask(0x2);
        std::sort(profile.tags.begin(), profile.tags.end(), Tag::lessThan);
        QCOMPARE(ProfileBlocks::searchTag(profile.tags, 5), profile.tags.last());
        QCOMPARE(ProfileBlocks::createVectorDataHR(5, 1, profile.tags, profile.data), QVector<quint16>{2});
    }

    // Every profile parameter of the shipped bases, at its default value, is covered by exactly one block.
    void shippedProfilesAreWrittenWhole_data()
    {
        QTest::addColumn<QString>("version");
        QTest::newRow("19.19") << QStringLiteral("19.19");
        QTest::newRow("51.2") << QStringLiteral("51.2");
    }
    void shippedProfilesAreWrittenWhole()
    {
        QFETCH(QString, version);
        QString error;
        // Loads the shipped base file for this version from the source tree. On failure the loader
        // returns null and fills error.
        QScopedPointer<TagBaseManager::BaseTag> base(TagBaseManager::TagBaseLoader::loadFile(
            TestEnv::sourceDir() + QStringLiteral("/data/TV19Vort_Config/configmodules/tagbasemanager/") +
                TagBaseManager::TagBaseLoader::fileName(version),
            &error));
        QVERIFY2(base, qPrintable(error));
        QList<Tag*> tags;
        ProfileData data;
        for (Tag* tag : base->tagHash(Tag::HR)) {
            if (!FlowMeter::ProfileManagement::isProfileParameter(tag))
                continue;
            // Encoding the default into raw data makes value() return it. ProfileValue::text then
            // gives the text a profile file would hold.
            tag->setRawData(tag->encode(tag->defaultValue()));
            data.insert(Tag::HR, tag->Id(), FlowMeter::ProfileValue::text(tag, tag->value()));
            tags.append(tag);
        }
        std::sort(tags.begin(), tags.end(), Tag::lessThan);
        // Guards against an empty filter, which would let the coverage checks below pass with
        // nothing in them.
        QVERIFY(tags.size() > 20);
        int notWritten = -1;
        const QVector<ProfileBlocks::Block> blocks = ProfileBlocks::cut(tags, data, &notWritten);
        QCOMPARE(notWritten, 0);
        QHash<int, int> written;
        for (const ProfileBlocks::Block& block : blocks) {
            QVERIFY(block.registers.size() <= ProfileBlocks::maxBlockRegisters);
            for (int i = 0; i < block.registers.size(); ++i)
                ++written[block.address + i];
        }
        for (const Tag* tag : qAsConst(tags))
            for (int i = 0; i < tag->sizeRegisters(); ++i)
                QCOMPARE(written.value(tag->startAddress() + i), 1);
    }
};

QTEST_GUILESS_MAIN(TstProfileBlocks)
#include "tst_profileblocks.moc"
