#pragma once

#include <QCoreApplication>
#include <QString>

namespace BivSim {

class SimBus;
class SimDevice;

// The control port's language, one command a line, answered "ok ..." or "error ...":
// flow Q, signal MV HZ, restart, protect on|off, fault ..., get TAGID, set TAGID VALUE,
// read-hr ADDR COUNT, dump-eeprom, unit A, help, quit. Commands act on the selected BIV (the
// first one until "unit A" selects another).
class ControlInterpreter {
    Q_DECLARE_TR_FUNCTIONS(ControlInterpreter)

public:
    explicit ControlInterpreter(SimBus* bus);

    // The answer line, without its newline; `quit` is set by "quit".
    QString execute(const QString& line, bool* quit);

private:
    QString flow(const QStringList& args);
    QString signal(const QStringList& args);
    QString protect(const QStringList& args);
    QString get(const QStringList& args);
    QString set(const QString& line);
    QString readHoldings(const QStringList& args);
    QString dumpEeprom();
    QString selectUnit(const QStringList& args);
    SimDevice* device() const;

    SimBus* m_bus;
    int m_unit = -1;
};

} // namespace BivSim
