/*
 * Runs tagbase_server.py as a child process and talks to it one line at a time over its stdin and
 * stdout. start launches it with a base file and expects "READY <port>" as its first line.
 * settings points a TCP client at that port with no retries, and readCounts asks for the served
 * read counts. stop sends "quit" and kills the process after 3 s. The destructor calls stop, so a
 * started server ends with the peer.
 */
#include "tagbasepeer.h"

#include <testenv.h>

#include <QDeadlineTimer>

using ModbusDriver::ModbusDriverCore::QModbusSettings;

TagBasePeer::~TagBasePeer() { stop(); }

QString TagBasePeer::baseFile(const QString& version)
{
    return TestEnv::sourceDir()
        + QStringLiteral("/data/TV19Vort_Config/configmodules/tagbasemanager/base_v%1.xml").arg(version);
}

bool TagBasePeer::start(const QString& baseFile)
{
    const QString script = TestEnv::sourceDir() + QStringLiteral("/tests/tagbasemanager/tagbase_server.py");
    m_process.start(QStringLiteral("/usr/bin/python3"), {script, baseFile});
    if (!m_process.waitForStarted(5000))
        return false;
    // An empty line sends nothing, so this only reads the server's first output line.
    const QString ready = command(QString());
    if (!ready.startsWith(QLatin1String("READY ")))
        return false;
    // mid(6) skips "READY "; a port that is not a number becomes 0, and start fails.
    m_port = ready.mid(6).toInt();
    return m_port > 0;
}

void TagBasePeer::stop()
{
    // Returns at once when nothing runs, so the destructor can call it after stop or after a
    // failed start.
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.write("quit\n");
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

QModbusSettings TagBasePeer::settings() const
{
    QModbusSettings s;
    s.setTypeModbusClient(QModbusSettings::TCP);
    s.setNetworkAddress(QStringLiteral("127.0.0.1"));
    s.setNetworkPort(m_port);
    s.setModbusAddress(1);
    s.setTimeout(2000);
    s.setNumberOfRetries(0);
    return s;
}

QVector<int> TagBasePeer::readCounts()
{
    const QStringList parts = command(QStringLiteral("count")).split(QLatin1Char(' '));
    if (parts.size() != 5 || parts.first() != QLatin1String("COUNT"))
        return {};
    // A reply of "COUNT 3 0 7 1" gives {0, 3, 0, 7, 1}; the leading 0 makes the index equal the
    // register type. Any other reply gives an empty vector.
    return {0, parts.at(1).toInt(), parts.at(2).toInt(), parts.at(3).toInt(), parts.at(4).toInt()};
}

QString TagBasePeer::command(const QString& line)
{
    if (!line.isEmpty())
        m_process.write(line.toUtf8() + '\n');
    // One 10 s budget covers all the waits. On timeout or a failed wait, readLine may return
    // nothing, and the result is then an empty string.
    const QDeadlineTimer deadline(10000);
    while (!m_process.canReadLine() && !deadline.hasExpired()) {
        if (!m_process.waitForReadyRead(int(deadline.remainingTime())))
            break;
    }
    return QString::fromUtf8(m_process.readLine()).trimmed();
}
