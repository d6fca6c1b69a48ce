/*
 * Gives every extension-system test plug-in one shared behaviour. Each lifecycle step appends an
 * entry such as "alpha:init" to a string list kept as the application object's pluginLog property,
 * so a test can read back which plug-in the manager called and in what order. initialize always
 * succeeds, and shutdown is always reported as synchronous.
 */
#pragma once

#include <extensionsystem/iplugin.h>

#include <QCoreApplication>
#include <QStringList>
#include <QVariant>

// Records each lifecycle call in the application's "pluginLog" property.
class TestPluginBase : public ExtensionSystem::IPlugin {
    Q_OBJECT
public:
    explicit TestPluginBase(const char* name) : m_name(QString::fromLatin1(name)) {}
    bool initialize(const QStringList&, QString*) override
    {
        log(QStringLiteral("init"));
        return true;
    }
    void extensionsInitialized() override { log(QStringLiteral("extensions")); }
    ShutdownFlag aboutToShutdown() override
    {
        log(QStringLiteral("shutdown"));
        return SynchronousShutdown;
    }

private:
    void log(const QString& what)
    {
        // A property holds a copy, so the list is read, extended and written back whole; an unset
        // property reads as an empty list.
        QStringList entries = qApp->property("pluginLog").toStringList();
        entries << m_name + QLatin1Char(':') + what;
        qApp->setProperty("pluginLog", entries);
    }
    QString m_name;
};
