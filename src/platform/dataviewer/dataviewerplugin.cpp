#include "dataviewerplugin.h"
#include "dataviewerwidget.h"

#include <core/icore.h>

#include <QDockWidget>
#include <QMainWindow>
#include <QTimer>

namespace DataViewer {

namespace {
DataViewerPlugin* s_instance = nullptr;
}

DataViewerPlugin::DataViewerPlugin()
{
    s_instance = this;
    qRegisterMetaType<DataViewer::InformationDevice>("DataViewer::InformationDevice");
    qRegisterMetaType<DataViewer::InformationDevice>("InformationDevice");
}

DataViewerPlugin::~DataViewerPlugin()
{
    delete m_dock.data();
    if (s_instance == this)
        s_instance = nullptr;
}

DataViewerPlugin* DataViewerPlugin::instance() { return s_instance; }

bool DataViewerPlugin::initialize(const QStringList&, QString*)
{
    QMainWindow* window = Core::ICore::mainWindow();
    m_dock = new QDockWidget(tr("Devices and parameters"), window);
    m_dock->setObjectName(QStringLiteral("dataViewerDock"));
    m_widget = new DataViewerWidget(m_dock);
    m_dock->setWidget(m_widget);
    if (window)
        window->addDockWidget(Qt::LeftDockWidgetArea, m_dock);
    connect(m_widget, &DataViewerWidget::currentDeviceChanged, this, &DataViewerPlugin::changeCurrentDevice);
    return true;
}

void DataViewerPlugin::setInformationDevices(const QVector<InformationDevice>& devices)
{
    if (m_widget)
        m_widget->setInformationDevices(devices);
}

void DataViewerPlugin::setTagBase(TagBaseManager::BaseTag* base)
{
    if (m_widget)
        m_widget->setTagBase(base);
}

void DataViewerPlugin::setVersion(const QString& version)
{
    // The description is loaded with the tag base; answer on the next turn of the loop like a load would.
    QTimer::singleShot(0, this, [this, version] { emit baseDataViewerLoaded(version); });
}

void DataViewerPlugin::updateAllBaseFirst() {}

void DataViewerPlugin::setPortError(int error)
{
    if (m_widget)
        m_widget->setPortError(error);
}

void DataViewerPlugin::setModbusConnection(ModbusDriver::ModbusDriverCore::ModbusConnection* connection)
{
    m_connection = connection;
}

void DataViewerPlugin::setModbusSettings(ModbusDriver::ModbusDriverCore::QModbusSettings* settings)
{
    m_settings = settings;
}

void DataViewerPlugin::clearListDevices()
{
    if (m_widget)
        m_widget->clearListDevices();
}

void DataViewerPlugin::onRunStopUpdate(bool run)
{
    if (m_widget)
        m_widget->setRunStopUpdate(run);
}

} // namespace DataViewer
