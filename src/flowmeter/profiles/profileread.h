#pragma once

#include "profiledata.h"

#include <QDomDocument>
#include <QObject>

namespace FlowMeter {

// Reads a configuration file, from disk or from an archive entry, into a ProfileData.
class ProfileRead : public QObject {
    Q_OBJECT
public:
    enum Error { NoError = 0, FileError = 2, NotBaseFileError = 3, XmlParseError = 4 };
    Q_ENUM(Error)

    explicit ProfileRead(QObject* parent = nullptr);

    void setVersionBase(const QString& versionBase) { m_versionBase = versionBase; }
    QString versionBase() const { return m_versionBase; }

    bool readProfileFile(const QString& fileName);
    // Archive failures record no error: callers report them in their own words.
    bool readProfileArchive(const QString& filePath, const QString& fileName);
    bool readProfile(const QByteArray& content);

    ProfileData data() const { return m_data; }
    Error error() const { return m_error; }
    QString errorString() const { return m_errorString; }
    void setError(Error error, const QString& errorString);

signals:
    void errorOccurred(FlowMeter::ProfileRead::Error error, const QString& errorString);

private:
    void read(const QDomElement& root);
    void readTags(TagBaseManager::Tag::RegisterType registerType, const QDomElement& element);

    QString m_errorString;
    Error m_error = NoError;
    QString m_versionBase;
    QDomDocument m_document;
    ProfileData m_data;
};

} // namespace FlowMeter
