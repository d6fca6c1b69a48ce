#pragma once

#include <QString>
#include <QTemporaryDir>

// A private settings folder and work path for one test, removed afterwards.
class TestEnv {
public:
    TestEnv();
    QString settingsPath() const { return m_settings.path(); }
    QString workPath() const { return m_work.path(); }
    // Source tree and build tree, from the environment ctest sets.
    static QString sourceDir();
    static QString binaryDir();
    static QString pluginDir();

private:
    QTemporaryDir m_settings;
    QTemporaryDir m_work;
};
