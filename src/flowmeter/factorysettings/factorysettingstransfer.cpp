// Transfer of the factory settings between the page and the BIV.
#include "factorysettings.h"
#include "ui_factorysettings.h"

#include <core/prompter.h>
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
const int kCodeIdRole = Qt::UserRole + 1;
const QString kWriteProtection =
    QStringLiteral("tavo::MeasuredValuesCommon::izmFlowVErrHi::VFWriteProtection");
const QString kSerialNumber = QStringLiteral("tavo::SystemVariables::serialNumber");
const QString kProductionDate = QStringLiteral("tavo::SystemVariables::productionDate");
const QString kSensType = QStringLiteral("tavo::ConfigurationParametersCommon::sensType");
const QString kSpecifiedPressure = QStringLiteral("tavo::IndividualVariables::specifiedPressure");
} // namespace

void FactorySettings::on_pushButtonWrite_clicked()
{
    Tag* protection = searchTag(kWriteProtection);
    if (protection && protection->isMaskSet()) {
        Core::tell(this, tr("Attention!"), tr("Hardware write protection is enabled!"));
        return;
    }
    setButtonsEnabled(false);
    if (!Core::ask(this, tr("Information"), tr("Write parameters in BIV?"))) {
        setButtonsEnabled(true);
        return;
    }
    m_pending.clear();
    m_writeFailed = false;
    const int tab = ui->tabWidgetOrderForm->currentIndex();
    const QVector<TagWrite> writes = tab == 0   ? orderFormWrites()
                                     : tab == 1 ? envParamWrites()
                                                : basicParameterWrites();
    for (const TagWrite& write : writes)
        writeTag(write);
    if (m_pending.isEmpty()) {
        Core::tell(this, tr("Information"), tr("The parameters are not set!"));
        setButtonsEnabled(true);
        return;
    }
    modbusConnection()->addTransactionExec(m_pending);
    notify(tr("Data is being written!"), OSDNotification::OSDNotificationPlugin::Success);
}

bool FactorySettings::allTagsExist(const QVector<TagWrite>& writes)
{
    for (const TagWrite& write : writes) {
        if (!searchTag(write.tagId))
            return false;
    }
    return !writes.isEmpty();
}

QVector<TagWrite> FactorySettings::orderFormWrites()
{
    QVector<TagWrite> writes;
    QTableWidget* table = ui->tableWidgetOrderForm;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* item = table->item(row, 1);
        if (!item)
            continue;
        const QString sectionId = item->data(Qt::UserRole).toString();
        const OrderCode code =
            searchOrderCodeValue(m_orderForm.value(sectionId).orderCodes, item->data(kCodeIdRole).toString());
        const QVector<TagWrite> rowWrites =
            OrderFormRules::orderFormWrites(sectionId, code.id.isEmpty() ? nullptr : &code, item->text());
        if (allTagsExist(rowWrites))
            writes += rowWrites;
    }
    return writes;
}

QVector<TagWrite> FactorySettings::envParamWrites()
{
    QVector<TagWrite> writes;
    QTableWidget* table = ui->tableWidgetEnvParam;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* name = table->item(row, 0);
        const QTableWidgetItem* value = table->item(row, 1);
        if (!name || !value)
            continue;
        const QVector<TagWrite> rowWrites =
            OrderFormRules::envParamWrites(name->data(Qt::UserRole).toString(), value->text());
        if (allTagsExist(rowWrites))
            writes += rowWrites;
    }
    return writes;
}

QVector<TagWrite> FactorySettings::basicParameterWrites()
{
    QVector<TagWrite> writes;
    QTreeWidget* tree = ui->treeWidgetBasicParameters;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = tree->topLevelItem(i);
        const QString tagId = item->data(0, Qt::UserRole).toString();
        if (searchTag(tagId))
            writes.append({tagId, item->text(1), {}});
    }
    return writes;
}

void FactorySettings::writeTag(const TagWrite& write)
{
    Tag* tag = searchTag(write.tagId);
    const QVector<quint16> registers =
        write.registers.isEmpty() ? value16(tag, write.value) : write.registers;
    if (!tag || registers.isEmpty() || !modbusConnection())
        return;
    tag->setRawData(registers);
    IModbusTransaction* transaction = modbusConnection()->writeMultipleRegisters(
        tag->startAddress(), registers, modbusSettings(), IModbusTransaction::Highest);
    if (!transaction)
        return;
    connect(transaction, qOverload<bool, int>(&IModbusTransaction::transactionExecutionEnded), this,
            &FactorySettings::onWriteData);
    m_pending.append(transaction);
}

void FactorySettings::onWriteData(bool isOk, int id)
{
    Q_UNUSED(id)
    auto* transaction = qobject_cast<IModbusTransaction*>(sender());
    if (!transaction)
        return;
    m_pending.removeOne(transaction);
    m_writeFailed = m_writeFailed || !isOk;
    transaction->setStatus(IModbusTransaction::Released);
    if (!m_pending.isEmpty())
        return;
    // A failed write must not be reported as recorded.
    if (m_writeFailed)
        notify(tr("Data recording error!"), OSDNotification::OSDNotificationPlugin::Failure);
    else
        notify(tr("Data recorded successfully!"), OSDNotification::OSDNotificationPlugin::Success);
    setButtonsEnabled(true);
    Core::tell(this, tr("Information"), tr("Re-read all the parameters or restart the program!"));
}

QList<Tag*> FactorySettings::readTagsOfCurrentTab()
{
    QStringList ids;
    const int tab = ui->tabWidgetOrderForm->currentIndex();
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
    if (tags.isEmpty() || !base || !linked) {
        setButtonsEnabled(true);
        return;
    }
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
    connect(base, &TagBaseManager::TagBase::updateAllBase, this, &FactorySettings::updateAllBase,
            Qt::UniqueConnection);
    base->setUpdateBase(TagBaseManager::TagBase::ReadAllOnce, true);
    notify(tr("Reading data in progress!"), OSDNotification::OSDNotificationPlugin::Success);
}

void FactorySettings::updateAllBase()
{
    showEnvParamValues();
    showOrderFormValues();
    showBasicParameterValues();
    setButtonsEnabled(true);
    if (TagBaseManager::TagBase* base = poller())
        disconnect(base, &TagBaseManager::TagBase::updateAllBase, this, &FactorySettings::updateAllBase);
    notify(tr("Data successfully read!"), OSDNotification::OSDNotificationPlugin::Success);
}

void FactorySettings::showEnvParamValues()
{
    QTableWidget* table = ui->tableWidgetEnvParam;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QString id = table->item(row, 0)->data(Qt::UserRole).toString();
        Tag* tag = searchTag(id);
        if (!tag || !tag->hasValue() || !OrderFormRules::envParamTags().contains(id))
            continue;
        const QVariant value = tag->value();
        QString text;
        if (id == kSensType)
            text = QString::number(value.toLongLong());
        else
            text = QString::number(value.toDouble(), 'f', id == kSpecifiedPressure ? 3 : 1);
        table->item(row, 1)->setText(text);
    }
}

void FactorySettings::showOrderFormValues()
{
    QTableWidget* table = ui->tableWidgetOrderForm;
    const auto value = [this](const QString& id) {
        Tag* tag = searchTag(id);
        return tag && tag->hasValue() ? tag->value() : QVariant();
    };
    for (int row = 0; row < table->rowCount(); ++row) {
        QTableWidgetItem* item = table->item(row, 1);
        const QString sectionId = item->data(Qt::UserRole).toString();
        if (sectionId == QLatin1String("serialNumber")) {
            if (Tag* tag = searchTag(kSerialNumber))
                item->setText(tag->valueText());
        } else if (sectionId == QLatin1String("productionDate")) {
            Tag* tag = searchTag(kProductionDate);
            const QVector<quint16> raw = tag ? tag->rawData() : QVector<quint16>();
            if (raw.size() >= 3)
                item->setText(QDate(raw.at(2), raw.at(1), raw.at(0)).toString(QStringLiteral("dd.MM.yyyy")));
        } else {
            const QVector<OrderCode> codes = m_orderForm.value(sectionId).orderCodes;
            const int index = OrderFormRules::matchOrderCode(sectionId, codes, value);
            if (index >= 0)
                showOrderCode(row, codes.at(index));
        }
    }
}

void FactorySettings::showOrderCode(int row, const OrderCode& code)
{
    QTableWidget* table = ui->tableWidgetOrderForm;
    table->item(row, 1)->setText(code.name);
    table->item(row, 1)->setData(kCodeIdRole, code.id);
    table->item(row, 2)->setText(code.description);
    table->item(row, 3)->setText(code.note);
}

void FactorySettings::showBasicParameterValues()
{
    QTreeWidget* tree = ui->treeWidgetBasicParameters;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = tree->topLevelItem(i);
        Tag* tag = searchTag(item->data(0, Qt::UserRole).toString());
        if (tag && tag->hasValue())
            item->setText(1, tag->valueText());
    }
}

void FactorySettings::onTableOrderFormEditFinished(QModelIndex index)
{
    const QString sectionId = ui->tableWidgetOrderForm->item(index.row(), 1)->data(Qt::UserRole).toString();
    const OrderCode code =
        searchOrderCodeValue(m_orderForm.value(sectionId).orderCodes, index.data(kCodeIdRole).toString());
    if (code.id.isEmpty())
        return;
    showOrderCode(index.row(), code);
    clearCodesNoLongerOffered();
}

// A DN the new connection does not come with, or a range of another DN or fluid, must not be written.
void FactorySettings::clearCodesNoLongerOffered()
{
    QTableWidget* table = ui->tableWidgetOrderForm;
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
        if (required.isEmpty() || code.id.isEmpty())
            continue;
        QStringList ids;
        for (const QString& section : required)
            ids << chosen(section);
        if (OrderFormRules::isOffered(code, ids))
            continue;
        item->setData(kCodeIdRole, QVariant());
        for (int column = 1; column < 4; ++column)
            table->item(row, column)->setText(QString());
    }
}

void FactorySettings::onTableEnvParamsEditFinished(QModelIndex index)
{
    ui->tableWidgetEnvParam->resizeColumnToContents(index.column());
}

void FactorySettings::onTreeEditFinished(QModelIndex index)
{
    ui->treeWidgetBasicParameters->resizeColumnToContents(index.column());
}

} // namespace FlowMeter
