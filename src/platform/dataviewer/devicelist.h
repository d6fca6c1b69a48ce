#pragma once

#include "informationdevice.h"

#include <QVector>
#include <QWidget>

class QPushButton;
class QTreeWidget;

namespace DataViewer {

// The devices the search found. Choosing one emits it; choosing none (Disconnect, or clearing the
// selection) emits an invalid device. Changing from one device to another ends the first session
// with an invalid device before the new one is emitted.
class DeviceList : public QWidget {
    Q_OBJECT
public:
    explicit DeviceList(QWidget* parent = nullptr);

    // Adds the devices not yet listed.
    void setInformationDevices(const QVector<InformationDevice>& devices);
    void clear();
    QVector<InformationDevice> devices() const { return m_devices; }
    InformationDevice currentDevice() const { return m_current; }
    // Chooses a device by its row; -1 chooses none.
    void selectDevice(int row);

signals:
    void currentDeviceChanged(DataViewer::InformationDevice device);

private:
    static QString portText(const InformationDevice& device);
    void onSelectionChanged();

    QTreeWidget* m_list;
    QPushButton* m_disconnect;
    QVector<InformationDevice> m_devices;
    InformationDevice m_current;
};

} // namespace DataViewer
