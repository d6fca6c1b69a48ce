/*
 * Turns the bytes of a configuration file into ProfileData, whether they come from disk or from an
 * archive entry opened with the archive password. Both paths end in readProfile. It checks the
 * size, decodes the text and escapes raw markup characters inside quoted runs. It then rejects too
 * deeply nested input, parses the text with the DOM parser and requires the root element "base".
 * Failures found here go through setError, which stores the error and emits errorOccurred. Only a
 * complete parse replaces the stored document and data.
 */
#include "profileread.h"
#include "profilearchive.h"

#include <tagbasemanager/xmllimits.h>

#include <QFile>
#include <QRegularExpression>
#include <QTextCodec>

namespace FlowMeter {

using TagBaseManager::Tag;

namespace {

QString decode(const QByteArray& content)
{
    // Everything from the first NUL byte onward is dropped, so a zero-padded buffer decodes to its
    // text only.
    const int end = content.indexOf('\0');
    const QByteArray bytes = end < 0 ? content : content.left(end);
    const QString text = QString::fromUtf8(bytes);
    // The bytes are read as UTF-8 only to find the encoding declaration. When it names a codec Qt
    // knows, the same bytes are decoded again with that codec; otherwise the UTF-8 text is kept.
    static const QRegularExpression declared(QStringLiteral("encoding=\"([a-zA-Z\\-\\d]+)\""));
    const QRegularExpressionMatch match = declared.match(text);
    if (!match.hasMatch())
        return text;
    QTextCodec* codec = QTextCodec::codecForName(match.captured(1).toLatin1());
    return codec ? codec->toUnicode(bytes) : text;
}

// Hand-edited files carry raw '&', '<', '>' and '\'' in quoted values. A reference that is already
// escaped ("&amp;", "&#38;") is kept, so that values this program wrote read back unchanged.
QString escapeQuoted(const QString& match)
{
    // Matches an ampersand that does not begin one of the five named references or a decimal or
    // hexadecimal character reference. For example, "A&B" becomes "A&amp;B", while "&#38;" is left
    // alone.
    static const QRegularExpression bareAmpersand(QStringLiteral("&(?!(?:amp|lt|gt|quot|apos|#\\d+|#x[0-9a-fA-F]+);)"));
    QString copy = match;
    copy.replace(bareAmpersand, QStringLiteral("&amp;"));
    copy.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    copy.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    copy.replace(QLatin1Char('\''), QStringLiteral("&apos;"));
    return copy;
}

QString escapeQuotedRuns(QString text)
{
    struct Replacement {
        int position;
        int length;
        QString text;
    };
    // Matches every double-quoted run in the whole text, not only attribute values; a run never
    // spans a quote.
    static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\""));
    QVector<Replacement> replacements;
    QRegularExpressionMatchIterator it = quoted.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QString copy = escapeQuoted(match.captured());
        // Only runs that change are recorded, with their offsets in the unmodified text.
        if (copy != match.captured())
            replacements.append({int(match.capturedStart()), int(match.capturedLength()), copy});
    }
    // Replacements are applied from the last match back to the first, so a longer replacement
    // never shifts the offsets of the runs still waiting.
    for (auto r = replacements.crbegin(); r != replacements.crend(); ++r)
        text.replace(r->position, r->length, r->text);
    return text;
}

} // namespace

ProfileRead::ProfileRead(QObject* parent)
    : QObject(parent)
{
    // Registering the type lets Error travel through queued signal connections.
    qRegisterMetaType<FlowMeter::ProfileRead::Error>();
}

void ProfileRead::setError(Error error, const QString& errorString)
{
    m_error = error;
    m_errorString = errorString;
    emit errorOccurred(error, errorString);
}

bool ProfileRead::readProfileFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.exists()) {
        setError(FileError, tr("File does not exist."));
        return false;
    }
    // Text mode turns CRLF line ends into LF before the size-limited read.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        setError(FileError, tr("Error opening file:%1").arg(fileName));
        return false;
    }
    QByteArray content;
    QString error;
    if (!TagBaseManager::XmlLimits::readAll(&file, &content, &error)) {
        setError(FileError, error);
        return false;
    }
    file.close();
    return readProfile(content);
}

bool ProfileRead::readProfileArchive(const QString& filePath, const QString& fileName)
{
    QByteArray content;
    if (!ProfileArchive::readEntry(filePath, fileName, ProfileArchive::password(), &content))
        return false;
    return readProfile(content);
}

bool ProfileRead::readProfile(const QByteArray& content)
{
    if (content.size() > TagBaseManager::XmlLimits::MaxFileBytes) {
        setError(FileError, TagBaseManager::XmlLimits::tooLargeError());
        return false;
    }
    // The size limit is checked on the raw bytes; escaping then works on decoded characters, not
    // on bytes.
    const QString text = escapeQuotedRuns(decode(content));
    // The DOM parser recurses once per level: too deep a document would overflow the stack.
    const QString tooDeep = TagBaseManager::XmlLimits::depthError(text);
    if (!tooDeep.isEmpty()) {
        setError(XmlParseError, tooDeep);
        return false;
    }
    QString message;
    int line = 0;
    int column = 0;
    QDomDocument document;
    // On failure the parser's message is shown with its line and column. These are counted in the
    // escaped text, so columns can differ from the file where characters were replaced.
    if (!document.setContent(text, &message, &line, &column)) {
        setError(XmlParseError,
                 tr("%1: line - %2, column - %3").arg(message, QString::number(line), QString::number(column)));
        return false;
    }
    // Only a parsed document replaces the previous one; the earlier data stays whenever a check
    // above fails.
    m_document = document;
    const QDomElement root = m_document.documentElement();
    // A well-formed document with any other root element is refused before any data is read.
    if (root.tagName() != QLatin1String("base")) {
        setError(NotBaseFileError, tr("The file is not an ZEVOZAZEVE version %1 file.").arg(m_versionBase));
        return false;
    }
    read(root);
    return true;
}

void ProfileRead::read(const QDomElement& root)
{
    // Clearing here means a successful read holds only this document's tags.
    m_data.clear();
    // Only direct children of the root named "hr" or "co" are read; any other element, text or
    // comment is skipped.
    for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement element = node.toElement();
        if (element.isNull())
            continue;
        if (element.tagName() == QLatin1String("hr"))
            readTags(Tag::HR, element);
        else if (element.tagName() == QLatin1String("co"))
            readTags(Tag::CO, element);
    }
}

void ProfileRead::readTags(Tag::RegisterType registerType, const QDomElement& element)
{
    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement tag = node.toElement();
        if (tag.isNull() || tag.tagName() != QLatin1String("tag"))
            continue;
        // Each tag gives its id and value attributes as strings; a missing attribute reads as an
        // empty string.
        m_data.insert(registerType, tag.attribute(QStringLiteral("id")),
                      QVariant(tag.attribute(QStringLiteral("value"))));
    }
}

} // namespace FlowMeter
