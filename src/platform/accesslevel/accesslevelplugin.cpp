/*
 * Keeps the current access level, starting at "user", and the access table loaded for it from the
 * settings folder for the tag-base version set by setVersion. A static pointer gives the live
 * instance. Changing the level or the version reloads the table first and then emits the matching
 * signal, so listeners see the new table.
 */
#include "accesslevelplugin.h"
#include "accessleveldialog.h"
#include "baseaccesslevel.h"
#include "passwordstore.h"

#include <core/icore.h>
#include <core/prompter.h>

#include <QDebug>
#include <QMainWindow>

namespace AccessLevel {

namespace {
AccessLevelPlugin* s_instance = nullptr;
}

AccessLevelPlugin::AccessLevelPlugin() { s_instance = this; }

AccessLevelPlugin::~AccessLevelPlugin()
{
    delete m_table;
    // Only cleared when it still points here, so a newer instance keeps its place.
    if (s_instance == this)
        s_instance = nullptr;
}

AccessLevelPlugin* AccessLevelPlugin::instance() { return s_instance; }

bool AccessLevelPlugin::initialize(const QStringList&, QString*) { return true; }

void AccessLevelPlugin::extensionsInitialized() { emit changeCurrentAccessLevel(m_level); }

void AccessLevelPlugin::setCurrentAccessLevel(const QString& level)
{
    // The same level neither reloads the table nor emits.
    if (level == m_level)
        return;
    m_level = level;
    loadTable();
    emit changeCurrentAccessLevel(level);
}

QString AccessLevelPlugin::tableDirectory()
{
    return Core::ICore::settingsPath() + QStringLiteral("/TV19Vort_Config/configmodules/accesslevel/");
}

void AccessLevelPlugin::loadTable()
{
    delete m_table;
    m_table = nullptr;
    // Without a version no table is loaded and currentBaseAccessLevel stays null.
    if (m_version.isEmpty())
        return;
    QString error;
    m_table = BaseAccessLevel::loadFile(tableDirectory() + BaseAccessLevel::fileName(m_version), m_version, m_level,
                                        &error);
    if (!m_table)
        qWarning().noquote() << "AccessLevel:" << error;
}

void AccessLevelPlugin::setVersion(const QString& version)
{
    m_version = version;
    loadTable();
    // Emitted even when loading failed and the table is null.
    emit baseAccessLevelLoaded(version);
}

void AccessLevelPlugin::showAccessLevelDialog(bool)
{
    PasswordStore store(Core::ICore::settingsDatabase());
    QWidget* window = Core::ICore::mainWindow();
    AccessLevelDialog dialog(&store, m_level, window);
    if (Core::Prompter::instance()->exec(&dialog) != QDialog::Accepted)
        return;
    const QString level = dialog.level();
    // A level the dialog already checked is taken as it is; otherwise the password is verified
    // here.
    if (PasswordStore::needsPassword(level) && !dialog.isVerified() && !store.verify(level, dialog.password())) {
        Core::tell(window, tr("Warning"), tr("The password is wrong. The access level is not changed."),
                   QMessageBox::Warning);
        return;
    }
    setCurrentAccessLevel(level);
}

} // namespace AccessLevel
