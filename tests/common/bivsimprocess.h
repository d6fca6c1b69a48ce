#pragma once

#include <QProcess>
#include <QStringList>
#include <QTcpSocket>
#include <QTemporaryDir>

// bivsim in a child process, found through the endpoints it prints, steered through its control port.
class BivSimProcess {
public:
    ~BivSimProcess() { stop(); }

    // `arguments` are bivsim's own; an empty settings folder is added unless the caller names one,
    // so the tag base comes from the bundled configuration set.
    bool start(const QStringList& arguments);
    // One control command; the answer line ("ok ..." or "error ..."), or a reason when nothing came.
    QString control(const QString& line);
    void stop();

    QProcess& process() { return m_process; }
    int tcpPort() const { return m_tcpPort; }
    int controlPort() const { return m_controlPort; }

private:
    QTemporaryDir m_settings;
    QProcess m_process;
    QTcpSocket m_control;
    int m_tcpPort = 0;
    int m_controlPort = 0;
};
