/*
 * Serves the simulated bus on a pseudo-terminal whose slave end is reached through a symbolic
 * link. Bytes read from the master end are cut into requests by length and CRC, or by a silence
 * timer when the length is unknown, and each request goes to SimBus::serveRtu. Replies are written
 * without blocking, at once or, when pacing, after the time the frames would take on a real line.
 */
#include "rtulink.h"
#include "rtuframing.h"
#include "simbus.h"

#include <modbusdriver/modbusframing.h>

#include <QFile>
#include <QSocketNotifier>
#include <QTextStream>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace BivSim {

using ModbusDriver::ModbusDriverCore::ModbusFraming;

namespace {

speed_t speedOf(int baud)
{
    switch (baud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    // An unlisted speed gives B0, which leaves the terminal's speed untouched and turns off the
    // speed check.
    default: return B0;
    }
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The longest RTU frame: address, 253 bytes of PDU, CRC.
const int MaxFrame = 256;

bool crcValid(const QByteArray& frame)
{
    const int n = frame.size();
    if (n < 4)
        return false;
    // The CRC travels low byte first; a frame needs at least address, function and the two CRC
    // bytes.
    const quint16 crc = quint16(quint8(frame.at(n - 2)) | quint8(frame.at(n - 1)) << 8);
    return ModbusFraming::crc16(frame.constData(), n - 2) == crc;
}

} // namespace

RtuLink::RtuLink(SimBus* bus, int baud, bool pace, QObject* parent)
    : QObject(parent)
    , m_bus(bus)
    , m_baud(baud)
    , m_pace(pace)
{
    m_silenceTimer.setSingleShot(true);
    // A pseudo-terminal delivers a frame in one piece or a few; its silence only needs to outlast
    // scheduling delays.
    m_silenceTimer.setInterval(qMax(20, RtuFraming::silenceMicroseconds(baud) / 1000));
    connect(&m_silenceTimer, &QTimer::timeout, this, [this] {
        // The silence ends an overrun, so later bytes start a new frame.
        m_overrun = false;
        processBuffer(true);
    });
    m_clock.start();
}

RtuLink::~RtuLink()
{
    // The link is removed before the descriptors close, so it is not left pointing at a closed
    // terminal.
    removeLink();
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
}

bool RtuLink::open(const QString& linkPath, QString* errorString)
{
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    char name[128] = {};
    if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0 ||
        ptsname_r(m_master, name, sizeof name) != 0) {
        *errorString = tr("Cannot create a pseudo-terminal: %1").arg(systemError());
        return false;
    }
    m_deviceName = QString::fromLocal8Bit(name);
    // Holding the slave end open keeps the master readable while no client is connected.
    m_slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios settings;
    if (m_slave < 0 || tcgetattr(m_slave, &settings) != 0) {
        *errorString = tr("Cannot open %1: %2").arg(m_deviceName, systemError());
        return false;
    }
    cfmakeraw(&settings);
    if (speedOf(m_baud) != B0)
        cfsetspeed(&settings, speedOf(m_baud));
    tcsetattr(m_slave, TCSANOW, &settings);
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);

    const QByteArray path = QFile::encodeName(linkPath);
    struct stat st;
    // An existing symbolic link is replaced, but any other file at the path makes open fail rather
    // than be deleted.
    if (::lstat(path.constData(), &st) == 0) {
        if (!S_ISLNK(st.st_mode)) {
            *errorString = tr("%1 exists and is not a symbolic link").arg(linkPath);
            return false;
        }
        ::unlink(path.constData());
    }
    if (::symlink(name, path.constData()) != 0) {
        *errorString = tr("Cannot create the link %1: %2").arg(linkPath, systemError());
        return false;
    }
    m_linkPath = linkPath;

    m_readNotifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &RtuLink::onReadable);
    m_writeNotifier = new QSocketNotifier(m_master, QSocketNotifier::Write, this);
    // Writing is watched only while flush has bytes left over.
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &RtuLink::onWritable);
    return true;
}

void RtuLink::removeLink()
{
    if (m_linkPath.isEmpty())
        return;
    const QByteArray path = QFile::encodeName(m_linkPath);
    char target[256] = {};
    const ssize_t n = ::readlink(path.constData(), target, sizeof target - 1);
    // The link is removed only if it still points at this terminal, so one re-pointed elsewhere is
    // left alone.
    if (n > 0 && QString::fromLocal8Bit(target, int(n)) == m_deviceName)
        ::unlink(path.constData());
    m_linkPath.clear();
}

void RtuLink::onReadable()
{
    char chunk[1024];
    for (;;) {
        const ssize_t n = ::read(m_master, chunk, sizeof chunk);
        // The master is non-blocking, so the loop ends once no bytes are waiting.
        if (n <= 0)
            break;
        if (m_overrun)
            continue;
        m_buffer.append(chunk, int(n));
        processBuffer(false);
        // What is still waiting is longer than any frame can be: it is dropped, and so is the rest of
        // it up to the line's silence, as a real receiver drops an over-long frame.
        if (m_buffer.size() > MaxFrame) {
            m_buffer.clear();
            m_overrun = true;
        }
    }
    // Each burst restarts the single-shot timer, so it fires only after the line has been quiet
    // for its interval.
    m_silenceTimer.start();
}

void RtuLink::processBuffer(bool silence)
{
    while (!m_buffer.isEmpty()) {
        const int length = RtuFraming::requestLength(m_buffer);
        // A negative length means the header is not complete yet; a known length not yet reached
        // means the frame is still arriving.
        if (length == 0 || length < 0 || m_buffer.size() < length) {
            // An unknown function is framed by the silence; an incomplete frame is dropped by it.
            if (silence) {
                if (length == 0 && crcValid(m_buffer))
                    handleFrame(m_buffer);
                m_buffer.clear();
            }
            return;
        }
        const QByteArray frame = m_buffer.left(length);
        if (crcValid(frame)) {
            m_buffer.remove(0, length);
            handleFrame(frame);
        } else {
            // A full-length frame with a bad CRC loses only its first byte, so the next pass looks
            // for a frame one byte later.
            m_buffer.remove(0, 1);
        }
    }
}

bool RtuLink::speedMatches()
{
    termios settings;
    if (speedOf(m_baud) == B0 || tcgetattr(m_slave, &settings) != 0 || cfgetospeed(&settings) == speedOf(m_baud))
        return true;
    // The warning is printed once per link; later mismatches are dropped silently.
    if (!m_speedWarned) {
        QTextStream(stderr)
            << tr("bivsim: a request came at another speed than the line's %1 bit/s; it is not answered").arg(m_baud)
            << Qt::endl;
        m_speedWarned = true;
    }
    return false;
}

void RtuLink::handleFrame(const QByteArray& frame)
{
    if (!speedMatches())
        return;
    // What a master has not read before its next request is stale; it would discard it too.
    tcflush(m_slave, TCIFLUSH);
    const QByteArray reply = m_bus->serveRtu(frame);
    if (reply.isEmpty())
        return;
    if (!m_pace) {
        send(reply);
        return;
    }
    const qint64 now = m_clock.nsecsElapsed() / 1000;
    // Replies queue behind each other, each due after the previous one's line time. At 9600 bit/s
    // an 8-byte request and 7-byte reply take 17187 + 4010 = 21197 µs, so the timer waits 21 ms.
    const qint64 due = qMax(now, m_lineFreeAt) + RtuFraming::lineMicroseconds(frame.size(), reply.size(), m_baud);
    m_lineFreeAt = due;
    QTimer::singleShot(int((due - now + 500) / 1000), Qt::PreciseTimer, this, [this, reply] { send(reply); });
}

void RtuLink::send(const QByteArray& bytes)
{
    m_pending.append(bytes);
    flush();
}

void RtuLink::flush()
{
    while (!m_pending.isEmpty()) {
        const ssize_t n = ::write(m_master, m_pending.constData(), size_t(m_pending.size()));
        if (n <= 0)
            break;
        // A partial write keeps the rest in m_pending for the next writable notification.
        m_pending.remove(0, int(n));
    }
    m_writeNotifier->setEnabled(!m_pending.isEmpty());
}

void RtuLink::onWritable()
{
    flush();
}

} // namespace BivSim
