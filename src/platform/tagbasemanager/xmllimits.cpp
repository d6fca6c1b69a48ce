/*
 * Checks XML input against size and nesting limits before it is parsed. readAll reads a file in 64
 * KiB blocks and refuses it once it passes MaxFileBytes. depthError walks the text with a small
 * markup scanner and reports the first element that nests deeper than MaxDepth. Each helper in the
 * anonymous namespace returns the index of the last character of the construct it skips, so the
 * caller's ++i lands just past it; a missing closer yields text.size(), which ends the scan.
 */
#include "xmllimits.h"

#include <QFile>

namespace TagBaseManager {

namespace {

// Index of the last character of `end` found from `from`, or the end of the text.
int skipPast(const QString& text, int from, const QString& end)
{
    const int at = text.indexOf(end, from);
    // Example: in "a-->b" with from 0, "-->" is found at 1, so the result is 1 + 3 - 1 = 3, the
    // '>'.
    return at < 0 ? text.size() : at + end.size() - 1;
}

// Index of the '>' that closes a tag, outside quoted attribute values; `empty` tells whether it is "/>".
int skipTag(const QString& text, int from, bool* empty)
{
    // A null quote means the scan is outside an attribute value, so the '>' in title="a>b" does
    // not close the tag.
    QChar quote;
    for (int i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('>')) {
            if (empty)
                *empty = text.at(i - 1) == QLatin1Char('/');
            return i;
        }
    }
    return text.size();
}

// Index of the '>' that closes a declaration such as <!DOCTYPE ... [ ... ]>, past the quoted literals,
// comments and processing instructions of its internal subset.
int skipDeclaration(const QString& text, int from)
{
    // Counts the brackets of an internal subset, so a '>' inside "[ <!ENTITY x 'y'> ]" does not
    // end the declaration.
    int brackets = 0;
    for (int i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int close = text.indexOf(c, i + 1);
            // An unclosed quote consumes the rest of the text.
            i = close < 0 ? text.size() : close;
        } else if (text.midRef(i, 4) == QLatin1String("<!--")) {
            i = skipPast(text, i + 4, QStringLiteral("-->"));
        } else if (text.midRef(i, 2) == QLatin1String("<?")) {
            i = skipPast(text, i + 2, QStringLiteral("?>"));
        } else if (c == QLatin1Char('[')) {
            ++brackets;
        } else if (c == QLatin1Char(']')) {
            --brackets;
        } else if (c == QLatin1Char('>') && brackets <= 0) {
            return i;
        }
    }
    return text.size();
}

} // namespace

bool XmlLimits::readAll(QFile* file, QByteArray* content, QString* errorString)
{
    // Refuses a regular file of known size before reading any of it.
    if (file->size() > MaxFileBytes) {
        *errorString = tooLargeError();
        return false;
    }
    // Read in blocks: a device without a size (a pipe, /dev/zero) may never end.
    QByteArray bytes;
    // Stops as soon as the limit is passed, so at most one 64 KiB block beyond MaxFileBytes is
    // ever held.
    while (!file->atEnd() && bytes.size() <= MaxFileBytes) {
        const QByteArray block = file->read(64 * 1024);
        // An empty block ends the loop, whether the data ran out or the read failed; the error
        // check below tells the two apart.
        if (block.isEmpty())
            break;
        bytes += block;
    }
    if (bytes.size() > MaxFileBytes) {
        *errorString = tooLargeError();
        return false;
    }
    if (file->error() != QFileDevice::NoError) {
        *errorString = tr("Cannot read %1: %2").arg(file->fileName(), file->errorString());
        return false;
    }
    *content = bytes;
    return true;
}

QString XmlLimits::depthError(const QString& text)
{
    const int size = text.size();
    int depth = 0;
    for (int i = 0; i < size; ++i) {
        // A '<' that is the last character cannot start markup.
        if (text.at(i) != QLatin1Char('<') || i + 1 >= size)
            continue;
        const int start = i;
        const QChar next = text.at(i + 1);
        // Comments and CDATA are tested before the general '!' case, since both also begin with
        // "<!".
        if (text.midRef(i, 4) == QLatin1String("<!--")) {
            i = skipPast(text, i + 4, QStringLiteral("-->"));
        } else if (text.midRef(i, 9) == QLatin1String("<![CDATA[")) {
            i = skipPast(text, i + 9, QStringLiteral("]]>"));
        } else if (next == QLatin1Char('?')) {
            i = skipPast(text, i + 2, QStringLiteral("?>"));
        } else if (next == QLatin1Char('!')) {
            i = skipDeclaration(text, i + 2);
        } else if (next == QLatin1Char('/')) {
            i = skipTag(text, i + 2, nullptr);
            // Closing tags are not matched by name; each one lowers the depth by one.
            --depth;
        } else {
            bool empty = false;
            i = skipTag(text, i + 1, &empty);
            // Self-closing elements do not count; only an open tag raises the depth.
            if (!empty && ++depth > MaxDepth) {
                const int line = text.leftRef(start).count(QLatin1Char('\n')) + 1;
                const int column = start - text.lastIndexOf(QLatin1Char('\n'), start - 1);
                return tr("Elements are nested more than %1 deep: line - %2, column - %3")
                    .arg(MaxDepth)
                    .arg(line)
                    .arg(column);
            }
        }
    }
    return QString();
}

QString XmlLimits::tooLargeError()
{
    // With MaxFileBytes at 16 * 1024 * 1024, the message reads 16 MiB.
    return tr("The file is larger than %1 MiB, too large for an XML file of this program.")
        .arg(MaxFileBytes / (1024 * 1024));
}

} // namespace TagBaseManager
