// Memory, objects and the Modbus queue over a long polling run with the viewer, the charts and the traffic monitor
// open, against bivsim on a pseudo-terminal without pacing and with no pause between cycles, so that a run of
// minutes polls as much as a working day. Least-squares slopes are stated per hour of polling at the user's
// cadence (the default 200 ms pause on a 115200 bit/s line: 4.0 cycles a second, 14 400 an hour).
// Usage: soakbench [cycles] [sample every] [warm-up cycles]   (run from the build tree: bin/soakbench)
#include "soakrun.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

namespace {
const double kCyclesPerHour = 4.0 * 3600;
}

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qint64 cycles = argc > 1 ? qMax(10LL, QByteArray(argv[1]).toLongLong()) : qint64(8 * kCyclesPerHour);
    const int every = argc > 2 ? qMax(1, QByteArray(argv[2]).toInt()) : 1000;
    const qint64 warmUp = argc > 3 ? qMax(0LL, QByteArray(argv[3]).toLongLong()) : 3000;
    QTextStream out(stdout);

    SoakRun run;
    QString error;
    if (!run.start(&error)) {
        out << error << "\n";
        return 1;
    }
    out << "polling " << run.shownTags() << " shown tags; warm-up " << warmUp << " cycles, then " << cycles
        << " cycles (" << QString::number(cycles / kCyclesPerHour, 'f', 2) << " h at 4.0 cycles/s), a sample every "
        << every << "\n";
    out.flush();
    QElapsedTimer clock;
    clock.start();
    if (warmUp > 0 && !run.poll(warmUp, int(warmUp), &error)) {
        out << error << "\n";
        return 1;
    }
    run.clearSamples();
    const QMap<QString, int> classesBefore = run.objectClasses();
    const qint64 from = run.cycles();
    clock.restart();
    // Progress comes as samples are taken; the run itself samples on its own schedule.
    for (qint64 done = 0; done < cycles;) {
        const qint64 step = qMin<qint64>(cycles - done, qint64(every) * 10);
        if (!run.poll(step, every, &error)) {
            out << error << "\n";
            return 1;
        }
        done += step;
        const SoakSample s = run.samples().last();
        out << QStringLiteral("cycle %1: rss %2 kB, heap %7 kB, %3 objects, queue %4, log %5 frames, %6 cycles/s\n")
                   .arg(s.cycles - from)
                   .arg(s.rssKb, 0, 'f', 0)
                   .arg(s.objects)
                   .arg(s.queue)
                   .arg(s.logFrames)
                   .arg(done / (clock.nsecsElapsed() / 1e9), 0, 'f', 1)
                   .arg(s.heapKb, 0, 'f', 0);
        out.flush();
    }
    const double seconds = clock.nsecsElapsed() / 1e9;
    out << QStringLiteral("\n%1 cycles in %2 s (%3 cycles/s), %4 failed; %5 samples\n")
               .arg(run.cycles() - from)
               .arg(seconds, 0, 'f', 0)
               .arg((run.cycles() - from) / seconds, 0, 'f', 1)
               .arg(run.failedCycles())
               .arg(run.samples().size());
    const auto line = [&](const char* name, const SoakFit& fit, const char* unit) {
        out << QStringLiteral("%1: mean %2 %3, slope %4 %3 per hour of polling (residual sd %5)\n")
                   .arg(QLatin1String(name), -10)
                   .arg(fit.mean, 0, 'f', 1)
                   .arg(QLatin1String(unit))
                   .arg(fit.slope * kCyclesPerHour, 0, 'f', 3)
                   .arg(fit.residualSd, 0, 'f', 2);
    };
    line("resident", fitSamples(run.samples(), &SoakSample::rssKb), "kB");
    line("heap", fitSamples(run.samples(), &SoakSample::heapKb), "kB");
    line("objects", fitSamples(run.samples(), &SoakSample::objects), "objects");
    line("queue", fitSamples(run.samples(), &SoakSample::queue), "transactions");
    line("log", fitSamples(run.samples(), &SoakSample::logFrames), "frames");
    const QMap<QString, int> classesAfter = run.objectClasses();
    for (auto it = classesAfter.cbegin(); it != classesAfter.cend(); ++it) {
        if (it.value() != classesBefore.value(it.key()))
            out << "  " << it.key() << ": " << classesBefore.value(it.key()) << " -> " << it.value() << "\n";
    }
    return 0;
}
