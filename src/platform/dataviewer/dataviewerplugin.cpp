/*
 * Builds a dock on the main window's left side holding one DataViewerWidget, re-emits that
 * widget's signals as the plugin's own, and hands devices, tag base, port errors and Modbus
 * objects down to it. Tag-base update signals are wired to refresh one register type of values in
 * the widget. setVersion loads a viewer description from the settings folder and reports
 * completion on a later event-loop turn. Every forwarding method checks m_widget first, and
 * m_widget is a QPointer, so the calls do nothing once the widget is gone.
 */
#include "dataviewerplugin.h"
#include "dataviewerwidget.h"
#include "viewerdescription.h"

#include <core/icore.h>
#include <tagbasemanager/tagbase.h>
#include <tagbasemanager/tagbasemanagerplugin.h>

#include <QDockWidget>
#include <QMainWindow>
#include <QTimer>
#include <QtDebug>

namespace DataViewer {

namespace {
// Set by each constructor and cleared only by the destructor of the same object, so instance() is
// null before construction and after destruction.
DataViewerPlugin* s_instance = nullptr;
}

DataViewerPlugin::DataViewerPlugin()
{
    s_instance = this;
    // Registered under both the qualified and the bare name, so the metatype is found whichever
    // spelling a signal signature uses.
    qRegisterMetaType<DataViewer::InformationDevice>("DataViewer::InformationDevice");
    qRegisterMetaType<DataViewer::InformationDevice>("InformationDevice");
    qRegisterMetaType<QVector<TagBaseManager::Tag*>>("QVector<TagBaseManager::Tag*>");
}

DataViewerPlugin::~DataViewerPlugin()
{
    // The dock is owned by the main window, so it is deleted here explicitly; if the window
    // already deleted it, the QPointer yields null and delete does nothing.
    delete m_dock.data();
    // Cleared only if it still points here, so a newer instance is not reset by an older one's
    // destruction.
    if (s_instance == this)
        s_instance = nullptr;
}

DataViewerPlugin* DataViewerPlugin::instance() { return s_instance; }

bool DataViewerPlugin::initialize(const QStringList&, QString*)
{
    QMainWindow* window = Core::ICore::mainWindow();
    // The window may be null; the dock then has no parent and is never added, but the destructor
    // still deletes it.
    m_dock = new QDockWidget(tr("Devices and parameters"), window);
    m_dock->setObjectName(QStringLiteral("dataViewerDock"));
    m_widget = new DataViewerWidget(m_dock);
    m_dock->setWidget(m_widget);
    if (window) {
        // The parameter list is long: the viewer takes the whole left side, beside the bottom docks.
        window->setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
        window->addDockWidget(Qt::LeftDockWidgetArea, m_dock);
    }
    // Signal-to-signal connections: the plugin re-emits these widget signals unchanged.
    connect(m_widget, &DataViewerWidget::currentDeviceChanged, this, &DataViewerPlugin::changeCurrentDevice);
    connect(m_widget, &DataViewerWidget::updateTagData, this, &DataViewerPlugin::updateTagData);
    connect(m_widget, &DataViewerWidget::tagWritten, this, &DataViewerPlugin::tagWritten);
    connectTagBase();
    return true;
}

// Values come straight from the poller; the FlowMeter module does not feed them.
void DataViewerPlugin::connectTagBase()
{
    TagBaseManager::TagBaseManagerPlugin* manager = TagBaseManager::TagBaseManagerPlugin::instance();
    TagBaseManager::TagBase* tagBase = manager ? manager->tagBase() : nullptr;
    // Without the tag-base manager plugin or its tag base, no automatic value refresh is
    // connected.
    if (!tagBase)
        return;
    using TagBaseManager::Tag;
    DataViewerWidget* widget = m_widget;
    // The widget is the context object, so each connection ends when the widget is destroyed and
    // the captured raw pointer is never called afterwards.
    connect(tagBase, &TagBaseManager::TagBase::updateIR, widget, [widget] { widget->updateValues(Tag::IR); });
    connect(tagBase, &TagBaseManager::TagBase::updateHR, widget, [widget] { widget->updateValues(Tag::HR); });
    connect(tagBase, &TagBaseManager::TagBase::updateDI, widget, [widget] { widget->updateValues(Tag::DI); });
    connect(tagBase, &TagBaseManager::TagBase::updateCO, widget, [widget] { widget->updateValues(Tag::CO); });
}

QString DataViewerPlugin::descriptionDirectory()
{
    return Core::ICore::settingsPath() + QStringLiteral("/TV19Vort_Config/configmodules/dataviewer/");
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
    QString warning;
    const ViewerDescription description = ViewerDescription::forVersion(descriptionDirectory(), version, &warning);
    // A warning is only logged; the description returned is still applied.
    if (!warning.isEmpty())
        qWarning().noquote() << "DataViewer:" << warning;
    if (m_widget)
        m_widget->setDescription(description);
    // Answer on the next turn of the event loop, as a load from disk in the background would.
    QTimer::singleShot(0, this, [this, version] { emit baseDataViewerLoaded(version); });
}

void DataViewerPlugin::updateAllBaseFirst()
{
    if (!m_widget)
        return;
    // Passes register type 0 rather than one of the single types 1 to 4, then asks the poller for
    // only the rows on screen.
    m_widget->updateValues(0);
    emit updateTagData(m_widget->shownTags());
}

void DataViewerPlugin::setPortError(int error)
{
    if (m_widget)
        m_widget->setPortError(error);
}

void DataViewerPlugin::setModbusConnection(ModbusDriver::ModbusDriverCore::ModbusConnection* connection)
{
    if (m_widget)
        m_widget->setModbusConnection(connection);
}

void DataViewerPlugin::setModbusSettings(ModbusDriver::ModbusDriverCore::QModbusSettings* settings)
{
    if (m_widget)
        m_widget->setModbusSettings(settings);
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
