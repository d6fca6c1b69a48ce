/*
 * Tests the file side of the factory settings. It covers the configuration loader's refusals and
 * decoding, the shipped order form and limits files checked against the tag base of each version,
 * and value16 register encoding checked against Tag::encode. It also covers the tag writes that
 * order codes and typed values produce, the matching of device values back to a code, and the DN
 * file writer. The OrderFormRules calls are fed OrderCode records whose fields are filled by
 * position. Files are written into temporary directories, so each run starts empty.
 */
#include "filesizelimit.h"
#include <flowmeter/common/fluidletter.h>
#include "testenv.h"

#include <flowmeter/common/configfileloader.h>
#include <flowmeter/factorysettings/factorysettingsfiles.h>
#include <flowmeter/factorysettings/orderformrules.h>
#include <flowmeter/common/value16.h>
#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tag.h>
#include <tagbasemanager/tagbaseloader.h>

#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

#include <memory>

using namespace FlowMeter;
using TagBaseManager::Tag;

namespace {
// Root of the shipped configuration modules in the source tree; both the tag bases and the factory
// settings files live below it.
QString configDir()
{
    return TestEnv::sourceDir() + QStringLiteral("/data/TV19Vort_Config/configmodules/");
}

// Reads base_v<version>.xml. The loader's error text is dropped, so callers only check the
// returned pointer.
std::unique_ptr<TagBaseManager::BaseTag> loadBase(const QString& version)
{
    QString error;
    return std::unique_ptr<TagBaseManager::BaseTag>(TagBaseManager::TagBaseLoader::loadFile(
        configDir() + QStringLiteral("tagbasemanager/base_v%1.xml").arg(version), &error));
}

// Writes the bytes into dir and returns the path; the file is removed along with the temporary
// folder.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return file.fileName();
}

// Matches a write by the last part of its tag id, after the final ::, and returns the first match
// or nullptr. The pointer refers into writes, so it is valid only while that vector lives.
const TagWrite* findWrite(const QVector<TagWrite>& writes, const QString& name)
{
    for (const TagWrite& write : writes) {
        if (write.tagId.endsWith(QStringLiteral("::") + name))
            return &write;
    }
    return nullptr;
}
} // namespace

class TestFactorySettingsFiles : public QObject {
    Q_OBJECT
private slots:
    // Each row is a file the loader must refuse. The message column is a fragment the error must
    // contain, because for bad XML the error also carries a position.
    void loaderRefusesWithTheMessage_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("bad xml") << QByteArray("<orderform version=\"19.19\"><section></orderform>")
                                 << QStringLiteral(": line - 1, column - ");
        QTest::newRow("wrong root") << QByteArray("<eeprom version=\"19.19\"/>")
                                    << QStringLiteral("The file is not an version 19.19 file.");
        QTest::newRow("wrong version") << QByteArray("<orderform version=\"51.2\"/>")
                                       << QStringLiteral("The file is not an version 19.19 file.");
        QTest::newRow("no version") << QByteArray("<orderform/>")
                                    << QStringLiteral("The file is not an version 19.19 file.");
    }
    void loaderRefusesWithTheMessage()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QTemporaryDir dir;
        ConfigFileLoader loader;
        QVERIFY(!loader.load(writeFile(dir, QStringLiteral("f.xml"), content), QStringLiteral("orderform"),
                             QStringLiteral("19.19")));
        QVERIFY2(loader.errorString().contains(message), qPrintable(loader.errorString()));
        // The loader must also leave its root null when it refuses a file.
        QVERIFY(loader.root().isNull());
    }

    // A missing path and a path that names a folder must give different messages, and the second
    // one includes the path.
    void loaderReportsMissingAndUnreadableFiles()
    {
        QTemporaryDir dir;
        ConfigFileLoader loader;
        QVERIFY(!loader.load(dir.filePath(QStringLiteral("none.xml")), QStringLiteral("orderform"),
                             QStringLiteral("19.19")));
        QCOMPARE(loader.errorString(), QStringLiteral("File does not exist."));
        // A folder exists but cannot be opened as a file.
        QVERIFY(!loader.load(dir.path(), QStringLiteral("orderform"), QStringLiteral("19.19")));
        QCOMPARE(loader.errorString(), QStringLiteral("Error opening file: %1").arg(dir.path()));
    }

    // Quoted attribute text holding raw <, >, & and quotes must load word for word instead of
    // failing the parse.
    void rawMarkupInsideQuotesLoadsAsText()
    {
        QTemporaryDir dir;
        const QString path =
            writeFile(dir, QStringLiteral("f.xml"),
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<orderform version=\"19.19\">"
                      "<s id=\"a<b & c>'d'\" name=\"x &amp; y\"/></orderform>");
        ConfigFileLoader loader;
        QVERIFY2(loader.load(path, QStringLiteral("orderform"), QStringLiteral("19.19")),
                 qPrintable(loader.errorString()));
        const QDomElement section = loader.root().firstChildElement();
        QCOMPARE(section.attribute(QStringLiteral("id")), QStringLiteral("a<b & c>'d'"));
        // An entity inside quotes is escaped once more and so stays as written.
        QCOMPARE(section.attribute(QStringLiteral("name")), QStringLiteral("x &amp; y"));
    }

    // Builds a file whose name attribute is encoded in windows-1251, as its declaration states.
    void declaredCodePageIsUsed()
    {
        const QString name = QStringLiteral("Расходомер");
        const QByteArray bytes =
            "<?xml version=\"1.0\" encoding=\"windows-1251\"?><orderform version=\"19.19\"><s name=\"" +
            QTextCodec::codecForName("windows-1251")->fromUnicode(name) + "\"/></orderform>";
        // Everything before the name is ASCII, so the byte offset of name= plus 6 (the five
        // characters and the opening quote) is also the character offset of the decoded name.
        QCOMPARE(ConfigFileLoader::decode(bytes).mid(bytes.indexOf("name=") + 6, name.size()), name);
        QTemporaryDir dir;
        ConfigFileLoader loader;
        QVERIFY(loader.load(writeFile(dir, QStringLiteral("f.xml"), bytes), QStringLiteral("orderform"),
                            QStringLiteral("19.19")));
        QCOMPARE(loader.root().firstChildElement().attribute(QStringLiteral("name")), name);
        // Without a declaration the text is UTF-8, up to the first zero byte.
        QCOMPARE(ConfigFileLoader::decode(QByteArray("ab\0cd", 5)), QStringLiteral("ab"));
    }

    void shippedFilesFitTheirTagBases_data()
    {
        QTest::addColumn<QString>("version");
        QTest::newRow("19.19") << QStringLiteral("19.19");
        QTest::newRow("51.2") << QStringLiteral("51.2");
    }
    // For each version, the order form and both limits files must fit the tag base of the same
    // version.
    void shippedFilesFitTheirTagBases()
    {
        QFETCH(QString, version);
        const auto base = loadBase(version);
        QVERIFY(base);
        const QString folder = configDir() + QStringLiteral("flowmeter/factorysettings/");
        ConfigFileLoader loader;
        // orderFormFile gives the order form's file name for a version; the same loader is then
        // reused for the limits files.
        QVERIFY(loader.load(folder + FactorySettingsFiles::orderFormFile(version),
                            QStringLiteral("orderform"), version));
        const QVector<OrderFormSection> sections = FactorySettingsFiles::readOrderForm(loader.root());
        QStringList ids;
        for (const OrderFormSection& section : sections) {
            ids << section.id;
            for (const OrderCode& code : section.orderCodes) {
                // Every write that a code can produce must name a tag in the base and carry a
                // value that tag can encode, which value16 shows by returning registers.
                for (const TagWrite& write : OrderFormRules::orderFormWrites(section.id, &code, QString())) {
                    Tag* tag = base->findTag(write.tagId);
                    QVERIFY2(tag, qPrintable(write.tagId));
                    QVERIFY2(!value16(tag, write.value).isEmpty(),
                             qPrintable(section.id + QLatin1Char(' ') + code.id));
                }
            }
        }
        // Sections keep their file order, so index 6 below is DN.
        QCOMPARE(ids, QStringList({"serialNumber", "productionDate", "Temperature", "Pressure",
                                   "ProcessFluid", "FlangeType", "DN", "Range"}));
        // Every DN can be ordered with some flange, every range with its DN.
        QCOMPARE(sections.at(6).orderCodes.first().options.first(), QStringLiteral("Flanged"));
        // The sensor environment file has a root name that differs from its file name, so the
        // expected root is chosen per file.
        for (const char* file : {"sensor_env_params", "factorysettings"}) {
            const QString root = QLatin1String(file) == QLatin1String("factorysettings")
                                     ? QStringLiteral("factorysettings")
                                     : QStringLiteral("sens_env_params");
            QVERIFY(loader.load(folder + QStringLiteral("%1_%2.xml").arg(QLatin1String(file), version), root,
                                version));
            const auto limits = FactorySettingsFiles::readLimits(loader.root());
            QVERIFY(!limits.isEmpty());
            for (const auto& entry : limits) {
                Tag* tag = base->findTag(entry.first);
                QVERIFY2(tag, qPrintable(entry.first));
                // Each limit must name a known tag, keep its default within min..max, and use the
                // tag's own precision as its decimals, so an editor's digits match the tag base.
                QVERIFY(entry.second.min <= entry.second.defaultValue &&
                        entry.second.defaultValue <= entry.second.max);
                QCOMPARE(entry.second.decimals, tag->precision());
            }
        }
    }

    // Each tuple holds a type id, a size in registers, an input byte order and the text. The cases
    // cover out-of-range, negative, fractional, non-numeric, overflowing and empty text under
    // several byte orders.
    void value16GivesTheTagBaseEncoding_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("text");
        const QList<std::tuple<int, int, const char*, const char*>> cases = {
            {1, 1, "0", "200"}, {1, 1, "0", "256"}, {2, 1, "0", "-5"}, {2, 1, "0", "-129"},
            {3, 1, "10", "65535"}, {3, 1, "10", "-1"}, {3, 1, "01", "4660"}, {3, 1, "10", "3.0"},
            {3, 1, "10", "2.5"}, {3, 1, "10", "abc"}, {4, 1, "10", "-40"}, {4, 1, "10", "32768"},
            {5, 2, "3210", "190001"}, {5, 2, "1032", "190001"}, {5, 2, "2301", "4294967295"},
            {6, 2, "3210", "-2"}, {7, 4, "76543210", "18446744073709551615"}, {8, 4, "10325476", "-9"},
            {9, 2, "3210", "18.46"}, {9, 2, "1032", "-0.3"}, {9, 2, "2301", "2.4"}, {9, 2, "3210", "1e39"},
            {9, 2, "3210", ""}, {10, 4, "76543210", "0.1"}, {10, 4, "67452301", "-1234.5678"}};
        for (const auto& c : cases)
            QTest::addRow("type %d order %s %s", std::get<0>(c), std::get<2>(c), std::get<3>(c))
                << std::get<0>(c) << std::get<1>(c) << QString::fromLatin1(std::get<2>(c))
                << QString::fromLatin1(std::get<3>(c));
    }
    // value16 must give exactly what Tag::encode gives for the same tag, with output in the host
    // order for the type, even when the result is empty.
    void value16GivesTheTagBaseEncoding()
    {
        QFETCH(int, type);
        QFETCH(int, size);
        QFETCH(QString, order);
        QFETCH(QString, text);
        Tag tag;
        tag.setDataType(type);
        tag.setSizeRegisters(quint16(size));
        tag.setByteOrderInput(Tag::stringToByteOrder(order));
        tag.setByteOrderOutput(Tag::hostByteOrder(type));
        QCOMPARE(value16(&tag, text), tag.encode(text));
    }

    // The byte 0x12 lands in the high half of its register, giving 0x1200. The float 1.0 has the
    // bits 0x3F800000, which split into 0x3F80 then 0x0000.
    void value16Examples()
    {
        Tag tag;
        tag.setDataType(Tag::UInt8);
        tag.setByteOrderInput(Tag::Order8);
        tag.setByteOrderOutput(Tag::Order8);
        QCOMPARE(value16(&tag, 0x12), QVector<quint16>({0x1200}));
        tag.setDataType(Tag::Float32);
        tag.setSizeRegisters(2);
        tag.setByteOrderInput(Tag::Order32BE);
        tag.setByteOrderOutput(Tag::Order32LE);
        QCOMPARE(value16(&tag, 1.0), QVector<quint16>({0x3F80, 0x0000}));
        // A data type id of 11 gives no registers.
        tag.setDataType(11);
        QVERIFY(value16(&tag, 1).isEmpty());
    }

    // Each row holds a section, a code id, the typed text, and the expected writes as last tag
    // name=value in the order they are produced.
    void orderFormWrites_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("codeId");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("steam") << "ProcessFluid"
                               << "Steam"
                               << ""
                               << QStringList{"processFluid=2", "velosityFlowHi=80", "velosityFlowLo=2.4"};
        QTest::newRow("oxygen") << "ProcessFluid"
                                << "Oxygen"
                                << ""
                                << QStringList{"processFluid=3", "velosityFlowHi=80", "velosityFlowLo=2.4"};
        QTest::newRow("water") << "ProcessFluid"
                               << "Water"
                               << ""
                               << QStringList{"processFluid=0", "velosityFlowHi=10", "velosityFlowLo=0.3"};
        QTest::newRow("other fluid") << "ProcessFluid" << "Milk" << "" << QStringList{"processFluid=7"};
        // P16 carries 1.6 as its upper limit, which is written in kPa as 1.6 * 1000 = 1600, with a
        // lower limit of 0.
        QTest::newRow("pressure in kPa") << "Pressure"
                                         << "P16"
                                         << "" << QStringList{"izmPKpaMax=1600", "izmPKpaMin=0"};
        QTest::newRow("dn") << "DN" << "DN80" << "" << QStringList{"pipeInsideDiam=80", "lineSize=80"};
        QTest::newRow("temperature") << "Temperature"
                                     << "T1"
                                     << "" << QStringList{"pipeTempHi=150", "pipeTempLo=-40"};
        // A range code writes only its upper limit, 71.
        QTest::newRow("range") << "Range" << "R50L" << "" << QStringList{"izmFlowVMax=71"};
        QTest::newRow("serial") << "serialNumber" << "" << "190005" << QStringList{"serialNumber=190005"};
        QTest::newRow("temperature set") << "specifiedTemperature" << "" << "25.5"
                                         << QStringList{"specifiedTemperature=25.5", "processTempMode=1"};
        QTest::newRow("density") << "specifiedDensity" << "" << "1.2" << QStringList{"specifiedDensity=1.2"};
        // With no code chosen, or with a section the rules do not know, nothing is written.
        QTest::newRow("no code chosen") << "DN" << "" << "" << QStringList();
        QTest::newRow("unknown section") << "colour" << "" << "red" << QStringList();
    }
    void orderFormWrites()
    {
        QFETCH(QString, section);
        QFETCH(QString, codeId);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        // OrderCode fields are filled by position. The fourth field holds the value written for
        // fluid and DN codes, while the third and fifth hold the lower and upper limits for
        // pressure, temperature and range.
        const QHash<QString, OrderCode> codes = {{"Steam", {"Steam", "П", "", "2", "", "", "", {}}},
                                                 {"Oxygen", {"Oxygen", "К", "", "3", "", "", "", {}}},
                                                 {"Water", {"Water", "В", "", "0", "", "", "", {}}},
                                                 {"Milk", {"Milk", "M", "", "7", "", "", "", {}}},
                                                 {"P16", {"P16", "P16", "0", "", "1.6", "", "", {}}},
                                                 {"DN80", {"DN80", "80", "", "80", "", "", "", {}}},
                                                 {"T1", {"T1", "T1", "-40", "", "150", "", "", {}}},
                                                 {"R50L", {"R50L", "L50", "0", "", "71", "", "", {}}}};
        // An empty code id gives a default OrderCode; null is passed in its place, so the rules
        // see no code chosen.
        const OrderCode code = codes.value(codeId);
        QStringList got;
        for (const TagWrite& write :
             OrderFormRules::orderFormWrites(section, codeId.isEmpty() ? nullptr : &code, text))
            got << write.tagId.section(QStringLiteral("::"), -1) + QLatin1Char('=') + write.value.toString();
        QCOMPARE(got, expected);
    }

    // The production date becomes one write of three registers: day, month, year. A day that the
    // month does not have gives no write. The environment part checks that specifiedPressure also
    // writes processPressMode, while refKFactor writes nothing.
    void productionDateIsThreeRegisters()
    {
        const auto writes = OrderFormRules::orderFormWrites(QStringLiteral("productionDate"), nullptr,
                                                            QStringLiteral("05.03.2021"));
        QCOMPARE(writes.size(), 1);
        QCOMPARE(writes.first().registers, QVector<quint16>({5, 3, 2021}));
        QVERIFY(OrderFormRules::orderFormWrites(QStringLiteral("productionDate"), nullptr,
                                                QStringLiteral("31.02.2021"))
                    .isEmpty());
        QVERIFY(findWrite(
            OrderFormRules::envParamWrites(QStringLiteral("tavo::IndividualVariables::specifiedPressure"),
                                           QStringLiteral("500")),
            QStringLiteral("processPressMode")));
        QVERIFY(OrderFormRules::envParamWrites(QStringLiteral("tavo::IndividualVariables::refKFactor"),
                                               QStringLiteral("1"))
                    .isEmpty());
    }

    // Each row gives device values by last tag name, plus the index of the code that should match,
    // or -1 for none.
    void deviceValuesPickTheCode_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QVariantMap>("device");
        QTest::addColumn<int>("index");
        QTest::newRow("temperature") << "Temperature" << QVariantMap{{"pipeTempHi", 250}, {"pipeTempLo", -40}}
                                     << 1;
        // A lower limit of -60 matches neither code's -40, so nothing is picked.
        QTest::newRow("temperature, low half")
            << "Temperature" << QVariantMap{{"pipeTempHi", 150}, {"pipeTempLo", -60}} << -1;
        // 2500 kPa picks P25 at index 1, while 1999 kPa picks P16 at index 0.
        QTest::newRow("pressure by whole MPa")
            << "Pressure" << QVariantMap{{"izmPKpaMax", 2500.0}, {"izmPKpaMin", 0.0}} << 1;
        QTest::newRow("pressure truncated")
            << "Pressure" << QVariantMap{{"izmPKpaMax", 1999.0}, {"izmPKpaMin", 0.0}} << 0;
        QTest::newRow("range") << "Range" << QVariantMap{{"izmFlowVMax", 71.0}, {"izmFlowVMin", 0.0}} << 0;
        // A nonzero lower flow, or a lower flow missing from the device, leaves the range
        // unmatched.
        QTest::newRow("range above zero")
            << "Range" << QVariantMap{{"izmFlowVMax", 71.0}, {"izmFlowVMin", 1.0}} << -1;
        QTest::newRow("tag missing") << "Range" << QVariantMap{{"izmFlowVMax", 71.0}} << -1;
        QTest::newRow("dn") << "DN" << QVariantMap{{"lineSize", 80}} << 1;
    }
    void deviceValuesPickTheCode()
    {
        QFETCH(QString, section);
        QFETCH(QVariantMap, device);
        QFETCH(int, index);
        // The codes use the same positional fields as in orderFormWrites.
        const QHash<QString, QVector<OrderCode>> codes = {
            {"Temperature",
             {{"T1", "T1", "-40", "", "150", "", "", {}}, {"T2", "T2", "-40", "", "250", "", "", {}}}},
            {"Pressure",
             {{"P16", "P16", "0", "", "1.6", "", "", {}}, {"P25", "P25", "0", "", "2.5", "", "", {}}}},
            {"Range", {{"R50L", "L50", "0", "", "71", "", "", {}}}},
            {"DN", {{"DN50", "50", "", "50", "", "", "", {}}, {"DN80", "80", "", "80", "", "", "", {}}}}};
        // Strips the namespace from the tag id the rules ask for; a name absent from the device
        // map yields an invalid QVariant.
        const auto value = [&](const QString& id) {
            return device.value(id.section(QStringLiteral("::"), -1));
        };
        QCOMPARE(OrderFormRules::matchOrderCode(section, codes.value(section), value), index);
    }

    void dnFilesRoundTrip()
    {
        // The base name joins the folder, the DN and the fluid letter: folder /d, DN 50 and letter
        // 1 give /d/DN50_ followed by that letter. Letter 5 gives an empty string.
        QCOMPARE(FactorySettingsFiles::dnBaseName(QStringLiteral("/d"), QStringLiteral("50"),
                                                  FlowMeter::fluidLetter(1)),
                 QStringLiteral("/d/DN50_Г"));
        QCOMPARE(FlowMeter::fluidLetter(4), QStringLiteral("ТЖ"));
        QVERIFY(FlowMeter::fluidLetter(5).isEmpty());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("DN50_В.xml"));
        QVERIFY(FactorySettingsFiles::writeDnFile(path, QStringLiteral("19.19"),
                                                  {{"tavo::IndividualVariables::refKFactor", "18.4612345"},
                                                   {"tavo::IndividualVariables::vortexFreqHi", "abc"}}));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // The written file is UTF-8 XML with a factorysettings root that carries the version, and
        // each tag sits on its own line indented by one space.
        QVERIFY(text.startsWith(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<factorysettings version=\"19.19\">\n <tag "));
        ConfigFileLoader loader;
        QVERIFY(loader.load(path, QStringLiteral("factorysettings"), QStringLiteral("19.19")));
        // Values come back in written order; after the round trip, 18.4612345 reads as 18.4612 and
        // the non-numeric abc reads as 0.
        const auto values = FactorySettingsFiles::readDnValues(loader.root());
        QCOMPARE(values.size(), 2);
        QCOMPARE(values.at(0).second, QStringLiteral("18.4612"));
        QCOMPARE(values.at(1).second, QStringLiteral("0"));
        // A folder in the way of the file: refused, nothing left behind.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken.xml")));
        QVERIFY(!FactorySettingsFiles::writeDnFile(dir.filePath(QStringLiteral("taken.xml")),
                                                   QStringLiteral("19.19"), {}));
    }

    // A disk that fills up during the save: the save says so and the previous file stays whole.
    void failedSaveKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("DN50_В.xml"));
        QVector<QPair<QString, QString>> values;
        for (int i = 0; i < 40; ++i)
            values.append({QStringLiteral("tavo::IndividualVariables::parameter%1").arg(i), QStringLiteral("1.5")});
        // One value is saved first, so a known old file exists before the larger save.
        QVERIFY(FactorySettingsFiles::writeDnFile(path, QStringLiteral("19.19"), values.mid(0, 1)));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        QString error;
        {
            // The limit exists only inside this block, so the 40-value save runs under it and the
            // reads after it do not.
            FileSizeLimit limit(512);
            QVERIFY(!FactorySettingsFiles::writeDnFile(path, QStringLiteral("19.19"), values, &error));
        }
        QVERIFY(!error.isEmpty());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        // Only the target file is left in the folder, so the failed save leaves no second file
        // behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("DN50_В.xml")});
    }
};

// No widgets are made here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestFactorySettingsFiles)
#include "tst_factorysettingsfiles.moc"
