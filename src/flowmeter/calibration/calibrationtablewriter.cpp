/*
 * Writes the frequency and reference-flow pairs of a graduation table into the BIV's calibration
 * table, then its main K-factor, and confirms each by read-back before the next step. write builds
 * one register block and sends it; onWriteCalibTable starts the read-back, and onVerified uses
 * m_verifyingKFactor to pass the report either to tableVerified or to the K-factor result.
 * sendKFactor and onWriteKf repeat the write and the read-back for the K-factor. m_busy holds from
 * a queued write until end, so one write runs at a time, and progress reaches the user as notice
 * texts: 1 for an error, 0 for success.
 */
#include "calibrationtablewriter.h"

#include <flowmeter/common/value16.h>
#include <flowmeter/flowmeterplugin/flowmeterplugin.h>
#include <modbusdriver/imodbustransaction.h>
#include <modbusdriver/modbusconnection.h>
#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tag.h>

namespace FlowMeter {

using ModbusDriver::ModbusDriverCore::IModbusTransaction;
using TagBaseManager::Tag;

namespace {
const int Priority = 4;
const int SlaveDeviceBusyOrLocked = 4;
const QString enableId = QStringLiteral("tavo::IndividualVariables::TPFF::enable");
const QString refKFactorId = QStringLiteral("tavo::IndividualVariables::refKFactor");

QString frequencyId(int k)
{
    return QStringLiteral("tavo::IndividualVariables::TPFF::PFF::frequency_%1").arg(k);
}
QString flowId(int k)
{
    return QStringLiteral("tavo::IndividualVariables::TPFF::PFF::flowrate_%1").arg(k);
}
} // namespace

CalibrationTableWriter::CalibrationTableWriter(QObject* parent)
    : QObject(parent)
    , m_verifier(new TagBaseManager::WriteVerifier(this))
{
    m_verifier->setPriority(Priority);
    connect(m_verifier, &TagBaseManager::WriteVerifier::finished, this, &CalibrationTableWriter::onVerified);
}

void CalibrationTableWriter::setConnection(ModbusDriver::ModbusDriverCore::ModbusConnection* connection)
{
    m_connection = connection;
    m_verifier->setModbusConnection(connection);
}

void CalibrationTableWriter::setBaseTag(TagBaseManager::BaseTag* base)
{
    m_base = base;
}

CalibrationTableWriter::Block CalibrationTableWriter::build(const TagBaseManager::BaseTag* base,
                                                            const GraduationTable& table)
{
    Block block;
    // Without a tag base every lookup gives null, and the block ends with the missing-table error.
    const auto hr = base ? base->tagHash(Tag::HR) : QHash<QString, Tag*>();
    Tag* enable = hr.value(enableId);
    QVector<Tag*> frequencies;
    QVector<Tag*> flows;
    for (int k = 1; k <= Pairs; ++k) {
        frequencies << hr.value(frequencyId(k));
        flows << hr.value(flowId(k));
    }
    // A gap in the table's tags would shift every later pair into the wrong registers.
    if (!enable || frequencies.contains(nullptr) || flows.contains(nullptr)) {
        block.error = tr("The tag base of the device has no calibration table.");
        return block;
    }
    // One request writes the block starting at the enable register: the value 3, then two
    // frequency words and two flow words per pair, in pair order.
    block.address = enable->startAddress();
    block.words << 3;
    block.tagValues.append({enable, {3}});
    for (int row = 0; row < table.rows.size(); ++row) {
        double frequency = 0;
        double flow = 0;
        // A row that lacks either number is counted and skipped and uses up no pair; complete rows
        // past the device's Pairs pairs are counted as overflow for the success notice.
        if (!table.number(row, GraduationTable::Frequency, &frequency) ||
            !table.number(row, GraduationTable::ReferenceFlow, &flow)) {
            ++block.incompleteRows;
            continue;
        }
        if (block.pairs == Pairs) {
            ++block.overflowRows;
            continue;
        }
        Tag* f = frequencies.at(block.pairs);
        Tag* q = flows.at(block.pairs);
        const QVector<quint16> fWords = value16(f, table.cell(row, GraduationTable::Frequency));
        const QVector<quint16> qWords = value16(q, table.cell(row, GraduationTable::ReferenceFlow));
        // Each value must encode to exactly two registers; any other size stops the build, so
        // nothing is sent.
        if (fWords.size() != 2 || qWords.size() != 2) {
            block.error = tr("The calibration table of the device does not hold single-precision numbers.");
            return block;
        }
        block.words << fWords << qWords;
        block.tagValues.append({f, fWords});
        block.tagValues.append({q, qWords});
        ++block.pairs;
    }
    // Unused pairs are cleared: with 3 pairs filled, every pair from 4 up to Pairs is written as
    // zero words and expected back as an encoded zero.
    for (int k = block.pairs; k < Pairs; ++k) {
        const QVector<quint16> zero = value16(frequencies.at(k), 0.0);
        block.words << 0 << 0 << 0 << 0;
        block.tagValues.append({frequencies.at(k), zero});
        block.tagValues.append({flows.at(k), value16(flows.at(k), 0.0)});
    }
    bool ok = false;
    // Only whether the text parses as a number is kept here; the text itself is what gets encoded
    // later.
    table.mainKFactor.toDouble(&ok);
    block.hasMainKFactor = ok;
    block.mainKFactor = table.mainKFactor;
    return block;
}

bool CalibrationTableWriter::write(const GraduationTable& table)
{
    // A second call while a write runs returns false and emits no notice.
    if (m_busy)
        return false;
    if (!m_connection || !m_base) {
        emit notice(tr("Error recording calibration data! No device is connected."), 1);
        return false;
    }
    m_block = build(m_base, table);
    // A table with no complete row is refused here instead of writing only the enable value and
    // zeros.
    if (m_block.error.isEmpty() && m_block.pairs == 0)
        m_block.error = tr("No point of the table has both a frequency and a reference flow.");
    if (!m_block.error.isEmpty()) {
        emit notice(tr("Error recording calibration data! %1 Nothing was written.").arg(m_block.error), 1);
        return false;
    }
    m_kTag = nullptr;
    m_kWords.clear();
    // The K-factor tag and words are prepared now but checked only in sendKFactor, after the table
    // is confirmed, so a base without that tag still gets its table written.
    if (m_block.hasMainKFactor) {
        m_kTag = m_base->tagHash(Tag::HR).value(refKFactorId);
        m_kWords = value16(m_kTag, m_block.mainKFactor);
    }
    if (!send(m_block.address, m_block.words, &CalibrationTableWriter::onWriteCalibTable)) {
        emit notice(tr("Error recording calibration data! The request cannot be sent."), 1);
        return false;
    }
    // The writer becomes busy only once the request is queued, so each early return leaves it
    // free.
    m_busy = true;
    return true;
}

bool CalibrationTableWriter::send(quint16 address, const QVector<quint16>& words,
                                  void (CalibrationTableWriter::*slot)(bool))
{
    if (!m_connection || words.isEmpty())
        return false;
    IModbusTransaction* transaction = m_connection->writeMultipleRegisters(address, words, m_settings, Priority);
    if (!transaction)
        return false;
    // The end signal is connected before the transaction is queued; the slot passed in tells which
    // step the answer belongs to.
    connect(transaction, qOverload<bool>(&IModbusTransaction::transactionExecutionEnded), this, slot);
    m_connection->addTransactionExec(transaction);
    return true;
}

// The BIV answers a write into locked factory settings with exception 4; the operator can do
// something about that, so it is named with the remedy instead of a bare error.
QString CalibrationTableWriter::failureReason(const QString& what) const
{
    // sender() is the transaction only when this runs inside a transaction's end slot, as in
    // onWriteCalibTable and onWriteKf; elsewhere the text is returned without a reason.
    auto* transaction = qobject_cast<IModbusTransaction*>(sender());
    if (transaction && transaction->exceptionCode() == SlaveDeviceBusyOrLocked)
        return tr("%1 The BIV refuses it while its factory settings are locked: unlock them with the padlock "
                  "button \"To allow the entry of parameters\" in the toolbar and write again.")
            .arg(what);
    const QString reason = transaction ? transaction->errorString() : QString();
    // A driver reason is appended in parentheses, e.g. "K-factor recording error! (reason)";
    // without one the text stands alone.
    return reason.isEmpty() ? what : QStringLiteral("%1 (%2)").arg(what, reason);
}

void CalibrationTableWriter::onWriteCalibTable(bool isOk)
{
    auto* transaction = qobject_cast<IModbusTransaction*>(sender());
    if (!isOk) {
        emit notice(failureReason(tr("Error recording calibration data!")), 1);
        // The K-factor depends on the table, so its loss is reported as well.
        if (m_block.hasMainKFactor)
            emit notice(tr("K-factor recording error! The calibration table was not written, so the K-factor "
                           "was not written either."),
                        1);
        if (transaction)
            transaction->setStatus(IModbusTransaction::Released);
        end(false);
        return;
    }
    if (transaction)
        transaction->setStatus(IModbusTransaction::Released);
    // Tells onVerified that this read-back belongs to the table, not to the K-factor.
    m_verifyingKFactor = false;
    verify(m_block.tagValues);
}

// The table is told as recorded only once the BIV holds it; the K-factor belongs to that table and
// follows only then.
void CalibrationTableWriter::tableVerified(const TagBaseManager::VerifyReport& report)
{
    if (!report.confirmed()) {
        emit notice(tr("Error recording calibration data!") + QLatin1Char(' ') + report.failureText(), 1);
        if (m_block.hasMainKFactor)
            emit notice(tr("K-factor recording error! The calibration table was not confirmed, so the K-factor "
                           "was not written."),
                        1);
        end(false);
        return;
    }
    QString text = tr("Calibration data was recorded successfully!");
    // The counts come from build: with 2 overflowing rows and 1 incomplete row, the success text
    // gets both sentences appended.
    if (m_block.overflowRows > 0)
        text += QLatin1Char(' ') + tr("The BIV holds %1 pairs: the last %2 point(s) of the table were not written.")
                                       .arg(Pairs)
                                       .arg(m_block.overflowRows);
    if (m_block.incompleteRows > 0)
        text += QLatin1Char(' ') +
                tr("%1 point(s) without a frequency or a reference flow were not written.").arg(m_block.incompleteRows);
    emit notice(text, 0);
    if (!m_block.hasMainKFactor) {
        end(true);
        return;
    }
    sendKFactor();
}

void CalibrationTableWriter::sendKFactor()
{
    // Reached only after the table was confirmed with hasMainKFactor set; an empty encoding is
    // treated as a missing tag.
    if (!m_kTag || m_kWords.isEmpty()) {
        emit notice(tr("K-factor recording error! The tag base of the device has no K-factor."), 1);
        end(false);
        return;
    }
    if (!send(m_kTag->startAddress(), m_kWords, &CalibrationTableWriter::onWriteKf)) {
        emit notice(tr("K-factor recording error! The request cannot be sent."), 1);
        end(false);
    }
}

void CalibrationTableWriter::onWriteKf(bool isOk)
{
    auto* transaction = qobject_cast<IModbusTransaction*>(sender());
    // The reason is read from the transaction before it is released.
    if (!isOk)
        emit notice(failureReason(tr("K-factor recording error!")), 1);
    if (transaction)
        transaction->setStatus(IModbusTransaction::Released);
    if (!isOk) {
        end(false);
        return;
    }
    m_verifyingKFactor = true;
    verify({{m_kTag, m_kWords}});
}

void CalibrationTableWriter::verify(const QVector<QPair<Tag*, QVector<quint16>>>& values)
{
    QVector<TagBaseManager::WrittenParameter> parameters;
    for (const auto& value : values)
        parameters << TagBaseManager::WriteVerifier::parameter(value.first, value.second);
    // The current Modbus settings go to the verifier before each read-back.
    m_verifier->setModbusSettings(m_settings);
    m_verifier->verify(parameters);
}

void CalibrationTableWriter::onVerified(const TagBaseManager::VerifyReport& report)
{
    // For the table and the K-factor alike, the tag base takes the read-back and the report is
    // passed on under the page name "Calibration" before it is routed.
    apply(report);
    FlowMeterPlugin::recordWrites(QStringLiteral("Calibration"), report);
    if (!m_verifyingKFactor) {
        tableVerified(report);
        return;
    }
    if (report.confirmed())
        emit notice(tr("K-factor recorded successfully!"), 0);
    else
        emit notice(tr("K-factor recording error!") + QLatin1Char(' ') + report.failureText(), 1);
    end(report.confirmed());
}

// The tag base takes what the BIV holds, as its read-back showed it.
void CalibrationTableWriter::apply(const TagBaseManager::VerifyReport& report)
{
    if (!m_base)
        return;
    const QHash<QString, Tag*> hr = m_base->tagHash(Tag::HR);
    for (const TagBaseManager::WrittenParameter& parameter : report.parameters) {
        Tag* tag = hr.value(parameter.id);
        // A parameter whose id is not an HR tag of this base, or that has no read-back, leaves its
        // tag unchanged.
        if (tag && !parameter.readBack.isEmpty())
            tag->setRawData(parameter.readBack);
    }
}

void CalibrationTableWriter::end(bool ok)
{
    // Busy is cleared before finished is emitted, so a slot connected to finished may start the
    // next write.
    m_busy = false;
    emit finished(ok);
}

} // namespace FlowMeter
