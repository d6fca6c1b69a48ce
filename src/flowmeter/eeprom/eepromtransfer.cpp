// Transfers of the EEPROM image by file records, and their buttons.
#include "eepromwidget.h"

#include <flowmeter/flowmeterplugin/flowmeterplugin.h>

#include <core/prompter.h>
#include <flowmeter/common/writediff.h>
#include <flowmeter/common/writejournal.h>
#include <flowmeter/journal/meterreader.h>
#include <flowmeter/journal/writediffdialog.h>
#include <modbusdriver/modbusconnection.h>
#include <tagbasemanager/basetag.h>

#include <QProgressBar>
#include <QStringList>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include <algorithm>

namespace FlowMeter {

using ModbusDriver::ModbusDriverCore::IModbusTransaction;
using TagBaseManager::Tag;
using TagBaseManager::WrittenParameter;

namespace {
// kReferenceType goes with every file-record read and write. kPriority is the queue priority of
// every transfer transaction, and of the write verifier as well.
const int kReferenceType = 6;
const int kPriority = 3;
// These are the most bytes one read or one write request covers; splitRecords cuts ranges to these
// sizes. Half of kWriteUnits also bounds the word runs of a differences-only write.
const int kReadUnits = 238;
const int kWriteUnits = 244;

// Joins words as uppercase hex without padding, separated by spaces: {0x1A, 0x0005} gives "1A 5".
// It gives the journal values for cells that have no tag.
QString hexWords(const QVector<quint16>& words)
{
    QStringList hex;
    for (quint16 w : words)
        hex << QString::number(w, 16).toUpper();
    return hex.join(QLatin1Char(' '));
}
} // namespace

void EEPROMWidget::readEEPROM(TypeFile typeFile)
{
    RecordRange range;
    if (!modbusConnection() || !m_layout.transferRange(typeFile, &range))
        return;
    // A whole-image read clears m_imageRead at once, so reading single files is refused until this
    // read ends without error; finishTransfer sets it again.
    if (typeFile == 0)
        m_imageRead = false;
    QList<IModbusTransaction*> transactions;
    // The range is cut into requests of at most kReadUnits bytes each, all queued as one transfer.
    for (const RecordRange& part : splitRecords(range, kReadUnits)) {
        IModbusTransaction* t =
            modbusConnection()->readFileRecord(kReferenceType, quint16(typeFile), quint16(part.recordNumber),
                                               quint16(part.length), modbusSettings(), kPriority);
        // A piece for which the connection gives no transaction is left out of the transfer.
        if (!t)
            continue;
        // The reply handler needs these properties: recordNumber and length locate the cells to
        // fill or blank, and typeFile also goes into m_transactionFile in startTransfer.
        t->setProperty("typeFile", typeFile);
        t->setProperty("recordNumber", part.recordNumber);
        t->setProperty("length", part.length);
        connect(t, qOverload<bool, QVector<quint16>, int>(&IModbusTransaction::transactionExecutionEnded), this,
                &EEPROMWidget::onReadFileRecord);
        transactions.append(t);
    }
    startTransfer(transactions);
}

// The whole part as the table holds it, without looking at the BIV first.
void EEPROMWidget::writeEEPROM(TypeFile typeFile)
{
    RecordRange range;
    if (!modbusConnection() || !m_layout.transferRange(typeFile, &range))
        return;
    // Record numbers count bytes and table cells count registers, so the offset is halved. For the
    // whole image the layout's start address is taken off first, which puts the image's first
    // record on cell 0. File copies use base 0: typeFile 3 with record 40 and length 8 covers
    // cells 20 to 23.
    const int base = typeFile == 0 ? m_layout.startAddress() : 0;
    bool ok = false;
    // tableRegisters sets ok false when any cell of the range is empty, is not hex or is missing.
    const QVector<quint16> words = tableRegisters((range.recordNumber - base) / 2, range.length / 2, &ok);
    // A cell without a register value would put junk into the BIV's EEPROM.
    if (!ok) {
        Core::tell(this, tr("Warning"), tr("The table holds no data for this part of the EEPROM!"),
                   QMessageBox::Warning);
        return;
    }
    // No old words are passed, so the journal gets the new values only.
    writeWords(typeFile, range.recordNumber, words);
}

// Takes the table's words for every part into m_writeParts and has m_meterReader read the same
// ranges from the meter; onMeterRead takes over when it finishes. m_comparing refuses a second
// comparison while one runs. A part the layout cannot place is skipped. A gap in any part's table
// words cancels the whole write.
void EEPROMWidget::compareBeforeWrite(const QVector<int>& typeFiles)
{
    if (!modbusConnection() || m_comparing)
        return;
    m_writeParts.clear();
    QVector<MeterReader::Range> ranges;
    for (int typeFile : typeFiles) {
        RecordRange range;
        if (!m_layout.transferRange(typeFile, &range))
            continue;
        const int base = typeFile == 0 ? m_layout.startAddress() : 0;
        bool ok = false;
        const QVector<quint16> words = tableRegisters((range.recordNumber - base) / 2, range.length / 2, &ok);
        // A cell without a register value would put junk into the BIV's EEPROM.
        if (!ok) {
            Core::tell(this, tr("Warning"), tr("The table holds no data for this part of the EEPROM!"),
                       QMessageBox::Warning);
            m_writeParts.clear();
            return;
        }
        m_writeParts.append({typeFile, range.recordNumber, words});
        // MeterReader takes its ranges in words, so the byte record number and length are halved.
        ranges.append({MeterReader::FileRecords, typeFile, range.recordNumber / 2, range.length / 2});
    }
    if (m_writeParts.isEmpty())
        return;
    m_comparing = true;
    setControlsEnabled(false);
    m_meterReader->read(modbusConnection(), modbusSettings(), ranges);
}

// Runs on every MeterReader finish and ignores those that compareBeforeWrite did not start. The
// parts are taken out of m_writeParts before the dialog, so nothing of this write stays behind.
void EEPROMWidget::onMeterRead()
{
    if (!m_comparing)
        return;
    m_comparing = false;
    setControlsEnabled(true);
    const QVector<WritePart> parts = m_writeParts;
    m_writeParts.clear();
    QVector<WriteDiff::Difference> differences;
    QVector<QVector<int>> differing;
    QVector<QVector<quint16>> inMeters;
    int words = 0;
    for (const WritePart& part : parts) {
        // These are the meter's words for the same range. When empty, the difference is marked
        // unread, and writeWords later gets no matching old words for this part.
        const QVector<quint16> inMeter =
            m_meterReader->words(MeterReader::FileRecords, part.typeFile, part.recordNumber / 2, part.words.size());
        inMeters.append(inMeter);
        differing.append(WriteDiff::differingWords(part.words, inMeter));
        words += part.words.size();
        const int base = part.typeFile == 0 ? m_layout.startAddress() : 0;
        for (int index : differing.last()) {
            WriteDiff::Difference d;
            // This is the table index of the differing word. For a part with typeFile 3 at record
            // 40, index 2 gives cell 22 and id "3:22".
            const int cell = (part.recordNumber - base) / 2 + index;
            d.id = QStringLiteral("%1:%2").arg(part.typeFile).arg(cell);
            d.parameter = tr("File %1, word %2").arg(part.typeFile).arg(cell);
            d.read = !inMeter.isEmpty();
            d.inMeter =
                d.read ? QStringLiteral("%1").arg(inMeter.at(index), 4, 16, QLatin1Char('0')).toUpper() : QString();
            d.toWrite = QStringLiteral("%1").arg(part.words.at(index), 4, 16, QLatin1Char('0')).toUpper();
            differences.append(d);
        }
    }
    // words is the total over all parts, so the dialog can weigh the differences against the whole
    // write.
    const WriteDiffDialog::Choice choice = WriteDiffDialog::ask(this, differences, words, WriteDiffDialog::Write);
    if (choice == WriteDiffDialog::Cancel)
        return;
    // A differences-only write with nothing differing queues no transaction and only tells the
    // user.
    if (choice == WriteDiffDialog::WriteDifferences && differences.isEmpty()) {
        notify(tr("The BIV already holds these values: nothing had to be written."), 0);
        return;
    }
    for (int i = 0; i < parts.size(); ++i) {
        const WritePart& part = parts.at(i);
        if (choice == WriteDiffDialog::WriteAll) {
            writeWords(part.typeFile, part.recordNumber, part.words, inMeters.at(i));
            continue;
        }
        // Only the words that differ are sent: less bus time and fewer EEPROM cycles.
        for (const WriteDiff::WordRun& run : WriteDiff::runs(differing.at(i), kWriteUnits / 2))
            writeWords(part.typeFile, part.recordNumber + run.start * 2, part.words.mid(run.start, run.count),
                       inMeters.at(i).mid(run.start, run.count));
    }
}

void EEPROMWidget::writeWords(int typeFile, int recordNumber, const QVector<quint16>& words,
                              const QVector<quint16>& before)
{
    QList<IModbusTransaction*> transactions;
    // The byte length is twice the word count. Each request's words start at half its byte offset
    // from recordNumber.
    for (const RecordRange& part : splitRecords({recordNumber, int(words.size()) * 2}, kWriteUnits)) {
        IModbusTransaction* t = modbusConnection()->writeFileRecord(
            kReferenceType, quint16(typeFile), quint16(part.recordNumber), quint16(part.length),
            words.mid((part.recordNumber - recordNumber) / 2, part.length / 2), modbusSettings(), kPriority);
        if (!t)
            continue;
        t->setProperty("typeFile", typeFile);
        t->setProperty("recordNumber", part.recordNumber);
        t->setProperty("words",
                       QVariant::fromValue(words.mid((part.recordNumber - recordNumber) / 2, part.length / 2)));
        // Old words are attached only when they line up word for word with the new ones; otherwise
        // the journal gets no old values.
        if (before.size() == words.size())
            t->setProperty("before",
                           QVariant::fromValue(before.mid((part.recordNumber - recordNumber) / 2, part.length / 2)));
        connect(t, qOverload<bool, int>(&IModbusTransaction::transactionExecutionEnded), this,
                &EEPROMWidget::onWriteFileRecord);
        transactions.append(t);
    }
    startTransfer(transactions);
}

// A batch started on an idle page resets the failure flag and the progress bar. A batch added
// while others are pending raises the maximum instead, so the two copy reads of one file share one
// bar and one finishTransfer. Controls stay disabled until then.
void EEPROMWidget::startTransfer(const QList<IModbusTransaction*>& transactions)
{
    if (transactions.isEmpty())
        return;
    if (m_pending.isEmpty()) {
        m_transferFailed = false;
        m_progress->setMaximum(0);
        m_progress->setValue(0);
    }
    m_progress->setMaximum(m_progress->maximum() + transactions.size());
    for (IModbusTransaction* t : transactions)
        m_transactionFile.insert(t->transactionID(), t->property("typeFile").toInt());
    m_pending.append(transactions);
    setControlsEnabled(false);
    modbusConnection()->addTransactionExec(transactions);
}

void EEPROMWidget::onReadFileRecord(bool result, QVector<quint16> data, int id)
{
    auto* t = qobject_cast<IModbusTransaction*>(sender());
    // A reply not in m_pending is ignored. Removing it first makes finishTransfer run once, when
    // the last pending reply has been removed.
    if (!t || !m_pending.removeOne(t))
        return;
    const int typeFile = m_transactionFile.take(id);
    const int base = typeFile == 0 ? m_layout.startAddress() : 0;
    const int first = (t->property("recordNumber").toInt() - base) / 2;
    t->setStatus(IModbusTransaction::Released);
    m_progress->setValue(m_progress->value() + 1);
    // m_updating is set so that filling cells is not taken as a user edit by onItemTableChanged.
    m_updating = true;
    if (!result) {
        // What the table held there before is not the BIV's present image: show it as unread.
        m_transferFailed = true;
        // length counts bytes, so half of it is the number of cells that are blanked.
        for (int i = 0; i < t->property("length").toInt() / 2; ++i) {
            if (QTableWidgetItem* cell = searchItemTable(first + i))
                cell->setText(QString());
        }
        m_updating = false;
    } else {
        for (int i = 0; i < data.size(); ++i)
            setTableRegister(first + i, data.at(i));
        m_updating = false;
        // The row of the last word read gets selected, so the view follows progress: blanks 8,
        // first 16 and 4 words select row (16 + 3) / 8 = 2.
        if (m_layout.blanks() > 0)
            m_table->selectRow((first + data.size() - 1) / m_layout.blanks());
    }
    if (m_pending.isEmpty())
        finishTransfer(true);
}

void EEPROMWidget::onWriteFileRecord(bool result, int id)
{
    auto* t = qobject_cast<IModbusTransaction*>(sender());
    if (!t || !m_pending.removeOne(t))
        return;
    m_transactionFile.remove(id);
    // Only successful writes go into m_written, which finishTransfer hands to the verifier and the
    // journal.
    if (result)
        m_written << writtenCells(t->property("typeFile").toInt(), t->property("recordNumber").toInt(),
                                  t->property("words").value<QVector<quint16>>(),
                                  t->property("before").value<QVector<quint16>>());
    t->setStatus(IModbusTransaction::Released);
    m_progress->setValue(m_progress->value() + 1);
    if (!result)
        m_transferFailed = true;
    if (m_pending.isEmpty())
        finishTransfer(false);
}

// A transfer that failed in part says so: the user must not take a half-read image or a
// half-written EEPROM for a good one.
void EEPROMWidget::finishTransfer(bool read)
{
    setControlsEnabled(true);
    // The table has just been filled, so file tints and tree values are painted from it again.
    if (read) {
        // The rows selected to show progress leave the view at the end: the image is read from its start.
        m_table->clearSelection();
        m_table->scrollToTop();
        parseTableFilePosition();
        parseTableFileValues();
        if (m_transferFailed) {
            notify(tr("Data reading error!"), 1);
            return;
        }
        m_imageRead = true;
        notify(tr("Data read successfully!"), 0);
        return;
    }
    // FC21 goes into the image, which the BIV loads at its next restart; the image is what it reads
    // back by FC20, so that is what the write is compared with.
    if (!m_verifier) {
        m_verifier = new TagBaseManager::WriteVerifier(this);
        m_verifier->setPriority(kPriority);
        connect(m_verifier, &TagBaseManager::WriteVerifier::finished, this, &EEPROMWidget::onWriteVerified);
    }
    m_verifier->setModbusConnection(modbusConnection());
    m_verifier->setModbusSettings(modbusSettings());
    setControlsEnabled(false);
    m_verifier->verify(m_written);
    m_written.clear();
}

void EEPROMWidget::onWriteVerified(const TagBaseManager::VerifyReport& report)
{
    setControlsEnabled(true);
    // The report goes to the journal even when some writes failed or could not be verified.
    FlowMeterPlugin::recordWrites(QStringLiteral("EEPROM"), report);
    const QString unverified = report.failureText();
    if (m_transferFailed || !unverified.isEmpty()) {
        // The verifier's text is appended; trimmed drops the trailing space when that text is
        // empty.
        notify((tr("Data recording error!") + QLatin1Char(' ') + unverified).trimmed(), 1);
        return;
    }
    notify(tr("Data recorded successfully!"), 0);
    if (Core::ask(this, tr("Information"), tr("Read data from EEPROM?")))
        on_pushButtonRead_clicked();
}

// Each tag of a file copy, the copy's CRC register, and the registers between files, as far as the
// write reached them. The tags lie one after the other, sized by the tag base.
QVector<WrittenParameter> EEPROMWidget::writtenCells(int typeFile, int recordNumber, const QVector<quint16>& words,
                                                     const QVector<quint16>& before) const
{
    // A cell's name as shown and as the journal keeps it: in the texts' own language, so that rigs in either
    // language share the journal (it shows them translated).
    struct Cell {
        int start;
        int size;
        QString name;
        QString source;
        const Tag* tag;
    };
    // Cells are collected over all copies. Tags lie one after another from the copy's start,
    // stopping at the first tag the base lacks or one that would reach the copy's last register.
    // That last register is always the CRC cell: a copy at 100 of 20 bytes has registers 100 to
    // 109, CRC at 109.
    QVector<Cell> cells;
    for (const EEPROMCopy& copy : m_layout.copies()) {
        const auto file = std::find_if(m_layout.files().cbegin(), m_layout.files().cend(),
                                       [&copy](const EEPROMFile& f) { return f.name == copy.fileName; });
        const int registers = copy.size / 2;
        if (file == m_layout.files().cend() || registers < 1)
            continue;
        int at = copy.startAddress;
        for (const EEPROMTag& entry : file->tags) {
            const Tag* tag = tagBase() ? tagBase()->findTag(entry.id) : nullptr;
            if (!tag || at + tag->sizeRegisters() > copy.startAddress + registers - 1)
                break;
            cells.append({at, tag->sizeRegisters(), copy.second ? tr("Copy - %1").arg(tag->name()) : tag->name(),
                          copy.second ? QStringLiteral("Copy - %1").arg(tag->sourceName()) : tag->sourceName(), tag});
            at += tag->sizeRegisters();
        }
        cells.append({copy.startAddress + registers - 1, 1,
                      copy.second ? tr("Copy - %1 CRC").arg(copy.fileTitle) : tr("%1 CRC").arg(copy.fileTitle),
                      copy.second ? QStringLiteral("Copy - %1 CRC").arg(copy.fileName)
                                  : QStringLiteral("%1 CRC").arg(copy.fileName),
                      nullptr});
    }
    // Copies come file by file, not by address, so the cells are sorted for the walk below.
    std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.start < b.start; });

    const int base = typeFile == 0 ? m_layout.startAddress() : 0;
    // first and end bound the table indexes this write covered, end exclusive.
    const int first = (recordNumber - base) / 2;
    const int end = first + words.size();
    QVector<WrittenParameter> result;
    // add slices the written words relative to first. Its address keeps the request's own
    // numbering: record 40, first 20 and from 22 give address 22. A tag's value text is given only
    // when the whole tag was written; a partial tag gets its unit only. Cells without a tag get
    // hex texts.
    const auto add = [&](int from, int to, const QString& name, const QString& source, const Tag* tag, bool whole) {
        WrittenParameter p;
        p.space = WrittenParameter::FileRecord;
        p.file = typeFile;
        p.address = quint16(recordNumber / 2 + from - first);
        p.words = words.mid(from - first, to - from);
        p.id = name;
        p.name = name;
        p.sourceName = source;
        const QVector<quint16> inMeter =
            before.size() == words.size() ? before.mid(from - first, to - from) : QVector<quint16>();
        if (tag) {
            p.unit = tag->unit();
            if (whole) {
                p.newValue = tag->textOf(p.words);
                setMeterValue(&p, tag, inMeter);
            }
        } else {
            p.newValue = hexWords(p.words);
            p.oldValue = hexWords(inMeter);
        }
        result << p;
    };
    // Each cell is clipped to what is left of the write, and uncovered stretches become
    // register-range entries. A write over 20 to 29 with tags at 18 (size 4) and 25 (size 2) gives
    // a partial tag at 20-21, registers 22-24, the whole tag at 25-26, and registers 27-29.
    int at = first;
    for (const Cell& cell : qAsConst(cells)) {
        const int from = qMax(cell.start, at);
        const int to = qMin(cell.start + cell.size, end);
        if (to <= from)
            continue;
        if (from > at)
            add(at, from, tr("EEPROM registers %1-%2").arg(at).arg(from - 1),
                QStringLiteral("EEPROM registers %1-%2").arg(at).arg(from - 1), nullptr, false);
        add(from, to, cell.name, cell.source, cell.tag, from == cell.start && to == cell.start + cell.size);
        at = to;
    }
    if (at < end)
        add(at, end, tr("EEPROM registers %1-%2").arg(at).arg(end - 1),
            QStringLiteral("EEPROM registers %1-%2").arg(at).arg(end - 1), nullptr, false);
    return result;
}

void EEPROMWidget::on_pushButtonRead_clicked()
{
    if (!modbusConnection() || !modbusConnection()->isRun())
        return;
    // The Table tab reads the whole image; the Files tab reads both copies of the chosen file, as
    // one transfer.
    if (m_tabs->currentIndex() == 0) {
        readEEPROM(0);
        return;
    }
    if (!m_imageRead) {
        Core::tell(this, tr("Information"),
                   tr("Read the whole EEPROM on the \"Table\" tab first: a file can be read only after the image!"));
        return;
    }
    QTreeWidgetItem* item = m_tree->currentItem();
    // Only a top-level item names a file; a selected tag or CRC row counts as no choice.
    const EEPROMFile* file = item && !item->parent() ? fileOf(item) : nullptr;
    if (!file) {
        Core::tell(this, tr("Information"), tr("Specify the file name to read!"));
        return;
    }
    readEEPROM(file->idFirst);
    readEEPROM(file->idSecond);
}

void EEPROMWidget::on_pushButtonWrite_clicked()
{
    if (!modbusConnection() || !modbusConnection()->isRun())
        return;
    // The user confirms first; the comparison and the differences dialog come after.
    if (!Core::ask(this, tr("Information"), tr("Write data to an EEPROM?")))
        return;
    if (m_tabs->currentIndex() == 0) {
        compareBeforeWrite({0});
        return;
    }
    QTreeWidgetItem* item = m_tree->currentItem();
    const EEPROMFile* file = item && !item->parent() ? fileOf(item) : nullptr;
    if (!file) {
        Core::tell(this, tr("Information"), tr("Specify the file name to record!"));
        return;
    }
    compareBeforeWrite({file->idFirst, file->idSecond});
}

} // namespace FlowMeter
