#include "profilemanagement.h"

namespace FlowMeter {

ProfileManagement::ProfileManagement(QWidget* parent)
    : DevicePage(parent)
{
    setObjectName(QStringLiteral("ProfileManagement"));
}

} // namespace FlowMeter
