#pragma once

#include <tagbasemanager/tag.h>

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
// tag back so that it holds what the device took. A flag inside a register is written by reading
// the register first and changing only the flag's bits.
class TagWriter : public QObject {
    Q_OBJECT
public:
    explicit TagWriter(QObject* parent = nullptr);

    void setModbusConnection(ModbusDriver::ModbusDriverCore::ModbusConnection* connection);
    void setModbusSettings(ModbusDriver::ModbusDriverCore::QModbusSettings* settings) { m_settings = settings; }

    // Starts the write; false with the reason when nothing was sent. finished() follows a true result.
    bool write(TagBaseManager::Tag* tag, const QString& text, QString* errorString);

signals:
    void finished(TagBaseManager::Tag* tag, bool ok, QString errorString);

private:
    ModbusDriver::ModbusDriverCore::IModbusTransaction* writeRequest(const TagBaseManager::Tag* tag,
                                                                    const QVector<quint16>& words) const;
    ModbusDriver::ModbusDriverCore::IModbusTransaction* readRequest(const TagBaseManager::Tag* tag) const;
    bool writeWords(TagBaseManager::Tag* tag, const QVector<quint16>& words, QString* errorString);
    bool writeFlag(TagBaseManager::Tag* tag, bool set, QString* errorString);
    void readBack(const QPointer<TagBaseManager::Tag>& tag);
    void report(const QPointer<TagBaseManager::Tag>& tag, bool ok, const QString& errorString);

    QPointer<ModbusDriver::ModbusDriverCore::ModbusConnection> m_connection;
    ModbusDriver::ModbusDriverCore::QModbusSettings* m_settings = nullptr;
};

} // namespace DataViewer
