/*
 * Simulates one BIV on a register store mapped from the tag base. Reads refresh the live values
 * first. Writes pass the access and lock checks and then the write-fault filter; they are counted
 * and mirrored into the EEPROM image file by file, and they may trigger commands. The EEPROM image
 * is filled from the tag values at construction and read back into the tags on restart.
 * File-record requests address that image directly, either whole (file 0) or per layout file.
 * Register words, the EEPROM, protection, flow and test signal can be saved to and restored from
 * JSON.
 */
#include "simdevice.h"
#include "eepromlayout.h"

#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tag.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QSet>

namespace BivSim {

using TagBaseManager::BaseTag;
using TagBaseManager::Tag;

namespace {

const QString UptimeCounter = QStringLiteral("ServiceVariables::uptimeCounter");
const QString FirmwareVersion = QStringLiteral("tavo::SystemVariables::firmwareVer");
// Groups whose parameters are calibration and factory data, behind the factory unlock word.
const QSet<QString> FactoryGroups = {
    QStringLiteral("IndividualVariables"),  QStringLiteral("TablesPointFrequencyFlowrate"),
    QStringLiteral("FilterSettings"),       QStringLiteral("SensorIzmPressure"),
    QStringLiteral("SensorIzmTemperature"), QStringLiteral("DigitizedProcessedData")};

// The timer starts on its first call and is shared by every device that uses the default clock. It
// returns monotonic milliseconds since that first call.
qint64 steadyClock()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

// Walks up the parent groups until an empty group is reached, so a group nested anywhere below one
// of the FactoryGroups also counts.
bool inFactoryGroup(const BaseTag* base, QString group)
{
    while (!group.isEmpty()) {
        if (FactoryGroups.contains(group))
            return true;
        group = base->parentGroup(group);
    }
    return false;
}

// Access flags of a tag: write-only tags are not readable; writable parameters are user settings
// when they belong to a configuration profile outside the factory groups, factory settings otherwise.
// A flag sharing a word takes the class of the word's own tag.
int accessFlags(const BaseTag* base, const Tag* tag)
{
    const int access = Tag::stringToTypeAccess(tag->access());
    int flags = access == Tag::WriteOnly ? 0 : RegisterStore::Readable;
    // Read-only tags, and access kinds other than read-write and write-only, get no write or lock
    // flags.
    if (access != Tag::ReadWrite && access != Tag::WriteOnly)
        return flags;
    flags |= RegisterStore::Writable;
    // Only parameters get a lock class. A masked field that is not a single bit keeps plain
    // access.
    if (Tag::stringToTypeTag(tag->typeTag()) != Tag::Parameter || (tag->mask() != 0 && !tag->isBitType()))
        return flags;
    // A parameter outside every configuration profile is a factory setting even when its group is
    // not in FactoryGroups.
    const bool factory = !tag->profileParameter() || inFactoryGroup(base, tag->group());
    return flags | (factory ? RegisterStore::FactorySetting : RegisterStore::UserSetting);
}

} // namespace

// The default clock is used when `clock` is empty. The model seed mixes the address into the top
// byte of the serial: serial 0x1234 at address 5 gives 0x05001234, so equal serials at different
// addresses produce different noise.
SimDevice::SimDevice(const BaseTag* base, const EepromLayout* layout, quint8 address, const Identity& identity,
                     const QHash<QString, QString>& initialValues, const Clock& clock, QObject* parent)
    : QObject(parent)
    , m_base(base)
    , m_layout(layout)
    , m_address(address)
    , m_identity(identity)
    , m_clock(clock ? clock : Clock(steadyClock))
    , m_tags(base, &m_store)
    , m_model(&m_tags, identity.serial ^ (quint32(address) << 24))
{
    // Steps run in order: map registers, set values, size the image, index registers by file, then
    // store each file. This order makes the EEPROM hold the initial values.
    mapTags();
    setInitialValues(initialValues);
    m_eeprom.reset(m_layout->totalSize());
    const QVector<EepromFile> files = m_layout->files();
    for (int i = 0; i < files.size(); ++i) {
        for (const QString& id : files.at(i).tagIds) {
            if (const Tag* t = m_base->tagHash(Tag::HR).value(id)) {
                for (int a = t->startAddress(); a < t->startAddress() + t->sizeRegisters(); ++a)
                    m_fileOfRegister.insert(quint16(a), i);
            }
        }
        storeFile(files.at(i));
    }
    // Uptime counts from the end of construction.
    m_startTime = now();
}

SimDevice::~SimDevice() = default;

qint64 SimDevice::now() const
{
    return m_clock();
}

void SimDevice::mapTags()
{
    for (const Tag* t : m_base->allTags())
        m_store.map(t->registerType(), t->startAddress(), t->sizeRegisters(), accessFlags(m_base, t));
}

void SimDevice::setInitialValues(const QHash<QString, QString>& initialValues)
{
    // Flags share their word with an unmasked tag that carries the word's default.
    for (Tag* t : m_base->allTags()) {
        // Only unmasked tags supply defaults, because a flag's word is owned by its unmasked tag.
        if (t->mask() == 0 && !t->defaultValue().isEmpty())
            m_tags.setText(t, t->defaultValue());
    }
    for (auto it = initialValues.cbegin(); it != initialValues.cend(); ++it) {
        if (Tag* t = m_tags.tag(it.key()))
            m_tags.setText(t, it.value());
    }
    // Identity is written last, so it wins over any initial value given for these tags.
    m_tags.setNumber(QStringLiteral("SystemVariables::serialNumber"), m_identity.serial);
    m_tags.setNumber(QStringLiteral("SystemVariables::firmwareVer"), m_identity.firmware);
    m_tags.setNumber(QStringLiteral("SystemVariables::hardwareVer"), m_identity.hardware);
}

// Uses the fixed address when the tag base has no tag with this id.
quint16 SimDevice::commandAddress(const char* id, int fallback) const
{
    const Tag* t = m_tags.tag(QLatin1String(id));
    return t ? t->startAddress() : quint16(fallback);
}

int SimDevice::readRegisters(int type, quint16 address, int count, QVector<quint16>* out)
{
    // Refreshing first makes the uptime counter, model values and status flags current for this
    // read.
    refresh();
    // Every register in the range must be readable, or the whole read fails with exception 2.
    if (!m_store.all(type, address, count, RegisterStore::Readable))
        return IllegalAddress;
    *out = m_store.read(type, address, count);
    return 0;
}

int SimDevice::lockException(int type, int address, int count) const
{
    // A write is locked only when its range contains setting registers.
    const bool user = m_store.any(type, address, count, RegisterStore::UserSetting);
    const bool factory = m_store.any(type, address, count, RegisterStore::FactorySetting);
    // Protection refuses any setting write, even when the settings are unlocked.
    if ((user || factory) && m_protect)
        return DeviceFailure;
    // Each class needs its own unlock, so a range that mixes user and factory settings needs both.
    if ((user && !m_userUnlocked) || (factory && !m_factoryUnlocked))
        return DeviceFailure;
    return 0;
}

int SimDevice::writeRegisters(int type, quint16 address, const QVector<quint16>& words)
{
    if (!m_store.all(type, address, words.size(), RegisterStore::Writable))
        return IllegalAddress;
    // Locks are checked before applyCommands runs. A request that writes an unlock word together
    // with locked settings is therefore refused as a whole.
    if (const int exception = lockException(type, address, words.size()))
        return exception;
    m_store.write(type, address, faulty(type, address, words));
    // Words are counted as sent, not as the fault kept them. Any type other than coils counts as
    // holdings.
    ++m_writeCount.requests;
    (type == Tag::CO ? m_writeCount.coils : m_writeCount.holdings) += words.size();
    if (type == Tag::HR) {
        // Files are stored before commands run, so settings written in the same request as a
        // restart are in the EEPROM when the restart reloads them.
        storeFilesTouching(address, words.size());
        // Commands see the words as sent, not the faulted ones.
        applyCommands(address, words);
    }
    emit changed();
    return 0;
}

// What a write keeps under the write fault: commands and unlock words are carried out as sent.
QVector<quint16> SimDevice::faulty(int type, quint16 address, const QVector<quint16>& words) const
{
    if (type != Tag::HR)
        return words;
    QVector<quint16> kept = words;
    for (int i = 0; i < kept.size(); ++i) {
        const quint16 a = quint16(address + i);
        // Only setting registers go through the fault. WriteFault receives the current word and
        // the sent word and returns what is stored.
        if (m_store.flags(type, a) & (RegisterStore::UserSetting | RegisterStore::FactorySetting))
            kept[i] = m_writeFault.stored(WriteFault::Holding, a, m_store.word(type, a), words.at(i));
    }
    return kept;
}

void SimDevice::applyCommands(quint16 address, const QVector<quint16>& words)
{
    const quint16 unlockUser = commandAddress("Command::unlockUserSettings", 1278);
    const quint16 unlockFactory = commandAddress("Command::unlockFactorySettings", 1279);
    const quint16 processPort = commandAddress("Command::processPortEnable", 4352);
    const Tag* restartTag = m_tags.tag(QStringLiteral("Command::restartDevice"));
    const Tag* resetTag = m_tags.tag(QStringLiteral("Command::resetTotalizers"));
    bool restartAfter = false;
    for (int i = 0; i < words.size(); ++i) {
        const int a = address + i;
        const quint16 value = words.at(i);
        // Any value other than UnlockCode relocks. For example, writing 0 to the unlock word
        // closes the user settings again.
        if (a == unlockUser)
            m_userUnlocked = value == UnlockCode;
        else if (a == unlockFactory)
            m_factoryUnlocked = value == UnlockCode;
        else if (a == processPort)
            m_processPort = value == 1;
        else if (restartTag && a == restartTag->startAddress() && value != 0)
            restartAfter = true;
        else if (resetTag && a == resetTag->startAddress() && value != 0) {
            m_tags.setNumber(QStringLiteral("Totalizers::totalVResettable"), 0);
            m_tags.setNumber(QStringLiteral("Totalizers::totalVError"), 0);
        }
    }
    // The restart is deferred until every word of the request has been handled.
    if (restartAfter)
        restart();
}

void SimDevice::storeFilesTouching(int address, int count)
{
    // A set, so that each file is stored once however many of its registers the range covers.
    // Registers outside every file are ignored.
    QSet<int> files;
    for (int a = address; a < address + count; ++a) {
        const auto it = m_fileOfRegister.constFind(quint16(a));
        if (it != m_fileOfRegister.constEnd())
            files.insert(it.value());
    }
    const QVector<EepromFile> all = m_layout->files();
    for (int i : qAsConst(files))
        storeFile(all.at(i));
}

void SimDevice::storeFile(const EepromFile& file)
{
    QVector<quint16> data;
    // Words are concatenated in the file's tag order, and tags missing from the HR hash are
    // skipped. loadSettingsFromEeprom uses the same order and skip, so the offsets match.
    for (const QString& id : file.tagIds) {
        if (const Tag* t = m_base->tagHash(Tag::HR).value(id))
            data += m_tags.words(t);
    }
    m_eeprom.storeFile(file, data);
}

void SimDevice::loadSettingsFromEeprom()
{
    m_eepromError = false;
    for (const EepromFile& file : m_layout->files()) {
        QVector<quint16> data;
        // Tries the first copy, then the second. If both fail, the error flag is set and the tags
        // of that file keep their current values.
        if (!m_eeprom.fileData(file, file.startFirst, &data) && !m_eeprom.fileData(file, file.startSecond, &data)) {
            m_eepromError = true;
            continue;
        }
        int offset = 0;
        for (const QString& id : file.tagIds) {
            const Tag* t = m_base->tagHash(Tag::HR).value(id);
            if (!t)
                continue;
            // The firmware version is the running program's, not a stored value.
            if (id != FirmwareVersion)
                m_tags.setWords(t, data.mid(offset, t->sizeRegisters()));
            // The offset advances past the firmware version too, to keep the following tags
            // aligned.
            offset += t->sizeRegisters();
        }
    }
}

int SimDevice::fileRange(int file, int record, int length) const
{
    // Byte offsets and counts must be even (whole words), and the length must be positive;
    // otherwise the answer is exception 3.
    if (length <= 0 || record % 2 || length % 2)
        return IllegalValue;
    // File 0 covers the whole image from the layout's start address. For example, with a 1024-word
    // image (2048 bytes), a record at start + 2040 may read 8 bytes, but 10 bytes give exception
    // 2.
    if (file == 0)
        return record >= m_layout->startAddress() && record - m_layout->startAddress() + length <= 2 * m_eeprom.size()
                   ? 0
                   : IllegalAddress;
    int start = 0;
    const EepromFile* f = m_layout->fileOf(file, &start);
    // A layout file accepts only records that fall inside its span, starting at byte 2 × start.
    if (!f || record < 2 * start || record + length > 2 * start + f->size)
        return IllegalAddress;
    return 0;
}

int SimDevice::readFileRecord(int file, int record, int length, QVector<quint16>* out) const
{
    if (const int exception = fileRange(file, record, length))
        return exception;
    // For a layout file, `record` is used directly as the byte offset into the image, because
    // fileRange has already confined it to the file.
    const int offset = file == 0 ? record - m_layout->startAddress() : record;
    return m_eeprom.read(offset, length, out) ? 0 : IllegalAddress;
}

int SimDevice::checkFileWrite(int file, int record, int length) const
{
    if (const int exception = fileRange(file, record, length))
        return exception;
    // File writes obey protection only. The unlock words do not gate them.
    if (m_protect)
        return DeviceFailure;
    const int offset = file == 0 ? record - m_layout->startAddress() : record;
    // Checks that the write fits in the image: the word offset plus the word count must not exceed
    // the image size.
    return offset >= 0 && offset / 2 + length / 2 <= m_eeprom.size() ? 0 : IllegalAddress;
}

int SimDevice::writeFileRecord(int file, int record, const QVector<quint16>& words)
{
    // The length is passed in bytes, two per word.
    if (const int exception = checkFileWrite(file, record, words.size() * 2))
        return exception;
    const int offset = file == 0 ? record - m_layout->startAddress() : record;
    QVector<quint16> kept = words;
    QVector<quint16> current;
    // Each word goes through the fault, indexed by its word position in the image. If the current
    // content cannot be read, the words are written as sent.
    if (m_eeprom.read(offset, words.size() * 2, &current)) {
        for (int i = 0; i < kept.size(); ++i)
            kept[i] = m_writeFault.stored(WriteFault::Eeprom, offset / 2 + i, current.at(i), words.at(i));
    }
    // Only the image changes. The registers take the new values at the next restart.
    if (!m_eeprom.write(offset, kept))
        return IllegalAddress;
    ++m_writeCount.requests;
    m_writeCount.fileWords += words.size();
    emit changed();
    return 0;
}

QByteArray SimDevice::slaveId()
{
    const auto le16 = [](QByteArray* out, quint16 v) {
        out->append(char(v & 0xFF));
        out->append(char(v >> 8));
    };
    const quint32 serial = quint32(m_tags.number(QStringLiteral("SystemVariables::serialNumber")));
    QVector<quint16> date(3);
    if (const Tag* t = m_tags.tag(QStringLiteral("SystemVariables::productionDate")))
        date = m_tags.words(t);
    // Pads a missing or short production date with zeros and trims a longer one to three words.
    date.resize(3);
    QByteArray data;
    data.append(char(0));
    data.append(char(0xFF));
    le16(&data, quint16(serial & 0xFFFF));
    le16(&data, quint16(serial >> 16));
    le16(&data, quint16(m_tags.number(QStringLiteral("SystemVariables::hardwareVer"))));
    le16(&data, quint16(m_tags.number(QStringLiteral("SystemVariables::firmwareVer"))));
    for (quint16 part : qAsConst(date))
        le16(&data, part);
    // The data is 16 bytes, so the count byte is 16. A serial of 0x00012345 appears as 45 23 01
    // 00.
    return char(data.size()) + data;
}

void SimDevice::setProtect(bool on)
{
    m_protect = on;
    // Refreshing right away makes the status flags show the new protection state.
    refresh();
    emit changed();
}

void SimDevice::setFlow(double flow)
{
    m_model.setFlow(flow);
    // Setting -1 forces the next refresh to run the model even within its 100 ms interval.
    m_lastModelUpdate = -1;
    emit changed();
}

void SimDevice::setTestSignal(double millivolts, double hertz)
{
    m_model.setTestSignal(millivolts, hertz);
    m_lastModelUpdate = -1;
    emit changed();
}

void SimDevice::restart()
{
    m_userUnlocked = false;
    m_factoryUnlocked = false;
    m_processPort = false;
    // The sequence resets the locks, the uptime base, the offset and the model, then reloads the
    // settings.
    m_startTime = now();
    m_counterOffset = 0;
    m_lastModelUpdate = -1;
    m_model.reset();
    loadSettingsFromEeprom();
    // The restart counter and reset cause are set after the EEPROM load, so stored copies of these
    // tags cannot overwrite them.
    m_tags.setNumber(QStringLiteral("ServiceVariables::restartCounter"),
                     m_tags.number(QStringLiteral("ServiceVariables::restartCounter")) + 1);
    m_tags.setNumber(QStringLiteral("ServiceVariables::lastResetCause"), 3);
    refresh();
    emit changed();
}

QString SimDevice::tagText(const QString& id, bool* found)
{
    Tag* t = m_tags.tag(id);
    *found = t != nullptr;
    if (!t)
        return QString();
    refresh();
    return m_tags.text(t);
}

bool SimDevice::setTagText(const QString& id, const QString& text)
{
    Tag* t = m_tags.tag(id);
    if (!t)
        return false;
    // The uptime counter is recomputed from the clock on every refresh, so a direct write would be
    // lost. Instead, the offset is set. For example, 5000 ms after start, a value of 100 gives an
    // offset of 95; at 12000 ms the counter shows 107.
    if (t == m_tags.tag(UptimeCounter)) {
        bool ok = false;
        const qint64 value = text.trimmed().toLongLong(&ok);
        if (!ok || value < 0 || value > 0xFFFFFFFFLL)
            return false;
        m_counterOffset = value - (now() - m_startTime) / 1000;
        updateCounter();
        return true;
    }
    if (!m_tags.setText(t, text))
        return false;
    // Holding tags are stored to the EEPROM, so a control-side change survives a restart. It
    // bypasses the locks and the write fault.
    if (t->registerType() == Tag::HR)
        storeFilesTouching(t->startAddress(), t->sizeRegisters());
    m_lastModelUpdate = -1;
    emit changed();
    return true;
}

void SimDevice::updateCounter()
{
    // Whole seconds only: 1999 ms counts as 1.
    m_tags.setNumber(UptimeCounter, double((now() - m_startTime) / 1000 + m_counterOffset));
}

void SimDevice::refresh()
{
    updateCounter();
    const qint64 t = now();
    // The model runs at most once per 100 ms unless forced. Reads at 0, 50 and 120 ms update it at
    // 0 and 120.
    if (m_lastModelUpdate < 0 || t - m_lastModelUpdate >= 100) {
        m_model.update(t);
        m_lastModelUpdate = t;
    }
    m_tags.setFlag(QStringLiteral("MeasuredValuesCommon::izmFlowVErrHi::VFWriteProtection"), m_protect);
    m_tags.setFlag(QStringLiteral("MeasuredValuesCommon::izmFlowVErrHi::VFEepromError"), m_eepromError);
    m_tags.setNumber(QStringLiteral("StatusFlags::writeProtection"), m_protect ? 1 : 0);
    m_tags.setNumber(QStringLiteral("StatusFlags::eepromFault"), m_eepromError ? 1 : 0);
    // The verification flag is 1 whenever workMode is nonzero.
    m_tags.setNumber(QStringLiteral("StatusFlags::verificationMode"),
                     m_tags.number(QStringLiteral("Command::workMode")) != 0 ? 1 : 0);
}

namespace {

QJsonObject wordsOf(const RegisterStore& store, int type)
{
    QJsonObject object;
    // Keys are decimal register addresses, one for each mapped address.
    for (quint16 a : store.mappedAddresses(type))
        object.insert(QString::number(a), store.word(type, a));
    return object;
}

} // namespace

QJsonObject SimDevice::saveState() const
{
    QJsonObject state;
    state.insert(QStringLiteral("address"), m_address);
    state.insert(QStringLiteral("holding"), wordsOf(m_store, Tag::HR));
    state.insert(QStringLiteral("coils"), wordsOf(m_store, Tag::CO));
    QStringList eeprom;
    for (quint16 w : m_eeprom.words())
        eeprom << QStringLiteral("%1").arg(w, 4, 16, QLatin1Char('0'));
    state.insert(QStringLiteral("eeprom"), eeprom.join(QLatin1Char(' ')));
    state.insert(QStringLiteral("protect"), m_protect);
    state.insert(QStringLiteral("flow"), m_model.flow());
    state.insert(QStringLiteral("signal"), QJsonArray{m_model.testSignalMillivolts(), m_model.testSignalHertz()});
    return state;
}

void SimDevice::loadState(const QJsonObject& state)
{
    const auto restore = [this](const QJsonObject& words, int type) {
        for (auto it = words.constBegin(); it != words.constEnd(); ++it) {
            bool ok = false;
            const uint a = it.key().toUInt(&ok);
            // Skips keys that are not numbers, are above 0xFFFF or name an unmapped register.
            // setWord bypasses access, locks, faults and EEPROM storing.
            if (ok && a <= 0xFFFF && m_store.flags(type, quint16(a)))
                m_store.setWord(type, quint16(a), quint16(it.value().toInt()));
        }
    };
    restore(state.value(QStringLiteral("holding")).toObject(), Tag::HR);
    restore(state.value(QStringLiteral("coils")).toObject(), Tag::CO);
    const QStringList eeprom =
        state.value(QStringLiteral("eeprom")).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The saved EEPROM is used only if its word count equals the image size; otherwise the image
    // is kept.
    if (eeprom.size() == m_eeprom.size()) {
        QVector<quint16> words;
        for (const QString& w : eeprom)
            words.append(quint16(w.toUInt(nullptr, 16)));
        m_eeprom.setWords(words);
    }
    // The firmware is the running program's, whatever the saved registers say.
    m_tags.setNumber(QStringLiteral("SystemVariables::firmwareVer"), m_identity.firmware);
    // Missing values read as false or 0. Locks, uptime and write counts are not part of the state.
    m_protect = state.value(QStringLiteral("protect")).toBool();
    m_model.setFlow(state.value(QStringLiteral("flow")).toDouble());
    const QJsonArray signal = state.value(QStringLiteral("signal")).toArray();
    m_model.setTestSignal(signal.at(0).toDouble(), signal.at(1).toDouble());
    // No refresh runs here; the next one updates the model at once.
    m_lastModelUpdate = -1;
}

} // namespace BivSim
