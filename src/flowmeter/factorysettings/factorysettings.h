#pragma once

#include <flowmeter/widgets/devicepage.h>

namespace FlowMeter {

// Factory settings of the BIV, their transfer and their files.
class FactorySettings : public DevicePage {
    Q_OBJECT
public:
    explicit FactorySettings(QWidget* parent = nullptr);

    QString pathFileFactorySettings() const { return m_pathFile; }
    void setPathFileFactorySettings(const QString& path) { m_pathFile = path; }

private:
    QString m_pathFile;
};

} // namespace FlowMeter
