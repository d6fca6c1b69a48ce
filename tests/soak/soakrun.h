#pragma once

#include "bivsimprocess.h"
#include "pluginfixture.h"
#include "scriptedprompter.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QTemporaryDir>
#include <QVector>
#include <memory>

// One point of a soak: what the program holds after so many polling cycles.
struct SoakSample {
    qint64 cycles = 0;
    double rssKb = 0;
    double heapKb = 0; // allocated through malloc and still in use: grows with a leak, not with fragmentation
    int objects = 0;   // QObjects reachable from the application, its windows and the plug-ins
    int queue = 0;     // transactions waiting in the Modbus connection
    int logFrames = 0;
};

// Least-squares line through the samples of one measure against the cycle count.
struct SoakFit {
    double slope = 0; // per cycle
    double intercept = 0;
    double residualSd = 0;
    double mean = 0;
};

SoakFit fitSamples(const QVector<SoakSample>& samples, double SoakSample::*measure);
SoakFit fitSamples(const QVector<SoakSample>& samples, int SoakSample::*measure);

// The program as a user leaves it polling: plug-ins in-process behind a shown main window, the viewer, the charts
// and the traffic monitor open, against bivsim on a pseudo-terminal without pacing, polling with no pause.
class SoakRun {
public:
    SoakRun();
    ~SoakRun();

    // Starts bivsim and the plug-ins, chooses the device, reads it whole and opens the docks; false with the reason.
    bool start(QString* error);
    // Polls until `cycles` more cycles have ended, sampling every `every` cycles (the first sample at once).
    bool poll(qint64 cycles, int every, QString* error);
    // Drops the samples taken so far (after a warm-up).
    void clearSamples() { m_samples.clear(); }

    const QVector<SoakSample>& samples() const { return m_samples; }
    qint64 cycles() const { return m_cycles; }
    qint64 failedCycles() const { return m_failedCycles; }
    int shownTags() const;
    SoakSample sample() const;
    // Live objects by class name: what grew, when the count grows.
    QMap<QString, int> objectClasses() const;

private:
    QSet<QObject*> liveObjects() const;

    ScriptedPrompter m_prompter;
    QTemporaryDir m_linkDir;
    BivSimProcess m_sim;
    std::unique_ptr<PluginFixture> m_fixture;
    QVector<SoakSample> m_samples;
    qint64 m_cycles = 0;
    qint64 m_failedCycles = 0;
    bool m_polling = false;
};
