#pragma once

#include <QCoreApplication>
#include <QDomElement>
#include <QString>

namespace FlowMeter {

// Loads the XML configuration and DN files of the factory settings (and the EEPROM layout):
// existence, encoding, escaping of quoted text, parsing, root name and version.
class ConfigFileLoader {
    Q_DECLARE_TR_FUNCTIONS(FlowMeter::ConfigFileLoader)
public:
    // False with errorString() set for the user; on success root() is the document's root element.
    bool load(const QString& path, const QString& rootName, const QString& version);
    QString errorString() const { return m_error; }
    QDomElement root() const { return m_document.documentElement(); }

    // UTF-8 up to the first zero byte, or the code page the XML declaration names.
    static QString decode(const QByteArray& bytes);
    // Entities for & < > ' inside every double-quoted string, so raw attribute text parses.
    static QString escapeQuotedStrings(const QString& text);

private:
    QDomDocument m_document;
    QString m_error;
};

} // namespace FlowMeter
