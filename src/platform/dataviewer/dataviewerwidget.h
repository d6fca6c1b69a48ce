#pragma once

#include "informationdevice.h"
#include "viewerdescription.h"

#include <tagbasemanager/writeverifier.h>

#include <QColor>
#include <QVector>
#include <QWidget>

class QLabel;
class QPushButton;
class QTreeWidgetItem;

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

class DeviceList;
class ParameterTree;
class TagWriter;
class ValueDelegate;

// Found devices and the parameters of the chosen one, with in-place writing while unlocked.
class DataViewerWidget : public QWidget {
    Q_OBJECT
public:
    explicit DataViewerWidget(QWidget* parent = nullptr);

    void setInformationDevices(const QVector<InformationDevice>& devices);
    void clearListDevices();
    QVector<InformationDevice> devices() const;
    InformationDevice currentDevice() const;
    // Picks a device by its row (-1 deselects), as a click in the list does.
    void selectDevice(int row);

    void setDescription(const ViewerDescription& description);
    void setTagBase(TagBaseManager::BaseTag* base);
    void setPortError(int error);
    void setModbusConnection(ModbusDriver::ModbusDriverCore::ModbusConnection* connection);
    void setModbusSettings(ModbusDriver::ModbusDriverCore::QModbusSettings* settings);

    // Room for the parameter columns when the dock is first laid out.
    QSize sizeHint() const override { return QSize(560, 640); }

    ParameterTree* parameterTree() const { return m_tree; }
    QPushButton* unlockButton() const { return m_unlock; }
    QString statusText() const;
    bool isWriteUnlocked() const;
    // Tags of the rows on screen (open groups and charted tags): the ones to poll.
    QVector<TagBaseManager::Tag*> shownTags() const;

    // Writes a value as the in-place editor does; false (and the reason in the status line) when
    // writing is locked or the value cannot be sent.
    bool writeValue(TagBaseManager::Tag* tag, const QString& text);

public slots:
    // The profile page read a file into the tag base.
    void updateFromFile();
    // true offers write unlocking to the user; false ends an unlock in effect (the device refused it).
    void setUnlockWrite(bool unlock);
    void setRunStopUpdate(bool run);
    // One register type (1 to 4) of the tag base was refreshed.
    void updateValues(int registerType);
    // Enables or disables a group's subtree, as its gate in the description says.
    void onEnableGroupParameters(const QString& nameGroup, bool enable);

signals:
    void currentDeviceChanged(DataViewer::InformationDevice device);
    void updateTagData(QVector<TagBaseManager::Tag*> tags);
    void visibleChart(QString tagId, bool visible);
    void changedColorChart(QString tagId, QColor color);
    void enableGroupParameters(QString nameGroup, bool enable);
    // A value written in place and read back: what the device holds now, parameter by parameter.
    void tagWritten(const TagBaseManager::VerifyReport& report);

private:
    void onCurrentDeviceChanged(const InformationDevice& device);
    void onItemDoubleClicked(QTreeWidgetItem* item, int column);
    void onUnlockClicked(bool checked);
    void onWriteFinished(TagBaseManager::Tag* tag, bool ok, const QString& errorString);
    void chooseChartColor(QTreeWidgetItem* item);
    void showStatus(const QString& text);

    DeviceList* m_devices;
    ParameterTree* m_tree;
    ValueDelegate* m_delegate;
    TagWriter* m_writer;
    QPushButton* m_unlock;
    QLabel* m_status;
    ViewerDescription m_description;
};

} // namespace DataViewer
