#pragma once

#include <QVariant>
#include <QVector>

namespace TagBaseManager {
class Tag;
}

namespace FlowMeter {

// Register words of a value for a tag: the value's text converted by the tag's data type, its bytes
// (least significant first) put into the tag's wire order, packed two by two, the first byte high.
// Empty when the type is unknown or the text does not fit it: the tag is then not written.
QVector<quint16> value16(const TagBaseManager::Tag* tag, const QVariant& value);

} // namespace FlowMeter
