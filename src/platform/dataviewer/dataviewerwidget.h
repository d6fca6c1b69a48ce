#pragma once

#include "informationdevice.h"

#include <QColor>
#include <QVector>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;
class QPushButton;
class QLabel;

namespace TagBaseManager {
class BaseTag;
}

namespace DataViewer {

// Found devices and the parameters of the chosen one.
class DataViewerWidget : public QWidget {
    Q_OBJECT
public:
    explicit DataViewerWidget(QWidget* parent = nullptr);

    void setInformationDevices(const QVector<InformationDevice>& devices);
    void clearListDevices();
    QVector<InformationDevice> devices() const { return m_devices; }
    InformationDevice currentDevice() const;
    // Picks a device by its row (-1 deselects), as a click in the list does.
    void selectDevice(int row);

    void setTagBase(TagBaseManager::BaseTag* base);
    void setPortError(int error);

public slots:
    void updateFromFile();
    void setUnlockWrite(bool unlock);
    void setRunStopUpdate(bool run);

signals:
    void currentDeviceChanged(DataViewer::InformationDevice device);
    void visibleChart(QString tagId, bool visible);
    void changedColorChart(QString tagId, QColor color);
    void enableGroupParameters(QString nameGroup, bool enable);

private:
    void onSelectionChanged();

    QTreeWidget* m_deviceList;
    QPushButton* m_disconnect;
    QLabel* m_status;
    QVector<InformationDevice> m_devices;
    TagBaseManager::BaseTag* m_base = nullptr;
    bool m_unlockWrite = false;
    bool m_running = false;
};

} // namespace DataViewer
