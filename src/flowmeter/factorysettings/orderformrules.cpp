/*
 * Maps the rows of the factory settings page (order-form sections and sensor and environment
 * parameters) to the tag writes that transfer them and the tags read back, and finds the order
 * code that matches the device's values. Tag ids are built from fixed prefixes plus a parameter
 * name. orderFormWrites checks the rows with fixed ids first, then the specified-value rows, and
 * only then turns a chosen code into writes through codeWrites. Values are matched on their low 16
 * bits only. requiredSections and isOffered let the page narrow one section's codes by the codes
 * chosen in others.
 */
#include "orderformrules.h"

#include <QDate>

namespace FlowMeter {
namespace OrderFormRules {

namespace {

// Prefix of the configuration tags; config() appends a bare name to it.
const QString kConfig = QStringLiteral("tavo::ConfigurationParametersCommon::");
const QString kIndividual = QStringLiteral("tavo::IndividualVariables::");
const QString kSerialNumber = QStringLiteral("tavo::SystemVariables::serialNumber");
const QString kProductionDate = QStringLiteral("tavo::SystemVariables::productionDate");

QString config(const char* name) { return kConfig + QLatin1String(name); }

// Order codes give pressure limits in MPa; the BIV keeps them in kPa.
QString megapascalToKilopascal(const QString& text) { return QString::number(text.toDouble() * 1000.0); }

// Only the low 16 bits are compared, so 65537 and 1 count as equal.
quint16 low16(qint64 value) { return quint16(value & 0xFFFF); }
// The device value goes through double and is truncated toward zero, so 2.9 becomes 2.
qint64 deviceInteger(const QVariant& value) { return qint64(value.toDouble()); }
bool sameLow16(const QString& codeField, const QVariant& device)
{
    // An invalid value (a missing tag) never matches; code text that is not a whole number parses
    // as 0.
    return device.isValid() && low16(codeField.toLongLong()) == low16(deviceInteger(device));
}

QVector<TagWrite> specifiedWrites(const QString& name, const QString& text)
{
    // The BIV takes the specified value as its source only once that value is in it.
    QVector<TagWrite> writes{{kIndividual + name, text, {}}};
    // Only temperature and pressure have a mode tag. The mode write is flagged afterPrevious, so
    // it goes out only after the value write succeeds. Any other name gives the single value
    // write.
    if (name == QLatin1String("specifiedTemperature"))
        writes.append({config("processTempMode"), 1, {}, true});
    else if (name == QLatin1String("specifiedPressure"))
        writes.append({config("processPressMode"), 1, {}, true});
    return writes;
}

QVector<TagWrite> fluidWrites(const OrderCode& code)
{
    // The fluid code's value goes to processFluid; the velocity limits then depend on the code's
    // id.
    QVector<TagWrite> writes{{config("processFluid"), code.value, {}}};
    static const QStringList fast = {QStringLiteral("Gas"), QStringLiteral("Oxygen"),
                                     QStringLiteral("Steam")};
    static const QStringList slow = {QStringLiteral("Water"), QStringLiteral("ProcessFluids")};
    // A fluid id in neither list gets no velocity limit writes.
    if (fast.contains(code.id))
        writes << TagWrite{config("velosityFlowHi"), 80, {}} << TagWrite{config("velosityFlowLo"), 2.4, {}};
    else if (slow.contains(code.id))
        writes << TagWrite{config("velosityFlowHi"), 10, {}} << TagWrite{config("velosityFlowLo"), 0.3, {}};
    return writes;
}

QVector<TagWrite> codeWrites(const QString& sectionId, const OrderCode& code)
{
    // Each section writes the code fields it uses. For Pressure, "1.6" in MPa is written as "1600"
    // in kPa.
    if (sectionId == QLatin1String("Temperature"))
        return {{config("pipeTempHi"), code.valueHi, {}}, {config("pipeTempLo"), code.valueLo, {}}};
    if (sectionId == QLatin1String("Pressure"))
        return {{config("izmPKpaMax"), megapascalToKilopascal(code.valueHi), {}},
                {config("izmPKpaMin"), megapascalToKilopascal(code.valueLo), {}}};
    if (sectionId == QLatin1String("ProcessFluid"))
        return fluidWrites(code);
    if (sectionId == QLatin1String("FlangeType"))
        return {{config("flangeType"), code.value, {}}};
    // DN writes the same code value into both tags.
    if (sectionId == QLatin1String("DN"))
        return {{config("pipeInsideDiam"), code.value, {}}, {config("lineSize"), code.value, {}}};
    // Range writes only the maximum; the minimum is read back and must be 0 for matchOrderCode to
    // accept a code.
    if (sectionId == QLatin1String("Range"))
        return {{config("izmFlowVMax"), code.valueHi, {}}};
    // An unknown section gives no writes.
    return {};
}

} // namespace

QStringList envParamTags()
{
    // sensType is a configuration tag, unlike the rest, which are individual variables.
    return {kIndividual + QStringLiteral("specifiedTemperature"),
            kIndividual + QStringLiteral("specifiedPressure"),
            kIndividual + QStringLiteral("specifiedDensity"),
            kIndividual + QStringLiteral("specifiedDynamicViscosity"),
            kIndividual + QStringLiteral("specifiedKinematicViscosity"),
            kIndividual + QStringLiteral("amplitudeCut"),
            config("sensType")};
}

QVector<TagWrite> envParamWrites(const QString& tagId, const QString& text)
{
    // A tag outside this list gives no writes.
    if (!envParamTags().contains(tagId))
        return {};
    // The prefix is stripped, so kIndividual + "specifiedPressure" yields its value write followed
    // by the processPressMode write.
    if (tagId.startsWith(kIndividual))
        return specifiedWrites(tagId.mid(kIndividual.size()), text);
    // sensType is written as typed, with no follow-up write.
    return {{tagId, text, {}}};
}

QVector<TagWrite> orderFormWrites(const QString& sectionId, const OrderCode* code, const QString& text)
{
    // Rows with fixed ids are checked before any code is used, so for them the code argument is
    // ignored.
    if (sectionId == QLatin1String("serialNumber"))
        return {{kSerialNumber, text, {}}};
    if (sectionId == QLatin1String("productionDate")) {
        // Text must be in dd.MM.yyyy form; any other form or an impossible date gives no writes.
        const QDate date = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
        if (!date.isValid())
            return {};
        // The value is left empty and three registers (day, month, year) are sent as they are.
        return {{kProductionDate, {}, {quint16(date.day()), quint16(date.month()), quint16(date.year())}}};
    }
    if (sectionId == QLatin1String("sensType"))
        return {{config("sensType"), text, {}}};
    static const QStringList specified = {QStringLiteral("specifiedTemperature"),
                                          QStringLiteral("specifiedPressure"),
                                          QStringLiteral("specifiedDensity"),
                                          QStringLiteral("specifiedDynamicViscosity"),
                                          QStringLiteral("specifiedKinematicViscosity"),
                                          QStringLiteral("amplitudeCut")};
    // These rows write their text the same way as the matching sensor and environment rows.
    if (specified.contains(sectionId))
        return specifiedWrites(sectionId, text);
    // A code section with no chosen code writes nothing.
    return code ? codeWrites(sectionId, *code) : QVector<TagWrite>();
}

// The tags read mirror those written, except that Range also reads the minimum.
QStringList orderFormReadTags(const QString& sectionId)
{
    if (sectionId == QLatin1String("serialNumber"))
        return {kSerialNumber};
    if (sectionId == QLatin1String("productionDate"))
        return {kProductionDate};
    if (sectionId == QLatin1String("Temperature"))
        return {config("pipeTempHi"), config("pipeTempLo")};
    if (sectionId == QLatin1String("Pressure"))
        return {config("izmPKpaMax"), config("izmPKpaMin")};
    if (sectionId == QLatin1String("ProcessFluid"))
        return {config("processFluid")};
    if (sectionId == QLatin1String("FlangeType"))
        return {config("flangeType")};
    if (sectionId == QLatin1String("DN"))
        return {config("pipeInsideDiam"), config("lineSize")};
    if (sectionId == QLatin1String("Range"))
        return {config("izmFlowVMax"), config("izmFlowVMin")};
    return {};
}

int matchOrderCode(const QString& sectionId, const QVector<OrderCode>& codes,
                   const std::function<QVariant(const QString&)>& value)
{
    // Looks up a configuration tag's value by its bare name.
    const auto v = [&](const char* name) { return value(config(name)); };
    for (int i = 0; i < codes.size(); ++i) {
        const OrderCode& code = codes.at(i);
        bool match = false;
        // Each section compares only the tags it writes; a section not listed here never matches.
        if (sectionId == QLatin1String("Temperature")) {
            match = sameLow16(code.valueHi, v("pipeTempHi")) && sameLow16(code.valueLo, v("pipeTempLo"));
        } else if (sectionId == QLatin1String("Pressure")) {
            const QVariant lo = v("izmPKpaMin");
            const QVariant hi = v("izmPKpaMax");
            // The device's kPa value is divided by 1000 as an integer and the code's MPa value is
            // truncated. For example, a code of "1.6" and a device value of 1600 both give 1, so
            // only the whole MPa part counts.
            match = lo.isValid() && hi.isValid()
                    && low16(qint64(code.valueLo.toFloat())) == low16(deviceInteger(lo) / 1000)
                    && low16(qint64(code.valueHi.toFloat())) == low16(deviceInteger(hi) / 1000);
        } else if (sectionId == QLatin1String("ProcessFluid")) {
            match = sameLow16(code.value, v("processFluid"));
        } else if (sectionId == QLatin1String("FlangeType")) {
            match = sameLow16(code.value, v("flangeType"));
        } else if (sectionId == QLatin1String("DN")) {
            // DN is matched by lineSize alone, although both of its tags are written.
            match = sameLow16(code.value, v("lineSize"));
        } else if (sectionId == QLatin1String("Range")) {
            const QVariant min = v("izmFlowVMin");
            match =
                sameLow16(code.valueHi, v("izmFlowVMax")) && min.isValid() && low16(deviceInteger(min)) == 0;
        }
        // The first matching code in file order wins.
        if (match)
            return i;
    }
    return -1;
}

QStringList requiredSections(const QString& sectionId)
{
    // DN codes depend on the chosen flange type, and Range codes on the chosen DN and fluid.
    if (sectionId == QLatin1String("DN"))
        return {QStringLiteral("FlangeType")};
    if (sectionId == QLatin1String("Range"))
        return {QStringLiteral("DN"), QStringLiteral("ProcessFluid")};
    return {};
}

bool isOffered(const OrderCode& code, const QStringList& chosenCodeIds)
{
    // Every chosen id must appear in the code's options; an empty list of chosen ids offers every
    // code.
    for (const QString& id : chosenCodeIds) {
        if (!code.options.contains(id))
            return false;
    }
    return true;
}

} // namespace OrderFormRules
} // namespace FlowMeter
