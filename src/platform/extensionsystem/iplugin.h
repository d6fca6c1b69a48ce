#pragma once

#include <QObject>
#include <QStringList>

namespace ExtensionSystem {

class PluginSpec;

// Base of every plug-in the host loads: two-phase start, orderly stop, objects released by the host.
class IPlugin : public QObject {
    Q_OBJECT
public:
    enum ShutdownFlag { SynchronousShutdown, AsynchronousShutdown };

    explicit IPlugin(QObject* parent = nullptr);
    ~IPlugin() override;

    virtual bool initialize(const QStringList& arguments, QString* errorString) = 0;
    virtual void extensionsInitialized() {}
    virtual ShutdownFlag aboutToShutdown() { return SynchronousShutdown; }

    // The object goes into the shared pool now and is deleted by the host after this plug-in stops.
    void addAutoReleasedObject(QObject* object);
    void addObject(QObject* object);
    void removeObject(QObject* object);

    PluginSpec* pluginSpec() const { return m_spec; }

private:
    friend class PluginManager;
    PluginSpec* m_spec = nullptr;
    QList<QObject*> m_autoReleased;
};

} // namespace ExtensionSystem

#define ExtensionSystem_IPlugin_iid "app.Plugin"
Q_DECLARE_INTERFACE(ExtensionSystem::IPlugin, ExtensionSystem_IPlugin_iid)
