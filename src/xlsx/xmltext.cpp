/*
 * Converts part bytes to text and back, and handles the "_xHHHH_" escapes of cell text. decode and
 * encode bracket every text edit of a part: decode honours a byte-order mark, and encode makes the
 * result and its declaration UTF-8. elementStart maps a stream reader's offset back into that
 * text, and readStringItem gathers a string's text and unescapes it.
 */
#include "xmltext.h"

#include <QRegularExpression>
#include <QTextCodec>
#include <QXmlStreamReader>

namespace QXlsx {
namespace XmlText {

QString decode(const QByteArray& bytes) {
    // A UTF-8 byte-order mark is cut off so it does not show up as a leading U+FEFF in the text.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    // Either UTF-16 mark lets codecForUtfText pick the byte order; anything without a mark is read
    // as UTF-8.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return QTextCodec::codecForUtfText(bytes)->toUnicode(bytes);
    return QString::fromUtf8(bytes);
}

QByteArray encode(const QString& text) {
    if (!text.startsWith(QLatin1String("<?xml")))
        return text.toUtf8();
    // Only the declaration up to "?>" is searched, so an encoding attribute later in the document
    // stays as written; encoding='UTF-16' there becomes encoding="UTF-8".
    const int declarationEnd = text.indexOf(QLatin1String("?>"));
    QString declaration = text.left(declarationEnd);
    static const QRegularExpression encoding(QStringLiteral("encoding\\s*=\\s*[\"'][^\"']*[\"']"));
    declaration.replace(encoding, QStringLiteral("encoding=\"UTF-8\""));
    return declaration.toUtf8() + text.midRef(declarationEnd).toUtf8();
}

int elementStart(const QString& text, qint64 tokenEnd) {
    // No '<' can appear inside a tag, so the nearest one before its end is where it starts.
    return text.lastIndexOf(QLatin1Char('<'), int(tokenEnd) - 1);
}

namespace {

// True only for seven characters "_x", four hex digits, "_": "_x000D_" matches, "_x00G1_" does
// not.
bool isEscapeAt(const QString& text, int i) {
    if (i + 7 > text.size() || text.at(i) != QLatin1Char('_') || text.at(i + 1) != QLatin1Char('x') ||
        text.at(i + 6) != QLatin1Char('_'))
        return false;
    for (int k = i + 2; k < i + 6; ++k) {
        if (!isxdigit(text.at(k).toLatin1()))
            return false;
    }
    return true;
}

// Uppercase and zero-padded to four digits: 0x1F gives "_x001F_".
QString escapeOf(ushort code) {
    return QLatin1String("_x") + QString::number(code, 16).rightJustified(4, QLatin1Char('0')).toUpper() +
           QLatin1Char('_');
}

} // namespace

QString decodeEscapes(const QString& text) {
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (isEscapeAt(text, i)) {
            out += QChar(text.midRef(i + 2, 4).toUShort(nullptr, 16));
            i += 6;
        } else {
            out += text.at(i);
        }
    }
    return out;
}

QString encodeEscapes(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const ushort code = text.at(i).unicode();
        const bool forbidden =
            (code < 0x20 && code != '\t' && code != '\n' && code != '\r') || code >= 0xFFFE;
        // A literal "_x0041_" has its first underscore escaped, giving "_x005F_x0041_", which
        // decodes back to "_x0041_".
        if (forbidden || isEscapeAt(text, i))
            out += escapeOf(code);
        else
            out += text.at(i);
    }
    return out;
}

// Text of a string item: its own <t> or the runs' <t>, without phonetic hints.
QString readStringItem(QXmlStreamReader& reader) {
    QString text;
    // Counts open elements: in <si><r><rPr><b/></rPr><t>A</t></r></si> it goes 2, 3, 4, 3, 2,
    // reads the t whole, then 1 and 0 at </si>, which ends the loop.
    int depth = 1;
    while (depth > 0 && !reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (reader.name() == QLatin1String("t"))
                text += reader.readElementText();
            else if (reader.name() == QLatin1String("rPh"))
                reader.skipCurrentElement();
            else
                ++depth;
        } else if (reader.isEndElement()) {
            --depth;
        }
    }
    return decodeEscapes(text);
}

} // namespace XmlText
} // namespace QXlsx
