/*
 * Lays out the device list over the parameter tree, with an unlock button above the tree and a
 * status line below. A double-click on an editable value opens the tree's editor only while
 * writing is unlocked; the delegate's entered text goes through writeValue to TagWriter, whose
 * finished signal refreshes the row and the status, and whose verified read-back leaves as
 * tagWritten. The unlock button stays disabled until setUnlockWrite(true); user clicks on it call
 * writeUSRUnlockRegister(bool) on whichever object offers it. m_description is kept so that group
 * enabling can follow each group's gate.
 */
#include "dataviewerwidget.h"
#include "devicelist.h"
#include "parametertree.h"
#include "tagwriter.h"
#include "valuedelegate.h"

#include <core/prompter.h>
#include <core/tabchain.h>
#include <extensionsystem/iplugin.h>
#include <extensionsystem/pluginmanager.h>
#include <extensionsystem/pluginspec.h>
#include <tagbasemanager/tag.h>

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSerialPort>
#include <QSplitter>
#include <QVBoxLayout>

using TagBaseManager::Tag;

namespace DataViewer {

namespace {

// The module that guards the device's settings offers writeUSRUnlockRegister(bool). The platform
// reaches it through the meta-object system and never includes that module's headers.
QObject* unlockTarget()
{
    // Objects in the plugin manager's pool are searched before the plugins themselves, and the
    // first one offering the method wins; null when none does.
    QList<QObject*> candidates = ExtensionSystem::PluginManager::allObjects();
    if (ExtensionSystem::PluginManager* manager = ExtensionSystem::PluginManager::instance()) {
        for (const ExtensionSystem::PluginSpec* spec : manager->plugins()) {
            if (spec->plugin())
                candidates.append(spec->plugin());
        }
    }
    for (QObject* candidate : qAsConst(candidates)) {
        // The lookup matches the exact signature string, so a slot taking a different type is not
        // found.
        if (candidate->metaObject()->indexOfMethod("writeUSRUnlockRegister(bool)") >= 0)
            return candidate;
    }
    return nullptr;
}

} // namespace

DataViewerWidget::DataViewerWidget(QWidget* parent)
    : QWidget(parent)
    , m_devices(new DeviceList(this))
    , m_tree(new ParameterTree(this))
    , m_delegate(new ValueDelegate(m_tree))
    , m_writer(new TagWriter(this))
    , m_unlock(new QPushButton(tr("&Unlock writing"), this))
    , m_status(new QLabel(this))
{
    setObjectName(QStringLiteral("dataViewerWidget"));
    // Name, value and unit stay readable however the dock is laid out.
    setMinimumWidth(440);
    // Only the value column gets the delegate; the other columns use the tree's default editing.
    m_tree->setItemDelegateForColumn(ParameterTree::ValueColumn, m_delegate);
    m_unlock->setObjectName(QStringLiteral("pushButtonUnlockWrite"));
    m_unlock->setCheckable(true);
    // isWriteUnlocked needs the button both enabled and checked, so writing stays impossible until
    // setUnlockWrite(true) enables it.
    m_unlock->setEnabled(false);
    m_unlock->setToolTip(tr("Allow writing parameters: double-click a value to change it"));
    m_status->setObjectName(QStringLiteral("labelStatus"));
    m_status->setWordWrap(true);

    auto* parameters = new QWidget(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(m_unlock);
    bar->addStretch();
    auto* parameterLayout = new QVBoxLayout(parameters);
    parameterLayout->setContentsMargins(0, 0, 0, 0);
    parameterLayout->addLayout(bar);
    parameterLayout->addWidget(m_tree);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(m_devices);
    splitter->addWidget(parameters);
    // Extra height on resize is split 1:4 between devices and parameters; the starting sizes are
    // 120 and 480.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 4);
    splitter->setSizes({120, 480});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    layout->addWidget(m_status);
    // In the order shown: the devices, then the unlock button above the parameters.
    Core::setTabChain({m_devices, m_unlock, m_tree});

    connect(m_devices, &DeviceList::currentDeviceChanged, this, &DataViewerWidget::onCurrentDeviceChanged);
    // Passed straight out, so polling follows whatever rows the tree currently shows.
    connect(m_tree, &ParameterTree::shownTagsChanged, this, &DataViewerWidget::updateTagData);
    connect(m_tree, &ParameterTree::visibleChart, this, &DataViewerWidget::visibleChart);
    connect(m_tree, &ParameterTree::changedColorChart, this, &DataViewerWidget::changedColorChart);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &DataViewerWidget::onItemDoubleClicked);
    // Edits from the delegate reach writeValue, which checks the lock again before sending.
    connect(m_delegate, &ValueDelegate::valueEntered, this, &DataViewerWidget::writeValue);
    connect(m_writer, &TagWriter::finished, this, &DataViewerWidget::onWriteFinished);
    connect(m_writer, &TagWriter::verified, this, &DataViewerWidget::tagWritten);
    // clicked, not toggled, reaches the device, so setChecked(false) from code only changes the
    // text and never writes the unlock register.
    connect(m_unlock, &QPushButton::clicked, this, &DataViewerWidget::onUnlockClicked);
    // The button says what pressing it does next; a refused unlock, a restart or a new device uncheck it.
    connect(m_unlock, &QPushButton::toggled, this,
            [this](bool unlocked) { m_unlock->setText(unlocked ? tr("&Lock writing") : tr("&Unlock writing")); });
    // Connected to itself, so one emission both informs outside listeners and applies the change
    // to the tree.
    connect(this, &DataViewerWidget::enableGroupParameters, this, &DataViewerWidget::onEnableGroupParameters);
}

void DataViewerWidget::setInformationDevices(const QVector<InformationDevice>& devices)
{
    m_devices->setInformationDevices(devices);
}

void DataViewerWidget::clearListDevices()
{
    m_devices->clear();
}

QVector<InformationDevice> DataViewerWidget::devices() const
{
    return m_devices->devices();
}

InformationDevice DataViewerWidget::currentDevice() const
{
    return m_devices->currentDevice();
}

void DataViewerWidget::selectDevice(int row)
{
    m_devices->selectDevice(row);
}

void DataViewerWidget::setDescription(const ViewerDescription& description)
{
    m_description = description;
    m_tree->setDescription(description);
}

void DataViewerWidget::setTagBase(TagBaseManager::BaseTag* base)
{
    // An unlock belongs to one device session.
    if (base != m_tree->tagBase())
        m_unlock->setChecked(false);
    // Comes after the check, which compares against the tree's previous base; passing the same
    // base keeps an unlock in effect.
    m_tree->setTagBase(base);
}

void DataViewerWidget::setPortError(int error)
{
    // Error codes follow QSerialPort::SerialPortError; any code other than these two is shown as
    // its number.
    if (error == QSerialPort::NoError)
        showStatus(QString());
    else if (error == QSerialPort::PermissionError)
        showStatus(tr("The port is used by another program or access to it is denied."));
    else
        showStatus(tr("Port error %1.").arg(error));
}

void DataViewerWidget::setModbusConnection(ModbusDriver::ModbusDriverCore::ModbusConnection* connection)
{
    m_writer->setModbusConnection(connection);
}

void DataViewerWidget::setModbusSettings(ModbusDriver::ModbusDriverCore::QModbusSettings* settings)
{
    m_writer->setModbusSettings(settings);
}

QString DataViewerWidget::statusText() const
{
    return m_status->text();
}

bool DataViewerWidget::isWriteUnlocked() const
{
    return m_unlock->isEnabled() && m_unlock->isChecked();
}

QVector<Tag*> DataViewerWidget::shownTags() const
{
    return m_tree->shownTags();
}

bool DataViewerWidget::writeValue(Tag* tag, const QString& text)
{
    if (!isWriteUnlocked()) {
        showStatus(tr("Writing is locked: press \"Unlock writing\" first."));
        return false;
    }
    QString error;
    // false means the value could not be sent and error says why; on true the status reads
    // "Writing ..." until onWriteFinished replaces it.
    if (!m_writer->write(tag, text, &error)) {
        showStatus(error);
        return false;
    }
    showStatus(tr("Writing %1...").arg(tag->name()));
    return true;
}

void DataViewerWidget::updateFromFile()
{
    m_tree->refreshValues();
}

void DataViewerWidget::setUnlockWrite(bool unlock)
{
    // false unchecks but leaves the button enabled, so the user can unlock again; no unlock
    // register is written because clicked is not emitted.
    if (unlock)
        m_unlock->setEnabled(true);
    else
        m_unlock->setChecked(false);
}

void DataViewerWidget::setRunStopUpdate(bool run)
{
    // Starting the poll marks every tag for update: narrow it to the rows on screen again.
    if (run)
        emit updateTagData(m_tree->shownTags());
}

void DataViewerWidget::updateValues(int registerType)
{
    m_tree->refreshValues(registerType);
}

void DataViewerWidget::onEnableGroupParameters(const QString& nameGroup, bool enable)
{
    // A Lock gate inverts the flag: enable true disables that group's subtree, enable false
    // enables it.
    const bool locks = m_description.group(nameGroup).gate == ViewerDescription::Lock;
    m_tree->setGroupEnabled(nameGroup, locks ? !enable : enable);
}

// The parameters shown belong to the chosen device: without one there are none.
void DataViewerWidget::onCurrentDeviceChanged(const InformationDevice& device)
{
    // An invalid device clears the tag base, which also unchecks the unlock button; the change is
    // always forwarded.
    if (!device.isValid())
        setTagBase(nullptr);
    emit currentDeviceChanged(device);
}

void DataViewerWidget::onItemDoubleClicked(QTreeWidgetItem* item, int column)
{
    Tag* tag = m_tree->tagOf(item);
    // Rows without a tag ignore double-clicks.
    if (!tag)
        return;
    // On the chart column of a charted tag a double-click picks a colour instead of editing.
    if (column == ParameterTree::ChartColumn && !tag->typeChart().isEmpty()) {
        chooseChartColor(item);
        return;
    }
    if (column != ParameterTree::ValueColumn || !(item->flags() & Qt::ItemIsEditable))
        return;
    if (!isWriteUnlocked()) {
        showStatus(tr("Writing is locked: press \"Unlock writing\" first."));
        return;
    }
    // Opens the delegate's editor in place; what the user enters comes back through valueEntered
    // to writeValue.
    m_tree->editItem(item, ParameterTree::ValueColumn);
}

void DataViewerWidget::onUnlockClicked(bool checked)
{
    // Without a target only the status text changes, and the button stays checked.
    if (QObject* target = unlockTarget())
        QMetaObject::invokeMethod(target, "writeUSRUnlockRegister", Q_ARG(bool, checked));
    showStatus(checked ? tr("Writing is unlocked: double-click a value to change it.") : tr("Writing is locked."));
}

void DataViewerWidget::onWriteFinished(Tag* tag, bool ok, const QString& errorString)
{
    // The row is refreshed whether the write succeeded or failed.
    m_tree->refreshValue(tag);
    showStatus(ok ? tr("%1 is written.").arg(tag->name()) : tr("Writing %1 failed: %2").arg(tag->name(), errorString));
}

void DataViewerWidget::chooseChartColor(QTreeWidgetItem* item)
{
    // Not null-checked: the only caller passes items for which tagOf already returned a tag.
    const Tag* tag = m_tree->tagOf(item);
    QColorDialog dialog(tag->colorChart(), this);
    dialog.setWindowTitle(tr("Chart colour of %1").arg(tag->name()));
    // The colour is applied only when the dialog is accepted.
    if (Core::Prompter::instance()->exec(&dialog) == QDialog::Accepted)
        m_tree->setChartColor(item, dialog.currentColor());
}

void DataViewerWidget::showStatus(const QString& text)
{
    m_status->setText(text);
}

} // namespace DataViewer
