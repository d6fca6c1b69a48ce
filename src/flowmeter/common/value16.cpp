#include "value16.h"

#include <tagbasemanager/tag.h>

namespace FlowMeter {

QVector<quint16> value16(const TagBaseManager::Tag* tag, const QVariant& value)
{
    // The tag base's own codec: what is written is exactly what the tag decodes again.
    if (!tag || tag->dataType() < TagBaseManager::Tag::UInt8 || tag->dataType() > TagBaseManager::Tag::Float64)
        return {};
    return tag->encode(value.toString().trimmed());
}

} // namespace FlowMeter
