#pragma once

#include <QCoreApplication>
#include <QString>

class QFile;

namespace TagBaseManager {

// Limits for XML files that come from outside (configuration sets, profiles, files users pass around):
// checked before a document is parsed, so that a hostile file is refused with a reason instead of
// exhausting memory or the stack of a recursive parser.
class XmlLimits {
    Q_DECLARE_TR_FUNCTIONS(TagBaseManager::XmlLimits)
public:
    // Far above any real file: the shipped ones are under 100 KB and nest at most five elements deep.
    static constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;
    static constexpr int MaxDepth = 256;

    // Reads an open file whole; false with a reason when it is larger than MaxFileBytes or the read fails.
    static bool readAll(QFile* file, QByteArray* content, QString* errorString);
    // Empty when the text has at most MaxDepth nested elements, else the reason with the line and column
    // where the limit was passed. It counts by the markup alone and never stops at an error, since the
    // DOM parser accepts some text that a strict reader rejects; well-formedness is the parser's to report.
    static QString depthError(const QString& text);
    static QString tooLargeError();
};

} // namespace TagBaseManager
