#pragma once

#include "eepromlayout.h"
#include "simbus.h"
#include "simoptions.h"

#include <QCoreApplication>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <memory>

namespace TagBaseManager {
class BaseTag;
}

namespace BivSim {

class ConfigLocator;
class ControlPort;
class RtuLink;
class SimDevice;
class TcpLink;

// bivsim as a whole: the BIVs of one firmware version on one line, served on a pseudo-terminal
// and/or Modbus TCP, steered by the control port, kept in the state file.
class Simulator : public QObject {
    Q_OBJECT
public:
    explicit Simulator(QObject* parent = nullptr);
    ~Simulator() override;

    bool start(const SimOptions& options, QString* errorString);
    // What was opened, one line each: "rtu LINK -> DEVICE (B bit/s)", "tcp HOST:PORT", "control HOST:PORT".
    QStringList endpoints() const;
    SimBus* bus() { return &m_bus; }

signals:
    void quitRequested();

private:
    bool loadConfiguration(const ConfigLocator& locator, QString* errorString);
    QHash<QString, QString> factoryValues(const ConfigLocator& locator) const;
    bool openLinks(QString* errorString);
    void saveState();

    SimOptions m_options;
    std::unique_ptr<TagBaseManager::BaseTag> m_base;
    EepromLayout m_layout;
    SimBus m_bus;
    QList<SimDevice*> m_devices;
    RtuLink* m_rtu = nullptr;
    TcpLink* m_tcp = nullptr;
    ControlPort* m_control = nullptr;
    QTimer m_saveTimer;
};

} // namespace BivSim
