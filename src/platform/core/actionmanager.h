#pragma once

#include "context.h"
#include "id.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <QAction>
class QMenu;

namespace Core {

// A registered action with the id and context it was registered under.
class Command : public QObject {
    Q_OBJECT
public:
    Command(Id id, QAction* action, const Context& context, QObject* parent);
    Id id() const { return m_id; }
    QAction* action() const { return m_action; }
    Context context() const { return m_context; }

private:
    Id m_id;
    QPointer<QAction> m_action;
    Context m_context;
};

// A menu whose entries are kept in named groups, in the order the groups were declared.
class ActionContainer : public QObject {
    Q_OBJECT
public:
    ActionContainer(Id id, QMenu* menu, QObject* parent);
    Id id() const { return m_id; }
    QMenu* menu() const { return m_menu; }
    void appendGroup(Id group);
    QList<Id> groups() const { return m_groups; }
    // Appends to the end of the group; an unknown group is added at the end.
    void addAction(QAction* action, Id group = Id());
    void addAction(Command* command, Id group = Id());
    void addSeparator(Id group);

private:
    Id m_id;
    QMenu* m_menu;
    QList<Id> m_groups;
    QHash<Id, QList<QAction*>> m_groupActions;
};

class ActionManager : public QObject {
    Q_OBJECT
public:
    explicit ActionManager(QObject* parent = nullptr);
    ~ActionManager() override;
    static ActionManager* instance();

    static ActionContainer* createMenu(Id id, QMenu* menu);
    static ActionContainer* actionContainer(Id id);
    static Command* registerAction(QAction* action, Id id, const Context& context = Context("Global Context"));
    static Command* command(Id id);
    static void unregisterAction(QAction* action, Id id);

private:
    QHash<Id, ActionContainer*> m_containers;
    QHash<Id, Command*> m_commands;
};

} // namespace Core
