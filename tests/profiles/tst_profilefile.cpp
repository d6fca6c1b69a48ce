/*
 * Tests the configuration-profile code end to end. ProfileData keeps values per register type,
 * ProfileWrite turns those values and ordered tag lists into an XML document or file, and
 * ProfileRead parses such files back into ProfileData. ProfileValue::value16 then rebuilds
 * register words from the values that were read. Most tests build tags with makeTag, encode a
 * device text into words, store the tag's value, write, read and compare texts or words. Other
 * tests pin the exact document layout, the reader's error codes and messages, text decoding, that
 * a failed read or write keeps earlier data and files, and that too deep or too large XML is
 * refused by both ProfileRead and ConfigFileLoader.
 */
#include <filesizelimit.h>
#include <flowmeter/common/configfileloader.h>
#include <flowmeter/profiles/profiledata.h>
#include <flowmeter/profiles/profileread.h>
#include <flowmeter/profiles/profilevalue.h>
#include <flowmeter/profiles/profilewrite.h>

#include <memorylimit.h>
#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tagbaseloader.h>
#include <tagbasemanager/xmllimits.h>
#include <testenv.h>

#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using namespace FlowMeter;
using TagBaseManager::Tag;

namespace {

// Builds a tag owned by parent, so it is freed with the test's QObject. The name is "Name of "
// plus the part after the last "::", so "tavo::Test::first" gives "Name of first", which the
// documentLayout comments expect.
Tag* makeTag(QObject* parent, const QString& id, Tag::RegisterType type, int dataType, int size,
             int byteOrder = Tag::UnknownOrder)
{
    auto* tag = new Tag(parent);
    tag->setId(id);
    tag->setName(QStringLiteral("Name of ") + id.section(QStringLiteral("::"), -1));
    tag->setUnit(QStringLiteral("м³/ч"));
    tag->setDescription(QStringLiteral("Описание"));
    tag->setRegisterType(type);
    tag->setDataType(dataType);
    tag->setSizeRegisters(quint16(size));
    // With no explicit order, the input order falls back to Tag::wireByteOrder for the data type,
    // so only rows that name a swap order change how the words are laid out.
    tag->setByteOrderInput(byteOrder != Tag::UnknownOrder ? byteOrder : Tag::wireByteOrder(dataType));
    tag->setByteOrderOutput(Tag::hostByteOrder(dataType));
    return tag;
}

// Returns an empty array when the file cannot be opened, so a comparison against it fails instead
// of reading stale data.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Fails the current test if the file cannot be opened or if fewer bytes than given are written.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

} // namespace

// Needed so that QVector<quint16> can be a QTest data column and a QFETCH target in
// valueToRegisters.
Q_DECLARE_METATYPE(QVector<quint16>)

class TstProfileFile : public QObject {
    Q_OBJECT
private slots:
    void dataKeepsOnlyHoldingRegistersAndCoils();
    void valuesRoundTrip_data();
    void valuesRoundTrip();
    void shippedProfilesRoundTrip_data();
    void shippedProfilesRoundTrip();
    void valueToRegisters_data();
    void valueToRegisters();
    void productionDate();
    void documentLayout();
    void readResults_data();
    void readResults();
    void failedReadKeepsData();
    void decoding_data();
    void decoding();
    void failedWriteKeepsOldFile();
    void hostileXmlIsRefused_data();
    void hostileXmlIsRefused();

private:
    // Scratch directory shared by all slots. Tests reuse fixed file names in it, so each row
    // overwrites the file of the row before.
    QTemporaryDir m_dir;
};

// Inserts into IR and DI are dropped, so the data stays empty and the lookup is invalid. HR and CO
// are kept. Removing the only HR entry empties that hash, but the CO entry keeps the whole object
// non-empty until clear.
void TstProfileFile::dataKeepsOnlyHoldingRegistersAndCoils()
{
    ProfileData data;
    QVERIFY(data.isEmpty());
    data.insert(Tag::IR, QStringLiteral("a"), 1);
    data.insert(Tag::DI, QStringLiteral("a"), 1);
    QVERIFY(data.isEmpty());
    QVERIFY(!data.value(Tag::IR, QStringLiteral("a")).isValid());
    data.insert(Tag::HR, QStringLiteral("a"), 1);
    data.insert(Tag::CO, QStringLiteral("a"), 0);
    QCOMPARE(data.value(Tag::HR, QStringLiteral("a")), QVariant(1));
    QCOMPARE(data.value(Tag::CO, QStringLiteral("a")), QVariant(0));
    data.remove(Tag::HR, QStringLiteral("a"));
    QVERIFY(data.hash(Tag::HR).isEmpty());
    QVERIFY(!data.isEmpty());
    data.clear();
    QVERIFY(data.isEmpty());
}

void TstProfileFile::valuesRoundTrip_data()
{
    // Each row gives the register type, a data type number, the register count, the byte order (0
    // keeps the tag's default), the device text to encode and the text expected back from the
    // file. The row names say which type each number is meant to exercise, and the values sit at
    // the extremes of each width.
    QTest::addColumn<int>("registerType");
    QTest::addColumn<int>("dataType");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("byteOrder");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("text");

    QTest::newRow("u8") << int(Tag::HR) << 1 << 1 << 0 << "200"
                        << "200";
    QTest::newRow("i8") << int(Tag::HR) << 2 << 1 << 0 << "-128"
                        << "-128";
    QTest::newRow("u16") << int(Tag::HR) << 3 << 1 << 0 << "65535"
                         << "65535";
    QTest::newRow("i16") << int(Tag::HR) << 4 << 1 << 0 << "-32768"
                         << "-32768";
    QTest::newRow("u32") << int(Tag::HR) << 5 << 2 << 0 << "4294967295"
                         << "4294967295";
    QTest::newRow("i32 word-swapped") << int(Tag::HR) << 6 << 2 << int(Tag::Order32WordSwap) << "-2147483648"
                                      << "-2147483648";
    QTest::newRow("u64") << int(Tag::HR) << 7 << 4 << 0 << "18446744073709551615"
                         << "18446744073709551615";
    QTest::newRow("i64 byte-swapped") << int(Tag::HR) << 8 << 4 << int(Tag::Order64ByteSwap) << "-9223372036854775808"
                                      << "-9223372036854775808";
    QTest::newRow("float") << int(Tag::HR) << 9 << 2 << 0 << "0.1"
                           << "0.1";
    QTest::newRow("float word-swapped") << int(Tag::HR) << 9 << 2 << int(Tag::Order32WordSwap) << "-1.5e-07"
                                        << "-1.5e-07";
    QTest::newRow("double") << int(Tag::HR) << 10 << 4 << 0 << "3.141592653589793"
                            << "3.141592653589793";
    // Sixteen registers hold a text with XML special characters, which the writer must escape and
    // the reader must restore.
    QTest::newRow("text array") << int(Tag::HR) << 1 << 16 << 0 << "FT-101 <&\"'> x"
                                << "FT-101 <&\"'> x";
    // Several registers of one type come back as their values joined by spaces.
    QTest::newRow("u16 array") << int(Tag::HR) << 3 << 3 << 0 << "5 3 2021"
                               << "5 3 2021";
    QTest::newRow("coil on") << int(Tag::CO) << 1 << 1 << 0 << "1"
                             << "1";
    QTest::newRow("coil off") << int(Tag::CO) << 1 << 1 << 0 << "0"
                              << "0";
}

// Device value -> profile -> file -> reader -> registers: the words sent back equal the words read.
void TstProfileFile::valuesRoundTrip()
{
    QFETCH(int, registerType);
    QFETCH(int, dataType);
    QFETCH(int, size);
    QFETCH(int, byteOrder);
    QFETCH(QString, device);
    QFETCH(QString, text);

    const auto type = Tag::RegisterType(registerType);
    QObject owner;
    Tag* tag = makeTag(&owner, QStringLiteral("tavo::Test::value"), type, dataType, size, byteOrder);
    // encode turns the device text into registers. An empty result would mean the row's text does
    // not fit the tag, so the test stops there.
    const QVector<quint16> words = tag->encode(device);
    QVERIFY(!words.isEmpty());
    tag->setRawData(words);

    ProfileData data;
    data.insert(type, tag->Id(), tag->value());
    const QString path = m_dir.filePath(QStringLiteral("roundtrip.xml"));
    const QList<Tag*> tags{tag};
    // The tag goes into the holding-register list or the coil list to match its type, and the
    // other list is left empty.
    QVERIFY(ProfileWrite().writeProfileFile(path, QStringLiteral("19.19"), data, type == Tag::HR ? tags : QList<Tag*>(),
                                            type == Tag::CO ? tags : QList<Tag*>()));

    ProfileRead reader;
    QVERIFY(reader.readProfileFile(path));
    const QVariant read = reader.data().value(type, tag->Id());
    QCOMPARE(read.toString(), text);
    // value16 rebuilds the registers from the read text and the tag's type, size and byte order.
    // Equal words show that the text form loses nothing; for example, the float 0.1 must come back
    // with identical bits.
    QCOMPARE(ProfileValue::value16(tag, read), words);
}

void TstProfileFile::shippedProfilesRoundTrip_data()
{
    // One row for each tag-base version whose file is in the source tree.
    QTest::addColumn<QString>("version");
    QTest::newRow("19.19") << "19.19";
    QTest::newRow("51.2") << "51.2";
}

// Every profile parameter of the shipped tag bases, at its default value, comes back as the same words.
void TstProfileFile::shippedProfilesRoundTrip()
{
    QFETCH(QString, version);
    QString error;
    // Loads the tag base for this version from the data folder of the source tree. The loader
    // derives the file name from the version.
    QScopedPointer<TagBaseManager::BaseTag> base(TagBaseManager::TagBaseLoader::loadFile(
        TestEnv::sourceDir() + QStringLiteral("/data/TV19Vort_Config/configmodules/tagbasemanager/") +
            TagBaseManager::TagBaseLoader::fileName(version),
        &error));
    QVERIFY2(base, qPrintable(error));

    ProfileData data;
    QHash<Tag::RegisterType, QList<Tag*>> lists;
    for (Tag::RegisterType type : {Tag::HR, Tag::CO}) {
        for (Tag* tag : base->tagHash(type)) {
            // Only tags marked as profile parameters belong in a profile.
            if (!tag->profileParameter())
                continue;
            // Each tag is set to the words of its default value, so the expected words are exactly
            // what the tag then holds.
            tag->setRawData(tag->encode(tag->defaultValue()));
            QVERIFY2(tag->hasValue(), qPrintable(tag->Id()));
            data.insert(type, tag->Id(), tag->value());
            lists[type].append(tag);
        }
        // Sorted with Tag::lessThan so the writer gets the tags in a fixed order rather than in
        // hash order.
        std::sort(lists[type].begin(), lists[type].end(), Tag::lessThan);
    }
    // Keeps an empty or wrongly filtered base from letting the comparison loop below pass with
    // nothing to check.
    QVERIFY(lists.value(Tag::HR).size() > 50);
    QVERIFY(!lists.value(Tag::CO).isEmpty());

    const QString path = m_dir.filePath(QStringLiteral("shipped.xml"));
    QVERIFY(ProfileWrite().writeProfileFile(path, version, data, lists.value(Tag::HR), lists.value(Tag::CO)));
    ProfileRead reader;
    QVERIFY(reader.readProfileFile(path));
    // Every written HR tag must come back as its own entry, so no id may be dropped or merged.
    QCOMPARE(reader.data().hash(Tag::HR).size(), lists.value(Tag::HR).size());
    for (Tag::RegisterType type : {Tag::HR, Tag::CO}) {
        for (const Tag* tag : lists.value(type))
            QVERIFY2(ProfileValue::value16(tag, reader.data().value(type, tag->Id())) == tag->rawData(),
                     qPrintable(tag->Id()));
    }
}

void TstProfileFile::valueToRegisters_data()
{
    // Each row gives a tag id, a data type number, the register count, a profile text and the
    // registers value16 must return. An empty vector means the text is refused.
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("dataType");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<quint16>>("registers");

    const QString plain = QStringLiteral("tavo::Test::value");
    const QString date = ProfileValue::productionDateId();
    QTest::newRow("65535 u16") << plain << 3 << 1 << "65535" << QVector<quint16>{0xFFFF};
    QTest::newRow("-1 i16") << plain << 4 << 1 << "-1" << QVector<quint16>{0xFFFF};
    // 200 is 0xC8, and a one-byte value sits in the high byte of its register, giving 0xC800. In
    // the same way, -1 as one byte gives 0xFF00.
    QTest::newRow("u8 in the high byte") << plain << 1 << 1 << "200" << QVector<quint16>{0xC800};
    QTest::newRow("-1 i8") << plain << 2 << 1 << "-1" << QVector<quint16>{0xFF00};
    // 305419896 is 0x12345678, which is split high word first into 0x1234 and 0x5678.
    QTest::newRow("u32 high word first") << plain << 5 << 2 << "305419896" << QVector<quint16>{0x1234, 0x5678};
    // 1.0 as an IEEE 754 single is 0x3F800000, which is split high word first.
    QTest::newRow("float 1") << plain << 9 << 2 << "1" << QVector<quint16>{0x3F80, 0x0000};
    // Text that is not a number, empty text, a value outside 16 bits and a data type number with
    // no handling all yield no registers.
    QTest::newRow("not a number") << plain << 3 << 1 << "abc" << QVector<quint16>{};
    QTest::newRow("empty") << plain << 3 << 1 << "" << QVector<quint16>{};
    QTest::newRow("out of range") << plain << 3 << 1 << "70000" << QVector<quint16>{};
    QTest::newRow("unknown type") << plain << 11 << 1 << "1" << QVector<quint16>{};
    // For the production-date id the text is day.month.year, with one register per part. A
    // one-digit day is accepted, all zeros stand for a date never set, and a year-first date is
    // refused.
    QTest::newRow("date") << date << 3 << 3 << "05.11.2019" << QVector<quint16>{5, 11, 2019};
    QTest::newRow("date short day") << date << 3 << 3 << "5.11.2019" << QVector<quint16>{5, 11, 2019};
    QTest::newRow("date never set") << date << 3 << 3 << "00.00.0000" << QVector<quint16>{0, 0, 0};
    QTest::newRow("date of another form") << date << 3 << 3 << "2019-11-05" << QVector<quint16>{};
}

void TstProfileFile::valueToRegisters()
{
    QFETCH(QString, id);
    QFETCH(int, dataType);
    QFETCH(int, size);
    QFETCH(QString, text);
    QFETCH(QVector<quint16>, registers);

    QObject owner;
    const Tag* tag = makeTag(&owner, id, Tag::HR, dataType, size);
    QCOMPARE(ProfileValue::value16(tag, text), registers);
}

// The date comes from the tag's current value, not from the profile, and has no value attribute
// when the tag holds no date.
void TstProfileFile::productionDate()
{
    // A date tag of three registers, holding 5, 11 and 2019 as its words.
    QObject owner;
    Tag* date = makeTag(&owner, ProfileValue::productionDateId(), Tag::HR, 3, 3);
    date->setRawData({5, 11, 2019});
    ProfileData data;
    // The profile data holds 01.01.2000 for the same id, so reading back 05.11.2019 shows that the
    // writer took the tag's words.
    data.insert(Tag::HR, date->Id(), QStringLiteral("01.01.2000"));
    const QString path = m_dir.filePath(QStringLiteral("date.xml"));
    ProfileWrite writer;
    QVERIFY(writer.writeProfileFile(path, QStringLiteral("19.19"), data, {date}, {}));
    ProfileRead reader;
    QVERIFY(reader.readProfileFile(path));
    QCOMPARE(reader.data().value(Tag::HR, date->Id()).toString(), QStringLiteral("05.11.2019"));
    QCOMPARE(ProfileValue::value16(date, reader.data().value(Tag::HR, date->Id())), (QVector<quint16>{5, 11, 2019}));

    // Two words are not a full date, so the writer leaves out the value attribute altogether.
    date->setRawData({5, 11});
    QVERIFY(writer.writeProfileFile(path, QStringLiteral("19.19"), data, {date}, {}));
    QDomDocument document;
    QVERIFY(document.setContent(readFile(path)));
    // The root is base, its first child is the hr section, and that section's first child is the
    // only tag.
    const QDomElement tag = document.documentElement().firstChildElement().firstChildElement();
    QCOMPARE(tag.attribute(QStringLiteral("id")), date->Id());
    QVERIFY(!tag.hasAttribute(QStringLiteral("value")));
}

void TstProfileFile::documentLayout()
{
    QObject owner;
    Tag* first = makeTag(&owner, QStringLiteral("tavo::Test::first"), Tag::HR, 3, 1);
    Tag* second = makeTag(&owner, QStringLiteral("tavo::Test::second"), Tag::HR, 9, 2);
    ProfileData data;
    data.insert(Tag::HR, first->Id(), 7);
    // The nullptr in the HR list produces no output. The second tag has no entry in data, so it is
    // written with an empty value.
    const QByteArray text = ProfileWrite::document(QStringLiteral("51.2"), data, {first, nullptr, second}, {});

    // The exact text: a UTF-8 declaration, one space of indent per level, and each tag followed by
    // a comment with name, unit and description. An empty coil section is written as a
    // self-closing element.
    const QString expected = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<base version=\"51.2\">\n"
        " <hr>\n"
        "  <tag id=\"tavo::Test::first\" value=\"7\"><!--Name of first , Ед. изм.: м³/ч , Описание: Описание-->\n"
        "  </tag>\n"
        "  <tag id=\"tavo::Test::second\" value=\"\"><!--Name of second , Ед. изм.: м³/ч , Описание: Описание-->\n"
        "  </tag>\n"
        " </hr>\n"
        " <co/>\n"
        "</base>\n");
    // Compared line by line, so a mismatch reports the first line that differs.
    QCOMPARE(QString::fromUtf8(text).split(QLatin1Char('\n')), expected.split(QLatin1Char('\n')));

    Tag* coil = makeTag(&owner, QStringLiteral("tavo::Switches::on"), Tag::CO, 1, 1);
    data.insert(Tag::CO, coil->Id(), 1);
    const QString withCoil = QString::fromUtf8(ProfileWrite::document(QStringLiteral("51.2"), data, {}, {coil}));
    // A coil's comment has name and description but no unit part, and the now empty hr section is
    // written self-closing.
    QVERIFY2(
        withCoil.contains(QStringLiteral(
            " <hr/>\n <co>\n  <tag id=\"tavo::Switches::on\" value=\"1\"><!--Name of on : Описание-->\n  </tag>\n")),
        qPrintable(withCoil));
}

void TstProfileFile::readResults_data()
{
    // Each row gives the file content or a sentinel, the expected success, the error code, a part
    // of the error message, and the expected HR and CO entries as sorted id=value pairs joined by
    // spaces.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("hr");
    QTest::addColumn<QString>("co");

    const int none = ProfileRead::NoError;
    // "<missing>" and "<directory>" are not file contents. readResults turns them into a path that
    // does not exist and into the directory itself.
    QTest::newRow("missing file") << QByteArray("<missing>") << false << int(ProfileRead::FileError)
                                  << "File does not exist."
                                  << ""
                                  << "";
    QTest::newRow("not openable") << QByteArray("<directory>") << false << int(ProfileRead::FileError)
                                  << "Error opening file:"
                                  << ""
                                  << "";
    QTest::newRow("bad xml") << QByteArray("<base version=\"19.19\">\n<hr>\n</base>") << false
                             << int(ProfileRead::XmlParseError) << ": line - 3, column - "
                             << ""
                             << "";
    // A root other than base is refused, and the message names the version passed to
    // setVersionBase.
    QTest::newRow("wrong root") << QByteArray(
                                       "<profile version=\"19.19\"><hr><tag id=\"a\" value=\"1\"/></hr><co/></profile>")
                                << false << int(ProfileRead::NotBaseFileError)
                                << "The file is not an ZEVOZAZEVE version 19.19 file."
                                << ""
                                << "";
    // A base root with another version is still read.
    QTest::newRow("other version") << QByteArray(
                                          "<base version=\"1.0\"><hr><tag id=\"a\" value=\"1\"/></hr><co/></base>")
                                   << true << none << ""
                                   << "a=1"
                                   << "";
    QTest::newRow("no sections") << QByteArray("<base version=\"19.19\"/>") << true << none << ""
                                 << ""
                                 << "";
    QTest::newRow("no tags") << QByteArray("<base version=\"19.19\"><hr/><co></co></base>") << true << none << ""
                             << ""
                             << "";
    // Only tag children of hr and co count. Text, param, the capitalised Tag and other sections
    // such as extra are skipped, and a tag without a value attribute gives an empty value.
    QTest::newRow("others ignored")
        << QByteArray("<base><hr>text<tag id=\"a\" value=\"1\"/><param id=\"b\" value=\"2\"/><Tag id=\"c\"/></hr>"
                      "<extra><tag id=\"d\" value=\"3\"/></extra><co><tag id=\"e\" value=\"1\"/><tag id=\"f\"/></co>"
                      "</base>")
        << true << none << ""
        << "a=1"
        << "e=1 f=";
    // A repeated id keeps the last value.
    QTest::newRow("repeated id") << QByteArray(
                                        "<base><hr><tag id=\"a\" value=\"1\"/><tag id=\"a\" value=\"2\"/></hr></base>")
                                 << true << none << ""
                                 << "a=2"
                                 << "";
}

void TstProfileFile::readResults()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, ok);
    QFETCH(int, error);
    QFETCH(QString, message);
    QFETCH(QString, hr);
    QFETCH(QString, co);

    QString path = m_dir.filePath(QStringLiteral("read.xml"));
    // Removes the previous row's file, so a row that does not write one meets no leftover content.
    QFile::remove(path);
    if (content == "<missing>")
        path = m_dir.filePath(QStringLiteral("missing.xml"));
    else if (content == "<directory>")
        path = m_dir.path();
    else
        writeFile(path, content);

    ProfileRead reader;
    reader.setVersionBase(QStringLiteral("19.19"));
    // errorOccurred must fire exactly once on failure and never on success.
    QSignalSpy spy(&reader, &ProfileRead::errorOccurred);
    QCOMPARE(reader.readProfileFile(path), ok);
    QCOMPARE(int(reader.error()), error);
    QVERIFY2(reader.errorString().contains(message), qPrintable(reader.errorString()));
    QCOMPARE(spy.count(), ok ? 0 : 1);

    // Lists the hash entries as sorted id=value pairs, so the hash's order does not matter.
    const auto listed = [&reader](Tag::RegisterType type) {
        QStringList items;
        const auto hash = reader.data().hash(type);
        for (auto it = hash.cbegin(); it != hash.cend(); ++it)
            items.append(it.key() + QLatin1Char('=') + it.value().toString());
        items.sort();
        return items.join(QLatin1Char(' '));
    };
    QCOMPARE(listed(Tag::HR), hr);
    QCOMPARE(listed(Tag::CO), co);
}

void TstProfileFile::failedReadKeepsData()
{
    // After a good read, neither a document that fails to parse nor one with the wrong root may
    // replace the data already read.
    ProfileRead reader;
    QVERIFY(reader.readProfile("<base><hr><tag id=\"a\" value=\"1\"/></hr></base>"));
    QVERIFY(!reader.readProfile("<base><hr>"));
    QVERIFY(!reader.readProfile("<other/>"));
    QCOMPARE(reader.data().value(Tag::HR, QStringLiteral("a")), QVariant(QStringLiteral("1")));
}

void TstProfileFile::decoding_data()
{
    // Each row gives the raw document bytes, whether readProfile succeeds, and the value expected
    // for tag a in HR.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("value");

    const QString cyrillic = QStringLiteral("Датчик №1");
    // Raw &, < and > inside an attribute value are accepted, unlike in strict XML.
    QTest::newRow("raw specials") << QByteArray("<base><hr><tag id=\"a\" value=\"A&B<C>'D\"/></hr></base>") << true
                                  << "A&B<C>'D";
    // Named entities and numeric ones such as &#38; are decoded.
    QTest::newRow("escaped by the writer")
        << QByteArray("<base><hr><tag id=\"a\" value=\"A&amp;B&lt;&#38;&quot;\"/></hr></base>") << true << "A&B<&\"";
    // The declared encoding is used to decode the bytes, so Cyrillic in windows-1251 comes back as
    // the same text.
    QTest::newRow("windows-1251")
        << (QByteArray("<?xml version=\"1.0\" encoding=\"windows-1251\"?><base><hr><tag id=\"a\" value=\"") +
            QTextCodec::codecForName("windows-1251")->fromUnicode(cyrillic) + "\"/></hr></base>")
        << true << cyrillic;
    // An unknown encoding name falls back to reading the bytes as UTF-8.
    QTest::newRow("unknown encoding")
        << (QByteArray("<?xml version=\"1.0\" encoding=\"x-nothing\"?><base><hr><tag id=\"a\" value=\"") +
            cyrillic.toUtf8() + "\"/></hr></base>")
        << true << cyrillic;
    // The array holds bytes past the embedded NUL. sizeof minus one drops only the final
    // terminator, and the reader must stop at the first NUL.
    static const char endsAtNul[] = "<base><hr><tag id=\"a\" value=\"1\"/></hr></base>\0garbage";
    QTest::newRow("ends at NUL") << QByteArray(endsAtNul, sizeof(endsAtNul) - 1) << true << "1";
    // A comment holding a lone quote must end in a parse error rather than a successful read.
    QTest::newRow("odd quotes in a comment")
        << QByteArray(
               "<base><hr><tag id=\"a\" value=\"1\"><!--say \"hi--></tag><tag id=\"b\" value=\"2\"/></hr></base>")
        << false << "";
}

void TstProfileFile::decoding()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, ok);
    QFETCH(QString, value);

    // On failure only the error code is checked, not the data.
    ProfileRead reader;
    QCOMPARE(reader.readProfile(content), ok);
    if (ok)
        QCOMPARE(reader.data().value(Tag::HR, QStringLiteral("a")).toString(), value);
    else
        QCOMPARE(reader.error(), ProfileRead::XmlParseError);
}

void TstProfileFile::failedWriteKeepsOldFile()
{
    QObject owner;
    QList<Tag*> tags;
    ProfileData data;
    // A hundred HR tags make a document well above the 2048-byte limit set below, while the first
    // two tags make the small old file.
    for (int i = 0; i < 100; ++i) {
        tags.append(makeTag(&owner, QStringLiteral("tavo::Test::value%1").arg(i), Tag::HR, 3, 1));
        data.insert(Tag::HR, tags.last()->Id(), i);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.xml"));
    const QByteArray old = ProfileWrite::document(QStringLiteral("19.19"), data, tags.mid(0, 2), {});
    writeFile(path, old);
    {
        // The size limit holds only inside this block, so the write of all hundred tags fails,
        // while the readFile calls after it are not limited.
        FileSizeLimit limit(2048);
        QVERIFY(!ProfileWrite().writeProfileFile(path, QStringLiteral("19.19"), data, tags, {}));
    }
    // After the failed write, the old file's bytes must be unchanged and no other file may be left
    // beside it.
    QCOMPARE(readFile(path), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.xml")});
    // A path under folders that do not exist also fails; the folders are not created.
    QVERIFY(!ProfileWrite().writeProfileFile(dir.filePath(QStringLiteral("no/such/folder/x.xml")), QString(), data,
                                             tags, {}));
}

void TstProfileFile::hostileXmlIsRefused_data()
{
    // Each row gives the text before the nested elements, how many a levels to nest, a size to
    // stretch the file to (0 keeps it as written), and the expected message part. An empty message
    // means both readers must accept the file.
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<int>("depth");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("error");

    const QByteArray base = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<base version=\"19.19\"><hr>";
    const QString tooDeep = QStringLiteral("nested more than 256 deep: line - 2, column - ");
    // The head already opens base and hr, so the depth check sees two more levels than the count
    // given.
    QTest::newRow("30000 nested elements") << base << 30000 << qint64(0) << tooDeep;
    // The DOM parser reads on where a strict reader stops, so the depth must not hide behind an error.
    QTest::newRow("nested behind an undeclared entity") << base + "&x;" << 30000 << qint64(0) << tooDeep;
    // A quote inside a DTD comment must not make the depth check treat the rest of the file as
    // quoted text.
    QTest::newRow("nested behind a quote in a DTD comment")
        << QByteArray("<!DOCTYPE base [<!-- ' -->]>\n<base version=\"19.19\"><hr>") << 30000 << qint64(0) << tooDeep;
    // The 300 escaped &lt;a> runs inside an attribute value are text, not elements, so they add no
    // depth.
    QTest::newRow("quoted markup is no nesting")
        << base + "<tag id=\"a\" value=\"" + QByteArray("&lt;a>").repeated(300) + "\"/>" << 1 << qint64(0) << QString();
    // With base and hr added, MaxDepth - 2 nested a elements reach exactly MaxDepth.
    QTest::newRow("as deep as allowed") << base << TagBaseManager::XmlLimits::MaxDepth - 2 << qint64(0) << QString();
    // One byte over MaxFileBytes must be refused by the file error path rather than by the parser.
    QTest::newRow("larger than the limit")
        << base << 1 << TagBaseManager::XmlLimits::MaxFileBytes + 1 << QStringLiteral("larger than 16 MiB");
}

// The profile reader and the loader of the factory-settings and EEPROM files hand the document to a
// recursive DOM parser; both refuse, with a reason, what would overflow its stack or fill the memory.
void TstProfileFile::hostileXmlIsRefused()
{
    QFETCH(QByteArray, head);
    QFETCH(int, depth);
    QFETCH(qint64, size);
    QFETCH(QString, error);

    // Builds the head, then depth opening a tags, the same number of closing tags, and finally
    // closes hr and base.
    const QByteArray text =
        head + QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth) + "</hr></base>\n";
    const QString path = m_dir.filePath(QStringLiteral("hostile.xml"));
    writeFile(path, text);
    if (size > 0)
        QVERIFY(QFile::resize(path, size)); // sparse: costs no disk

    // 512 << 20 is 512 MiB; the cap object lives to the end of this slot, so both readers below
    // run under it.
    const MemoryLimit cap(512 << 20);
    ProfileRead reader;
    const bool read = reader.readProfileFile(path);
    ConfigFileLoader loader;
    // The same file goes to ConfigFileLoader with the expected root and version, and it must reach
    // the same verdict and give the same message part.
    const bool loaded = loader.load(path, QStringLiteral("base"), QStringLiteral("19.19"));
    if (error.isEmpty()) {
        QVERIFY2(read, qPrintable(reader.errorString()));
        QVERIFY2(loaded, qPrintable(loader.errorString()));
        return;
    }
    QVERIFY(!read);
    // An oversize file fails as a file error, and nesting that is too deep fails as a parse error.
    QCOMPARE(reader.error(), size > 0 ? ProfileRead::FileError : ProfileRead::XmlParseError);
    QVERIFY2(reader.errorString().contains(error), qPrintable(reader.errorString()));
    QVERIFY(!loaded);
    QVERIFY2(loader.errorString().contains(error), qPrintable(loader.errorString()));
    // For a file that was not stretched, the in-memory readProfile must refuse the same text as
    // well.
    if (size == 0)
        QVERIFY(!reader.readProfile(text));
}

QTEST_GUILESS_MAIN(TstProfileFile)
#include "tst_profilefile.moc"
