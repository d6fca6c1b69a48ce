// Transfer of the factory settings between the page and the BIV.
#include "factorysettings.h"
#include "ui_factorysettings.h"

#include <flowmeter/flowmeterplugin/flowmeterplugin.h>

#include <core/prompter.h>
#include <flowmeter/common/writediff.h>
#include <flowmeter/common/writejournal.h>
#include <flowmeter/journal/meterreader.h>
#include <flowmeter/journal/writediffdialog.h>
#include <modbusdriver/modbusconnection.h>
#include <osdnotification/osdnotificationplugin.h>
#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tagbase.h>

#include <QDate>
#include <QPoint>

using ModbusDriver::ModbusDriverCore::IModbusTransaction;
using TagBaseManager::Tag;

namespace FlowMeter {

namespace {
// The order form delegate stores chosen code ids under this same role number.
const int kCodeIdRole = Qt::UserRole + 1;
// What the last read showed in a value cell: its text, its order code and the registers behind it.
const int kReadTextRole = Qt::UserRole + 2;
const int kReadCodeRole = Qt::UserRole + 3;
// This role holds a QVariantMap from tag id to that tag's register vector, as filled by showFresh.
const int kReadRegistersRole = Qt::UserRole + 4;
const QString kWriteProtection = QStringLiteral("tavo::MeasuredValuesCommon::izmFlowVErrHi::VFWriteProtection");
const QString kSerialNumber = QStringLiteral("tavo::SystemVariables::serialNumber");
const QString kProductionDate = QStringLiteral("tavo::SystemVariables::productionDate");
} // namespace

void FactorySettings::on_pushButtonWrite_clicked()
{
    Tag* protection = searchTag(kWriteProtection);
    // Only a protection tag that exists and has its mask set stops the write; if the tag is
    // absent, writing goes ahead.
    if (protection && protection->isMaskSet()) {
        Core::tell(this, tr("Attention!"), tr("Hardware write protection is enabled!"));
        return;
    }
    // The buttons stay disabled from here until a path ends with setButtonsEnabled(true).
    setButtonsEnabled(false);
    if (!Core::ask(this, tr("Information"), tr("Write parameters in BIV?"))) {
        setButtonsEnabled(true);
        return;
    }
    // The state of an earlier write is cleared, so its pending transactions, follow-ups and
    // failures do not mix into this one.
    m_pending.clear();
    m_followUps.clear();
    m_notWritten.clear();
    m_writeFailed = false;
    m_rowsToWrite.clear();
    const int tab = ui->tabWidgetOrderForm->currentIndex();
    // The current tab picks the source: 0 is the order form, 1 is the environment table, and any
    // other index is the basic parameter tree.
    QVector<RowWrites> rows = tab == 0 ? orderFormWrites() : tab == 1 ? envParamWrites() : basicParameterWrites();
    QVector<MeterReader::Range> ranges;
    for (RowWrites& row : rows) {
        // A row whose values give no registers is dropped here; resolveRow has already named it in
        // m_notWritten.
        if (!resolveRow(&row))
            continue;
        m_rowsToWrite.append(row);
        for (const TagWrite& write : qAsConst(row.writes)) {
            const Tag* tag = searchTag(write.tagId);
            // One read range is added per write, at the tag's own address and size. Bit tags are
            // read from coils and all others from holding registers.
            ranges.append({tag->isBitType() ? MeterReader::Coils : MeterReader::Holdings, 0, tag->startAddress(),
                           tag->sizeRegisters()});
        }
    }
    if (m_rowsToWrite.isEmpty() || !modbusConnection()) {
        Core::tell(this, tr("Information"), tr("The parameters are not set!"));
        setButtonsEnabled(true);
        return;
    }
    // The values the write would replace are read from the meter first, so the user sees what changes.
    m_comparing = true;
    // The rest happens in onMeterRead. That slot acts only while m_comparing is set, so reader
    // results not started here are ignored.
    m_meterReader->read(modbusConnection(), modbusSettings(), ranges);
}

void FactorySettings::onMeterRead()
{
    if (!m_comparing)
        return;
    // m_comparing is cleared first, so a second reader result does not run the comparison again.
    m_comparing = false;
    // The rows are taken out of the member, so nothing of this write lingers if the user cancels.
    const QVector<RowWrites> rows = m_rowsToWrite;
    m_rowsToWrite.clear();
    QList<const Tag*> tags;
    QHash<QString, QVector<quint16>> toWrite;
    QHash<QString, QVector<quint16>> inMeter;
    for (const RowWrites& row : rows) {
        for (const TagWrite& write : row.writes) {
            const Tag* tag = searchTag(write.tagId);
            // A tag used by several rows is listed once, so the dialog counts distinct tags.
            if (!tags.contains(tag))
                tags.append(tag);
            // A later write to the same tag replaces the earlier one in toWrite.
            toWrite.insert(write.tagId, write.registers);
            const QVector<quint16> read =
                m_meterReader->words(tag->isBitType() ? MeterReader::Coils : MeterReader::Holdings, 0,
                                     tag->startAddress(), tag->sizeRegisters());
            // A range the reader could not give leaves its tag out of inMeter.
            if (!read.isEmpty())
                inMeter.insert(write.tagId, read);
        }
    }
    const QVector<WriteDiff::Difference> differences = WriteDiff::compare(tags, toWrite, inMeter);
    const WriteDiffDialog::Choice choice = WriteDiffDialog::ask(this, differences, tags.size(), WriteDiffDialog::Write);
    if (choice == WriteDiffDialog::Cancel) {
        setButtonsEnabled(true);
        return;
    }
    // These values are kept so each acknowledged write can be logged with what the meter held just
    // before it.
    m_meterBefore = inMeter;
    const QStringList differing = WriteDiff::ids(differences);
    for (const RowWrites& row : rows) {
        // A row goes whole: its writes depend on each other (a mode before its limits).
        const bool changes = std::any_of(row.writes.cbegin(), row.writes.cend(),
                                         [&](const TagWrite& write) { return differing.contains(write.tagId); });
        // With WriteAll, every row is sent. Otherwise a row is sent if any of its tags differs: in
        // a row of a mode and its limits where only the limits differ, the mode is sent too.
        if (choice == WriteDiffDialog::WriteAll || changes)
            writeRow(row);
    }
    // When no transaction is queued, onWriteData will never run, so the outcome is reported here.
    if (m_pending.isEmpty()) {
        if (m_notWritten.isEmpty())
            notify(tr("The BIV already holds these values: nothing had to be written."),
                   OSDNotification::OSDNotificationPlugin::Success);
        else
            notify(tr("Not all data was recorded!"), OSDNotification::OSDNotificationPlugin::Failure);
        setButtonsEnabled(true);
        return;
    }
    // The first writes of all rows go out in one batch. Writes flagged afterPrevious wait in
    // m_followUps until their predecessor ends.
    modbusConnection()->addTransactionExec(m_pending);
    notify(tr("Data is being written!"), OSDNotification::OSDNotificationPlugin::Success);
}

bool FactorySettings::allTagsExist(const QVector<TagWrite>& writes)
{
    for (const TagWrite& write : writes) {
        if (!searchTag(write.tagId))
            return false;
    }
    // An empty list counts as missing, so a section that yields no writes adds no row.
    return !writes.isEmpty();
}

// A cell left as the last read showed it goes back as the registers read, and nothing that the
// edited value would bring along (modes, limits) is written with it.
QVector<TagWrite> FactorySettings::writesOfCell(const QModelIndex& index, const QVector<TagWrite>& edited) const
{
    const QVariantMap registers = index.data(kReadRegistersRole).toMap();
    // A cell counts as unedited only if a read stored its registers and both its text and its code
    // id still equal what that read showed.
    const bool unedited = !registers.isEmpty() &&
                          index.data(Qt::DisplayRole).toString() == index.data(kReadTextRole).toString() &&
                          index.data(kCodeIdRole).toString() == index.data(kReadCodeRole).toString();
    if (!unedited)
        return edited;
    QVector<TagWrite> writes;
    for (const TagWrite& write : edited) {
        // Tags the read did not cover are dropped. The rest go back with empty value text and the
        // registers that were read.
        if (registers.contains(write.tagId))
            writes.append({write.tagId, {}, registers.value(write.tagId).value<QVector<quint16>>()});
    }
    return writes;
}

QVector<FactorySettings::RowWrites> FactorySettings::orderFormWrites()
{
    QVector<RowWrites> rows;
    QTableWidget* table = ui->tableWidgetOrderForm;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* item = table->item(row, 1);
        // Rows with neither text nor a chosen code are skipped. A row with text but no known code
        // id is still passed on, with a null code.
        if (!item || (item->text().isEmpty() && item->data(kCodeIdRole).toString().isEmpty()))
            continue;
        const QString sectionId = item->data(Qt::UserRole).toString();
        const OrderCode code =
            searchOrderCodeValue(m_orderForm.value(sectionId).orderCodes, item->data(kCodeIdRole).toString());
        const QVector<TagWrite> writes =
            OrderFormRules::orderFormWrites(sectionId, code.id.isEmpty() ? nullptr : &code, item->text());
        // If any tag of a row is unknown to the base, the whole row is left out.
        if (allTagsExist(writes))
            rows.append({table->item(row, 0)->text(), writesOfCell(table->model()->index(row, 1), writes)});
    }
    return rows;
}

QVector<FactorySettings::RowWrites> FactorySettings::envParamWrites()
{
    QVector<RowWrites> rows;
    QTableWidget* table = ui->tableWidgetEnvParam;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* name = table->item(row, 0);
        const QTableWidgetItem* value = table->item(row, 1);
        // Empty values are not written; the tag id comes from the UserRole of the name column.
        if (!name || !value || value->text().isEmpty())
            continue;
        const QVector<TagWrite> writes =
            OrderFormRules::envParamWrites(name->data(Qt::UserRole).toString(), value->text());
        if (allTagsExist(writes))
            rows.append({name->text(), writesOfCell(table->model()->index(row, 1), writes)});
    }
    return rows;
}

QVector<FactorySettings::RowWrites> FactorySettings::basicParameterWrites()
{
    QVector<RowWrites> rows;
    QTreeWidget* tree = ui->treeWidgetBasicParameters;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = tree->topLevelItem(i);
        const QString tagId = item->data(0, Qt::UserRole).toString();
        // Each tree item is a single tag. Its value text is turned into registers later, in
        // resolveRow.
        if (searchTag(tagId) && !item->text(1).isEmpty())
            rows.append({item->text(0), writesOfCell(tree->model()->index(i, 1), {{tagId, item->text(1), {}}})});
    }
    return rows;
}

// A row is written whole or not at all: a value that gives no registers keeps back the rest of its row.
bool FactorySettings::resolveRow(RowWrites* row)
{
    for (TagWrite& write : row->writes) {
        // Registers that are already filled, as from an unedited cell, are kept. Others are
        // encoded from the value text by value16.
        if (write.registers.isEmpty())
            write.registers = value16(searchTag(write.tagId), write.value);
        // The first value that encodes to nothing stops the row; the row is then not queued at
        // all, even if earlier writes of it were encoded.
        if (write.registers.isEmpty()) {
            m_notWritten << row->name;
            return false;
        }
    }
    return true;
}

void FactorySettings::writeRow(const RowWrites& row)
{
    IModbusTransaction* previous = nullptr;
    for (const TagWrite& write : row.writes) {
        // A write flagged afterPrevious is held under the row's last created transaction and sent
        // only when that transaction ends. With no earlier transaction, it is sent at once like
        // any other write.
        if (write.afterPrevious && previous) {
            m_followUps[previous].append(write);
            continue;
        }
        // A write that yields no transaction resets previous to null, so a following afterPrevious
        // write in the row is then sent at once.
        previous = writeTag(write);
        if (previous)
            m_pending.append(previous);
    }
}

IModbusTransaction* FactorySettings::writeTag(const TagWrite& write)
{
    Tag* tag = searchTag(write.tagId);
    if (!tag || write.registers.isEmpty() || !modbusConnection())
        return nullptr;
    // Each write uses write multiple registers at the tag's start address, at the highest
    // priority.
    IModbusTransaction* transaction = modbusConnection()->writeMultipleRegisters(
        tag->startAddress(), write.registers, modbusSettings(), IModbusTransaction::Highest);
    if (!transaction)
        return nullptr;
    // The tag id and registers travel on the transaction, so onWriteData knows what was
    // acknowledged without a separate table.
    transaction->setProperty("tagId", write.tagId);
    transaction->setProperty("registers", QVariant::fromValue(write.registers));
    // qOverload selects the (bool, int) overload of the signal.
    connect(transaction, qOverload<bool, int>(&IModbusTransaction::transactionExecutionEnded), this,
            &FactorySettings::onWriteData);
    return transaction;
}

void FactorySettings::onWriteData(bool isOk, int id)
{
    Q_UNUSED(id)
    auto* transaction = qobject_cast<IModbusTransaction*>(sender());
    // Only transactions of the current write count; one already removed, or one from elsewhere, is
    // ignored.
    if (!transaction || !m_pending.removeOne(transaction))
        return;
    // take removes the follow-ups, so each of them runs at most once.
    const QVector<TagWrite> followUps = m_followUps.take(transaction);
    Tag* tag = searchTag(transaction->property("tagId").toString());
    transaction->setStatus(IModbusTransaction::Released);
    if (isOk) {
        // The tag holds what the BIV acknowledged until the read-back tells what it keeps; a refused
        // write leaves it as it was read.
        const QVector<quint16> registers = transaction->property("registers").value<QVector<quint16>>();
        if (tag) {
            // The old value is the meter's, read just before the write, not the last poll's.
            TagBaseManager::WrittenParameter written = TagBaseManager::WriteVerifier::parameter(tag, registers);
            setMeterValue(&written, tag, m_meterBefore.value(tag->Id()));
            m_written << written;
            tag->setRawData(registers);
        }
        for (const TagWrite& write : followUps) {
            // Each follow-up is executed on its own once its predecessor has succeeded. It is
            // tracked in m_pending, so the read-back also waits for it.
            if (IModbusTransaction* next = writeTag(write)) {
                m_pending.append(next);
                modbusConnection()->addTransactionExec({next});
            } else if (Tag* skipped = searchTag(write.tagId)) {
                m_notWritten << skipped->name();
            }
        }
    } else {
        m_writeFailed = true;
        if (tag)
            m_notWritten << tag->name();
        // A refused write also drops its follow-ups unsent, and they are listed as not written.
        for (const TagWrite& write : followUps) {
            if (Tag* skipped = searchTag(write.tagId))
                m_notWritten << skipped->name();
        }
    }
    // When the last pending transaction ends, the read-back starts.
    if (m_pending.isEmpty())
        finishWrite();
}

// The acknowledged writes are read back before anything is claimed.
void FactorySettings::finishWrite()
{
    // The verifier is created once and reused; its connection and settings are set anew on every
    // call.
    if (!m_verifier) {
        m_verifier = new TagBaseManager::WriteVerifier(this);
        m_verifier->setPriority(IModbusTransaction::Highest);
        connect(m_verifier, &TagBaseManager::WriteVerifier::finished, this, &FactorySettings::onWriteVerified);
    }
    m_verifier->setModbusConnection(modbusConnection());
    m_verifier->setModbusSettings(modbusSettings());
    m_verifier->verify(m_written);
    // Both lists are cleared right after verify is called, so the next write starts empty.
    m_written.clear();
    m_meterBefore.clear();
}

// Success is claimed only when every value of the tab reached the BIV and the BIV holds it; otherwise
// the user learns which did not.
void FactorySettings::onWriteVerified(const TagBaseManager::VerifyReport& report)
{
    for (const TagBaseManager::WrittenParameter& parameter : report.parameters) {
        Tag* tag = searchTag(parameter.id);
        // Tags take the value that was read back; an empty read-back leaves the value set at
        // acknowledgement.
        if (tag && !parameter.readBack.isEmpty())
            tag->setRawData(parameter.readBack);
    }
    FlowMeterPlugin::recordWrites(QStringLiteral("Factory settings"), report);
    const QString unverified = report.failureText();
    // A refused write or an unverified value outranks values that were only skipped. When
    // failureText is empty, trimmed removes the trailing space after the error text.
    if (m_writeFailed || !unverified.isEmpty())
        notify((tr("Data recording error!") + QLatin1Char(' ') + unverified).trimmed(),
               OSDNotification::OSDNotificationPlugin::Failure);
    else if (!m_notWritten.isEmpty())
        notify(tr("Not all data was recorded!"), OSDNotification::OSDNotificationPlugin::Failure);
    else
        notify(tr("Data recorded successfully!"), OSDNotification::OSDNotificationPlugin::Success);
    setButtonsEnabled(true);
    // The final message lists what was not written first, then the unverified values, then the
    // advice to re-read. m_notWritten and m_writeFailed stay set until the next write clears them.
    QString text = tr("Re-read all the parameters or restart the program!");
    if (!unverified.isEmpty())
        text = unverified + QLatin1Char('\n') + text;
    if (!m_notWritten.isEmpty())
        text = tr("Not written: %1.").arg(m_notWritten.join(QStringLiteral(", "))) + QLatin1Char('\n') + text;
    Core::tell(this, tr("Information"), text);
}

QList<Tag*> FactorySettings::readTagsOfCurrentTab()
{
    QStringList ids;
    const int tab = ui->tabWidgetOrderForm->currentIndex();
    // Tab 1 reads only the rows whose tag is in envParamTags; tab 2 reads every tree item's tag.
    // The order form reads the tags that each section's rules name.
    if (tab == 1) {
        const QStringList transferred = OrderFormRules::envParamTags();
        for (int row = 0; row < ui->tableWidgetEnvParam->rowCount(); ++row) {
            const QString id = ui->tableWidgetEnvParam->item(row, 0)->data(Qt::UserRole).toString();
            if (transferred.contains(id))
                ids << id;
        }
    } else if (tab == 2) {
        for (int i = 0; i < ui->treeWidgetBasicParameters->topLevelItemCount(); ++i)
            ids << ui->treeWidgetBasicParameters->topLevelItem(i)->data(0, Qt::UserRole).toString();
    } else {
        for (int row = 0; row < ui->tableWidgetOrderForm->rowCount(); ++row)
            ids << OrderFormRules::orderFormReadTags(
                ui->tableWidgetOrderForm->item(row, 1)->data(Qt::UserRole).toString());
    }
    QList<Tag*> tags;
    for (const QString& id : qAsConst(ids)) {
        Tag* tag = searchTag(id);
        // Ids with no tag are dropped and duplicates are kept once, so two sections that read the
        // same tag cause a single read.
        if (tag && !tags.contains(tag))
            tags << tag;
    }
    return tags;
}

void FactorySettings::on_pushButtonRead_clicked()
{
    setButtonsEnabled(false);
    if (!Core::ask(this, tr("Information"), tr("Read parameters from the BIV?"))) {
        setButtonsEnabled(true);
        return;
    }
    const QList<Tag*> tags = readTagsOfCurrentTab();
    TagBaseManager::TagBase* base = poller();
    // With the port closed every request fails, yet the read would end as if it had succeeded.
    const bool linked = modbusConnection() && modbusConnection()->isRun();
    // The method returns without a message when there is nothing to read, no poller or no running
    // connection.
    if (tags.isEmpty() || !base || !linked) {
        setButtonsEnabled(true);
        return;
    }
    // The loop walks every enum value from IR to CO and sets intervals for each type, even one
    // with no tags. The flag is true for DI and CO.
    for (int type = Tag::IR; type <= Tag::CO; ++type) {
        QList<Tag*> ofType;
        for (Tag* tag : tags) {
            if (tag->registerType() == type)
                ofType << tag;
        }
        QVector<QPoint> intervals;
        TagBaseManager::TagBase::analysisIntervals(ofType, &intervals, type == Tag::DI || type == Tag::CO);
        base->setInterval(Tag::RegisterType(type), intervals);
    }
    // UniqueConnection keeps repeated reads from connecting the slot twice, and updateAllBase
    // disconnects itself when the read ends.
    connect(base, &TagBaseManager::TagBase::updateAllBase, this, &FactorySettings::updateAllBase, Qt::UniqueConnection);
    base->setUpdateBase(TagBaseManager::TagBase::ReadAllOnce, true);
    notify(tr("Reading data in progress!"), OSDNotification::OSDNotificationPlugin::Success);
}

void FactorySettings::updateAllBase()
{
    TagBaseManager::TagBase* base = poller();
    // Success is reported only for ReadComplete; any other outcome, or a missing poller, counts as
    // a reading error.
    const bool complete = base && base->lastOutcome() == TagBaseManager::TagBase::ReadComplete;
    // All three views are refreshed, whichever tab started the read.
    showEnvParamValues();
    showOrderFormValues();
    showBasicParameterValues();
    setButtonsEnabled(true);
    if (base)
        disconnect(base, &TagBaseManager::TagBase::updateAllBase, this, &FactorySettings::updateAllBase);
    if (complete)
        notify(tr("Data successfully read!"), OSDNotification::OSDNotificationPlugin::Success);
    else
        notify(tr("Data reading error!"), OSDNotification::OSDNotificationPlugin::Failure);
}

// The registers of tags read without failure; `stale` tells that one of them was not (or is missing).
QVariantMap FactorySettings::freshRegisters(const QStringList& tagIds, bool* stale) const
{
    QVariantMap registers;
    *stale = false;
    for (const QString& id : tagIds) {
        Tag* tag = tagBase() ? tagBase()->findTag(id) : nullptr;
        // A missing tag, or one without a value, is skipped without setting stale; only an
        // existing stale tag sets it. Example: for ids {a, b} where b is stale, the map holds a's
        // registers and stale is true.
        if (!tag || tag->isStale() || !tag->hasValue())
            *stale = *stale || (tag && tag->isStale());
        else
            registers.insert(id, QVariant::fromValue(tag->rawData()));
    }
    return registers;
}

// A value as read: its text, and the registers it came from, which an unedited write sends back.
void FactorySettings::showFresh(QAbstractItemModel* model, const QModelIndex& index, const QString& text,
                                const QVariantMap& registers)
{
    model->setData(index, text, Qt::DisplayRole);
    // The read text and the current code id are recorded, so writesOfCell can later tell whether
    // the user changed the cell.
    model->setData(index, text, kReadTextRole);
    // The code id the cell holds now is copied, so for order codes showOrderCode must run before
    // this call.
    model->setData(index, index.data(kCodeIdRole), kReadCodeRole);
    model->setData(index, registers, kReadRegistersRole);
    // This clears any tooltip left by showUnread.
    model->setData(index, QVariant(), Qt::ToolTipRole);
}

// A value the BIV did not give: shown empty, so that nothing old passes for it, is written or saved.
void FactorySettings::showUnread(QAbstractItemModel* model, const QModelIndex& index, const QString& reason)
{
    // Clearing the read roles makes writesOfCell treat the cell as edited. The empty text keeps
    // the cell out of all three write lists.
    model->setData(index, QString(), Qt::DisplayRole);
    model->setData(index, QVariant(), kCodeIdRole);
    model->setData(index, QVariant(), kReadTextRole);
    model->setData(index, QVariant(), kReadCodeRole);
    model->setData(index, QVariant(), kReadRegistersRole);
    model->setData(index, reason, Qt::ToolTipRole);
}

QString FactorySettings::shownValue(Tag* tag, const LimitsMap& limits) const
{
    const bool floating = tag->dataType() == Tag::Float32 || tag->dataType() == Tag::Float64;
    // A float with known limits is shown with the limit's decimals: 2 decimals and 3.14159 give
    // "3.14". Any other tag uses its own text.
    if (floating && limits.contains(tag->Id()))
        return QString::number(tag->value().toDouble(), 'f', limits.value(tag->Id()).decimals);
    return tag->valueText();
}

void FactorySettings::showEnvParamValues()
{
    QTableWidget* table = ui->tableWidgetEnvParam;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QString id = table->item(row, 0)->data(Qt::UserRole).toString();
        Tag* tag = searchTag(id);
        if (!tag || !OrderFormRules::envParamTags().contains(id))
            continue;
        const QModelIndex index = table->model()->index(row, 1);
        bool stale = false;
        const QVariantMap registers = freshRegisters({id}, &stale);
        // A cell whose tag has no fresh value and is not stale keeps what it showed.
        if (stale)
            showUnread(table->model(), index, tr("Not read from the BIV"));
        else if (!registers.isEmpty())
            showFresh(table->model(), index, shownValue(tag, m_envLimits), registers);
    }
}

void FactorySettings::showOrderFormValues()
{
    QTableWidget* table = ui->tableWidgetOrderForm;
    // This gives matchOrderCode each tag's value, or an invalid QVariant when the tag is missing
    // or unread.
    const auto value = [this](const QString& id) {
        Tag* tag = searchTag(id);
        return tag && tag->hasValue() ? tag->value() : QVariant();
    };
    for (int row = 0; row < table->rowCount(); ++row) {
        QTableWidgetItem* item = table->item(row, 1);
        const QModelIndex index = table->model()->index(row, 1);
        const QString sectionId = item->data(Qt::UserRole).toString();
        const QStringList ids = OrderFormRules::orderFormReadTags(sectionId);
        bool stale = false;
        const QVariantMap registers = freshRegisters(ids, &stale);
        // A stale tag blanks the value, description and note of the row.
        if (stale) {
            showUnread(table->model(), index, tr("Not read from the BIV"));
            table->item(row, 2)->setText(QString());
            table->item(row, 3)->setText(QString());
            continue;
        }
        // The row is left untouched unless every tag that the section reads came back fresh, for
        // example when only one of two tags came back.
        if (ids.isEmpty() || registers.size() != ids.size())
            continue;
        if (sectionId == QLatin1String("serialNumber")) {
            showFresh(table->model(), index, searchTag(kSerialNumber)->valueText(), registers);
        } else if (sectionId == QLatin1String("productionDate")) {
            const QVector<quint16> raw = searchTag(kProductionDate)->rawData();
            // raw[0] holds the day, raw[1] the month and raw[2] the year; with fewer than three
            // registers the cell is left as it was.
            if (raw.size() >= 3)
                showFresh(table->model(), index,
                          QDate(raw.at(2), raw.at(1), raw.at(0)).toString(QStringLiteral("dd.MM.yyyy")), registers);
        } else {
            const QVector<OrderCode> codes = m_orderForm.value(sectionId).orderCodes;
            // A negative index means that no code fits the values that were read.
            const int match = OrderFormRules::matchOrderCode(sectionId, codes, value);
            if (match < 0) {
                // An earlier choice no longer describes the BIV.
                showUnread(table->model(), index, tr("No order code matches the values in the BIV"));
                table->item(row, 2)->setText(QString());
                table->item(row, 3)->setText(QString());
                continue;
            }
            showOrderCode(row, codes.at(match));
            showFresh(table->model(), index, codes.at(match).name, registers);
        }
    }
}

void FactorySettings::showOrderCode(int row, const OrderCode& code)
{
    QTableWidget* table = ui->tableWidgetOrderForm;
    // Column 1 gets the name and the id, column 2 the description, and column 3 the note.
    table->item(row, 1)->setText(code.name);
    table->item(row, 1)->setData(kCodeIdRole, code.id);
    table->item(row, 2)->setText(code.description);
    table->item(row, 3)->setText(code.note);
}

void FactorySettings::showBasicParameterValues()
{
    QTreeWidget* tree = ui->treeWidgetBasicParameters;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        Tag* tag = searchTag(tree->topLevelItem(i)->data(0, Qt::UserRole).toString());
        if (!tag)
            continue;
        const QModelIndex index = tree->model()->index(i, 1);
        bool stale = false;
        const QVariantMap registers = freshRegisters({tag->Id()}, &stale);
        if (stale)
            showUnread(tree->model(), index, tr("Not read from the BIV"));
        else if (!registers.isEmpty())
            showFresh(tree->model(), index, shownValue(tag, m_treeLimits), registers);
    }
}

void FactorySettings::onTableOrderFormEditFinished(QModelIndex index)
{
    const QString sectionId = ui->tableWidgetOrderForm->item(index.row(), 1)->data(Qt::UserRole).toString();
    const OrderCode code =
        searchOrderCodeValue(m_orderForm.value(sectionId).orderCodes, index.data(kCodeIdRole).toString());
    // Edits that carry no known code id stop here, such as those from the spin box and date
    // editors, which set no id.
    if (code.id.isEmpty())
        return;
    showOrderCode(index.row(), code);
    // A new code can invalidate codes chosen in rows that depend on it, so those rows are checked
    // after every code change.
    clearCodesNoLongerOffered();
}

// A DN the new connection does not come with, or a range of another DN or fluid, must not be written.
void FactorySettings::clearCodesNoLongerOffered()
{
    QTableWidget* table = ui->tableWidgetOrderForm;
    // This returns the code id of the first row of a section, or empty when the section has no
    // row.
    const auto chosen = [table](const QString& section) {
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->item(row, 1)->data(Qt::UserRole).toString() == section)
                return table->item(row, 1)->data(kCodeIdRole).toString();
        }
        return QString();
    };
    for (int row = 0; row < table->rowCount(); ++row) {
        QTableWidgetItem* item = table->item(row, 1);
        const QString sectionId = item->data(Qt::UserRole).toString();
        const QStringList required = OrderFormRules::requiredSections(sectionId);
        const OrderCode code =
            searchOrderCodeValue(m_orderForm.value(sectionId).orderCodes, item->data(kCodeIdRole).toString());
        // Sections with no dependencies, and rows with no chosen code, are never cleared.
        if (required.isEmpty() || code.id.isEmpty())
            continue;
        QStringList ids;
        for (const QString& section : required)
            ids << chosen(section);
        // A missing required choice reaches isOffered as an empty id.
        if (OrderFormRules::isOffered(code, ids))
            continue;
        // Rows are checked once, in table order, and chosen reads the table live, so a row cleared
        // here counts as unchosen only for the rows below it. The cleared row has no text and no
        // id, so orderFormWrites skips it.
        item->setData(kCodeIdRole, QVariant());
        for (int column = 1; column < 4; ++column)
            table->item(row, column)->setText(QString());
    }
}

void FactorySettings::onTableEnvParamsEditFinished(QModelIndex index)
{
    // The edited column is resized to its contents, so the new value is shown in full.
    ui->tableWidgetEnvParam->resizeColumnToContents(index.column());
}

void FactorySettings::onTreeEditFinished(QModelIndex index)
{
    ui->treeWidgetBasicParameters->resizeColumnToContents(index.column());
}

} // namespace FlowMeter
