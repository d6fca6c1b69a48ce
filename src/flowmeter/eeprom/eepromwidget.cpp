#include "eepromwidget.h"

namespace FlowMeter {

EEPROMWidget::EEPROMWidget(QWidget* parent)
    : DevicePage(parent)
{
    setObjectName(QStringLiteral("EEPROMWidget"));
}

} // namespace FlowMeter
