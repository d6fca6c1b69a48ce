#pragma once

#include "tag.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QVector>

namespace ModbusDriver {
namespace ModbusDriverCore {
class ModbusConnection;
class QModbusSettings;
}
}

namespace TagBaseManager {

class BaseTag;

// Polls the tags of the current base through the shared connection.
class TagBase : public QObject {
    Q_OBJECT
public:
    enum TypeUpdate { StopUpdate = 0, CyclicUpdate = 1, ReadAllOnce = 2 };
    // How a read (a polling cycle or a whole read) went: every tag read, some not, or none.
    enum ReadOutcome { ReadComplete = 0, ReadPartial = 1, ReadNone = 2 };
    Q_ENUM(ReadOutcome)

    explicit TagBase(QObject* parent = nullptr);
    ~TagBase() override;

    void setBase(BaseTag* base);
    BaseTag* base() const { return m_base; }
    void setModbusConnection(ModbusDriver::ModbusDriverCore::ModbusConnection* connection);
    void setModbusSettings(ModbusDriver::ModbusDriverCore::QModbusSettings* settings);

    // (1, true) starts cyclic polling of the tags whose update flag is set; (0, false) stops it;
    // (2, true) reads every tag once and ends with updateAllBase().
    void setUpdateBase(int type, bool enable);
    bool isPolling() const { return m_polling; }

    // Requests per register type, as points x = start address, y = count. Intervals set here make
    // the next whole read (2) read only the tags inside them; setting no interval of any type reads all.
    void setIrInterval(const QVector<QPoint>& intervals) { setInterval(Tag::IR, intervals); }
    void setHrInterval(const QVector<QPoint>& intervals) { setInterval(Tag::HR, intervals); }
    void setDiInterval(const QVector<QPoint>& intervals) { setInterval(Tag::DI, intervals); }
    void setCoInterval(const QVector<QPoint>& intervals) { setInterval(Tag::CO, intervals); }
    void setInterval(Tag::RegisterType type, const QVector<QPoint>& intervals);
    // The intervals set for the next read, or those of the last plan built.
    QVector<QPoint> intervals(Tag::RegisterType type) const { return m_intervals.value(type); }

    // Groups tags of one register type into contiguous requests within the Modbus limits (125 registers,
    // 2000 bits); `bits` selects the bit limit. Gaps between tags are never read across. A tag that fits
    // one request is never split; a tag larger than one request is split over several.
    // The vector is replaced.
    static void analysisIntervals(QList<Tag*> tags, QVector<QPoint>* intervals, bool bits);

    // The outcome of the last read that ended, and the tags it did not read (they keep their old
    // values, marked stale). Valid inside readFinished and updateAllBase and until the next read ends.
    ReadOutcome lastOutcome() const { return m_lastOutcome; }
    QList<Tag*> lastUnreadTags() const { return m_lastUnread; }

    // Pause between two polling cycles.
    void setPollPeriod(int milliseconds) { m_pollPeriod = milliseconds; }

signals:
    void updateIR();
    void updateHR();
    void updateDI();
    void updateCO();
    // Every read ends with this; a whole read then also emits updateAllBase. `type` is CyclicUpdate
    // or ReadAllOnce, `outcome` a ReadOutcome.
    void readFinished(int type, int outcome);
    void updateAllBase();
    void updateStepCount(int count);
    void updateStepClear();
    void updateStepIncrement();

private:
    BaseTag* m_base = nullptr;
    ModbusDriver::ModbusDriverCore::ModbusConnection* m_connection = nullptr;
    ModbusDriver::ModbusDriverCore::QModbusSettings* m_settings = nullptr;
    QHash<int, QVector<QPoint>> m_intervals;
    bool m_polling = false;
    int m_pollPeriod = 200;
    ReadOutcome m_lastOutcome = ReadComplete;
    QList<Tag*> m_lastUnread;
    class Private;
    Private* d = nullptr;
};

} // namespace TagBaseManager
