/*
 * Keeps the application's menus and actions under ids. ActionManager is a single instance, set on
 * construction, that all its static functions go through and that return null when it is absent.
 * Menus are wrapped in ActionContainers, which keep entries in declared groups. Actions become
 * Commands, one per id.
 */
#include "actionmanager.h"

#include <QAction>
#include <QMenu>

namespace Core {

namespace {
ActionManager* s_actionManager = nullptr;
}

Command::Command(Id id, QAction* action, const Context& context, QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_action(action)
    , m_context(context)
{
}

ActionContainer::ActionContainer(Id id, QMenu* menu, QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_menu(menu)
{
}

void ActionContainer::appendGroup(Id group)
{
    // A group named twice keeps its first position.
    if (!m_groups.contains(group))
        m_groups.append(group);
}

void ActionContainer::addAction(QAction* action, Id group)
{
    if (!action || !m_menu)
        return;
    // With no group given, the action goes to the last declared group, or to "App.Group.Default"
    // when none is declared; an undeclared group is appended after all others.
    if (!group.isValid())
        group = m_groups.isEmpty() ? Id("App.Group.Default") : m_groups.last();
    appendGroup(group);
    // Insert before the first action of any later group, so groups keep their declared order.
    QAction* before = nullptr;
    // With groups Open, Save and Exit, an empty Save and Exit holding [Settings], an action for
    // Open gets before = Settings; when no later group has actions, before stays null and
    // insertAction appends at the end.
    for (int i = m_groups.indexOf(group) + 1; i < m_groups.size() && !before; ++i) {
        const QList<QAction*> later = m_groupActions.value(m_groups.at(i));
        if (!later.isEmpty())
            before = later.first();
    }
    m_menu->insertAction(before, action);
    m_groupActions[group].append(action);
}

void ActionContainer::addAction(Command* command, Id group)
{
    if (command)
        addAction(command->action(), group);
}

void ActionContainer::addSeparator(Id group)
{
    // Owned by the menu, and placed by the same group rules as any action.
    auto* separator = new QAction(m_menu);
    separator->setSeparator(true);
    addAction(separator, group);
}

ActionManager::ActionManager(QObject* parent)
    : QObject(parent)
{
    // The latest manager constructed becomes the one every static function uses.
    s_actionManager = this;
}

ActionManager::~ActionManager()
{
    // Cleared only when this is still the current manager, so destroying an older one leaves a
    // newer one in place.
    if (s_actionManager == this)
        s_actionManager = nullptr;
}

ActionManager* ActionManager::instance() { return s_actionManager; }

ActionContainer* ActionManager::createMenu(Id id, QMenu* menu)
{
    if (!s_actionManager)
        return nullptr;
    // A second call with the same id returns the existing container and ignores the menu passed
    // in.
    ActionContainer*& container = s_actionManager->m_containers[id];
    if (!container)
        container = new ActionContainer(id, menu, s_actionManager);
    return container;
}

ActionContainer* ActionManager::actionContainer(Id id)
{
    return s_actionManager ? s_actionManager->m_containers.value(id) : nullptr;
}

Command* ActionManager::registerAction(QAction* action, Id id, const Context& context)
{
    if (!s_actionManager || !action)
        return nullptr;
    // Registering an id again deletes its previous Command and replaces it; the QAction itself is
    // left alone.
    Command* command = s_actionManager->m_commands.value(id);
    if (command)
        delete command;
    command = new Command(id, action, context, s_actionManager);
    s_actionManager->m_commands.insert(id, command);
    return command;
}

Command* ActionManager::command(Id id) { return s_actionManager ? s_actionManager->m_commands.value(id) : nullptr; }

void ActionManager::unregisterAction(QAction* action, Id id)
{
    if (!s_actionManager)
        return;
    Command* command = s_actionManager->m_commands.value(id);
    // Removed only if the id still maps to this action, so a stale call cannot drop a Command
    // registered later under the same id.
    if (command && command->action() == action) {
        s_actionManager->m_commands.remove(id);
        delete command;
    }
}

} // namespace Core
