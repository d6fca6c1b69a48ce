#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVector>

class QPluginLoader;

namespace ExtensionSystem {

class IPlugin;

struct PluginDependency {
    QString name;
    QString version;
};

struct PluginArgumentDescription {
    QString name;
    QString parameter;
    QString description;
};

// What the host knows of one plug-in file: its metadata, and the loaded object once it is running.
class PluginSpec {
public:
    enum State { Invalid, Read, Resolved, Loaded, Initialized, Running, Stopped, Failed };

    QString name() const { return m_name; }
    QString version() const { return m_version; }
    QString compatVersion() const { return m_compatVersion; }
    bool isRequired() const { return m_required; }
    QString category() const { return m_category; }
    QString description() const { return m_description; }
    QString license() const { return m_license; }
    QVector<PluginDependency> dependencies() const { return m_dependencies; }
    QVector<PluginArgumentDescription> argumentDescriptions() const { return m_arguments; }
    QString filePath() const { return m_filePath; }
    State state() const { return m_state; }
    QString errorString() const { return m_errorString; }
    bool hasError() const { return m_state == Failed || m_state == Invalid; }
    IPlugin* plugin() const { return m_plugin; }

    // Reads the metadata block of a plug-in; false (with errorString) when it is not one of ours.
    bool readMetaData(const QString& filePath, const QJsonObject& metaData);
    // True when `version` is within [compatVersion, version] of this plug-in.
    bool provides(const QString& name, const QString& version) const;
    static int versionCompare(const QString& a, const QString& b);

private:
    friend class PluginManager;
    QString m_name;
    QString m_version;
    QString m_compatVersion;
    bool m_required = false;
    QString m_category;
    QString m_description;
    QString m_license;
    QVector<PluginDependency> m_dependencies;
    QVector<PluginArgumentDescription> m_arguments;
    QString m_filePath;
    State m_state = Invalid;
    QString m_errorString;
    IPlugin* m_plugin = nullptr;
    QPluginLoader* m_loader = nullptr;
};

} // namespace ExtensionSystem
