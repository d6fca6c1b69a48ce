#pragma once

#include <modbusdriver/modbusconnection.h>

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTextStream>

// The command-line Modbus client: parses its arguments, runs one request (or the same one many
// times) through a ModbusConnection and prints the values or a summary.
class MbTool : public QObject {
    Q_OBJECT
public:
    enum ExitCode { Success = 0, Failed = 1, Usage = 2, NoLink = 3 };

    explicit MbTool(QObject* parent = nullptr);

    // Success when the arguments make a request; otherwise Usage (reason printed), or Success
    // with nothing to run for --help.
    int prepare(const QStringList& arguments);
    bool hasWork() const { return !m_command.isEmpty(); }
    void start();

signals:
    void finished(int exitCode);

private:
    bool parseLink(const class QCommandLineParser& parser);
    bool parseCommand(const QStringList& words);
    ModbusDriver::ModbusDriverCore::IModbusTransaction* makeRequest();
    void onLaunched(QSerialPort::SerialPortError error, const QString& text);
    void sendNext();
    void onEnded(bool ok);
    void printValues(const ModbusDriver::ModbusDriverCore::IModbusTransaction* transaction);
    void printSummary();
    void fail(int code, const QString& reason);

    ModbusDriver::ModbusDriverCore::ModbusConnection m_connection;
    ModbusDriver::ModbusDriverCore::QModbusSettings m_settings;
    QString m_command;
    QVector<quint16> m_numbers;
    int m_repeat = 1;
    int m_done = 0;
    int m_failures = 0;
    QString m_firstFailure;
    QElapsedTimer m_clock;
    QTextStream m_out;
    QTextStream m_err;
};
