#pragma once

#include <QObject>
#include <QString>

namespace TagBaseManager {

class BaseTag;

// Reads "base_v<version>.xml" into a BaseTag.
class TagBaseLoader : public QObject {
    Q_OBJECT
public:
    explicit TagBaseLoader(QObject* parent = nullptr);
    ~TagBaseLoader() override;

    // The folder that holds the base files.
    void setDirectory(const QString& directory) { m_directory = directory; }
    QString directory() const { return m_directory; }
    static QString fileName(const QString& version);
    // Versions come from the device: only dotted words of letters, digits, '_' and '-' name a file.
    static bool isValidVersion(const QString& version);

    // Replaces the current base; false (with errorString) leaves no base.
    bool load(const QString& version);
    static BaseTag* loadFile(const QString& path, QString* errorString);
    BaseTag* base() const { return m_base; }
    QString errorString() const { return m_errorString; }

private:
    QString m_directory;
    BaseTag* m_base = nullptr;
    QString m_errorString;
};

} // namespace TagBaseManager
