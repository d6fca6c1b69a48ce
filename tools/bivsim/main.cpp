/*
 * Starts the simulator from the command-line options and runs it until a termination signal or a
 * control-port quit. It exits with 0 after help, 2 on bad options and 1 when the start fails.
 */
#include "signalwatcher.h"
#include "simoptions.h"
#include "simulator.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("bivsim"));

    BivSim::SimOptions options;
    QString message;
    bool help = false;
    if (!options.parse(app.arguments(), &message, &help)) {
        // Help text goes to stdout with no extra newline. Errors go to stderr with a newline.
        QTextStream(help ? stdout : stderr) << message << (help ? "" : "\n");
        return help ? 0 : 2;
    }
    BivSim::Simulator simulator;
    QString error;
    if (!simulator.start(options, &error)) {
        QTextStream(stderr) << "bivsim: " << error << Qt::endl;
        return 1;
    }
    BivSim::SignalWatcher watcher;
    QObject::connect(&watcher, &BivSim::SignalWatcher::terminated, &app, &QCoreApplication::quit);
    QObject::connect(&simulator, &BivSim::Simulator::quitRequested, &app, &QCoreApplication::quit);
    QTextStream out(stdout);
    for (const QString& line : simulator.endpoints())
        out << line << '\n';
    // Qt::endl flushes, so the endpoints and "ready" reach stdout before the event loop starts.
    out << "ready" << Qt::endl;
    return app.exec();
}
