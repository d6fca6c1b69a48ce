#pragma once

#include "graduationtable.h"

#include <tagbasemanager/writeverifier.h>

#include <QObject>
#include <QPair>
#include <QPointer>
#include <QVector>

namespace ModbusDriver {
namespace ModbusDriverCore {
class ModbusConnection;
class QModbusSettings;
} // namespace ModbusDriverCore
} // namespace ModbusDriver
namespace TagBaseManager {
class BaseTag;
class Tag;
} // namespace TagBaseManager

namespace FlowMeter {

// Writes the frequency–flow pairs of a graduation into the BIV's "Calibration" table (one block at
// TPFF::enable) and then its main K-factor, reads each back, and tells the outcome as notices.
class CalibrationTableWriter : public QObject {
    Q_OBJECT
public:
    static constexpr int Pairs = 16;

    // What will be written: the block, the K-factor, and what of the table stays out.
    struct Block {
        quint16 address = 0;
        QVector<quint16> words;
        int pairs = 0;          // rows written as pairs
        int incompleteRows = 0; // rows without a frequency or a reference flow
        int overflowRows = 0;   // complete rows beyond the pairs the BIV holds
        bool hasMainKFactor = false;
        QString mainKFactor;
        QString error; // non-empty: nothing can be written
        // Values the tag base takes over once the BIV has them.
        QVector<QPair<TagBaseManager::Tag*, QVector<quint16>>> tagValues;
    };

    static Block build(const TagBaseManager::BaseTag* base, const GraduationTable& table);

    explicit CalibrationTableWriter(QObject* parent = nullptr);
    void setConnection(ModbusDriver::ModbusDriverCore::ModbusConnection* connection);
    void setModbusSettings(const ModbusDriver::ModbusDriverCore::QModbusSettings* settings) { m_settings = settings; }
    void setBaseTag(TagBaseManager::BaseTag* base);

    // Queues the block; the K-factor follows only after the BIV took the block. False (with a notice)
    // when nothing was sent.
    bool write(const GraduationTable& table);
    bool isBusy() const { return m_busy; }

signals:
    // type 0 success, 1 failure
    void notice(const QString& text, int type);
    void finished(bool ok);

private slots:
    void onWriteCalibTable(bool isOk);
    void onWriteKf(bool isOk);
    void onVerified(const TagBaseManager::VerifyReport& report);

private:
    bool send(quint16 address, const QVector<quint16>& words, void (CalibrationTableWriter::*slot)(bool));
    QString failureReason(const QString& what) const;
    void apply(const TagBaseManager::VerifyReport& report);
    void verify(const QVector<QPair<TagBaseManager::Tag*, QVector<quint16>>>& values);
    void tableVerified(const TagBaseManager::VerifyReport& report);
    void sendKFactor();
    void end(bool ok);

    QPointer<ModbusDriver::ModbusDriverCore::ModbusConnection> m_connection;
    const ModbusDriver::ModbusDriverCore::QModbusSettings* m_settings = nullptr;
    QPointer<TagBaseManager::BaseTag> m_base;
    Block m_block;
    QVector<quint16> m_kWords;
    TagBaseManager::Tag* m_kTag = nullptr;
    bool m_busy = false;
    // The block and the K-factor are each read back before their success is told.
    TagBaseManager::WriteVerifier* m_verifier;
    bool m_verifyingKFactor = false;
};

} // namespace FlowMeter
