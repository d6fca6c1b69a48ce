#pragma once

#include <modbusdriver/qmodbussettings.h>

#include <QProcess>
#include <QVector>

// tagbase_server.py in a child process: a pymodbus TCP device built from a tag base file, which
// counts the read requests it serves.
class TagBasePeer {
public:
    ~TagBasePeer();
    // False when the server did not come up.
    bool start(const QString& baseFile);
    void stop();
    // Client settings for the peer: no retries, so every request counts once.
    ModbusDriver::ModbusDriverCore::QModbusSettings settings() const;
    // Read requests served so far, indexed by register type 1 (IR) to 4 (CO); index 0 is unused.
    QVector<int> readCounts();
    QString errors() { return QString::fromUtf8(m_process.readAllStandardError()); }

    static QString baseFile(const QString& version);

private:
    QString command(const QString& line);

    QProcess m_process;
    int m_port = 0;
};
