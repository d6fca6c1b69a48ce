#pragma once

#include <flowmeter/widgets/devicepage.h>

namespace FlowMeter {

// Configuration files and archives of devices, and their transfer to and from the BIV.
class ProfileManagement : public DevicePage {
    Q_OBJECT
public:
    explicit ProfileManagement(QWidget* parent = nullptr);

signals:
    void fileRead();
    void deviceRead();
};

} // namespace FlowMeter
