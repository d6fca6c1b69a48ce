/*
 * load() runs a fixed chain: existence, opening, a bounded read, decoding, escaping of quoted
 * text, a depth check, DOM parsing, and then a test of root name and version. Each failure stops
 * the chain with a message in m_error. Both members are reset at the start, and the document again
 * after a parse or root failure, so root() after a failed load gives a null element.
 */
#include "configfileloader.h"

#include <tagbasemanager/xmllimits.h>

#include <QFile>
#include <QRegularExpression>
#include <QTextCodec>

namespace FlowMeter {

bool ConfigFileLoader::load(const QString& path, const QString& rootName, const QString& version)
{
    m_document = QDomDocument();
    m_error.clear();
    QFile file(path);
    // Checked apart from opening so that a missing file gets its own message.
    if (!file.exists()) {
        m_error = tr("File does not exist.");
        return false;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        m_error = tr("Error opening file: %1").arg(path);
        return false;
    }
    QByteArray bytes;
    if (!TagBaseManager::XmlLimits::readAll(&file, &bytes, &m_error))
        return false;
    // The text is decoded first, so the quote escaping works on characters rather than code-page
    // bytes.
    const QString text = escapeQuotedStrings(decode(bytes));
    // The DOM parser recurses once per level: too deep a document would overflow the stack.
    m_error = TagBaseManager::XmlLimits::depthError(text);
    if (!m_error.isEmpty())
        return false;
    QString message;
    int line = 0;
    int column = 0;
    if (!m_document.setContent(text, &message, &line, &column)) {
        // Cleared so that root() never returns part of a document that failed to parse.
        m_document = QDomDocument();
        m_error = tr("%1: line - %2, column - %3").arg(message, QString::number(line), QString::number(column));
        return false;
    }
    const QDomElement element = m_document.documentElement();
    if (element.tagName() != rootName || element.attribute(QStringLiteral("version")) != version) {
        m_document = QDomDocument();
        m_error = tr("The file is not an version %1 file.").arg(version);
        return false;
    }
    return true;
}

QString ConfigFileLoader::decode(const QByteArray& bytes)
{
    const QString utf8 = QString::fromUtf8(bytes.constData());
    static const QRegularExpression encoding(QStringLiteral("encoding=\"([a-zA-Z\\-\\d]+)\""));
    const QRegularExpressionMatch match = encoding.match(utf8);
    if (match.hasMatch()) {
        // An unknown code page name yields no codec, and the UTF-8 reading is kept;
        // encoding="windows-1251" decodes all bytes with that code page.
        if (QTextCodec* codec = QTextCodec::codecForName(match.captured(1).toLatin1()))
            return codec->toUnicode(bytes);
    }
    return utf8;
}

QString ConfigFileLoader::escapeQuotedStrings(const QString& text)
{
    static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\""));
    QString result;
    result.reserve(text.size());
    int last = 0;
    QRegularExpressionMatchIterator it = quoted.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // Text between quoted strings is copied unchanged, and after the loop the tail past the
        // last match is appended, an unclosed quote included. Example: a="x<y" becomes a="x&lt;y".
        result += text.midRef(last, match.capturedStart() - last);
        QString part = match.captured();
        part.replace(QLatin1Char('&'), QLatin1String("&amp;"))
            .replace(QLatin1Char('<'), QLatin1String("&lt;"))
            .replace(QLatin1Char('>'), QLatin1String("&gt;"))
            .replace(QLatin1Char('\''), QLatin1String("&apos;"));
        result += part;
        last = match.capturedEnd();
    }
    result += text.midRef(last);
    return result;
}

} // namespace FlowMeter
