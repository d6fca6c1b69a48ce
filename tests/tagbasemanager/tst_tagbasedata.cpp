/*
 * Loads the tag base of both firmware versions from the source tree's configuration and checks its
 * contents against what the program relies on. It checks the tags the code looks up, with their
 * register and data types, fixed addresses, blocks read in one go, and that no two tags overlap
 * except flags sharing a word. It also checks attribute values, the access level tables for each
 * level, and that the newer base keeps the older register map. initTestCase loads each base once
 * into m_bases, and every data-driven test runs once per version through the shared version
 * column. Tests that write raw data into a tag change that shared base for the tests that run
 * after them.
 */
#include <accesslevel/baseaccesslevel.h>
#include <tagbasemanager/basetag.h>
#include <tagbasemanager/pollplan.h>
#include <tagbasemanager/tagbaseloader.h>

#include <testenv.h>

#include <QtTest>

using namespace TagBaseManager;

namespace {

// Every per-version test runs once for each entry here, and each entry must have a tag base and an
// access table on disk.
const QStringList kVersions = {QStringLiteral("19.19"), QStringLiteral("51.2")};
// Used as a register type, kAny makes the lookup go through findTag across all register types
// instead of one type's hash.
constexpr int kAny = 0;

QString configFolder(const QString& module)
{
    return TestEnv::sourceDir() + QStringLiteral("/data/TV19Vort_Config/configmodules/") + module;
}

// One tag the code looks up, with the register type it expects (or kAny). A dataType of 0 skips
// the data type check.
struct Use {
    QString id;
    int registerType;
    int dataType;   // 0: any
};

QString tv(const char* name) { return QStringLiteral("tavo::") + QLatin1String(name); }

// Tags the program looks up, with the register type (and data type) its code relies on.
QVector<Use> usedTags()
{
    const int hr = Tag::HR;
    QVector<Use> uses = {
        {tv("SystemVariables::serialNumber"), hr, 0},
        {tv("SystemVariables::productionDate"), hr, Tag::UInt16},
        {tv("SystemVariables::firmwareVer"), hr, Tag::UInt16},
        {tv("SystemVariables::hardwareVer"), hr, Tag::UInt16},
        {tv("SystemVariables::txt"), kAny, 0},
        {tv("Command::workMode"), hr, 0},
        {tv("MeasuredValuesCommon::izmFlowVErrHi::VFWriteProtection"), kAny, 0},
        {tv("MeasuredValuesCommon::izmElectronicsTemp"), hr, 0},
        {tv("MeasuredValuesCommon::izmSignalStrengthVal"), hr, 0},
        {tv("ConfigurationParametersCommon::lineSize"), hr, 0},
        {tv("ConfigurationParametersCommon::processFluid"), hr, 0},
        {tv("ConfigurationParametersCommon::processPressMode"), hr, 0},
        {tv("ConfigurationParametersCommon::processTempMode"), hr, 0},
        {tv("ConfigurationParametersCommon::sensType"), hr, 0},
        {tv("ConfigurationParametersCommon::pipeTempHi"), hr, 0},
        {tv("ConfigurationParametersCommon::pipeTempLo"), hr, 0},
        {tv("ConfigurationParametersCommon::izmPKpaMax"), hr, Tag::Float32},
        {tv("ConfigurationParametersCommon::izmPKpaMin"), hr, Tag::Float32},
        {tv("ConfigurationParametersCommon::velosityFlowHi"), hr, 0},
        {tv("ConfigurationParametersCommon::velosityFlowLo"), hr, 0},
        {tv("ConfigurationParametersCommon::flangeType"), hr, 0},
        {tv("ConfigurationParametersCommon::pipeInsideDiam"), hr, 0},
        {tv("ConfigurationParametersCommon::izmFlowVMax"), hr, 0},
        {tv("ConfigurationParametersCommon::izmFlowVMin"), hr, 0},
        {tv("IndividualVariables::specifiedTemperature"), hr, Tag::Float32},
        {tv("IndividualVariables::specifiedPressure"), hr, Tag::Float32},
        {tv("IndividualVariables::specifiedDensity"), hr, Tag::Float32},
        {tv("IndividualVariables::specifiedDynamicViscosity"), hr, Tag::Float32},
        {tv("IndividualVariables::specifiedKinematicViscosity"), hr, Tag::Float32},
        {tv("IndividualVariables::amplitudeCut"), hr, Tag::Float32},
        {tv("IndividualVariables::vortexFreqHi"), kAny, 0},
        {tv("IndividualVariables::vortexFreqLo"), kAny, 0},
        {tv("IndividualVariables::amplificationGain"), hr, 0},
        {tv("IndividualVariables::voltagePower"), hr, 0},
        {tv("IndividualVariables::pwm"), hr, 0},
        {tv("IndividualVariables::amplitude_hysteresis_hi"), hr, 0},
        {tv("IndividualVariables::amplitude_hysteresis_lo"), hr, 0},
        {tv("IndividualVariables::refKFactor"), hr, Tag::Float32},
        {tv("IndividualVariables::TPFF::enable"), hr, 0},
        {tv("IndividualMeasurementVariables::vortex_freq_cap"), hr, Tag::Float32},
        {tv("IndividualMeasurementVariables::dispersion"), hr, 0},
        {tv("IndividualMeasurementVariables::amplitudeMiddleOriginal"), hr, Tag::Float32},
        {tv("FilterSettings::decimateFIR::enable"), hr, 0},
        {tv("FilterSettings::decimateFIR::decimateCoeff"), hr, 0},
        {tv("DigitizedProcessedData::originalSpectrum"), kAny, 0},
        {tv("DigitizedProcessedData::filteredSpectrum"), kAny, 0},
        {tv("DigitizedProcessedData::samplesSigSenVor"), kAny, 0},
    };
    // Five coefficient tags, sixteen frequency and flow rate pairs, and for each of two filter
    // prefixes five filters of four tags are added by loops, with names built the same way the
    // lookup code builds them.
    for (const char* name : {"temperatureCalibration", "a0", "a1", "b0", "b1"})
        uses.append({tv("IndividualVariables::ScalableAmplifier::") + QLatin1String(name), hr, Tag::Float32});
    for (int k = 1; k <= 16; ++k) {
        uses.append({tv("IndividualVariables::TPFF::PFF::frequency_%1").arg(k), hr, Tag::Float32});
        uses.append({tv("IndividualVariables::TPFF::PFF::flowrate_%1").arg(k), hr, Tag::Float32});
    }
    for (const char* prefix : {"FilterSettings::BandpassFilter::", "DigitizedProcessedData::AccelerometerData::BandpassFilter::"}) {
        for (int n = 1; n <= 5; ++n) {
            for (const char* name : {"enable_%1", "topFrequencyBandFilter_%1", "bottomFrequencyBandFilter_%1",
                                     "transmittanceBandFilter_%1"})
                uses.append({(tv(prefix) + QLatin1String(name)).arg(n), kAny, 0});
        }
    }
    return uses;
}

// Returns null when the load fails, after logging the loader's reason. initTestCase then fails
// with the version name.
std::unique_ptr<BaseTag> loadBase(const QString& version)
{
    TagBaseLoader loader;
    loader.setDirectory(configFolder(QStringLiteral("tagbasemanager")));
    if (!loader.load(version))
        qWarning().noquote() << loader.errorString();
    BaseTag* base = loader.base();
    // Detaching the base from the loader, which goes out of scope here, leaves the returned
    // unique_ptr as its only owner.
    if (base)
        base->setParent(nullptr);
    return std::unique_ptr<BaseTag>(base);
}

// Looks up a holding register tag by id and returns null when the id is absent.
Tag* hr(const BaseTag* base, const QString& id) { return base->tagHash(Tag::HR).value(id); }

} // namespace

class TstTagBaseData : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void usedTagsExist_data();
    void usedTagsExist();
    void fixedRegisters_data();
    void fixedRegisters();
    void blocksTheCodeReadsAsOne_data();
    void blocksTheCodeReadsAsOne();
    void noOverlapsButFlags_data();
    void noOverlapsButFlags();
    void attributesAreConsistent_data();
    void attributesAreConsistent();
    void accessTablesNameExistingTags_data();
    void accessTablesNameExistingTags();
    void newGenerationKeepsTheOldMap();

private:
    void versions();
    // Held as shared_ptr because QHash needs copyable values, and a unique_ptr cannot be copied.
    QHash<QString, std::shared_ptr<BaseTag>> m_bases;
};

void TstTagBaseData::initTestCase()
{
    for (const QString& version : kVersions) {
        std::unique_ptr<BaseTag> base = loadBase(version);
        QVERIFY2(base, qPrintable(version));
        // The base moves out of the unique_ptr into a shared_ptr that the hash keeps for the whole
        // test run.
        m_bases.insert(version, std::shared_ptr<BaseTag>(base.release()));
    }
}

void TstTagBaseData::versions()
{
    QTest::addColumn<QString>("version");
    for (const QString& version : kVersions)
        QTest::newRow(qPrintable(version)) << version;
}

void TstTagBaseData::usedTagsExist_data() { versions(); }

void TstTagBaseData::usedTagsExist()
{
    QFETCH(QString, version);
    const BaseTag* base = m_bases.value(version).get();
    for (const Use& use : usedTags()) {
        // A tag that is missing, or sits only under another register type, fails with its id as
        // the message.
        Tag* tag = use.registerType == kAny ? base->findTag(use.id) : base->tagHash(Tag::RegisterType(use.registerType)).value(use.id);
        QVERIFY2(tag, qPrintable(use.id));
        if (use.dataType)
            QVERIFY2(tag->dataType() == use.dataType, qPrintable(use.id));
    }
    Tag* protection = base->findTag(tv("MeasuredValuesCommon::izmFlowVErrHi::VFWriteProtection"));
    // The write protection entry must be a flag, with a mask, inside a shared word.
    QVERIFY(protection->mask() != 0);
    QCOMPARE(hr(base, tv("SystemVariables::productionDate"))->sizeRegisters(), quint16(3));
    QCOMPARE(hr(base, tv("SystemVariables::firmwareVer"))->sizeRegisters(), quint16(1));
    QCOMPARE(hr(base, tv("SystemVariables::hardwareVer"))->sizeRegisters(), quint16(1));
    // Each filter's four tags live in one register type, as the chart code looks them up per type.
    for (const char* prefix : {"FilterSettings::BandpassFilter::", "DigitizedProcessedData::AccelerometerData::BandpassFilter::"}) {
        for (int n = 1; n <= 5; ++n) {
            // The register type comes from the enable tag. The three band tags of the same filter
            // must then be found in that same type's hash.
            const Tag::RegisterType type = base->findTag((tv(prefix) + "enable_%1").arg(n))->registerType();
            for (const char* name : {"topFrequencyBandFilter_%1", "bottomFrequencyBandFilter_%1", "transmittanceBandFilter_%1"})
                QVERIFY(base->tagHash(type).contains((tv(prefix) + QLatin1String(name)).arg(n)));
        }
    }
    for (const char* id : {"DigitizedProcessedData::originalSpectrum", "DigitizedProcessedData::filteredSpectrum",
                           "DigitizedProcessedData::samplesSigSenVor"}) {
        const Tag* data = base->findTag(tv(id));
        QVERIFY(data->isArray());
        // The sampling frequency property names another tag, which must exist as an input or
        // holding register. Histograms also need the pointsFFT tag.
        const QString fs = data->property("samplingFrequency").toString();
        QVERIFY2(base->tagHash(Tag::IR).contains(fs) || base->tagHash(Tag::HR).contains(fs), id);
        if (data->typeChart() == QLatin1String("histogram")) {
            const QString n = data->property("pointsFFT").toString();
            QVERIFY2(base->tagHash(Tag::IR).contains(n) || base->tagHash(Tag::HR).contains(n), id);
        }
    }
    // At least one tag of the whole base must belong to each of these groups.
    for (const char* group : {"TablesPointFrequencyFlowrate", "SensorIzmPressure"}) {
        const QList<Tag*> tags = base->allTags();
        QVERIFY(std::any_of(tags.begin(), tags.end(), [group](Tag* t) { return t->group() == QLatin1String(group); }));
    }
}

void TstTagBaseData::fixedRegisters_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("dataType");
    QTest::addColumn<QString>("access");
    for (const QString& version : kVersions) {
        // Each row gives an HR address with its expected size, data type and access letter, for
        // every version.
        QTest::addRow("%s running counter", qPrintable(version)) << version << 1050 << 2 << int(Tag::UInt32) << "R";
        QTest::addRow("%s user unlock", qPrintable(version)) << version << 1278 << 1 << int(Tag::UInt16) << "W";
        QTest::addRow("%s factory unlock", qPrintable(version)) << version << 1279 << 1 << int(Tag::UInt16) << "W";
        QTest::addRow("%s process port", qPrintable(version)) << version << 4352 << 1 << int(Tag::UInt16) << "W";
    }
}

void TstTagBaseData::fixedRegisters()
{
    QFETCH(QString, version);
    QFETCH(int, address);
    QFETCH(int, size);
    QFETCH(int, dataType);
    QFETCH(QString, access);
    const QList<Tag*> tags = m_bases.value(version)->tagHash(Tag::HR).values();
    // Finds the first HR tag that starts at the address, then checks its size, type and access.
    auto it = std::find_if(tags.begin(), tags.end(), [address](Tag* t) { return t->startAddress() == address; });
    QVERIFY(it != tags.end());
    QCOMPARE(int((*it)->sizeRegisters()), size);
    QCOMPARE((*it)->dataType(), dataType);
    // The last check expects the one-word tags to give no words for a value that does not fit in
    // 16 bits.
    QCOMPARE((*it)->access(), access);
    // The counter is read with its high word first.
    QCOMPARE((*it)->encode(0x00010002), size == 2 ? (QVector<quint16>{1, 2}) : QVector<quint16>());
}

void TstTagBaseData::blocksTheCodeReadsAsOne_data() { versions(); }

void TstTagBaseData::blocksTheCodeReadsAsOne()
{
    QFETCH(QString, version);
    const BaseTag* base = m_bases.value(version).get();
    // Live measurements: frequency in words 0-1 and amplitude in words 8-9, both float with the high word first.
    const Tag* frequency = hr(base, tv("IndividualMeasurementVariables::vortex_freq_cap"));
    const Tag* amplitude = hr(base, tv("IndividualMeasurementVariables::amplitudeMiddleOriginal"));
    const Tag* dispersion = hr(base, tv("IndividualMeasurementVariables::dispersion"));
    // The gap of at least 10 words leaves room for the block that is read as one, words 0 to 9
    // from the frequency.
    QVERIFY(dispersion->startAddress() - frequency->startAddress() >= 10);
    QCOMPARE(amplitude->startAddress(), quint16(frequency->startAddress() + 8));
    // 0x3F80 followed by 0 is 1.0 as an IEEE 754 single with the high word first.
    QCOMPARE(frequency->encode(1.0), (QVector<quint16>{0x3F80, 0}));
    QCOMPARE(amplitude->encode(1.0), (QVector<quint16>{0x3F80, 0}));
    // Scale-amplifier coefficients in this order, then the hysteresis window upper and lower bound.
    quint16 next = hr(base, tv("IndividualVariables::ScalableAmplifier::temperatureCalibration"))->startAddress();
    // Each coefficient must start right where the one before it ends, so the five are read as one
    // run in this order.
    for (const char* name : {"temperatureCalibration", "a0", "a1", "b0", "b1"}) {
        const Tag* tag = hr(base, tv("IndividualVariables::ScalableAmplifier::") + QLatin1String(name));
        QCOMPARE(tag->startAddress(), next);
        next += tag->sizeRegisters();
    }
    const Tag* hysteresisHi = hr(base, tv("IndividualVariables::amplitude_hysteresis_hi"));
    QCOMPARE(hr(base, tv("IndividualVariables::amplitude_hysteresis_lo"))->startAddress(),
             quint16(hysteresisHi->startAddress() + hysteresisHi->sizeRegisters()));
    // Calibration table: one switch word, then 16 pairs of frequency and flow rate: 65 words.
    const Tag* enable = hr(base, tv("IndividualVariables::TPFF::enable"));
    QCOMPARE(enable->sizeRegisters(), quint16(1));
    // Each pair takes four words (two float32). For k = 2, frequency sits at enable + 5 and flow
    // rate at enable + 7, so 16 pairs end at enable + 64.
    for (int k = 1; k <= 16; ++k) {
        QCOMPARE(hr(base, tv("IndividualVariables::TPFF::PFF::frequency_%1").arg(k))->startAddress(),
                 quint16(enable->startAddress() + 1 + 4 * (k - 1)));
        QCOMPARE(hr(base, tv("IndividualVariables::TPFF::PFF::flowrate_%1").arg(k))->startAddress(),
                 quint16(enable->startAddress() + 3 + 4 * (k - 1)));
    }
}

void TstTagBaseData::noOverlapsButFlags_data() { versions(); }

void TstTagBaseData::noOverlapsButFlags()
{
    QFETCH(QString, version);
    QList<Tag*> tags = m_bases.value(version)->allTags();
    QHash<QString, quint64> masksOfWord;
    QHash<QString, int> plainOfWord;
    for (int i = 0; i < tags.size(); ++i) {
        const Tag* a = tags.at(i);
        for (int j = i + 1; j < tags.size(); ++j) {
            const Tag* b = tags.at(j);
            // The early break assumes allTags() lists tags ordered by register type and then start
            // address. After the first tag that starts past a's end, no later tag can overlap a.
            if (b->registerType() != a->registerType() || b->startAddress() >= a->startAddress() + a->sizeRegisters())
                break;
            // Two tags may overlap only as flags: the same start and size, with a mask on at least
            // one of them.
            const bool sameWord = a->startAddress() == b->startAddress() && a->sizeRegisters() == b->sizeRegisters()
                                  && (a->mask() != 0 || b->mask() != 0);
            QVERIFY2(sameWord, qPrintable(a->Id() + " overlaps " + b->Id()));
        }
        const QString word = QStringLiteral("%1:%2").arg(a->registerType()).arg(a->startAddress());
        // A word may hold one plain tag, plus masked flags whose bits do not collide. Masks 0x1
        // and 0x2 pass, but a later 0x3 fails.
        if (a->mask() == 0) {
            QVERIFY2(++plainOfWord[word] == 1, qPrintable(a->Id()));
        } else {
            QVERIFY2((masksOfWord.value(word) & a->mask()) == 0, qPrintable(a->Id()));
            masksOfWord[word] |= a->mask();
        }
    }
}

void TstTagBaseData::attributesAreConsistent_data() { versions(); }

void TstTagBaseData::attributesAreConsistent()
{
    QFETCH(QString, version);
    const BaseTag* base = m_bases.value(version).get();
    QSet<QString> groups;
    // The first element of each groups() entry is the group name that tags refer to.
    for (const auto& group : base->groups())
        groups.insert(group.first);
    for (const Tag* tag : base->allTags()) {
        const QByteArray id = tag->Id().toUtf8();
        QVERIFY2(tag->Id().startsWith(QLatin1String("tavo::")), id);
        QVERIFY2(groups.contains(tag->group()), id);
        QVERIFY2(!tag->name().isEmpty(), id);
        QVERIFY2(Tag::stringToTypeTag(tag->typeTag()) != Tag::UnknownType, id);
        // A profile parameter must be of Parameter type and writable, either ReadWrite or
        // WriteOnly.
        if (tag->profileParameter()) {
            QVERIFY2(Tag::stringToTypeTag(tag->typeTag()) == Tag::Parameter, id);
            const int access = Tag::stringToTypeAccess(tag->access());
            QVERIFY2(access == Tag::ReadWrite || access == Tag::WriteOnly, id);
        }
        if (!tag->typeChart().isEmpty())
            QVERIFY2(QStringList({"plot", "histogram", "oscilloscope"}).contains(tag->typeChart()), id);
        // The simulator starts every register from these values.
        if (!tag->defaultValue().isEmpty())
            QVERIFY2(!tag->encode(tag->defaultValue()).isEmpty(), id);
    }
    // The firmware version word holds the version the base belongs to.
    const QStringList parts = version.split('.');
    Tag* firmware = hr(base, tv("SystemVariables::firmwareVer"));
    firmware->setRawData(firmware->encode(firmware->defaultValue()));
    // For 19.19 the word must read 19 << 8 | 19 = 4883, and for 51.2 it must read 51 << 8 | 2 =
    // 13058.
    QCOMPARE(firmware->value().toUInt(), parts.at(0).toUInt() << 8 | parts.at(1).toUInt());
    // Planning the whole base must give at least one request.
    QVERIFY(PollPlan::fromTags(base->allTags()).requestCount() > 0);
}

void TstTagBaseData::accessTablesNameExistingTags_data() { versions(); }

void TstTagBaseData::accessTablesNameExistingTags()
{
    QFETCH(QString, version);
    const BaseTag* base = m_bases.value(version).get();
    const QString path = configFolder(QStringLiteral("accesslevel/")) + AccessLevel::BaseAccessLevel::fileName(version);
    // The access file must list exactly these three levels, in this order.
    QCOMPARE(AccessLevel::BaseAccessLevel::levels(path), (QStringList{"user", "service", "factory"}));
    QHash<QString, int> visibleCount;
    for (const QString level : {"user", "service", "factory"}) {
        QString error;
        std::unique_ptr<AccessLevel::BaseAccessLevel> table(AccessLevel::BaseAccessLevel::loadFile(path, version, level, &error));
        QVERIFY2(table, qPrintable(error));
        // The loop covers each register type from IR through CO.
        for (int type = Tag::IR; type <= Tag::CO; ++type) {
            const auto entries = table->tagHash(type);
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                QVERIFY2(base->tagHash(Tag::RegisterType(type)).contains(it.key()), qPrintable(level + " " + it.key()));
                visibleCount[level] += it.value()->visible() ? 1 : 0;
            }
            // Each key exists in the base and the counts match, so a level's table names each tag
            // of this type exactly once.
            QCOMPARE(entries.size(), base->tagHash(Tag::RegisterType(type)).size());
        }
    }
    // Each higher level sees strictly more tags, and factory sees every tag of the base.
    QVERIFY(visibleCount["user"] < visibleCount["service"]);
    QVERIFY(visibleCount["service"] < visibleCount["factory"]);
    QCOMPARE(visibleCount["factory"], base->allTags().size());
    // Whatever a profile may hold is shown to the user.
    std::unique_ptr<AccessLevel::BaseAccessLevel> user(AccessLevel::BaseAccessLevel::loadFile(path, version, "user"));
    for (const Tag* tag : base->allTags()) {
        if (tag->profileParameter())
            QVERIFY2(user->tag(tag->registerType(), tag->Id())->visible(), qPrintable(tag->Id()));
    }
}

void TstTagBaseData::newGenerationKeepsTheOldMap()
{
    const BaseTag* old = m_bases.value("19.19").get();
    const BaseTag* next = m_bases.value("51.2").get();
    // The newer base must add tags. Each old tag must keep its id, address, size, data type and
    // mask there.
    QVERIFY(next->allTags().size() > old->allTags().size());
    for (const Tag* tag : old->allTags()) {
        const Tag* same = next->tagHash(tag->registerType()).value(tag->Id());
        QVERIFY2(same, qPrintable(tag->Id()));
        QCOMPARE(same->startAddress(), tag->startAddress());
        QCOMPARE(same->sizeRegisters(), tag->sizeRegisters());
        QCOMPARE(same->dataType(), tag->dataType());
        QCOMPARE(same->mask(), tag->mask());
    }
    Tag* hardware = hr(next, tv("SystemVariables::hardwareVer"));
    // The hardware version's default value, once encoded and read back, must have a low byte of 0
    // or 1.
    hardware->setRawData(hardware->encode(hardware->defaultValue()));
    QVERIFY((hardware->value().toUInt() & 0xFF) <= 1);
}

QTEST_GUILESS_MAIN(TstTagBaseData)
#include "tst_tagbasedata.moc"
