/*
 * Checks the arguments first and starts the event loop only when they name a request; otherwise it
 * returns prepare's exit code.
 */
#include "mbtool.h"

#include <QCoreApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mbtool"));
    MbTool tool;
    const int prepared = tool.prepare(QCoreApplication::arguments());
    if (prepared != MbTool::Success || !tool.hasWork())
        return prepared;
    QObject::connect(&tool, &MbTool::finished, &app, [](int code) { QCoreApplication::exit(code); },
                     Qt::QueuedConnection);
    // Deferring start() until exec() runs makes sure finished() reaches a running loop.
    QTimer::singleShot(0, &tool, &MbTool::start);
    return app.exec();
}
