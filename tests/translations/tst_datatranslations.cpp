/*
 * Checks that switching the interface to Russian changes only what is shown. The tag base, order
 * form, EEPROM layout and viewer description are each loaded with and without the Russian
 * translator, and the tests require every id, code, value and key to stay the same. Each
 * translated text is also scanned for Latin words outside a short allowed list. The journal tests
 * export entries to an .xlsx file and read the sheet back through a Python openpyxl script, to see
 * which language the parameter column is in. The profile test writes a configuration file in one
 * language and reads it in the other. cleanup switches back to English after every test function.
 */
#include "testenv.h"

#include <core/translations.h>
#include <dataviewer/viewerdescription.h>
#include <flowmeter/common/configfileloader.h>
#include <flowmeter/common/writejournal.h>
#include <flowmeter/eeprom/eepromlayout.h>
#include <flowmeter/eeprom/eepromvalues.h>
#include <flowmeter/factorysettings/factorysettingsfiles.h>
#include <flowmeter/journal/journaldialog.h>
#include <flowmeter/profiles/profiledata.h>
#include <flowmeter/profiles/profileread.h>
#include <flowmeter/profiles/profilevalue.h>
#include <flowmeter/profiles/profilewrite.h>
#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tagbaseloader.h>
#include <tagbasemanager/writeverifier.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTranslator>
#include <QtTest>

#include <memory>

using namespace FlowMeter;
using TagBaseManager::BaseTag;
using TagBaseManager::Tag;

namespace {

QString configDir()
{
    return TestEnv::sourceDir() + QStringLiteral("/data/TV19Vort_Config/configmodules/");
}

// Switches the interface language of this process the way a start in that language does.
void setRussian(bool russian)
{
    // Removes and deletes every translator that is a child of the application object, so no
    // earlier language stays installed.
    const QList<QTranslator*> installed = QCoreApplication::instance()->findChildren<QTranslator*>();
    for (QTranslator* translator : installed) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    // The Russian install must report the data translation file from the resources, or the texts
    // would silently stay English.
    if (russian)
        QVERIFY(
            Core::Translations::install(QStringLiteral("ru")).contains(QStringLiteral(":/translations/data_ru.qm")));
}

// The file name follows from the version. On failure the error is logged and null is returned,
// which callers check.
std::unique_ptr<BaseTag> loadBase(const QString& version)
{
    QString error;
    std::unique_ptr<BaseTag> base(TagBaseManager::TagBaseLoader::loadFile(
        configDir() + QStringLiteral("tagbasemanager/") + TagBaseManager::TagBaseLoader::fileName(version), &error));
    if (!base)
        qWarning().noquote() << error;
    return base;
}

QDomElement loadRoot(ConfigFileLoader* loader, const QString& path, const QString& rootName, const QString& version)
{
    // A file that fails to load gives a null QDomElement.
    return loader->load(configDir() + path, rootName, version) ? loader->root() : QDomElement();
}

EEPROMLayout loadLayout(const QString& version)
{
    ConfigFileLoader loader;
    EEPROMLayout layout;
    layout.read(loadRoot(&loader, QStringLiteral("flowmeter/eeprom/eeprom_configuration_%1.xml").arg(version),
                         QStringLiteral("eeprom"), version));
    return layout;
}

QVector<OrderFormSection> loadOrderForm(const QString& version)
{
    ConfigFileLoader loader;
    return FactorySettingsFiles::readOrderForm(
        loadRoot(&loader, QStringLiteral("flowmeter/factorysettings/") + FactorySettingsFiles::orderFormFile(version),
                 QStringLiteral("orderform"), version));
}

// Latin words a Russian text may keep: product and unit names, designations and symbols an engineer writes
// in Latin letters in Russian too.
QString englishLeft(const QString& text)
{
    // A word starts with a Latin letter and may go on with letters and digits, so plain numbers
    // are never reported.
    static const QRegularExpression word(QStringLiteral("[A-Za-z][A-Za-z0-9]*"));
    static const QRegularExpression kept(
        QStringLiteral("^(KORVAT|RV|Modbus|EEPROM|DN|PN\\d+|Pt\\d+|K|A|B|a0|a1|b0|b1|x6B2D|mA|MPa|m|h|C|mm)$"));
    QStringList left;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QString found = it.next().captured();
        if (!kept.match(found).hasMatch())
            left << found;
    }
    // An empty result means the text has no Latin words outside the allowed list.
    return left.join(QLatin1Char(' '));
}

QStringList versions()
{
    return {QStringLiteral("19.19"), QStringLiteral("51.2")};
}

QJsonArray readSheet(const QString& path)
{
    QProcess python;
    // Prints the rows of the active sheet as a JSON array of arrays of cell values.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, json, openpyxl\n"
                                 "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                 "print(json.dumps([[c.value for c in r] for r in ws.iter_rows()]))"),
                  path});
    // A timeout after 120 s, or a non-zero exit, gives an empty array, which the callers' size
    // checks then reject.
    if (!python.waitForFinished(120000) || python.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

} // namespace

class TestDataTranslations : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test function, so a failure midway never leaves Russian installed for the
    // next test.
    void cleanup() { setRussian(false); }

    // Every name, description and group title the viewer, the pages and the charts show is Russian, while
    // ids and the source name stay as the file has them.
    void tagBaseShowsRussian()
    {
        for (const QString& version : versions()) {
            // The English base is loaded before the switch and the Russian one after it, since the
            // test expects the language to be applied while loading.
            const std::unique_ptr<BaseTag> english = loadBase(version);
            setRussian(true);
            const std::unique_ptr<BaseTag> russian = loadBase(version);
            setRussian(false);
            QVERIFY(english && russian);
            QStringList left;
            const QList<Tag*> tags = english->allTags();
            QCOMPARE(russian->allTags().size(), tags.size());
            for (const Tag* e : tags) {
                const Tag* r = russian->findTag(e->Id());
                QVERIFY2(r, qPrintable(e->Id()));
                // sourceName keeps the file's own name in both languages, and in English it equals
                // the shown name.
                QCOMPARE(r->sourceName(), e->name());
                QCOMPARE(e->sourceName(), e->name());
                QCOMPARE(r->unit(), e->unit());
                for (const QString& shown : {r->name(), r->description()}) {
                    if (!englishLeft(shown).isEmpty())
                        left << version + QStringLiteral(" ") + e->Id() + QStringLiteral(": ") + shown;
                }
            }
            // Groups are compared by position: the id (first) must match, and only the title
            // (second) is scanned for Latin words.
            QCOMPARE(russian->groups().size(), english->groups().size());
            for (int i = 0; i < english->groups().size(); ++i) {
                QCOMPARE(russian->groups().at(i).first, english->groups().at(i).first);
                if (!englishLeft(russian->groups().at(i).second).isEmpty())
                    left << version + QStringLiteral(" group: ") + russian->groups().at(i).second;
            }
            QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));
        }
        // Spot checks of known Russian texts, beyond the Latin-word scan.
        setRussian(true);
        const std::unique_ptr<BaseTag> base = loadBase(QStringLiteral("19.19"));
        QCOMPARE(base->findTag(QStringLiteral("tavo::SystemVariables::serialNumber"))->name(),
                 QStringLiteral("Заводской номер"));
        QCOMPARE(base->groupTitle(QStringLiteral("SystemVariables")), QStringLiteral("Системные переменные"));
    }

    // Codes, ids, values and links between sections are what the page matches the BIV's registers with:
    // only names, descriptions and notes change with the language.
    void orderFormShowsRussianAndKeepsItsCodes()
    {
        // Codes must keep their id, name, values and options, and only section names, code
        // descriptions and notes are scanned.
        for (const QString& version : versions()) {
            const QVector<OrderFormSection> english = loadOrderForm(version);
            setRussian(true);
            const QVector<OrderFormSection> russian = loadOrderForm(version);
            setRussian(false);
            QVERIFY(!english.isEmpty());
            QCOMPARE(russian.size(), english.size());
            QStringList left;
            for (int s = 0; s < english.size(); ++s) {
                QCOMPARE(russian.at(s).id, english.at(s).id);
                QCOMPARE(russian.at(s).orderCodes.size(), english.at(s).orderCodes.size());
                QStringList shown{russian.at(s).name};
                for (int c = 0; c < english.at(s).orderCodes.size(); ++c) {
                    const OrderCode& e = english.at(s).orderCodes.at(c);
                    const OrderCode& r = russian.at(s).orderCodes.at(c);
                    QCOMPARE(r.id, e.id);
                    QCOMPARE(r.name, e.name);
                    QCOMPARE(r.value, e.value);
                    QCOMPARE(r.valueLo, e.valueLo);
                    QCOMPARE(r.valueHi, e.valueHi);
                    QCOMPARE(r.options, e.options);
                    shown << r.description << r.note;
                }
                for (const QString& text : qAsConst(shown)) {
                    if (!englishLeft(text).isEmpty())
                        left << version + QStringLiteral(" ") + english.at(s).id + QStringLiteral(": ") + text;
                }
            }
            QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));
        }
        setRussian(true);
        const QVector<OrderFormSection> form = loadOrderForm(QStringLiteral("19.19"));
        const auto fluid = std::find_if(form.cbegin(), form.cend(), [](const OrderFormSection& s) {
            return s.id == QLatin1String("ProcessFluid");
        });
        QVERIFY(fluid != form.cend());
        QCOMPARE(fluid->name, QStringLiteral("Измеряемая среда"));
        // The first code of the fluid section is expected to be water.
        QCOMPARE(fluid->orderCodes.first().description, QStringLiteral("Вода"));
    }

    // File names are keys (the tree finds files by them) and show translated; a drop-down's choices show
    // translated and still give the values the BIV stores.
    void eepromLayoutShowsRussianAndKeepsItsValues()
    {
        // The base is also loaded in Russian, to find each EEPROM tag by id.
        for (const QString& version : versions()) {
            const EEPROMLayout english = loadLayout(version);
            setRussian(true);
            const EEPROMLayout russian = loadLayout(version);
            const std::unique_ptr<BaseTag> base = loadBase(version);
            setRussian(false);
            QVERIFY(!english.files().isEmpty() && base);
            QCOMPARE(russian.files().size(), english.files().size());
            QStringList left;
            for (int f = 0; f < english.files().size(); ++f) {
                const EEPROMFile& e = english.files().at(f);
                const EEPROMFile& r = russian.files().at(f);
                // The file name is the key and stays the same. In English the title equals the
                // name.
                QCOMPARE(r.name, e.name);
                QCOMPARE(e.title, e.name);
                if (!englishLeft(r.title).isEmpty())
                    left << r.title;
                for (int t = 0; t < e.tags.size(); ++t) {
                    const EEPROMTag& et = e.tags.at(t);
                    const EEPROMTag& rt = r.tags.at(t);
                    QCOMPARE(rt.options.size(), et.options.size());
                    const Tag* tag = base->findTag(et.id);
                    QVERIFY2(tag, qPrintable(et.id));
                    for (int o = 0; o < et.options.size(); ++o) {
                        // The stored value (second) of every option never changes, and outside
                        // drop-downs the shown text (first) stays the same too.
                        QCOMPARE(rt.options.at(o).second, et.options.at(o).second);
                        if (et.widget != QLatin1String("QComboBox")) {
                            QCOMPARE(rt.options.at(o).first, et.options.at(o).first);
                            continue;
                        }
                        if (!englishLeft(rt.options.at(o).first).isEmpty())
                            left << et.id + QStringLiteral(": ") + rt.options.at(o).first;
                        // The choice shown in Russian turns into the same registers as the English one did.
                        const QVector<quint16> registers = eepromTextToRegisters(tag, et, et.options.at(o).first);
                        QVERIFY2(!registers.isEmpty(), qPrintable(et.id));
                        QCOMPARE(eepromTextToRegisters(tag, rt, rt.options.at(o).first), registers);
                        QCOMPARE(eepromRegistersToText(tag, rt, registers), rt.options.at(o).first);
                    }
                }
            }
            QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));
        }
    }

    void viewerGroupTitlesShowRussian()
    {
        QTemporaryDir dir;
        // A minimal description file for version 19.19 is written under the name the viewer looks
        // for.
        const QString path = dir.filePath(DataViewer::ViewerDescription::fileName(QStringLiteral("19.19")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<dataviewer version=\"19.19\"><group id=\"MeasuredValuesCommon\" title=\"Measured values\"/>"
                   "<group id=\"Own\" title=\"Rig 3 values\"/></dataviewer>");
        file.close();
        setRussian(true);
        DataViewer::ViewerDescription description;
        QVERIFY(DataViewer::ViewerDescription::loadFile(path, QStringLiteral("19.19"), &description));
        QCOMPARE(description.group(QStringLiteral("MeasuredValuesCommon")).title,
                 QStringLiteral("Измеряемые величины"));
        // A title of the user's own is shown as written.
        QCOMPARE(description.group(QStringLiteral("Own")).title, QStringLiteral("Rig 3 values"));
    }

    // The journal is shared by rigs in either language: it stores the tag base's own name of a parameter
    // and shows (and exports) it in the language of the reader.
    void journalStoresTheSourceNameAndShowsTheReadersLanguage()
    {
        setRussian(true);
        const std::unique_ptr<BaseTag> base = loadBase(QStringLiteral("19.19"));
        QVERIFY(base);
        Tag* tag = base->findTag(QStringLiteral("tavo::SystemVariables::modbusAddress"));
        QVERIFY(tag);
        TagBaseManager::VerifyReport report;
        report.parameters << TagBaseManager::WriteVerifier::parameter(tag, {7});
        // The report shows the name in the loaded language, while journalEntries stores the tag's
        // source name.
        QCOMPARE(report.parameters.first().name, QStringLiteral("Адрес Modbus"));
        const QVector<JournalEntry> entries = journalEntries(QStringLiteral("Viewer"), report);
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().parameter, QStringLiteral("Modbus address"));

        QTemporaryDir dir;
        struct Reader {
            bool russian;
            QString parameter;
        };
        // Each reader language exports the same entries and expects the parameter shown in that
        // language.
        for (const Reader& reader :
             {Reader{true, QStringLiteral("Адрес Modbus")}, Reader{false, QStringLiteral("Modbus address")}}) {
            setRussian(reader.russian);
            const QString path = dir.filePath(QStringLiteral("journal-%1.xlsx").arg(reader.russian));
            QString error;
            QVERIFY2(JournalDialog::exportEntries(path, entries, &error), qPrintable(error));
            const QJsonArray sheet = readSheet(path);
            // The sheet holds one header row and one entry row, and column 5 holds the parameter.
            QCOMPARE(sheet.size(), 2);
            QCOMPARE(sheet.at(1).toArray().at(5).toString(), reader.parameter);
        }
    }

    // EEPROM rows name a tag of a file copy, a copy's CRC or bare registers: kept in the texts' own language too.
    void journalShowsEepromCellsInTheReadersLanguage()
    {
        // The stored texts combine a tag name with a copy prefix, a CRC suffix or a register
        // range. The last one matches no translation and must stay as written.
        const QStringList stored = {QStringLiteral("Modbus address"), QStringLiteral("Copy - Modbus address"),
                                    QStringLiteral("Identification CRC"),
                                    QStringLiteral("Copy - Communication and display CRC"),
                                    QStringLiteral("EEPROM registers 12-15"), QStringLiteral("A name of its own")};
        const QStringList russian = {QStringLiteral("Адрес Modbus"), QStringLiteral("Копия - Адрес Modbus"),
                                     QStringLiteral("Идентификация CRC"),
                                     QStringLiteral("Копия - Связь и индикатор CRC"),
                                     QStringLiteral("Регистры EEPROM 12-15"), QStringLiteral("A name of its own")};
        QVector<JournalEntry> entries;
        for (const QString& parameter : stored) {
            JournalEntry entry;
            entry.page = QStringLiteral("EEPROM");
            entry.parameter = parameter;
            entries << entry;
        }
        QTemporaryDir dir;
        for (const bool inRussian : {true, false}) {
            setRussian(inRussian);
            const QString path = dir.filePath(QStringLiteral("eeprom-%1.xlsx").arg(inRussian));
            QString error;
            QVERIFY2(JournalDialog::exportEntries(path, entries, &error), qPrintable(error));
            const QJsonArray sheet = readSheet(path);
            // One header row comes before the entries, and row i + 1 holds entry i.
            QCOMPARE(sheet.size(), stored.size() + 1);
            for (int i = 0; i < stored.size(); ++i)
                QCOMPARE(sheet.at(i + 1).toArray().at(5).toString(), (inRussian ? russian : stored).at(i));
        }
    }

    // A configuration file keeps its values by tag id: one written in either language reads back whole in the
    // other.
    void profileReadsBackInTheOtherLanguage_data()
    {
        QTest::addColumn<bool>("writtenInRussian");
        QTest::newRow("written in Russian, read in English") << true;
        QTest::newRow("written in English, read in Russian") << false;
    }
    void profileReadsBackInTheOtherLanguage()
    {
        QFETCH(bool, writtenInRussian);
        const QString version = QStringLiteral("19.19");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("profile.xml"));

        setRussian(writtenInRussian);
        {
            const std::unique_ptr<BaseTag> base = loadBase(version);
            QVERIFY(base);
            ProfileData data;
            QHash<Tag::RegisterType, QList<Tag*>> lists;
            for (Tag::RegisterType type : {Tag::HR, Tag::CO}) {
                for (Tag* tag : base->tagHash(type)) {
                    if (!tag->profileParameter())
                        continue;
                    // Each profile tag of HR and CO gets its default value as raw data, and that
                    // value is recorded under its id.
                    tag->setRawData(tag->encode(tag->defaultValue()));
                    data.insert(type, tag->Id(), tag->value());
                    lists[type].append(tag);
                }
                // The tag lists are sorted with lessThan before they are written.
                std::sort(lists[type].begin(), lists[type].end(), Tag::lessThan);
            }
            QVERIFY(ProfileWrite().writeProfileFile(path, version, data, lists.value(Tag::HR), lists.value(Tag::CO)));
        }

        setRussian(!writtenInRussian);
        const std::unique_ptr<BaseTag> base = loadBase(version);
        QVERIFY(base);
        ProfileRead reader;
        QVERIFY2(reader.readProfileFile(path), qPrintable(reader.errorString()));
        int compared = 0;
        for (Tag::RegisterType type : {Tag::HR, Tag::CO}) {
            for (const Tag* tag : base->tagHash(type)) {
                if (!tag->profileParameter())
                    continue;
                // The value read back under each id must encode to the same words as the tag's
                // default.
                QVERIFY2(ProfileValue::value16(tag, reader.data().value(type, tag->Id())) ==
                             tag->encode(tag->defaultValue()),
                         qPrintable(tag->Id()));
                ++compared;
            }
        }
        // More than 50 comparisons make sure the ids really matched, instead of the loop passing
        // with nothing to compare.
        QVERIFY(compared > 50);
    }
};

QTEST_MAIN(TestDataTranslations)
#include "tst_datatranslations.moc"
