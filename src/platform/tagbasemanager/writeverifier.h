#pragma once

#include "tag.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

namespace ModbusDriver {
namespace ModbusDriverCore {
class ModbusConnection;
class QModbusSettings;
} // namespace ModbusDriverCore
} // namespace ModbusDriver

namespace TagBaseManager {

class BaseTag;

// One parameter a write sent: where its words went, what they were, and what notices and the device
// journal call it. Its state is filled in by the read-back.
struct WrittenParameter {
    // Holding registers and coils as the tag base numbers them; file records of the EEPROM image.
    enum Space { Holding = Tag::HR, Coils = Tag::CO, FileRecord = 6 };
    enum State { Unchecked, Confirmed, Differs, NotConfirmed, NotReadable };

    int space = Holding;
    int file = 0;           // file number of a file record
    quint16 address = 0;    // register or coil; for a file record the register index, record number = 2 * index
    QVector<quint16> words; // as sent; a coil is one word 0 or 1
    quint64 mask = 0;       // a flag in one register: only these bits are its own
    bool readable = true;   // false: write-only or a command, not read back
    QString id;
    QString name;       // shown in notices, in the interface language
    QString sourceName; // a tag's name as the tag base has it: what the journal stores, the same in every language
    QString unit;
    QString oldValue; // empty when the value was not read before the write
    QString newValue;

    State state = Unchecked;
    QVector<quint16> readBack;
};

// What the read-back of a write found.
struct VerifyReport {
    Q_DECLARE_TR_FUNCTIONS(TagBaseManager::VerifyReport)

public:
    QVector<WrittenParameter> parameters;
    QString readError; // why a read-back failed; empty when every read-back came

    // Every parameter that can be read back holds what was sent.
    bool confirmed() const;
    QStringList names(WrittenParameter::State state) const;
    // Empty when confirmed; otherwise the sentences a failure notice adds after its own text:
    // which parameters differ, and which could not be confirmed and why.
    QString failureText() const;
    // "a, b, c and 4 more"
    static QString nameList(const QStringList& names, int shown = 3);
};

// Reads back what a write put into the BIV and compares it with what was sent. Every page that writes
// settings hands its parameters here once the write was acknowledged: the acknowledgement only says the
// request arrived, the read-back says the BIV keeps the value. Reads are grouped into as few requests
// as the Modbus limits allow, never across a gap between parameters.
class WriteVerifier : public QObject {
    Q_OBJECT
public:
    static constexpr int maxFileRecordRegisters = 119; // 238 bytes, what one FC20 reply of the BIV holds

    explicit WriteVerifier(QObject* parent = nullptr);

    void setModbusConnection(ModbusDriver::ModbusDriverCore::ModbusConnection* connection);
    void setModbusSettings(const ModbusDriver::ModbusDriverCore::QModbusSettings* settings) { m_settings = settings; }
    void setPriority(int priority) { m_priority = priority; }

    // A tag and the words sent to it: id, name, unit, the value the tag held (when it was read and is
    // not stale) and the value of the words. Call it before the tag takes the new words.
    static WrittenParameter parameter(const Tag* tag, const QVector<quint16>& words);
    // Consecutive tags written as one block: one parameter per tag, each taking its registers from
    // `words` in turn (a tag the words do not reach is left out).
    static QVector<WrittenParameter> parameters(const QList<Tag*>& tags, const QVector<quint16>& words);
    // A block of holding registers written at `address`, split by the tags of `base` that start in it
    // (the unmasked one where flags share its register); registers no tag starts at are kept as a
    // parameter of their own, named by their addresses.
    static QVector<WrittenParameter> blockParameters(const BaseTag* base, quint16 address,
                                                     const QVector<quint16>& words);

    // Starts the read-back; finished() always follows from the event loop, also when nothing could be
    // read. A verify started while one runs is queued behind it.
    void verify(const QVector<WrittenParameter>& parameters);
    // The one call for a write of consecutive tags: verify(parameters(tags, words)).
    void verifyTags(const QList<Tag*>& tags, const QVector<quint16>& words) { verify(parameters(tags, words)); }
    bool isBusy() const { return m_busy; }

signals:
    void finished(const TagBaseManager::VerifyReport& report);

private:
    struct Range {
        int space = WrittenParameter::Holding;
        int file = 0;
        int first = 0;
        int count = 0;
        QVector<int> members;
    };
    static QVector<Range> ranges(const QVector<WrittenParameter>& parameters);
    void start();
    void send(const Range& range);
    void onRead(const Range& range, bool ok, const QVector<quint16>& words, const QString& error);
    void finish();

    QPointer<ModbusDriver::ModbusDriverCore::ModbusConnection> m_connection;
    const ModbusDriver::ModbusDriverCore::QModbusSettings* m_settings = nullptr;
    int m_priority = 4;
    bool m_busy = false;
    int m_outstanding = 0;
    VerifyReport m_report;
    QVector<QVector<WrittenParameter>> m_queue;
};

} // namespace TagBaseManager

Q_DECLARE_METATYPE(TagBaseManager::VerifyReport)
