/*
 * Reads back the values a write sent and compares them with what was sent. WrittenParameter
 * records come from tags, from consecutive tags or from a raw register block. ranges merges the
 * readable ones into as few requests as the per-space limits allow, and send issues one read
 * transaction per range. onRead marks each member Confirmed or Differs, and finish emits the
 * report once no reply is outstanding. Only one batch runs at a time; batches passed to verify
 * meanwhile wait in m_queue and start in order.
 */
#include "writeverifier.h"
#include "basetag.h"

#include <modbusdriver/imodbustransaction.h>
#include <modbusdriver/modbusconnection.h>

#include <QHash>
#include <QTimer>

#include <algorithm>
#include <tuple>

using ModbusDriver::ModbusDriverCore::IModbusTransaction;
using ModbusDriver::ModbusDriverCore::ModbusConnection;

namespace TagBaseManager {

namespace {

// Largest span ranges lets one read request cover, by space; file records use the class constant.
const int maxRegisters = 125;
const int maxCoils = 2000;
const int fileReferenceType = 6;

int limitOf(int space)
{
    if (space == WrittenParameter::Coils)
        return maxCoils;
    if (space == WrittenParameter::FileRecord)
        return WriteVerifier::maxFileRecordRegisters;
    return maxRegisters;
}

// Sizes must match. For a flag sharing one register only its mask bits count: with mask 0x0004,
// sent 0x0004 and read 0x00F4, the XOR is 0x00F0, which masks to 0, so the values are equal.
bool equalAsSent(const WrittenParameter& p, const QVector<quint16>& read)
{
    if (read.size() != p.words.size())
        return false;
    if (p.mask != 0 && p.words.size() == 1)
        return ((read.first() ^ p.words.first()) & p.mask) == 0;
    return read == p.words;
}

// Each coil becomes one word, 1 or 0, the same form a coil parameter's sent word takes.
QVector<quint16> toWords(const QVector<bool>& bits)
{
    QVector<quint16> words;
    words.reserve(bits.size());
    for (bool bit : bits)
        words.append(bit ? 1 : 0);
    return words;
}

} // namespace

// NotReadable counts as confirmed, so a report with no parameters, or only unreadable ones, is
// confirmed.
bool VerifyReport::confirmed() const
{
    return std::all_of(parameters.cbegin(), parameters.cend(), [](const WrittenParameter& p) {
        return p.state == WrittenParameter::Confirmed || p.state == WrittenParameter::NotReadable;
    });
}

// Falls back to the id when the name is empty. Duplicates are dropped and first-seen order is
// kept.
QStringList VerifyReport::names(WrittenParameter::State state) const
{
    QStringList list;
    for (const WrittenParameter& p : parameters) {
        const QString name = p.name.isEmpty() ? p.id : p.name;
        if (p.state == state && !list.contains(name))
            list << name;
    }
    return list;
}

// With five names and shown 3 this gives "a, b, c and 2 more".
QString VerifyReport::nameList(const QStringList& names, int shown)
{
    if (names.size() <= shown)
        return names.join(QStringLiteral(", "));
    return tr("%1 and %2 more").arg(names.mid(0, shown).join(QStringLiteral(", "))).arg(names.size() - shown);
}

// Empty when no parameter differs or is unconfirmed. The unconfirmed sentence gives the first read
// error, or "no read-back" when none was recorded.
QString VerifyReport::failureText() const
{
    QStringList sentences;
    const QStringList differing = names(WrittenParameter::Differs);
    if (!differing.isEmpty())
        sentences << tr("The BIV does not hold what was written: %1.").arg(nameList(differing));
    const QStringList unconfirmed = names(WrittenParameter::NotConfirmed);
    if (!unconfirmed.isEmpty())
        sentences << tr("The write of %1 could not be confirmed: %2.")
                         .arg(nameList(unconfirmed), readError.isEmpty() ? tr("no read-back") : readError);
    return sentences.join(QLatin1Char(' '));
}

WriteVerifier::WriteVerifier(QObject* parent)
    : QObject(parent)
{
    // Registered so VerifyReport can travel through queued connections of finished.
    qRegisterMetaType<TagBaseManager::VerifyReport>();
}

void WriteVerifier::setModbusConnection(ModbusConnection* connection)
{
    m_connection = connection;
}

// A null tag gives a default parameter with no words, which ranges skips. Only CO tags count as
// coils; every other register type is treated as holding. Bit types get mask 0, so their whole
// word is compared.
WrittenParameter WriteVerifier::parameter(const Tag* tag, const QVector<quint16>& words)
{
    WrittenParameter p;
    if (!tag)
        return p;
    p.space = tag->registerType() == Tag::CO ? WrittenParameter::Coils : WrittenParameter::Holding;
    p.address = tag->startAddress();
    p.words = words;
    p.mask = tag->isBitType() ? 0 : tag->mask();
    // A command acts and may clear itself: what it reads afterwards says nothing about the write.
    p.readable = tag->isReadable() && Tag::stringToTypeTag(tag->typeTag()) != Tag::Command;
    p.id = tag->Id();
    p.name = tag->name();
    p.sourceName = tag->sourceName();
    p.unit = tag->unit();
    if (tag->hasValue() && !tag->isStale())
        p.oldValue = tag->valueText();
    p.newValue = tag->textOf(words);
    return p;
}

// Stops at the first null tag or the first tag that would run past the words: with sizes 2 and 2
// and only three words, only the first tag is kept.
QVector<WrittenParameter> WriteVerifier::parameters(const QList<Tag*>& tags, const QVector<quint16>& words)
{
    QVector<WrittenParameter> result;
    int at = 0;
    for (const Tag* tag : tags) {
        if (!tag || at + tag->sizeRegisters() > words.size())
            break;
        result << parameter(tag, words.mid(at, tag->sizeRegisters()));
        at += tag->sizeRegisters();
    }
    return result;
}

QVector<WrittenParameter> WriteVerifier::blockParameters(const BaseTag* base, quint16 address,
                                                         const QVector<quint16>& words)
{
    // Only one tag is kept per starting offset. An unmasked tag replaces a masked one at the same
    // offset; otherwise the first one found stays. Tags starting before the block or ending past
    // it are skipped.
    QHash<int, const Tag*> starting;
    if (base) {
        for (const Tag* tag : base->tagHash(Tag::HR)) {
            const int offset = tag->startAddress() - address;
            if (offset < 0 || offset + tag->sizeRegisters() > words.size())
                continue;
            const Tag* other = starting.value(offset);
            if (!other || (other->mask() != 0 && tag->mask() == 0))
                starting.insert(offset, tag);
        }
    }
    QVector<WrittenParameter> result;
    int loose = -1;
    // Emits the pending run of registers at which no tag starts as one parameter. With address
    // 100, loose 2 and end 5 it holds three words named "registers 102-104".
    const auto flushLoose = [&](int end) {
        if (loose < 0)
            return;
        WrittenParameter p;
        p.address = quint16(address + loose);
        p.words = words.mid(loose, end - loose);
        p.name = tr("registers %1-%2").arg(address + loose).arg(address + end - 1);
        p.id = p.name;
        result << p;
        loose = -1;
    };
    for (int i = 0; i < words.size();) {
        if (const Tag* tag = starting.value(i)) {
            flushLoose(i);
            result << parameter(tag, words.mid(i, tag->sizeRegisters()));
            // At least one step, so a tag of zero registers cannot stop the loop from advancing.
            i += qMax(1, int(tag->sizeRegisters()));
        } else {
            if (loose < 0)
                loose = i;
            ++i;
        }
    }
    flushLoose(words.size());
    return result;
}

QVector<WriteVerifier::Range> WriteVerifier::ranges(const QVector<WrittenParameter>& parameters)
{
    // Unreadable or empty parameters are left out. A stable sort by space, file and address puts
    // neighbours together. A parameter joins the previous range when it has the same space and
    // file, starts at or before the range's end, and the merged span stays within limitOf. For
    // example, holding 10 (2 words) and 12 (1 word) give first 10, count 3, while a parameter at
    // 14 starts a new range. members holds indices into parameters for onRead.
    QVector<int> order;
    for (int i = 0; i < parameters.size(); ++i) {
        if (parameters.at(i).readable && !parameters.at(i).words.isEmpty())
            order << i;
    }
    std::stable_sort(order.begin(), order.end(), [&parameters](int a, int b) {
        const WrittenParameter& x = parameters.at(a);
        const WrittenParameter& y = parameters.at(b);
        return std::make_tuple(x.space, x.file, x.address) < std::make_tuple(y.space, y.file, y.address);
    });
    QVector<Range> result;
    for (int i : qAsConst(order)) {
        const WrittenParameter& p = parameters.at(i);
        const int end = p.address + p.words.size();
        if (!result.isEmpty()) {
            Range& last = result.last();
            const int lastEnd = last.first + last.count;
            if (last.space == p.space && last.file == p.file && p.address <= lastEnd &&
                qMax(end, lastEnd) - last.first <= limitOf(p.space)) {
                last.count = qMax(end, lastEnd) - last.first;
                last.members << i;
                continue;
            }
        }
        Range range;
        range.space = p.space;
        range.file = p.file;
        range.first = p.address;
        range.count = p.words.size();
        range.members << i;
        result << range;
    }
    return result;
}

// Batches are appended; one starts only when none is running.
void WriteVerifier::verify(const QVector<WrittenParameter>& parameters)
{
    m_queue << parameters;
    if (!m_busy)
        start();
}

// Every parameter starts as NotConfirmed or NotReadable. If no request went out (nothing readable
// or no connection), finish is posted to the event loop instead of running inside verify.
void WriteVerifier::start()
{
    m_busy = true;
    m_report = VerifyReport();
    m_report.parameters = m_queue.takeFirst();
    m_outstanding = 0;
    for (WrittenParameter& p : m_report.parameters)
        p.state = p.readable ? WrittenParameter::NotConfirmed : WrittenParameter::NotReadable;
    const QVector<Range> all = ranges(m_report.parameters);
    for (const Range& range : all)
        send(range);
    if (m_outstanding == 0)
        QTimer::singleShot(0, this, &WriteVerifier::finish);
}

// No transaction is made without both a connection and settings. Only the first failure reason is
// kept, and the range's members stay NotConfirmed. File-record offsets and counts are doubled,
// following the record-number rule of WrittenParameter.
void WriteVerifier::send(const Range& range)
{
    IModbusTransaction* t = nullptr;
    if (m_connection && m_settings) {
        if (range.space == WrittenParameter::Coils)
            t = m_connection->readCoils(quint16(range.first), quint16(range.count), m_settings, m_priority);
        else if (range.space == WrittenParameter::FileRecord)
            t = m_connection->readFileRecord(fileReferenceType, quint16(range.file), quint16(2 * range.first),
                                             quint16(2 * range.count), m_settings, m_priority);
        else
            t = m_connection->readHoldings(quint16(range.first), quint16(range.count), m_settings, m_priority);
    }
    if (!t) {
        if (m_report.readError.isEmpty())
            m_report.readError =
                m_connection ? tr("the read-back request cannot be made") : tr("there is no connection to the BIV");
        return;
    }
    ++m_outstanding;
    if (range.space == WrittenParameter::Coils) {
        connect(t, qOverload<bool, QVector<bool>>(&IModbusTransaction::transactionExecutionEnded), this,
                [this, t, range](bool ok, const QVector<bool>& bits) {
                    // The error text is read before the transaction is released.
                    const QString error = t->errorString();
                    t->setStatus(IModbusTransaction::Released);
                    onRead(range, ok, toWords(bits), error);
                });
    } else {
        connect(t, qOverload<bool, QVector<quint16>>(&IModbusTransaction::transactionExecutionEnded), this,
                [this, t, range](bool ok, const QVector<quint16>& words) {
                    const QString error = t->errorString();
                    t->setStatus(IModbusTransaction::Released);
                    onRead(range, ok, words, error);
                });
    }
    m_connection->addTransactionExec(t);
}

// A failed or short reply leaves the range's members NotConfirmed. Otherwise each member takes its
// words at its offset in the range: with first 10, a parameter at 12 reads words[2].
void WriteVerifier::onRead(const Range& range, bool ok, const QVector<quint16>& words, const QString& error)
{
    if (!ok || words.size() < range.count) {
        if (m_report.readError.isEmpty())
            m_report.readError = error.isEmpty() ? tr("the BIV gave no complete answer") : error;
    } else {
        for (int i : range.members) {
            WrittenParameter& p = m_report.parameters[i];
            p.readBack = words.mid(p.address - range.first, p.words.size());
            p.state = equalAsSent(p, p.readBack) ? WrittenParameter::Confirmed : WrittenParameter::Differs;
        }
    }
    if (--m_outstanding == 0)
        finish();
}

// The report is copied and reset before the next batch starts, because start overwrites m_report.
// The signal is emitted after that, so isBusy can already be true while a queued batch runs.
void WriteVerifier::finish()
{
    const VerifyReport report = m_report;
    m_report = VerifyReport();
    m_busy = false;
    if (!m_queue.isEmpty())
        start();
    emit finished(report);
}

} // namespace TagBaseManager
