/*
 * Finds plug-in libraries in the configured paths, orders them by dependency and drives their life
 * cycle. readSpecs creates a PluginSpec for each library with valid metadata. resolve fills
 * m_queue depth-first, placing dependencies before the plug-ins that need them. loadPlugins
 * instantiates and initialises in queue order, then calls extensionsInitialized in reverse order,
 * and shutdown stops and deletes in reverse queue order. The static pool functions act through
 * s_instance and do nothing while no manager exists.
 */
#include "pluginmanager.h"
#include "iplugin.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QLibrary>
#include <QPluginLoader>

namespace ExtensionSystem {

namespace {
// Set by the constructor and cleared by the destructor.
PluginManager* s_instance = nullptr;
}

PluginManager::PluginManager()
{
    s_instance = this;
}

PluginManager::~PluginManager()
{
    // Must precede deleting the specs, since shutdown reaches the plug-ins and loaders through
    // them.
    shutdown();
    qDeleteAll(m_specs);
    s_instance = nullptr;
}

PluginManager* PluginManager::instance() { return s_instance; }

void PluginManager::setPluginPaths(const QStringList& paths) { m_pluginPaths = paths; }

PluginSpec* PluginManager::specForPlugin(const QString& name) const
{
    // Linear search returning the first match; readSpecs keeps names unique.
    for (PluginSpec* spec : m_specs)
        if (spec->name() == name)
            return spec;
    return nullptr;
}

QStringList PluginManager::errors() const
{
    // Load errors come first, then each failed spec's error in discovery order.
    QStringList list = m_loadErrors;
    for (const PluginSpec* spec : m_specs)
        if (spec->hasError())
            list.append(spec->errorString());
    return list;
}

void PluginManager::fail(PluginSpec* spec, const QString& reason)
{
    spec->m_state = PluginSpec::Failed;
    spec->m_errorString = reason;
    qWarning().noquote() << reason;
}

void PluginManager::readSpecs()
{
    for (const QString& path : qAsConst(m_pluginPaths)) {
        const QDir dir(path);
        // Sorted by name, which fixes discovery order and so which file wins a duplicate name.
        const QStringList files = dir.entryList(QDir::Files | QDir::NoSymLinks, QDir::Name);
        for (const QString& file : files) {
            const QString filePath = dir.absoluteFilePath(file);
            if (!QLibrary::isLibrary(filePath))
                continue;
            auto* loader = new QPluginLoader(filePath);
            const QJsonObject meta = loader->metaData();
            // Read without calling instance(), so no plug-in object is created here.
            if (meta.isEmpty()) {
                // A library without plug-in metadata is a helper library or a broken file.
                m_loadErrors.append(tr("%1 is skipped: %2").arg(file, loader->errorString()));
                delete loader;
                continue;
            }
            auto* spec = new PluginSpec;
            spec->m_loader = loader;
            if (!spec->readMetaData(filePath, meta)) {
                // Libraries with another interface id are dropped silently; one of ours with bad
                // metadata is reported.
                if (meta.value(QStringLiteral("IID")).toString() == QLatin1String("app.Plugin"))
                    m_loadErrors.append(spec->errorString());
                delete loader;
                delete spec;
                continue;
            }
            // The file first in name order keeps the name.
            if (specForPlugin(spec->name())) {
                m_loadErrors.append(tr("Plug-in %1 found twice: %2 is ignored").arg(spec->name(), filePath));
                delete loader;
                delete spec;
                continue;
            }
            m_specs.append(spec);
        }
    }
}

// Depth-first ordering; a plug-in whose dependency is missing, failed or circular fails too.
bool PluginManager::visit(PluginSpec* spec, QVector<PluginSpec*>& stack)
{
    // A plug-in already queued counts as done, so a shared dependency enters the queue once.
    if (m_queue.contains(spec))
        return true;
    if (spec->hasError())
        return false;
    // The stack is the current dependency path. For A needing B and B needing A: A is flagged
    // circular, B fails because A could not be loaded, and A's message is not overwritten.
    if (stack.contains(spec)) {
        fail(spec, tr("Plug-in %1 is skipped: circular dependency").arg(spec->name()));
        return false;
    }
    stack.append(spec);
    for (const PluginDependency& dep : spec->dependencies()) {
        PluginSpec* target = specForPlugin(dep.name);
        // Needs a plug-in of that name whose version range covers the requested version; an empty
        // version accepts any.
        if (!target || !target->provides(dep.name, dep.version)) {
            fail(spec, tr("Plug-in %1 is skipped: it needs %2 %3, which is missing").arg(spec->name(), dep.name, dep.version));
            stack.removeLast();
            return false;
        }
        if (!visit(target, stack)) {
            if (!spec->hasError())
                fail(spec, tr("Plug-in %1 is skipped: its dependency %2 could not be loaded").arg(spec->name(), dep.name));
            stack.removeLast();
            return false;
        }
    }
    stack.removeLast();
    // Appended only after all dependencies, giving post-order.
    spec->m_state = PluginSpec::Resolved;
    m_queue.append(spec);
    return true;
}

void PluginManager::resolve()
{
    // Rebuilt from scratch; failures marked in specs by an earlier run still count.
    m_queue.clear();
    for (PluginSpec* spec : qAsConst(m_specs)) {
        // A fresh path per root, so only a real cycle is reported.
        QVector<PluginSpec*> stack;
        visit(spec, stack);
    }
}

void PluginManager::readMetaDataOnly()
{
    readSpecs();
    resolve();
}

void PluginManager::loadPlugins()
{
    readMetaDataOnly();
    QVector<PluginSpec*> started;
    for (PluginSpec* spec : qAsConst(m_queue)) {
        // A dependency may have failed while loading after the queue was built.
        bool depsOk = true;
        for (const PluginDependency& dep : spec->dependencies()) {
            PluginSpec* target = specForPlugin(dep.name);
            // Requires the dependency to have reached Initialized in this run.
            if (!target || target->m_state != PluginSpec::Initialized) {
                fail(spec, tr("Plug-in %1 is skipped: its dependency %2 could not be loaded").arg(spec->name(), dep.name));
                depsOk = false;
                break;
            }
        }
        if (!depsOk)
            continue;
        // Loads the library and creates the plug-in object; returns null on failure, with the
        // reason in errorString.
        QObject* object = spec->m_loader->instance();
        auto* plugin = qobject_cast<IPlugin*>(object);
        if (!plugin) {
            fail(spec, tr("Plug-in %1 is skipped: %2").arg(spec->name(), object ? tr("it is not an application plug-in") : spec->m_loader->errorString()));
            continue;
        }
        spec->m_plugin = plugin;
        plugin->m_spec = spec;
        spec->m_state = PluginSpec::Loaded;
        QString error;
        if (!plugin->initialize(m_arguments, &error)) {
            fail(spec, tr("Plug-in %1 failed to initialise: %2").arg(spec->name(), error));
            continue;
        }
        spec->m_state = PluginSpec::Initialized;
        started.append(spec);
    }
    // Reverse order: plug-ins that depend on others get extensionsInitialized before those they
    // depend on.
    for (int i = started.size() - 1; i >= 0; --i) {
        started.at(i)->m_plugin->extensionsInitialized();
        started.at(i)->m_state = PluginSpec::Running;
    }
}

void PluginManager::shutdown()
{
    // Makes a second call, such as the destructor's after an explicit shutdown, do nothing.
    if (m_shutDown)
        return;
    m_shutDown = true;
    // Reverse queue order stops dependants before their dependencies; only plug-ins that finished
    // initialising are asked.
    for (int i = m_queue.size() - 1; i >= 0; --i) {
        PluginSpec* spec = m_queue.at(i);
        if (spec->m_state == PluginSpec::Running || spec->m_state == PluginSpec::Initialized) {
            spec->m_plugin->aboutToShutdown();
            spec->m_state = PluginSpec::Stopped;
        }
    }
    for (int i = m_queue.size() - 1; i >= 0; --i) {
        PluginSpec* spec = m_queue.at(i);
        // Deletes every instance, including one whose initialise failed; IPlugin's destructor then
        // releases its auto-released objects.
        if (spec->m_plugin) {
            delete spec->m_plugin;
            spec->m_plugin = nullptr;
        }
    }
    // Libraries stay mapped: objects queued for deferred deletion may still need their code.
    for (PluginSpec* spec : qAsConst(m_specs)) {
        delete spec->m_loader;
        spec->m_loader = nullptr;
    }
}

void PluginManager::addObject(QObject* object)
{
    // A null or repeated object is ignored, so objectAdded fires once per object.
    if (!s_instance || !object || s_instance->m_pool.contains(object))
        return;
    s_instance->m_pool.append(object);
    emit s_instance->objectAdded(object);
}

void PluginManager::removeObject(QObject* object)
{
    if (!s_instance || !s_instance->m_pool.contains(object))
        return;
    // Emitted before removal so receivers still find the object in the pool.
    emit s_instance->aboutToRemoveObject(object);
    s_instance->m_pool.removeAll(object);
}

// Returns a copy, or an empty list while no manager exists.
QList<QObject*> PluginManager::allObjects() { return s_instance ? s_instance->m_pool : QList<QObject*>(); }

} // namespace ExtensionSystem
