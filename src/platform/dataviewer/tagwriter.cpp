/*
 * Sends a tag's new value as a Modbus write at the highest priority and, once the device
 * acknowledges it, hands the written words to a WriteVerifier to read them back. write() checks
 * access, register type, connection and input. Flag tags (non-zero mask) first read the register,
 * then set or clear the mask bits in its current value. Each transaction handler saves the error
 * text, releases the transaction, then either reports a failure or queues the tag in m_verifying.
 * onVerified pairs each verifier report with the oldest queued tag and reports through report(),
 * which stays silent for tags deleted meanwhile.
 */
#include "tagwriter.h"

#include <modbusdriver/imodbustransaction.h>
#include <modbusdriver/modbusconnection.h>
#include <tagbasemanager/tag.h>

using ModbusDriver::ModbusDriverCore::IModbusTransaction;
using ModbusDriver::ModbusDriverCore::ModbusConnection;
using TagBaseManager::Tag;

namespace DataViewer {

namespace {

// Used by every request and by the verifier.
constexpr int kPriority = IModbusTransaction::Highest;

QVector<bool> toBits(const QVector<quint16>& words)
{
    QVector<bool> bits;
    bits.reserve(words.size());
    for (quint16 word : words)
        bits.append(word != 0);
    return bits;
}

} // namespace

TagWriter::TagWriter(QObject* parent)
    : QObject(parent)
    , m_verifier(new TagBaseManager::WriteVerifier(this))
{
    m_verifier->setPriority(kPriority);
    connect(m_verifier, &TagBaseManager::WriteVerifier::finished, this, &TagWriter::onVerified);
}

void TagWriter::setModbusConnection(ModbusConnection* connection)
{
    m_connection = connection;
    m_verifier->setModbusConnection(connection);
}

void TagWriter::setModbusSettings(ModbusDriver::ModbusDriverCore::QModbusSettings* settings)
{
    m_settings = settings;
    m_verifier->setModbusSettings(settings);
}

bool TagWriter::write(Tag* tag, const QString& text, QString* errorString)
{
    // A null tag counts as no access, so the first check rejects it.
    const int access = tag ? Tag::stringToTypeAccess(tag->access()) : Tag::NoAccess;
    // Only writable holding registers and coils qualify; any other register type is rejected.
    if (!tag || (access != Tag::ReadWrite && access != Tag::WriteOnly) ||
        (tag->registerType() != Tag::HR && tag->registerType() != Tag::CO)) {
        *errorString = tr("The parameter cannot be written.");
        return false;
    }
    if (!m_connection || !m_settings) {
        *errorString = tr("There is no connection to the device.");
        return false;
    }
    if (tag->mask() != 0) {
        // A flag accepts exactly "0" or "1".
        if (text != QLatin1String("0") && text != QLatin1String("1")) {
            *errorString = tr("\"%1\" is not a value of %2: enter 0 or 1.").arg(text, tag->name());
            return false;
        }
        return writeFlag(tag, text == QLatin1String("1"), errorString);
    }
    const QVector<quint16> words = tag->encode(text);
    // An empty encoding marks text the tag cannot take.
    if (words.isEmpty()) {
        *errorString = tr("\"%1\" is not a value of %2.").arg(text, tag->name());
        return false;
    }
    return writeWords(tag, words, errorString);
}

IModbusTransaction* TagWriter::writeRequest(const Tag* tag, const QVector<quint16>& words) const
{
    if (!m_connection)
        return nullptr;
    // Non-coil tags go out as a multiple-register write, even for a single word.
    if (tag->registerType() != Tag::CO)
        return m_connection->writeMultipleRegisters(tag->startAddress(), words, m_settings, kPriority);
    // One coil uses the single-coil function; several coils use the multiple-coil function, with
    // one bool per word.
    if (words.size() == 1)
        return m_connection->writeSingleCoil(tag->startAddress(), words.first() != 0, m_settings, kPriority);
    return m_connection->writeMultipleCoils(tag->startAddress(), toBits(words), m_settings, kPriority);
}

IModbusTransaction* TagWriter::readRequest(const Tag* tag) const
{
    if (!m_connection)
        return nullptr;
    // Reads sizeRegisters() items from the tag's start address.
    if (tag->registerType() == Tag::CO)
        return m_connection->readCoils(tag->startAddress(), tag->sizeRegisters(), m_settings, kPriority);
    return m_connection->readHoldings(tag->startAddress(), tag->sizeRegisters(), m_settings, kPriority);
}

bool TagWriter::writeWords(Tag* tag, const QVector<quint16>& words, QString* errorString)
{
    IModbusTransaction* t = writeRequest(tag, words);
    if (!t) {
        *errorString = tr("The request cannot be made.");
        return false;
    }
    // The tag may be deleted before the reply arrives; the QPointer then reads null.
    const QPointer<Tag> target(tag);
    // Captured now, so the verifier checks the words actually sent.
    TagBaseManager::WrittenParameter parameter = TagBaseManager::WriteVerifier::parameter(tag, words);
    connect(t, QOverload<bool>::of(&IModbusTransaction::transactionExecutionEnded), this,
            [this, t, target, parameter](bool ok) {
                // The error text is taken before the transaction is released.
                const QString error = t->errorString();
                t->setStatus(IModbusTransaction::Released);
                if (!ok || !target) {
                    report(target, ok, error);
                    return;
                }
                // Queued before verify() so that onVerified finds it; verifier reports are matched
                // to tags in queue order.
                m_verifying.append(target);
                m_verifier->verify({parameter});
            });
    m_connection->addTransactionExec(t);
    return true;
}

// Other flags share the register: take its current content from the device, not from the last poll.
bool TagWriter::writeFlag(Tag* tag, bool set, QString* errorString)
{
    IModbusTransaction* t = readRequest(tag);
    if (!t) {
        *errorString = tr("The request cannot be made.");
        return false;
    }
    const QPointer<Tag> target(tag);
    connect(t, QOverload<bool, QVector<quint16>>::of(&IModbusTransaction::transactionExecutionEnded), this,
            [this, t, target, set](bool ok, const QVector<quint16>& words) {
                const QString error = t->errorString();
                t->setStatus(IModbusTransaction::Released);
                if (!target || !ok) {
                    report(target, ok, error);
                    return;
                }
                // Loads the fresh register contents into the tag, so that value() decodes what the
                // device holds now.
                target->setRawData(words);
                const quint64 value = target->value().toULongLong();
                // Example: value 0b0101 with mask 0b0010 gives 0b0111 when set and stays 0b0101
                // when cleared.
                const quint64 changed = set ? value | target->mask() : value & ~target->mask();
                QString writeError;
                // The changed register goes through writeWords, so flags are verified like any
                // other write.
                if (!writeWords(target, target->encode(changed), &writeError))
                    report(target, false, writeError);
            });
    m_connection->addTransactionExec(t);
    return true;
}

// A write the device acknowledged but does not hold is a failed write; the tag shows what the device has.
void TagWriter::onVerified(const TagBaseManager::VerifyReport& report)
{
    // The oldest waiting tag belongs to this report; an empty queue gives a null tag and no
    // finished signal.
    const QPointer<Tag> tag = m_verifying.isEmpty() ? QPointer<Tag>() : m_verifying.takeFirst();
    const TagBaseManager::WrittenParameter parameter = report.parameters.value(0);
    // The tag takes the read-back contents, so it shows what the device holds even when that
    // differs from what was sent.
    if (tag && !parameter.readBack.isEmpty())
        tag->setRawData(parameter.readBack);
    emit verified(report);
    // this-> is needed because the parameter named report hides the member function.
    this->report(tag, report.confirmed(), report.failureText());
}

void TagWriter::report(const QPointer<Tag>& tag, bool ok, const QString& errorString)
{
    // Tags deleted meanwhile get no finished signal.
    if (tag)
        emit finished(tag, ok, errorString);
}

} // namespace DataViewer
