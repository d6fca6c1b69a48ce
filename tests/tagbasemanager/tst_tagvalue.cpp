/*
 * Tests how Tag turns register words into values and back. encode turns text or a QVariant into
 * 16-bit words in the tag's input (wire) byte order. setRawData followed by value() or valueText()
 * reads words back through the output order, which makeTag sets to the host order for the data
 * type. Static helpers name, parse and permute byte orders, and the tests drive them with known
 * encodings and with generated edge values for every type and every order name of matching width.
 * The rest covers arrays, coils, masks, damping, precision, missing data, access and kind names,
 * and the sort order of lessThan.
 */
#include <tagbasemanager/tag.h>

#include <QtTest>

#include <cmath>
#include <limits>

using TagBaseManager::Tag;

namespace {

// A holding-register tag of one data type with the given wire order.
std::unique_ptr<Tag> makeTag(int dataType, const QString& order, int size = 0)
{
    // With size 0 the register count is max(1, element width / 2): UInt8 (width 1) gives 1 / 2 =
    // 0, raised to 1 register, and UInt64 (width 8) gives 4.
    auto tag = std::make_unique<Tag>();
    tag->setDataType(dataType);
    tag->setSizeRegisters(quint16(size ? size : qMax(1, Tag::elementWidth(dataType) / 2)));
    tag->setByteOrderInput(Tag::stringToByteOrder(order));
    // The output order is the host order, so value() hands back a native number or host-order
    // bytes.
    tag->setByteOrderOutput(Tag::hostByteOrder(dataType));
    return tag;
}

// Collects every byte-order name whose length equals the given element width, for example the
// four-digit names for width 4.
QStringList ordersOfWidth(int width)
{
    QStringList orders;
    // Order numbers are scanned upward from 1 until the first one without a name, so this relies
    // on the numbers being contiguous.
    for (int order = 1; !Tag::byteOrderToString(order).isEmpty(); ++order) {
        if (Tag::byteOrderToString(order).size() == width)
            orders.append(Tag::byteOrderToString(order));
    }
    return orders;
}

template <typename T> QStringList integerEdges()
{
    // Each integer type is tried at its minimum, its maximum, 0 and 1, and signed types also at
    // -1.
    QStringList values = {QString::number(std::numeric_limits<T>::min()), QString::number(std::numeric_limits<T>::max()),
                          QStringLiteral("0"), QStringLiteral("1")};
    if (std::numeric_limits<T>::is_signed)
        values << QStringLiteral("-1");
    return values;
}

QStringList floatEdges(bool single)
{
    // 9 significant digits for float and 17 for double are enough to print each value so that
    // parsing it back gives the same bits.
    auto text = [single](double v) { return QString::number(v, 'g', single ? 9 : 17); };
    if (single) {
        using L = std::numeric_limits<float>;
        // max and lowest are the largest finite values of either sign, min is the smallest normal
        // positive, and denorm_min is the smallest subnormal. "-0" checks that the sign bit
        // survives, and nan and the infinities check the special encodings.
        return {text(L::max()), text(L::lowest()), text(L::min()), text(L::denorm_min()), "0.1", "-0", "nan", "inf",
                "-inf", "-123.456"};
    }
    using L = std::numeric_limits<double>;
    return {text(L::max()), text(L::lowest()), text(L::min()), text(L::denorm_min()), "0.1", "-0", "nan", "inf",
            "-inf", "-123.456"};
}

QStringList edgesOf(int dataType)
{
    switch (dataType) {
    case Tag::UInt8: return integerEdges<quint8>();
    case Tag::Int8: return integerEdges<qint8>();
    case Tag::UInt16: return integerEdges<quint16>();
    case Tag::Int16: return integerEdges<qint16>();
    case Tag::UInt32: return integerEdges<quint32>();
    case Tag::Int32: return integerEdges<qint32>();
    case Tag::UInt64: return integerEdges<quint64>();
    case Tag::Int64: return integerEdges<qint64>();
    case Tag::Float32: return floatEdges(true);
    // Float64, and any type not listed above, gets the double edge values.
    default: return floatEdges(false);
    }
}

} // namespace

class TstTagValue : public QObject {
    Q_OBJECT
private slots:
    void knownEncodings_data();
    void knownEncodings();
    void roundTripEveryTypeAndOrder_data();
    void roundTripEveryTypeAndOrder();
    void rejectedValues_data();
    void rejectedValues();
    void conversionIsItsOwnInverseForSupportedOrders();
    void byteOrderNamesAndBadConversions();
    void productionDateArray();
    void textAndNumberArrays();
    void bitTags();
    void maskedFlag();
    void damping();
    void floatsPrintShortAndWithPrecision();
    void valueNeedsEnoughData();
    void accessAndKindNames();
    void lessThanOrdersTypeAddressMask();
};

// Each row names a wire order by digits, and the first digit is the host byte sent first, with 0
// being the least significant byte. For 287454020 = 0x11223344, "3210" sends 11 22 33 44, giving
// {0x1122, 0x3344}, while "1032" sends 33 44 11 22, giving {0x3344, 0x1122}.
void TstTagValue::knownEncodings_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<quint16>>("words");
    using W = QVector<quint16>;
    // A one-byte value sits in the high half of its register, so 127 becomes 0x7F00.
    QTest::newRow("u8 high byte") << int(Tag::UInt8) << "0" << "127" << W{0x7F00};
    QTest::newRow("i8 -1") << int(Tag::Int8) << "0" << "-1" << W{0xFF00};
    QTest::newRow("i8 min") << int(Tag::Int8) << "0" << "-128" << W{0x8000};
    QTest::newRow("u16 be") << int(Tag::UInt16) << "10" << "4660" << W{0x1234};
    QTest::newRow("u16 le") << int(Tag::UInt16) << "01" << "4660" << W{0x3412};
    QTest::newRow("u16 max") << int(Tag::UInt16) << "10" << "65535" << W{0xFFFF};
    QTest::newRow("i16 -1 same bytes") << int(Tag::Int16) << "10" << "-1" << W{0xFFFF};
    QTest::newRow("i16 min") << int(Tag::Int16) << "10" << "-32768" << W{0x8000};
    QTest::newRow("u32 3210") << int(Tag::UInt32) << "3210" << "287454020" << W{0x1122, 0x3344};
    QTest::newRow("u32 1032") << int(Tag::UInt32) << "1032" << "287454020" << W{0x3344, 0x1122};
    QTest::newRow("u32 2301") << int(Tag::UInt32) << "2301" << "287454020" << W{0x2211, 0x4433};
    QTest::newRow("u32 0123") << int(Tag::UInt32) << "0123" << "287454020" << W{0x4433, 0x2211};
    QTest::newRow("i32 -2") << int(Tag::Int32) << "3210" << "-2" << W{0xFFFF, 0xFFFE};
    // 1.0f is 0x3F800000, which is split into two words in the chosen order.
    QTest::newRow("f32 1") << int(Tag::Float32) << "3210" << "1" << W{0x3F80, 0x0000};
    QTest::newRow("f32 1 word swap") << int(Tag::Float32) << "1032" << "1" << W{0x0000, 0x3F80};
    QTest::newRow("f32 -2.5") << int(Tag::Float32) << "3210" << "-2.5" << W{0xC020, 0x0000};
    QTest::newRow("u64 be") << int(Tag::UInt64) << "76543210" << "1234605616436508552"
                            << W{0x1122, 0x3344, 0x5566, 0x7788};
    QTest::newRow("u64 word swap") << int(Tag::UInt64) << "10325476" << "1234605616436508552"
                                   << W{0x7788, 0x5566, 0x3344, 0x1122};
    QTest::newRow("u64 byte swap") << int(Tag::UInt64) << "67452301" << "1234605616436508552"
                                   << W{0x2211, 0x4433, 0x6655, 0x8877};
    QTest::newRow("u64 le") << int(Tag::UInt64) << "01234567" << "1234605616436508552"
                            << W{0x8877, 0x6655, 0x4433, 0x2211};
    QTest::newRow("i64 -1") << int(Tag::Int64) << "76543210" << "-1" << W{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    QTest::newRow("f64 1") << int(Tag::Float64) << "76543210" << "1" << W{0x3FF0, 0, 0, 0};
}

// Each row is checked in both directions: the text must encode to exactly these words, and these
// words must decode back to the same text.
void TstTagValue::knownEncodings()
{
    QFETCH(int, type);
    QFETCH(QString, order);
    QFETCH(QString, text);
    QFETCH(QVector<quint16>, words);
    auto tag = makeTag(type, order);
    QCOMPARE(tag->encode(text), words);
    tag->setRawData(words);
    QCOMPARE(tag->value().toString(), text);
}

void TstTagValue::roundTripEveryTypeAndOrder_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("text");
    // Every type from UInt8 through Float64 is crossed with every order name of its width and
    // every edge value of that type, which assumes the enum values in that range are contiguous.
    for (int type = Tag::UInt8; type <= Tag::Float64; ++type) {
        for (const QString& order : ordersOfWidth(Tag::elementWidth(type))) {
            for (const QString& text : edgesOf(type))
                QTest::addRow("type %d %s %s", type, qPrintable(order), qPrintable(text)) << type << order << text;
        }
    }
}

void TstTagValue::roundTripEveryTypeAndOrder()
{
    QFETCH(int, type);
    QFETCH(QString, order);
    QFETCH(QString, text);
    auto tag = makeTag(type, order);
    const QVector<quint16> words = tag->encode(text);
    // The encoding has exactly as many words as makeTag gave the tag registers.
    QCOMPARE(words.size(), qMax(1, Tag::elementWidth(type) / 2));
    tag->setRawData(words);
    const QVariant value = tag->value();
    // Floats are compared as numbers. NaN never equals itself, so only isnan is checked, and
    // signbit separates -0 from 0.
    if (type == Tag::Float32 || type == Tag::Float64) {
        const double expected = text.toDouble();
        const double actual = value.toDouble();
        if (std::isnan(expected)) {
            QVERIFY(std::isnan(actual));
        } else {
            QCOMPARE(std::signbit(actual), std::signbit(expected));
            // Float32 is compared after narrowing to float, because the parsed double (for example
            // -123.456) is not exactly the float that was stored.
            if (type == Tag::Float32)
                QCOMPARE(float(actual), float(expected));
            else
                QCOMPARE(actual, expected);
        }
    } else {
        // Integers are compared as text, so the 64-bit extremes are not rounded by a trip through
        // double.
        QCOMPARE(value.toString(), text);
    }
    // Encoding the decoded QVariant must give back the original words.
    QCOMPARE(tag->encode(value), words);
}

// Rows cover one step past each integer range, a fraction, empty text, non-numeric text, finite
// floats beyond range (1e39 is above the largest float), and a type number the row calls unknown.
void TstTagValue::rejectedValues_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("u8 256") << int(Tag::UInt8) << "256";
    QTest::newRow("u8 -1") << int(Tag::UInt8) << "-1";
    QTest::newRow("i8 128") << int(Tag::Int8) << "128";
    QTest::newRow("i8 -129") << int(Tag::Int8) << "-129";
    QTest::newRow("u16 65536") << int(Tag::UInt16) << "65536";
    QTest::newRow("u16 -1") << int(Tag::UInt16) << "-1";
    QTest::newRow("u16 fraction") << int(Tag::UInt16) << "1.5";
    QTest::newRow("u16 empty") << int(Tag::UInt16) << "";
    QTest::newRow("i16 32768") << int(Tag::Int16) << "32768";
    QTest::newRow("u32 2^32") << int(Tag::UInt32) << "4294967296";
    QTest::newRow("i32 2^31") << int(Tag::Int32) << "2147483648";
    QTest::newRow("u64 2^64") << int(Tag::UInt64) << "18446744073709551616";
    QTest::newRow("i64 2^63") << int(Tag::Int64) << "9223372036854775808";
    QTest::newRow("f32 beyond range") << int(Tag::Float32) << "1e39";
    QTest::newRow("f32 text") << int(Tag::Float32) << "abc";
    QTest::newRow("f64 beyond range") << int(Tag::Float64) << "1e309";
    QTest::newRow("unknown type") << 11 << "1";
}

void TstTagValue::rejectedValues()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    // Each row fails on its value, so no order name is given.
    auto tag = makeTag(type, QString());
    QVERIFY(tag->encode(text).isEmpty());
}

// The page code converts in both directions between host and wire order; for every order we support
// both calls must give the same bytes.
void TstTagValue::conversionIsItsOwnInverseForSupportedOrders()
{
    // Eight bytes let every element width, up to 8, take its element from the front of the same
    // data.
    const QByteArray data = QByteArray::fromHex("0102030405060708");
    for (int order = 1; !Tag::byteOrderToString(order).isEmpty(); ++order) {
        const QString text = Tag::byteOrderToString(order);
        // The host order for a width is taken from the unsigned type of that width.
        const QString host = Tag::byteOrderToString(Tag::hostByteOrder(
            text.size() == 1 ? Tag::UInt8 : text.size() == 2 ? Tag::UInt16 : text.size() == 4 ? Tag::UInt32 : Tag::UInt64));
        const QByteArray element = data.left(text.size());
        // Converting host to wire must equal converting wire to host, so every named order must be
        // a permutation that is its own inverse.
        QCOMPARE(Tag::byteOrderConversion(element, host, text), Tag::byteOrderConversion(element, text, host));
    }
}

void TstTagValue::byteOrderNamesAndBadConversions()
{
    // Every order name must parse back to its own number.
    for (int order = 1; !Tag::byteOrderToString(order).isEmpty(); ++order)
        QCOMPARE(Tag::stringToByteOrder(Tag::byteOrderToString(order)), order);
    QCOMPARE(Tag::stringToByteOrder("3120x"), int(Tag::UnknownOrder));
    const QByteArray data = QByteArray::fromHex("01020304");
    // Names of different lengths, names with repeated digits, and empty names all leave the data
    // unchanged.
    QCOMPARE(Tag::byteOrderConversion(data, "0123", "10"), data);
    QCOMPARE(Tag::byteOrderConversion(data, "0011", "1100"), data);
    QCOMPARE(Tag::byteOrderConversion(data, "", ""), data);
    // Every element of an array is converted; a trailing partial element stays as it is.
    QCOMPARE(Tag::byteOrderConversion(QByteArray::fromHex("0102030405"), "01", "10"), QByteArray::fromHex("0201040305"));
}

void TstTagValue::productionDateArray()
{
    // Three UInt16 registers make the tag an array.
    auto tag = makeTag(Tag::UInt16, "10", 3);
    QVERIFY(tag->isArray());
    tag->setRawData({5, 3, 2021});
    const QByteArray bytes = tag->value().toByteArray();
    // The expected host bytes of the three elements are low byte first: 2021 = 0x07E5 becomes e5
    // 07.
    QCOMPARE(bytes, QByteArray::fromHex("05000300e507"));
    // Converting back from the output order to the input order gives the big-endian wire bytes.
    const QByteArray wire = Tag::byteOrderConversion(bytes, Tag::byteOrderToString(tag->byteOrderOutput()),
                                                     Tag::byteOrderToString(tag->byteOrderInput()));
    QCOMPARE(wire, QByteArray::fromHex("0005000307e5"));
    // valueText prints the elements separated by spaces.
    QCOMPARE(tag->valueText(), QStringLiteral("5 3 2021"));
    QCOMPARE(tag->encode(QStringLiteral("5 3 2021")), (QVector<quint16>{5, 3, 2021}));
    QCOMPARE(tag->encode(tag->value()), (QVector<quint16>{5, 3, 2021}));
    // Fewer elements than registers are padded with zeros. One element too many, or a word that is
    // not a number, rejects the whole text.
    QCOMPARE(tag->encode(QStringLiteral("5 3")), (QVector<quint16>{5, 3, 0}));
    QVERIFY(tag->encode(QStringLiteral("5 3 2021 1")).isEmpty());
    QVERIFY(tag->encode(QStringLiteral("5 x 2021")).isEmpty());
}

void TstTagValue::textAndNumberArrays()
{
    // A UInt8 array of four registers holds up to eight characters, two per register, with the
    // first character in the high byte: "FT" becomes 0x4654.
    auto text = makeTag(Tag::UInt8, "0", 4);
    QCOMPARE(text->encode(QStringLiteral("FT-1")), (QVector<quint16>{0x4654, 0x2D31, 0, 0}));
    QCOMPARE(text->encode(QStringLiteral("AB")), (QVector<quint16>{0x4142, 0, 0, 0}));
    // Nine characters do not fit in the eight bytes, so the text is rejected.
    QVERIFY(text->encode(QStringLiteral("123456789")).isEmpty());
    text->setRawData({0x4654, 0x2D31, 0, 0});
    QCOMPARE(text->valueText(), QStringLiteral("FT-1"));

    // Four Float32 registers with the word-swapped order "1032" hold two floats: 1.0 and -2.5.
    auto floats = makeTag(Tag::Float32, "1032", 4);
    floats->setRawData({0x0000, 0x3F80, 0x0000, 0xC020});
    const QByteArray host = floats->value().toByteArray();
    QCOMPARE(host.size(), 8);
    float first = 0;
    float second = 0;
    memcpy(&first, host.constData(), 4);
    memcpy(&second, host.constData() + 4, 4);
    QCOMPARE(first, 1.0f);
    QCOMPARE(second, -2.5f);
    // encode also accepts host-order bytes. Six bytes, short of the eight the array takes, are
    // rejected.
    QCOMPARE(floats->encode(host), (QVector<quint16>{0x0000, 0x3F80, 0x0000, 0xC020}));
    QVERIFY(floats->encode(host.left(6)).isEmpty());
}

void TstTagValue::bitTags()
{
    // For a coil tag each raw word is one bit, and the first register is the least significant:
    // {1, 0, 1} gives 1 + 4 = 5.
    Tag coil;
    coil.setRegisterType(Tag::CO);
    coil.setDataType(Tag::UInt8);
    coil.setSizeRegisters(3);
    coil.setRawData({1, 0, 1});
    QCOMPARE(coil.value().toULongLong(), 5ull);
    QCOMPARE(coil.encode(5), (QVector<quint16>{1, 0, 1}));
    QCOMPARE(coil.encode(QStringLiteral("2")), (QVector<quint16>{0, 1, 0}));
    // 8 needs a fourth bit, which three coils cannot hold, so it is rejected. true encodes as 1.
    QVERIFY(coil.encode(8).isEmpty());
    QVERIFY(coil.encode(true) == (QVector<quint16>{1, 0, 0}));
    // Several coils still form one number, not an array.
    QVERIFY(!coil.isArray());
    coil.setSizeRegisters(1);
    coil.setRawData({0});
    QCOMPARE(coil.value().toString(), QStringLiteral("0"));
}

void TstTagValue::maskedFlag()
{
    // Mask 0x0004 selects bit 2. Raw 6 (binary 110) has it set, so valueText is "1", while value()
    // keeps the whole word.
    auto tag = makeTag(Tag::UInt16, "10");
    tag->setMask(0x0004);
    tag->setRawData({6});
    QVERIFY(tag->isMaskSet());
    QCOMPARE(tag->valueText(), QStringLiteral("1"));
    QCOMPARE(tag->value().toULongLong() & tag->mask(), 4ull);
    // Raw 3 (binary 011) has bit 2 clear, giving "0", while value() is still 3.
    tag->setRawData({3});
    QVERIFY(!tag->isMaskSet());
    QCOMPARE(tag->valueText(), QStringLiteral("0"));
    QCOMPARE(tag->value().toULongLong(), 3ull);
}

void TstTagValue::damping()
{
    auto tag = makeTag(Tag::Float32, "3210");
    tag->setEnableDamping(true);
    tag->setDampingFactor(0.5);
    // With factor 0.5 each step moves halfway to the new value: 10, then 15 from 10 and 20, and 20
    // from 15 and 25. NaN and infinity are skipped and leave 15.
    const QList<QPair<QString, double>> steps = {{"10", 10}, {"20", 15}, {"nan", 15}, {"inf", 15}, {"25", 20}};
    for (const auto& step : steps) {
        tag->setRawData(tag->encode(step.first));
        QCOMPARE(tag->dampedValue(), step.second);
    }
    // Damping is not switched on for this tag, and with factor 0, dampedValue follows the latest
    // value: -4 and then 8 gives 8.
    auto unfiltered = makeTag(Tag::Int16, "10");
    unfiltered->setDampingFactor(0);
    unfiltered->setRawData(unfiltered->encode(-4));
    unfiltered->setRawData(unfiltered->encode(8));
    QCOMPARE(unfiltered->dampedValue(), 8.0);
}

void TstTagValue::floatsPrintShortAndWithPrecision()
{
    auto tag = makeTag(Tag::Float32, "3210");
    tag->setRawData(tag->encode(QStringLiteral("0.1")));
    // The float nearest 0.1 prints as the shortest text that reads back to it, "0.1", not its full
    // decimal expansion.
    QCOMPARE(tag->value().toString(), QStringLiteral("0.1"));
    QCOMPARE(tag->value().toFloat(), 0.1f);
    QCOMPARE(tag->valueText(), QStringLiteral("0.1"));
    // Precision switches valueText to fixed decimals, and nan still prints as "nan".
    tag->setPrecision(3);
    QCOMPARE(tag->valueText(), QStringLiteral("0.100"));
    tag->setRawData(tag->encode(QStringLiteral("nan")));
    QCOMPARE(tag->valueText(), QStringLiteral("nan"));
}

void TstTagValue::valueNeedsEnoughData()
{
    auto tag = makeTag(Tag::UInt32, "3210");
    // A tag without raw data has an invalid value and an empty valueText.
    QVERIFY(!tag->value().isValid());
    QCOMPARE(tag->valueText(), QString());
    // One word is too few for a two-register UInt32, so the value stays invalid.
    tag->setRawData({1});
    QVERIFY(!tag->value().isValid());
    // Data type 42 gives no value even with enough words.
    tag->setDataType(42);
    tag->setRawData({1, 2});
    QVERIFY(!tag->value().isValid());
}

void TstTagValue::accessAndKindNames()
{
    // Access letters are given in both upper and lower case. Text that is not recognised gives
    // NoAccess, and an empty kind gives UnknownType.
    QCOMPARE(Tag::stringToTypeAccess("R"), int(Tag::ReadOnly));
    QCOMPARE(Tag::stringToTypeAccess("rw"), int(Tag::ReadWrite));
    QCOMPARE(Tag::stringToTypeAccess("W"), int(Tag::WriteOnly));
    QCOMPARE(Tag::stringToTypeAccess("x"), int(Tag::NoAccess));
    QCOMPARE(Tag::stringToTypeTag("value"), int(Tag::Value));
    QCOMPARE(Tag::stringToTypeTag("parameter"), int(Tag::Parameter));
    QCOMPARE(Tag::stringToTypeTag("command"), int(Tag::Command));
    QCOMPARE(Tag::stringToTypeTag("array"), int(Tag::Array));
    QCOMPARE(Tag::stringToTypeTag(""), int(Tag::UnknownType));
}

void TstTagValue::lessThanOrdersTypeAddressMask()
{
    auto make = [](Tag::RegisterType type, quint16 address, quint64 mask) {
        auto tag = std::make_unique<Tag>();
        tag->setRegisterType(type);
        tag->setStartAddress(address);
        tag->setMask(mask);
        return tag;
    };
    // The expected order puts the IR tag first despite its high address, then the HR tags by start
    // address, then by mask when addresses tie. The null pointer sorts last.
    auto a = make(Tag::IR, 500, 0);
    auto b = make(Tag::HR, 10, 2);
    auto c = make(Tag::HR, 10, 1);
    auto d = make(Tag::HR, 2, 0);
    QList<Tag*> list = {a.get(), b.get(), c.get(), d.get(), nullptr};
    std::sort(list.begin(), list.end(), Tag::lessThan);
    QCOMPARE(list, (QList<Tag*>{a.get(), d.get(), c.get(), b.get(), nullptr}));
}

// Runs the slots under a QCoreApplication without a GUI.
QTEST_GUILESS_MAIN(TstTagValue)
#include "tst_tagvalue.moc"
