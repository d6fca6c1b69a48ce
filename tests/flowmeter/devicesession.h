#pragma once

#include "bivsimprocess.h"
#include "pluginfixture.h"
#include "scriptedprompter.h"

#include <dataviewer/informationdevice.h>

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace TagBaseManager {
class Tag;
}

// One simulated BIV (firmware 19.19, serial 190001) on a pseudo-terminal, the plug-ins around it and a scripted user
// who closes the start-up search.
class DeviceSession {
public:
    static constexpr int readTimeoutMs = 20000;

    explicit DeviceSession(const QStringList& simArguments = {QStringLiteral("--address"), QStringLiteral("1")});
    virtual ~DeviceSession();

    FlowMeter::FlowMeterPlugin* plugin() const { return fixture->plugin(); }
    // The simulator's settings; `timeoutMs` is generous so that a loaded machine does not lose replies.
    DataViewer::InformationDevice device(bool processPort = false, int timeoutMs = 1000) const;
    void choose(const DataViewer::InformationDevice& device) const;
    // Chooses the simulator and waits until its whole base is read and the pages are enabled.
    bool chooseAndRead();
    bool ready() const;
    TagBaseManager::Tag* tag(const QString& id) const;
    QString lastNotice() const;
    int notices() const;

    ScriptedPrompter prompter;
    QTemporaryDir linkDir;
    QString link;
    BivSimProcess sim;
    bool started = false;
    std::unique_ptr<PluginFixture> fixture;
};
