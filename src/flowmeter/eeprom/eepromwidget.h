#pragma once

#include <flowmeter/widgets/devicepage.h>

namespace FlowMeter {

// The BIV's EEPROM image: read, write, compare, spreadsheets.
class EEPROMWidget : public DevicePage {
    Q_OBJECT
public:
    explicit EEPROMWidget(QWidget* parent = nullptr);

    QString pathFileEEPROM() const { return m_pathFile; }
    void setPathFileEEPROM(const QString& path) { m_pathFile = path; }

private:
    QString m_pathFile;
};

} // namespace FlowMeter
