#pragma once

#include "dataviewerwidget.h"
#include "informationdevice.h"

#include <extensionsystem/iplugin.h>

#include <QPointer>
#include <QVector>

class QDockWidget;

namespace ModbusDriver {
namespace ModbusDriverCore {
class ModbusConnection;
class QModbusSettings;
}
}
namespace TagBaseManager {
class BaseTag;
class Tag;
}

namespace DataViewer {

// The device list and the parameter tables, in a dock of the main window.
class DataViewerPlugin : public ExtensionSystem::IPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "app.Plugin" FILE "DataViewer.json")
    Q_INTERFACES(ExtensionSystem::IPlugin)
public:
    DataViewerPlugin();
    ~DataViewerPlugin() override;
    static DataViewerPlugin* instance();

    bool initialize(const QStringList& arguments, QString* errorString) override;

    DataViewerWidget* dataViewerWidget() const { return m_widget; }

    void setInformationDevices(const QVector<InformationDevice>& devices);
    void setTagBase(TagBaseManager::BaseTag* base);
    // Loads the viewer's description for that firmware and then emits baseDataViewerLoaded.
    void setVersion(const QString& version);
    // The first whole read of the device is done.
    void updateAllBaseFirst();
    void setPortError(int error);
    void setModbusConnection(ModbusDriver::ModbusDriverCore::ModbusConnection* connection);
    void setModbusSettings(ModbusDriver::ModbusDriverCore::QModbusSettings* settings);

    // "<settings folder>/TV19Vort_Config/configmodules/dataviewer/".
    static QString descriptionDirectory();

public slots:
    void clearListDevices();
    void onRunStopUpdate(bool run);

signals:
    void updateTagData(QVector<TagBaseManager::Tag*> tags);
    void baseDataViewerLoaded(QString version);
    void changeCurrentDevice(DataViewer::InformationDevice informationDevice);
    // A value the viewer wrote, with its read-back (DataViewerWidget::tagWritten).
    void tagWritten(const TagBaseManager::VerifyReport& report);

private:
    void connectTagBase();

    QPointer<QDockWidget> m_dock;
    QPointer<DataViewerWidget> m_widget;
};

} // namespace DataViewer
