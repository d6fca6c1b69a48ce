#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QVector>

namespace ModbusDriver {
namespace ModbusDriverCore {
class IModbusTransaction;
class ModbusConnection;
class QModbusSettings;
} // namespace ModbusDriverCore
} // namespace ModbusDriver

namespace FlowMeter {

// Reads what a write is about to replace: holding registers, coils or EEPROM file records, cut into
// requests that fit a frame. Words that could not be read stay absent; finished() comes once, on
// the GUI thread, even when nothing could be sent.
class MeterReader : public QObject {
    Q_OBJECT
public:
    enum Kind { Holdings, Coils, FileRecords };
    struct Range {
        Kind kind = Holdings;
        int file = 0;  // file records only
        int start = 0; // register address, coil address or register index in the file (record / 2)
        int count = 0; // registers or coils
    };

    explicit MeterReader(QObject* parent = nullptr);

    void read(ModbusDriver::ModbusDriverCore::ModbusConnection* connection,
              const ModbusDriver::ModbusDriverCore::QModbusSettings* settings, const QVector<Range>& ranges);
    bool isRunning() const { return !m_pending.isEmpty(); }
    // Words read, by address (coils as 0/1); `file` for file records.
    QHash<int, quint16> words(Kind kind, int file = 0) const { return m_words.value(key(kind, file)); }
    // Words of `count` from `start`, empty unless every one was read.
    QVector<quint16> words(Kind kind, int file, int start, int count) const;
    bool complete() const { return m_failed == 0; }

signals:
    void finished();

private slots:
    void onRead(bool isOk, QVector<quint16> registers);
    void onReadBits(bool isOk, QVector<bool> bits);

private:
    static int key(Kind kind, int file) { return int(kind) * 0x10000 + file; }
    void store(ModbusDriver::ModbusDriverCore::IModbusTransaction* t, const QVector<quint16>& words, bool ok);

    QList<ModbusDriver::ModbusDriverCore::IModbusTransaction*> m_pending;
    QHash<int, QHash<int, quint16>> m_words;
    int m_failed = 0;
};

} // namespace FlowMeter
