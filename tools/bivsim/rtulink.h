#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

class QSocketNotifier;

namespace BivSim {

class SimBus;

// Modbus RTU on a pseudo-terminal, reachable through a symbolic link. Requests are framed by
// function code and CRC; the line's silence drops what cannot become a frame. A frame sent at a
// speed other than the line's is not understood, as on a real line.
class RtuLink : public QObject {
    Q_OBJECT
public:
    RtuLink(SimBus* bus, int baud, bool pace, QObject* parent = nullptr);
    ~RtuLink() override;

    // Creates the pseudo-terminal and the link at `linkPath` (replacing a stale link, never a file).
    bool open(const QString& linkPath, QString* errorString);
    QString deviceName() const { return m_deviceName; }

private:
    void onReadable();
    void onWritable();
    void processBuffer(bool silence);
    void handleFrame(const QByteArray& frame);
    void send(const QByteArray& bytes);
    void flush();
    bool speedMatches();
    void removeLink();

    SimBus* m_bus;
    int m_baud;
    bool m_pace;
    int m_master = -1;
    int m_slave = -1;
    QString m_deviceName;
    QString m_linkPath;
    QSocketNotifier* m_readNotifier = nullptr;
    QSocketNotifier* m_writeNotifier = nullptr;
    QTimer m_silenceTimer;
    QByteArray m_buffer;
    QByteArray m_pending;
    QElapsedTimer m_clock;
    qint64 m_lineFreeAt = 0;
    bool m_speedWarned = false;
    bool m_overrun = false;
};

} // namespace BivSim
