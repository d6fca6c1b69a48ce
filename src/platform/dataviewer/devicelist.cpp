/*
 * Shows the found devices as rows of a single-selection tree, with a Disconnect button that clears
 * the selection. m_devices keeps the devices in the same order as the tree's top-level rows, so a
 * row index maps straight to a device. Every selection change goes through onSelectionChanged,
 * which compares the chosen device with m_current and emits currentDeviceChanged. clear() empties
 * both lists together.
 */
#include "devicelist.h"

#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using ModbusDriver::ModbusDriverCore::QModbusSettings;

namespace DataViewer {

DeviceList::DeviceList(QWidget* parent)
    : QWidget(parent)
    , m_list(new QTreeWidget(this))
    , m_disconnect(new QPushButton(tr("Disconnect"), this))
{
    m_list->setObjectName(QStringLiteral("treeWidgetDevices"));
    m_list->setHeaderLabels({tr("Model"), tr("Serial number"), tr("Firmware"), tr("Port")});
    m_list->setRootIsDecorated(false);
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_disconnect->setObjectName(QStringLiteral("pushButtonDisconnect"));
    // Starts disabled; onSelectionChanged enables it only while a valid device is chosen.
    m_disconnect->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    layout->addWidget(m_disconnect, 0, Qt::AlignRight);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &DeviceList::onSelectionChanged);
    // Row -1 clears the selection, which fires itemSelectionChanged and so ends the session
    // through onSelectionChanged.
    connect(m_disconnect, &QPushButton::clicked, this, [this] { selectDevice(-1); });
}

QString DeviceList::portText(const InformationDevice& device)
{
    const QModbusSettings settings = device.modbusSettings();
    // TCP shows "address:port"; any other client type shows "port name, baud rate", e.g. "COM3,
    // 19200".
    if (settings.typeModbusClient() == QModbusSettings::TCP)
        return QStringLiteral("%1:%2").arg(settings.networkAddress()).arg(settings.networkPort());
    return QStringLiteral("%1, %2").arg(settings.portName()).arg(settings.portBaudRate());
}

void DeviceList::setInformationDevices(const QVector<InformationDevice>& devices)
{
    for (const InformationDevice& device : devices) {
        // Equality compares every field, including the Modbus settings, so the same device reached
        // through different settings gets a second row.
        if (m_devices.contains(device))
            continue;
        // Appended in step with the tree items, so tree row i is always m_devices[i].
        m_devices.append(device);
        auto* item = new QTreeWidgetItem(m_list);
        item->setIcon(0, QIcon(QStringLiteral(":/dataviewer/icons/tag_blue.png")));
        item->setText(0, device.nameModel());
        item->setText(1, device.serialNumber());
        item->setText(2, device.softwareVersion());
        item->setText(3, portText(device));
        item->setToolTip(0, tr("Hardware %1, made %2, Modbus address %3")
                                .arg(device.hardwareVersion(),
                                     QLocale().toString(device.productionDate(), QLocale::ShortFormat))
                                .arg(device.modbusSettings().modbusAddress()));
    }
}

void DeviceList::clear()
{
    // Signals are blocked so that removing the items does not run onSelectionChanged while
    // m_devices still holds the old rows; the explicit call below then sees an empty list.
    m_list->blockSignals(true);
    m_list->clear();
    m_list->blockSignals(false);
    m_devices.clear();
    // With nothing selected the device is invalid, so a current device is ended with an invalid
    // one and Disconnect is disabled.
    onSelectionChanged();
}

void DeviceList::selectDevice(int row)
{
    if (row < 0 || row >= m_devices.size())
        m_list->clearSelection();
    else
        m_list->setCurrentItem(m_list->topLevelItem(row));
}

void DeviceList::onSelectionChanged()
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    const int row = selected.isEmpty() ? -1 : m_list->indexOfTopLevelItem(selected.first());
    // No selection or an out-of-range row gives a default device, which isValid() reports as
    // false.
    const InformationDevice device = row >= 0 && row < m_devices.size() ? m_devices.at(row) : InformationDevice();
    m_disconnect->setEnabled(device.isValid());
    // Reselecting the same device, or choosing none after none, emits nothing.
    if (device == m_current)
        return;
    // Switching straight from one valid device to another first emits an invalid device, so
    // listeners end the old session before the new one is announced.
    if (m_current.isValid() && device.isValid()) {
        m_current.clear();
        emit currentDeviceChanged(m_current);
    }
    m_current = device;
    emit currentDeviceChanged(m_current);
}

} // namespace DataViewer

