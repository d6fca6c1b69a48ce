#pragma once

#include "pluginspec.h"

#include <QObject>
#include <QReadWriteLock>
#include <QStringList>

namespace ExtensionSystem {

class IPlugin;

// Finds, orders, starts and stops the plug-ins, and keeps the pool of shared objects.
class PluginManager : public QObject {
    Q_OBJECT
public:
    PluginManager();
    ~PluginManager() override;

    static PluginManager* instance();

    void setPluginPaths(const QStringList& paths);
    void setArguments(const QStringList& arguments) { m_arguments = arguments; }

    // Reads metadata, resolves dependencies, loads and initialises in dependency order.
    void loadPlugins();
    // Reads metadata and resolves dependencies without loading anything (for -version).
    void readMetaDataOnly();
    // Stops the running plug-ins in reverse order and releases their objects.
    void shutdown();

    QVector<PluginSpec*> plugins() const { return m_specs; }
    QVector<PluginSpec*> loadQueue() const { return m_queue; }
    PluginSpec* specForPlugin(const QString& name) const;
    // One line per problem, naming the plug-in.
    QStringList errors() const;

    static void addObject(QObject* object);
    static void removeObject(QObject* object);
    static QList<QObject*> allObjects();
    template <typename T> static T* getObject()
    {
        for (QObject* o : allObjects())
            if (T* t = qobject_cast<T*>(o))
                return t;
        return nullptr;
    }

signals:
    void objectAdded(QObject* object);
    void aboutToRemoveObject(QObject* object);

private:
    void readSpecs();
    void resolve();
    bool visit(PluginSpec* spec, QVector<PluginSpec*>& stack);
    void fail(PluginSpec* spec, const QString& reason);

    QStringList m_pluginPaths;
    QStringList m_arguments;
    QVector<PluginSpec*> m_specs;
    QVector<PluginSpec*> m_queue;
    QList<QObject*> m_pool;
    QStringList m_loadErrors;
    bool m_shutDown = false;
};

} // namespace ExtensionSystem
