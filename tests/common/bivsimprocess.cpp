/*
 * Runs bivsim as a child process and talks to it. start() adds a temporary settings folder and a
 * control endpoint on port 0 unless the caller gave them, then reads the child's stdout line by
 * line until it prints "ready" or 10 s pass, noting the ports announced on the way. control()
 * later connects to the announced control port, sends one command per call and returns one reply
 * line. stop() asks the child to end and kills it after 5 s.
 */
#include "bivsimprocess.h"
#include "testenv.h"

#include <QDeadlineTimer>

bool BivSimProcess::start(const QStringList& arguments)
{
    QStringList all = arguments;
    // Only a missing option gets a default, so a test can point bivsim at a settings folder of its
    // own.
    if (!all.contains(QStringLiteral("--settingspath")))
        all << QStringLiteral("--settingspath") << m_settings.path();
    if (!all.contains(QStringLiteral("--control")))
        all << QStringLiteral("--control") << QStringLiteral("127.0.0.1:0");
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(TestEnv::binaryDir() + QStringLiteral("/bin/bivsim"), all);
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        if (!m_process.canReadLine() && !m_process.waitForReadyRead(100)) {
            // With no line after 100 ms and the child gone, fail now instead of waiting out the 10
            // s deadline.
            if (m_process.state() == QProcess::NotRunning)
                return false;
            continue;
        }
        const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
        if (line == QLatin1String("ready"))
            return true;
        if (line.startsWith(QLatin1String("tcp ")))
            m_tcpPort = line.section(QLatin1Char(':'), -1).toInt();
        if (line.startsWith(QLatin1String("control ")))
            m_controlPort = line.section(QLatin1Char(':'), -1).toInt();
    }
    return false;
}

QString BivSimProcess::control(const QString& line)
{
    if (m_control.state() != QAbstractSocket::ConnectedState) {
        // The socket connects on the first command and stays connected for the later ones.
        m_control.connectToHost(QStringLiteral("127.0.0.1"), quint16(m_controlPort));
        if (!m_control.waitForConnected(5000))
            return QStringLiteral("no control port");
    }
    m_control.write(line.toUtf8() + '\n');
    const QDeadlineTimer deadline(5000);
    while (!m_control.canReadLine() && !deadline.hasExpired())
        m_control.waitForReadyRead(100);
    // After 5 s with no whole line, whatever arrived is returned, and that may be empty.
    return QString::fromUtf8(m_control.readLine()).trimmed();
}

void BivSimProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}
