#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QVector>

#include <deque>

namespace ModbusDriver {
namespace ModbusDriverCore {

// One frame on the line, or one attempt that ended without a usable reply, as the traffic monitor shows it.
struct ModbusFrame {
    enum Direction { Request, Reply };
    qint64 time = 0; // ms since the epoch
    Direction direction = Request;
    int transactionId = 0;
    int attempt = 0;
    quint8 unit = 0;
    int requestFunction = 0; // of the request an attempt belongs to, also when no reply came
    QByteArray pdu;          // empty for an attempt that got no reply
    double replyMs = -1;     // replies: time from the request's send; -1 for requests
    QString error;           // why the attempt failed; empty when it did not
    int exceptionCode = 0;

    bool isError() const { return !error.isEmpty(); }
    int function() const { return requestFunction ? requestFunction : pdu.isEmpty() ? 0 : quint8(pdu.at(0)) & 0x7F; }
    // The frame's bytes as they travel in RTU (unit address, PDU), in hex; the CRC is left out.
    QString hex() const;
    // What the frame says, in words: "Read holding registers 1050, 2", "2 registers: 17, 300", "Timeout".
    QString summary() const;
    // One line of the monitor's text file.
    QString line() const;
    static QString functionName(int function);
};

// Receives a connection's frames while it is installed; the connection calls it on its own thread.
class ModbusTrafficTap {
public:
    virtual ~ModbusTrafficTap() = default;
    virtual void frame(const ModbusFrame& frame) = 0;
};

// The frames of a connection, kept up to a capture limit: the oldest go first, so memory stays flat
// however long the line is polled.
class ModbusTrafficLog : public ModbusTrafficTap {
    Q_DECLARE_TR_FUNCTIONS(ModbusTrafficLog)

public:
    explicit ModbusTrafficLog(int limit = 10000);

    void frame(const ModbusFrame& frame) override;
    void setLimit(int limit);
    int limit() const { return m_limit; }
    int size() const { return int(m_frames.size()); }
    const ModbusFrame& at(int index) const { return m_frames.at(size_t(index)); }
    // Frames received since the log was made, dropped and cleared ones included: tells a viewer what is new.
    quint64 received() const { return m_received; }
    // Frames the capture limit pushed out since the last clear().
    quint64 dropped() const { return m_dropped; }
    void clear();
    QString text() const;

private:
    std::deque<ModbusFrame> m_frames;
    int m_limit;
    quint64 m_received = 0;
    quint64 m_dropped = 0;
};

} // namespace ModbusDriverCore
} // namespace ModbusDriver
