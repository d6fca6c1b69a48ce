// An access table: its level list and the table of each level.
#include "fuzzsupport.h"

#include <accesslevel/baseaccesslevel.h>

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = FuzzSupport::writeInput(QStringLiteral("access_v19.19.xml"), data, size);
    QString error;
    const QStringList levels = AccessLevel::BaseAccessLevel::levels(path, &error);
    for (const QString& level : levels.mid(0, 4)) {
        std::unique_ptr<AccessLevel::BaseAccessLevel> table(
            AccessLevel::BaseAccessLevel::loadFile(path, QStringLiteral("19.19"), level, &error));
    }
    return 0;
}
