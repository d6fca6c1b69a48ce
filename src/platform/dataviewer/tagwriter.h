#pragma once

#include <tagbasemanager/tag.h>
#include <tagbasemanager/writeverifier.h>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

namespace ModbusDriver {
namespace ModbusDriverCore {
class IModbusTransaction;
class ModbusConnection;
class QModbusSettings;
}
}

namespace DataViewer {

// Writes one tag's new value through the shared connection at interactive priority, then reads the
// tag back: the write succeeded only when the device holds what was sent, and the tag then holds what
// the device took. A flag inside a register is written by reading the register first and changing only
// the flag's bits.
class TagWriter : public QObject {
    Q_OBJECT
public:
    explicit TagWriter(QObject* parent = nullptr);

    void setModbusConnection(ModbusDriver::ModbusDriverCore::ModbusConnection* connection);
    void setModbusSettings(ModbusDriver::ModbusDriverCore::QModbusSettings* settings);

    // Starts the write; false with the reason when nothing was sent. finished() follows a true result.
    bool write(TagBaseManager::Tag* tag, const QString& text, QString* errorString);

signals:
    void finished(TagBaseManager::Tag* tag, bool ok, QString errorString);
    // Every write the device acknowledged, with what its read-back found.
    void verified(const TagBaseManager::VerifyReport& report);

private:
    ModbusDriver::ModbusDriverCore::IModbusTransaction* writeRequest(const TagBaseManager::Tag* tag,
                                                                    const QVector<quint16>& words) const;
    ModbusDriver::ModbusDriverCore::IModbusTransaction* readRequest(const TagBaseManager::Tag* tag) const;
    bool writeWords(TagBaseManager::Tag* tag, const QVector<quint16>& words, QString* errorString);
    bool writeFlag(TagBaseManager::Tag* tag, bool set, QString* errorString);
    void onVerified(const TagBaseManager::VerifyReport& report);
    void report(const QPointer<TagBaseManager::Tag>& tag, bool ok, const QString& errorString);

    QPointer<ModbusDriver::ModbusDriverCore::ModbusConnection> m_connection;
    ModbusDriver::ModbusDriverCore::QModbusSettings* m_settings = nullptr;
    TagBaseManager::WriteVerifier* m_verifier;
    // The tag of each write being read back, in the verifier's order.
    QList<QPointer<TagBaseManager::Tag>> m_verifying;
};

} // namespace DataViewer
