#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A pymodbus server in a child process (pymodbus_server.py), steered through its stdin.
class ModbusPeer {
public:
    ~ModbusPeer();
    // TCP on a free loopback port, or RTU on the given serial device. False when it did not come up.
    bool startTcp();
    bool startRtu(const QString& device, int baud = 115200);
    void stop();
    int port() const { return m_port; }
    // One command line and its answer line, such as "count" -> "count 3".
    QString command(const QString& line);
    int requestCount();
    QString errors() { return QString::fromUtf8(m_process.readAllStandardError()); }

private:
    bool start(const QStringList& arguments);

    QProcess m_process;
    int m_port = 0;
};

// Two linked pseudo-terminals made by socat: the driver opens one end, a peer the other.
class PtyPair {
public:
    ~PtyPair();
    bool start();
    // Ends socat: both devices vanish, as a USB adapter pulled out.
    void kill();
    QString driverEnd() const { return m_dir.filePath(QStringLiteral("driver")); }
    QString deviceEnd() const { return m_dir.filePath(QStringLiteral("device")); }

private:
    QTemporaryDir m_dir;
    QProcess m_socat;
};
