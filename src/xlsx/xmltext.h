#pragma once

#include <QByteArray>
#include <QString>

class QXmlStreamReader;

namespace QXlsx {
namespace XmlText {

// Parts are edited as text so that whatever is not changed stays as it was written.
QString decode(const QByteArray& bytes);
// Always UTF-8; a declaration naming another encoding is corrected.
QByteArray encode(const QString& text);
// Where the tag ends that a stream reader finished at tokenEnd begins.
int elementStart(const QString& text, qint64 tokenEnd);
// Cell text writes characters XML cannot carry as "_xHHHH_" (and a literal "_x" sequence of that
// shape with its underscore escaped); these turn such text into plain text and back.
QString decodeEscapes(const QString& text);
QString encodeEscapes(const QString& text);
// Text of a shared or inline string item the reader stands on: its runs joined, phonetic hints left out.
QString readStringItem(QXmlStreamReader& reader);

} // namespace XmlText
} // namespace QXlsx
