#pragma once

#include "eepromimage.h"
#include "measurementmodel.h"
#include "registerstore.h"
#include "tagaccess.h"
#include "writefault.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>

#include <functional>

namespace TagBaseManager {
class BaseTag;
class Tag;
} // namespace TagBaseManager

namespace BivSim {

class EepromLayout;

// What the device reports about itself: the words of the identity registers.
struct Identity {
    quint32 serial = 0;
    quint16 firmware = 0;
    quint16 hardware = 0;
};

// One simulated BIV: its registers, settings locks, EEPROM and measurement model. Every Modbus
// operation answers 0 or a Modbus exception code.
class SimDevice : public QObject {
    Q_OBJECT
public:
    // Monotonic milliseconds.
    using Clock = std::function<qint64()>;

    // Exception codes the device answers.
    enum Exception { IllegalFunction = 1, IllegalAddress = 2, IllegalValue = 3, DeviceFailure = 4 };
    static const quint16 UnlockCode = 0x6B2D;

    // `initialValues` (tag id -> text) override the tag base defaults, e.g. from the factory-settings files.
    SimDevice(const TagBaseManager::BaseTag* base, const EepromLayout* layout, quint8 address, const Identity& identity,
              const QHash<QString, QString>& initialValues = {}, const Clock& clock = Clock(),
              QObject* parent = nullptr);
    ~SimDevice() override;

    quint8 address() const { return m_address; }
    const RegisterStore& registers() const { return m_store; }
    const EepromImage& eeprom() const { return m_eeprom; }
    TagAccess& tags() { return m_tags; }
    MeasurementModel& model() { return m_model; }
    WriteFault& writeFault() { return m_writeFault; }

    int readRegisters(int type, quint16 address, int count, QVector<quint16>* out);
    int writeRegisters(int type, quint16 address, const QVector<quint16>& words);
    // File records count bytes: `record` is the byte offset, `length` the byte count.
    int readFileRecord(int file, int record, int length, QVector<quint16>* out) const;
    // The exception a file record write would answer, or 0 when it would be carried out.
    int checkFileWrite(int file, int record, int length) const;
    int writeFileRecord(int file, int record, const QVector<quint16>& words);
    // What the bus has written since start or the last reset: words per register type and of
    // file records, so tests can tell how much a transfer really sent.
    struct WriteCount {
        int holdings = 0;
        int coils = 0;
        int fileWords = 0;
        int requests = 0;
    };
    WriteCount writeCount() const { return m_writeCount; }
    void resetWriteCount() { m_writeCount = WriteCount(); }
    // Report Slave ID data after the function code: byte count, device type 0, run indicator 0xFF,
    // serial, hardware, software, day, month, year, all little-endian.
    QByteArray slaveId();

    void setProtect(bool on);
    bool protect() const { return m_protect; }
    bool userUnlocked() const { return m_userUnlocked; }
    bool factoryUnlocked() const { return m_factoryUnlocked; }
    bool processPortOn() const { return m_processPort; }
    void setFlow(double flow);
    void setTestSignal(double millivolts, double hertz);
    // Power cycle: the counter starts from 0, locks close, settings come back from the EEPROM.
    void restart();
    // Control side, bypassing the locks. False for an unknown tag or a value it cannot hold.
    QString tagText(const QString& id, bool* found);
    bool setTagText(const QString& id, const QString& text);

    // Brings the live registers up to date; every read does it first.
    void refresh();

    QJsonObject saveState() const;
    void loadState(const QJsonObject& state);

signals:
    // Something that --state keeps has changed.
    void changed();

private:
    void mapTags();
    void setInitialValues(const QHash<QString, QString>& initialValues);
    int lockException(int type, int address, int count) const;
    QVector<quint16> faulty(int type, quint16 address, const QVector<quint16>& words) const;
    void applyCommands(quint16 address, const QVector<quint16>& words);
    void storeFilesTouching(int address, int count);
    void storeFile(const EepromFile& file);
    void loadSettingsFromEeprom();
    int fileRange(int file, int record, int length) const;
    qint64 now() const;
    void updateCounter();
    quint16 commandAddress(const char* id, int fallback) const;

    const TagBaseManager::BaseTag* m_base;
    const EepromLayout* m_layout;
    quint8 m_address;
    Identity m_identity;
    Clock m_clock;
    RegisterStore m_store;
    TagAccess m_tags;
    MeasurementModel m_model;
    EepromImage m_eeprom;
    WriteFault m_writeFault;
    // EEPROM file index of every holding register that a file stores.
    QHash<quint16, int> m_fileOfRegister;
    qint64 m_startTime = 0;
    qint64 m_counterOffset = 0;
    qint64 m_lastModelUpdate = -1;
    bool m_protect = false;
    bool m_userUnlocked = false;
    bool m_factoryUnlocked = false;
    bool m_processPort = false;
    bool m_eepromError = false;
    WriteCount m_writeCount;
};

} // namespace BivSim
