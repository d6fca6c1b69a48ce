// Access-level gating of pages, the export entry and the tags' update and visibility flags.
#include "flowmeterplugin.h"

#include <flowmeter/calibration/calibrationwidget.h>
#include <flowmeter/eeprom/eepromwidget.h>
#include <flowmeter/factorysettings/factorysettings.h>

#include <accesslevel/accesslevelplugin.h>
#include <accesslevel/accessleveltag.h>
#include <accesslevel/baseaccesslevel.h>
#include <core/mainwindow.h>
#include <dataviewer/dataviewerplugin.h>
#include <tagbasemanager/basetag.h>

#include <QAction>
#include <QTabWidget>

namespace FlowMeter {

using TagBaseManager::Tag;

void FlowMeterPlugin::changeCurrentAccessLevel(QString level)
{
    auto* tabs = m_mainWindow ? qobject_cast<QTabWidget*>(m_mainWindow->centralWidget()) : nullptr;
    const QList<QPair<QWidget*, QString>> pages = {{m_calibrationWidget, tr("Calibration")},
                                                   {m_eepromWidget, tr("EEPROM")},
                                                   {m_factorySettings, tr("Factory settings")}};
    const bool user = level == QLatin1String("user");
    for (const auto& page : pages) {
        if (!page.first)
            continue;
        if (user) {
            if (tabs) {
                tabs->setUpdatesEnabled(false);
                const int index = tabs->indexOf(page.first);
                if (index >= 0)
                    tabs->removeTab(index);
                tabs->setUpdatesEnabled(true);
            }
            page.first->hide();
        } else if (tabs && tabs->indexOf(page.first) < 0) {
            // A change between two higher levels must not add the tab twice. The tab widget shows the page
            // when it is chosen: shown here, a page out of the tabs would open as a window of its own.
            tabs->setUpdatesEnabled(false);
            tabs->addTab(page.first, page.second);
            tabs->setUpdatesEnabled(true);
        }
    }
    if (m_exportAction)
        m_exportAction->setVisible(!user);
    updateUnlockAction();
    emit enableGroupParameters(QStringLiteral("TablesPointFrequencyFlowrate"), user);
    // The new level's table applies to the device already read, not only to the next one.
    if (m_baseTag) {
        applyAccessTable();
        if (m_dataViewerPlugin)
            m_dataViewerPlugin->setTagBase(m_baseTag);
    }
}

void FlowMeterPlugin::applyAccessTable()
{
    auto* access = AccessLevel::AccessLevelPlugin::instance();
    AccessLevel::BaseAccessLevel* table = access ? access->currentBaseAccessLevel() : nullptr;
    if (table && m_baseTag) {
        for (int type = Tag::IR; type <= Tag::CO; ++type) {
            const QHash<QString, Tag*> tags = m_baseTag->tagHash(static_cast<Tag::RegisterType>(type));
            const QHash<QString, AccessLevel::AccessLevelTag*> entries = table->tagHash(type);
            for (auto it = tags.constBegin(); it != tags.constEnd(); ++it) {
                AccessLevel::AccessLevelTag* entry = entries.value(it.key());
                if (!it.value() || !entry)
                    continue;
                it.value()->setUpdate(entry->update());
                it.value()->setVisible(entry->visible());
            }
        }
    }
}

void FlowMeterPlugin::baseAccessLevelLoaded(QString version)
{
    applyAccessTable();
    if (m_dataViewerPlugin)
        m_dataViewerPlugin->setVersion(version);
}

} // namespace FlowMeter
