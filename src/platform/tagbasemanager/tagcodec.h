#pragma once

#include <QByteArray>
#include <QVariant>
#include <QVector>

namespace TagBaseManager {
namespace TagCodec {

// Register words as the bytes on the wire, each word high byte first.
QByteArray wordsToBytes(const QVector<quint16>& words);
// Bytes packed two by two into words, the first of a pair high; a trailing byte becomes a high byte.
QVector<quint16> bytesToWords(const QByteArray& bytes);

// Number of a data type from its bytes in host order (least significant first); invalid when too short.
QVariant decode(const QByteArray& hostBytes, int dataType);
// Host-order bytes of a value given as text or number; false when it does not fit the data type.
bool encode(const QVariant& value, int dataType, QByteArray* hostBytes);

// The double that prints as the shortest text of a float ("0.1", not "0.10000000149011612")
// and still converts back to exactly that float.
double floatToDouble(float value);

} // namespace TagCodec
} // namespace TagBaseManager
