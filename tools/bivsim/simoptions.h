#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVector>

namespace BivSim {

// bivsim's command line.
struct SimOptions {
    Q_DECLARE_TR_FUNCTIONS(SimOptions)

public:
    QString firmware;
    quint16 firmwareWord = 0;
    quint32 serial = 0;
    // Hardware version word; -1: the tag base's default.
    int hardware = -1;
    QVector<quint8> addresses{1};
    QString rtuLink;
    int baud = 115200;
    bool pace = false;
    QString tcpHost;
    int tcpPort = -1;
    QString controlHost;
    int controlPort = -1;
    QString stateFile;
    QString settingsPath;

    // False with the reason (or the help text, with `help` set) when the line is not usable.
    bool parse(const QStringList& arguments, QString* message, bool* help);

    static bool parseHostPort(const QString& text, QString* host, int* port);
};

} // namespace BivSim
