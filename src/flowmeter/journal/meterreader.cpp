/*
 * Cuts register, coil and EEPROM file-record ranges into frame-sized Modbus reads, queues them on
 * the connection as one batch and collects the answers in address maps by kind and file. Each
 * request carries its kind, file, start and count as properties, so the shared answer slots know
 * where its words go. A request that cannot be made, fails or answers short adds to m_failed.
 * finished() comes when the last pending request answers, or through a zero-delay timer when
 * nothing was queued.
 */
#include "meterreader.h"

#include <modbusdriver/imodbustransaction.h>
#include <modbusdriver/modbusconnection.h>

#include <QTimer>
#include <QVariant>

namespace FlowMeter {

using ModbusDriver::ModbusDriverCore::IModbusTransaction;

namespace {
const int kPriority = 3;
const int kReferenceType = 6;
// Per request: a read-holdings frame, a read-coils frame, and a file record read as the EEPROM page reads it.
int chunkOf(MeterReader::Kind kind)
{
    // Most words per request: 125 holding registers, 2000 coils, or 119 registers of a file
    // record.
    return kind == MeterReader::Holdings ? 125 : kind == MeterReader::Coils ? 2000 : 119;
}
} // namespace

MeterReader::MeterReader(QObject* parent)
    : QObject(parent)
{
}

void MeterReader::read(ModbusDriver::ModbusDriverCore::ModbusConnection* connection,
                       const ModbusDriver::ModbusDriverCore::QModbusSettings* settings, const QVector<Range>& ranges)
{
    // A new read drops the words and failures of the previous one; answers of an earlier batch are
    // no longer pending and store ignores them.
    m_words.clear();
    m_failed = 0;
    QList<IModbusTransaction*> transactions;
    for (const Range& range : ranges) {
        // For example, 300 holdings from address 100 give requests at 100 and 225 for 125 each,
        // and at 350 for 50.
        for (int offset = 0; offset < range.count; offset += chunkOf(range.kind)) {
            const int start = range.start + offset;
            const int count = qMin(chunkOf(range.kind), range.count - offset);
            IModbusTransaction* t = nullptr;
            // With no connection, or a span outside the 16-bit address range, no request is made
            // and the chunk counts as failed.
            if (connection && start >= 0 && start + count <= 0x10000) {
                if (range.kind == Holdings)
                    t = connection->readHoldings(quint16(start), quint16(count), settings, kPriority);
                else if (range.kind == Coils)
                    t = connection->readCoils(quint16(start), quint16(count), settings, kPriority);
                else
                    t = connection->readFileRecord(kReferenceType, quint16(range.file), quint16(start * 2),
                                                   quint16(count * 2), settings, kPriority);
            }
            if (!t) {
                ++m_failed;
                continue;
            }
            // These properties are read back in store to place the answer.
            t->setProperty("kind", int(range.kind));
            t->setProperty("file", range.file);
            t->setProperty("start", start);
            t->setProperty("count", count);
            if (range.kind == Coils)
                connect(t, qOverload<bool, QVector<bool>>(&IModbusTransaction::transactionExecutionEnded), this,
                        &MeterReader::onReadBits);
            else
                connect(t, qOverload<bool, QVector<quint16>>(&IModbusTransaction::transactionExecutionEnded), this,
                        &MeterReader::onRead);
            transactions.append(t);
        }
    }
    m_pending = transactions;
    if (transactions.isEmpty()) {
        // The zero delay makes finished arrive after read has returned, as it does when requests
        // are sent.
        QTimer::singleShot(0, this, &MeterReader::finished);
        return;
    }
    // Reached only with requests made, which needed a non-null connection.
    connection->addTransactionExec(transactions);
}

QVector<quint16> MeterReader::words(Kind kind, int file, int start, int count) const
{
    const QHash<int, quint16> all = m_words.value(key(kind, file));
    QVector<quint16> result;
    // For example, start 10 and count 3 with address 11 never read give an empty vector rather
    // than a partial one.
    for (int address = start; address < start + count; ++address) {
        if (!all.contains(address))
            return {};
        result.append(all.value(address));
    }
    return result;
}

void MeterReader::onRead(bool isOk, QVector<quint16> registers)
{
    store(qobject_cast<IModbusTransaction*>(sender()), registers, isOk);
}

void MeterReader::onReadBits(bool isOk, QVector<bool> bits)
{
    QVector<quint16> words;
    // Coils are stored as words 0 or 1, so both kinds share store and the word maps.
    for (bool bit : qAsConst(bits))
        words.append(bit ? 1 : 0);
    store(qobject_cast<IModbusTransaction*>(sender()), words, isOk);
}

void MeterReader::store(IModbusTransaction* t, const QVector<quint16>& words, bool ok)
{
    // Only requests still pending are taken; removing it here also keeps a second answer for the
    // same request from counting again.
    if (!t || !m_pending.removeOne(t))
        return;
    const int count = t->property("count").toInt();
    // A short answer is not the meter's whole value: nothing of it is taken.
    if (ok && words.size() >= count) {
        QHash<int, quint16>& target = m_words[key(Kind(t->property("kind").toInt()), t->property("file").toInt())];
        const int start = t->property("start").toInt();
        for (int i = 0; i < count; ++i)
            target.insert(start + i, words.at(i));
    } else {
        ++m_failed;
    }
    // Each request is released once its answer has been handled, whether it succeeded or failed.
    t->setStatus(IModbusTransaction::Released);
    // The last pending answer ends the batch, so finished is emitted once per read.
    if (m_pending.isEmpty())
        emit finished();
}

} // namespace FlowMeter
