#include "dataviewerwidget.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace DataViewer {

DataViewerWidget::DataViewerWidget(QWidget* parent)
    : QWidget(parent)
    , m_deviceList(new QTreeWidget(this))
    , m_disconnect(new QPushButton(tr("Disconnect"), this))
    , m_status(new QLabel(this))
{
    setObjectName(QStringLiteral("dataViewerWidget"));
    m_deviceList->setObjectName(QStringLiteral("treeWidgetDevices"));
    m_deviceList->setHeaderLabels({tr("Device"), tr("Firmware"), tr("Port")});
    m_deviceList->setRootIsDecorated(false);
    m_deviceList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_deviceList->setIconSize(QSize(24, 24));
    m_disconnect->setObjectName(QStringLiteral("pushButtonDisconnect"));
    m_disconnect->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_deviceList);
    layout->addWidget(m_disconnect);
    layout->addWidget(m_status);
    connect(m_deviceList, &QTreeWidget::itemSelectionChanged, this, &DataViewerWidget::onSelectionChanged);
    connect(m_disconnect, &QPushButton::clicked, this, [this] { selectDevice(-1); });
}

void DataViewerWidget::setInformationDevices(const QVector<InformationDevice>& devices)
{
    for (const InformationDevice& device : devices) {
        if (m_devices.contains(device))
            continue;
        m_devices.append(device);
        auto* item = new QTreeWidgetItem(m_deviceList);
        item->setIcon(0, QIcon(QStringLiteral(":/dataviewer/icons/tag_blue.png")));
        item->setText(0, QStringLiteral("%1 %2").arg(device.nameModel(), device.serialNumber()));
        item->setText(1, device.softwareVersion());
        item->setText(2, device.modbusSettings().portName());
    }
}

void DataViewerWidget::clearListDevices()
{
    const bool hadSelection = !m_deviceList->selectedItems().isEmpty();
    m_deviceList->blockSignals(true);
    m_deviceList->clear();
    m_deviceList->blockSignals(false);
    m_devices.clear();
    if (hadSelection)
        onSelectionChanged();
}

InformationDevice DataViewerWidget::currentDevice() const
{
    const QList<QTreeWidgetItem*> selected = m_deviceList->selectedItems();
    if (selected.isEmpty())
        return InformationDevice();
    const int row = m_deviceList->indexOfTopLevelItem(selected.first());
    return row >= 0 && row < m_devices.size() ? m_devices.at(row) : InformationDevice();
}

void DataViewerWidget::selectDevice(int row)
{
    if (row < 0 || row >= m_devices.size())
        m_deviceList->clearSelection();
    else
        m_deviceList->setCurrentItem(m_deviceList->topLevelItem(row));
}

void DataViewerWidget::onSelectionChanged()
{
    const InformationDevice device = currentDevice();
    m_disconnect->setEnabled(device.isValid());
    emit currentDeviceChanged(device);
}

void DataViewerWidget::setTagBase(TagBaseManager::BaseTag* base) { m_base = base; }

void DataViewerWidget::setPortError(int error)
{
    m_status->setText(error ? tr("Port error %1").arg(error) : QString());
}

void DataViewerWidget::updateFromFile() {}

void DataViewerWidget::setUnlockWrite(bool unlock) { m_unlockWrite = unlock; }

void DataViewerWidget::setRunStopUpdate(bool run) { m_running = run; }

} // namespace DataViewer
