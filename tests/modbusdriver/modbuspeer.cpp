/*
 * Starts the Python Modbus server and a socat pseudo-terminal pair as child processes for the
 * driver tests. ModbusPeer talks to the server line by line over stdin and stdout: start waits for
 * its READY line to learn the port, and command writes one line and blocks for one answer line.
 * PtyPair reports success only once socat has created both links.
 */
#include "modbuspeer.h"

#include <testenv.h>

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

namespace {

const char* const Python = "/usr/bin/python3";

} // namespace

ModbusPeer::~ModbusPeer()
{
    stop();
}

bool ModbusPeer::startTcp()
{
    return start({QStringLiteral("--tcp")});
}

bool ModbusPeer::startRtu(const QString& device, int baud)
{
    return start({QStringLiteral("--rtu"), device, QStringLiteral("--baud"), QString::number(baud)});
}

// The first line the server prints must be "READY <port>"; the port is the text after the
// six-character prefix. A missing line, which comes back empty after command's deadline, makes
// start fail.
bool ModbusPeer::start(const QStringList& arguments)
{
    const QString script = TestEnv::sourceDir() + QStringLiteral("/tests/modbusdriver/pymodbus_server.py");
    m_process.start(QString::fromLatin1(Python), QStringList{script} + arguments);
    if (!m_process.waitForStarted(5000))
        return false;
    const QString ready = command(QString());
    if (!ready.startsWith(QLatin1String("READY ")))
        return false;
    m_port = ready.mid(6).toInt();
    return true;
}

void ModbusPeer::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Closing stdin is the polite stop; the process is killed only if it has not exited within 3
    // seconds.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

// An empty line sends nothing and only reads, which start uses for the READY line. It waits up to
// 10 seconds in total for a complete line and returns empty if none arrives.
QString ModbusPeer::command(const QString& line)
{
    if (!line.isEmpty())
        m_process.write(line.toUtf8() + '\n');
    const QDeadlineTimer deadline(10000);
    while (!m_process.canReadLine() && !deadline.hasExpired()) {
        if (!m_process.waitForReadyRead(int(deadline.remainingTime())))
            break;
    }
    return QString::fromUtf8(m_process.readLine()).trimmed();
}

int ModbusPeer::requestCount()
{
    // The answer is "count N"; mid(6) skips "count " before parsing.
    return command(QStringLiteral("count")).mid(6).toInt();
}

PtyPair::~PtyPair()
{
    kill();
}

bool PtyPair::start()
{
    // Each end is a raw pseudo-terminal without echo, linked under the temporary directory's path.
    const auto end = [](const QString& path) { return QStringLiteral("pty,raw,echo=0,link=%1").arg(path); };
    m_socat.start(QStringLiteral("socat"), {end(driverEnd()), end(deviceEnd())});
    if (!m_socat.waitForStarted(5000))
        return false;
    // socat creates the links asynchronously, so both paths are polled every 10 ms for up to 5
    // seconds.
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        if (QFileInfo::exists(driverEnd()) && QFileInfo::exists(deviceEnd()))
            return true;
        QThread::msleep(10);
    }
    return false;
}

void PtyPair::kill()
{
    if (m_socat.state() == QProcess::NotRunning)
        return;
    m_socat.terminate();
    m_socat.waitForFinished(3000);
}
