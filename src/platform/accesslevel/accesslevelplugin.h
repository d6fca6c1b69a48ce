#pragma once

#include <extensionsystem/iplugin.h>

namespace AccessLevel {

class BaseAccessLevel;

// The user's access level and the per-version table of what each level may poll and see.
class AccessLevelPlugin : public ExtensionSystem::IPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "app.Plugin" FILE "AccessLevel.json")
    Q_INTERFACES(ExtensionSystem::IPlugin)
public:
    AccessLevelPlugin();
    ~AccessLevelPlugin() override;
    static AccessLevelPlugin* instance();

    bool initialize(const QStringList& arguments, QString* errorString) override;
    // Announces the starting level, so that every plug-in gates its pages before the window shows.
    void extensionsInitialized() override;

    QString currentAccessLevel() const { return m_level; }
    // The table of the current level for the loaded version; null when none is loaded.
    BaseAccessLevel* currentBaseAccessLevel() const { return m_table; }
    // Changes the level without asking (after a successful dialog, or in tests).
    void setCurrentAccessLevel(const QString& level);
    // "<settings folder>/TV19Vort_Config/configmodules/accesslevel/".
    static QString tableDirectory();

public slots:
    // Loads the table of that tag-base version for the current level and emits baseAccessLevelLoaded.
    void setVersion(const QString& version);
    // Asks for a level and its password; a wrong password leaves the level as it is.
    void showAccessLevelDialog(bool checked = false);

signals:
    void baseAccessLevelLoaded(QString version);
    void changeCurrentAccessLevel(QString level);

private:
    void loadTable();

    QString m_level = QStringLiteral("user");
    QString m_version;
    BaseAccessLevel* m_table = nullptr;
};

} // namespace AccessLevel
