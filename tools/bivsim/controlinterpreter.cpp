/*
 * Turns one text line from a control client into an action on a simulated BIV and an answer line.
 * execute splits the line into blank-separated words and handles quit, help, fault and unit, which
 * need no device. For every other command it first checks that device() resolves, then hands the
 * words to a helper for that command. Each helper validates its arguments, acts on the SimDevice
 * or on the bus's FaultPlan, and answers through ok or error, so every reply starts with "ok" or
 * "error". The selected address m_unit is the interpreter's only state, so each instance keeps its
 * own selection.
 */
#include "controlinterpreter.h"
#include "simbus.h"
#include "simdevice.h"

#include <tagbasemanager/tag.h>

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace BivSim {

namespace {

// Gives plain "ok" when the text is empty and "ok " plus the text otherwise, so ok("bye") gives
// "ok bye".
QString ok(const QString& text = QString())
{
    return text.isEmpty() ? QStringLiteral("ok") : QStringLiteral("ok ") + text;
}

QString error(const QString& text)
{
    return QStringLiteral("error ") + text;
}

bool toNumber(const QString& text, double* value)
{
    bool ok = false;
    *value = text.toDouble(&ok);
    return ok && std::isfinite(*value);
}

} // namespace

ControlInterpreter::ControlInterpreter(SimBus* bus)
    : m_bus(bus)
{
}

// With no unit selected (m_unit is -1) this is the first device the bus lists, or null when it
// lists none. After a selection it is whatever the bus returns for that address.
SimDevice* ControlInterpreter::device() const
{
    const QList<SimDevice*> devices = m_bus->devices();
    if (m_unit < 0)
        return devices.value(0);
    return m_bus->device(m_unit);
}

QString ControlInterpreter::execute(const QString& line, bool* quit)
{
    *quit = false;
    // simplified folds runs of blanks and tabs into one, so "flow   12" gives the two words flow
    // and 12.
    const QStringList args = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString command = args.value(0);
    if (command.isEmpty())
        return error(tr("empty command"));
    if (command == QLatin1String("quit")) {
        *quit = true;
        return ok(QStringLiteral("bye"));
    }
    if (command == QLatin1String("help"))
        return ok(QStringLiteral(
            "flow Q | signal MV HZ | amplifier | restart | protect on|off | "
            "fault none|timeout|crc|exception|garbage|drop N | "
            "write-fault none|ignore|alter [ADDR COUNT|eeprom ADDR COUNT|TAGID] | get TAGID | set TAGID VALUE | "
            "read-hr ADDR COUNT | dump-eeprom | writes [reset] | unit A | quit"));
    // The fault plan belongs to the bus, not to the selected BIV, so it can be set with no device
    // present and it affects every unit's replies. The rest of the line goes to it as one text.
    if (command == QLatin1String("fault")) {
        QString reason;
        if (!m_bus->faults().set(args.mid(1).join(QLatin1Char(' ')), &reason))
            return error(reason);
        return ok(QStringLiteral("fault ") + m_bus->faults().text());
    }
    if (command == QLatin1String("unit"))
        return selectUnit(args);
    // Every command below acts on the selected device, so a missing one is refused once here
    // rather than in each helper.
    if (!device())
        return error(tr("no BIV at address %1").arg(m_unit));
    if (command == QLatin1String("flow"))
        return flow(args);
    if (command == QLatin1String("signal"))
        return signal(args);
    // The amplifier's own law, which a calibration of the scale amplifier is checked against.
    if (command == QLatin1String("amplifier"))
        return ok(QStringLiteral("a0 %1 b0 %2")
                      .arg(device()->model().trueA0(), 0, 'g', 10)
                      .arg(device()->model().trueB0(), 0, 'g', 10));
    if (command == QLatin1String("restart")) {
        device()->restart();
        return ok(QStringLiteral("restart"));
    }
    if (command == QLatin1String("protect"))
        return protect(args);
    if (command == QLatin1String("write-fault"))
        return writeFault(args);
    if (command == QLatin1String("get"))
        return get(args);
    // set gets the raw line rather than the words, because splitting would collapse the blanks
    // inside the value.
    if (command == QLatin1String("set"))
        return set(line);
    if (command == QLatin1String("read-hr"))
        return readHoldings(args);
    if (command == QLatin1String("dump-eeprom"))
        return dumpEeprom();
    if (command == QLatin1String("writes"))
        return writes(args);
    return error(tr("unknown command \"%1\"").arg(command));
}

QString ControlInterpreter::flow(const QStringList& args)
{
    double q = 0;
    // Exactly one numeric argument is allowed, and it is passed on as given, sign included.
    if (args.size() != 2 || !toNumber(args.at(1), &q))
        return error(tr("usage: flow Q (m³/h)"));
    device()->setFlow(q);
    return ok(QStringLiteral("flow %1").arg(q));
}

QString ControlInterpreter::signal(const QStringList& args)
{
    double mv = 0;
    double hz = 0;
    // "off" is checked before parsing because it is not a number.
    if (args.size() == 2 && args.at(1) == QLatin1String("off")) {
        device()->setTestSignal(0, 0);
        return ok(QStringLiteral("signal off"));
    }
    // Negative values are refused. A 0 mV signal is also off, and the answer says so: "signal 0 7"
    // switches the signal off and replies "signal off".
    if (args.size() != 3 || !toNumber(args.at(1), &mv) || !toNumber(args.at(2), &hz) || mv < 0 || hz < 0)
        return error(tr("usage: signal MV HZ (0 mV or \"off\" switches the test signal off)"));
    device()->setTestSignal(mv, hz);
    return ok(mv > 0 ? QStringLiteral("signal %1 mV %2 Hz").arg(mv).arg(hz) : QStringLiteral("signal off"));
}

QString ControlInterpreter::protect(const QStringList& args)
{
    const QString state = args.value(1);
    if (args.size() != 2 || (state != QLatin1String("on") && state != QLatin1String("off")))
        return error(tr("usage: protect on|off"));
    device()->setProtect(state == QLatin1String("on"));
    return ok(QStringLiteral("protect ") + state);
}

// "write-fault MODE" for every setting, or with a holding-register range, an EEPROM image range
// (registers of the image) or a tag, whose holding registers it takes.
QString ControlInterpreter::writeFault(const QStringList& args)
{
    const QString usage = tr("usage: write-fault none|ignore|alter [ADDR COUNT | eeprom ADDR COUNT | TAGID]");
    WriteFault::Mode mode = WriteFault::None;
    // The mode must parse before any target is looked at.
    if (args.size() < 2 || !WriteFault::parseMode(args.at(1), &mode))
        return error(usage);
    WriteFault& fault = device()->writeFault();
    const QStringList target = args.mid(2);
    // Base 0 lets ADDR and COUNT be decimal, 0x-prefixed hex or leading-zero octal, so "0x100" and
    // "4" give 256 and 4. The start must fit a 16-bit address and the count must be at least 1;
    // there is no upper limit on the count here.
    const auto range = [](const QString& first, const QString& count, int* a, int* n) {
        bool okFirst = false;
        bool okCount = false;
        *a = first.toInt(&okFirst, 0);
        *n = count.toInt(&okCount, 0);
        return okFirst && okCount && *a >= 0 && *a <= 0xFFFF && *n >= 1;
    };
    int first = 0;
    int count = 0;
    // Mode none clears the fault and takes no target. Any other mode given without a target
    // applies to every setting.
    if (target.isEmpty() || mode == WriteFault::None) {
        if (!target.isEmpty())
            return error(usage);
        fault.set(mode);
    } else if (target.size() == 1) {
        // A single word is a tag id. Only holding-register tags qualify, and their start address
        // and register count become the range.
        const TagBaseManager::Tag* tag = device()->tags().tag(target.at(0));
        if (!tag || tag->registerType() != TagBaseManager::Tag::HR)
            return error(tr("no holding-register tag %1").arg(target.at(0)));
        fault.set(mode, WriteFault::Holding, tag->startAddress(), tag->sizeRegisters());
    } else if (target.size() == 2 && range(target.at(0), target.at(1), &first, &count)) {
        fault.set(mode, WriteFault::Holding, first, count);
    } else if (target.size() == 3 && target.at(0) == QLatin1String("eeprom") &&
               range(target.at(1), target.at(2), &first, &count)) {
        fault.set(mode, WriteFault::Eeprom, first, count);
    } else {
        return error(usage);
    }
    return ok(QStringLiteral("write-fault ") + fault.text());
}

QString ControlInterpreter::get(const QStringList& args)
{
    if (args.size() != 2)
        return error(tr("usage: get TAGID"));
    bool found = false;
    const QString text = device()->tagText(args.at(1), &found);
    return found ? ok(text) : error(tr("no tag %1").arg(args.at(1)));
}

QString ControlInterpreter::set(const QString& line)
{
    // The value is the rest of the line: dates and texts hold blanks.
    static const QRegularExpression pattern(QStringLiteral("^\\s*set\\s+(\\S+)\\s+(.*\\S)\\s*$"));
    // Captures the first word after "set" as the id and everything up to the last non-blank as the
    // value. "set Device::name pump station 3" gives the id Device::name and the value "pump
    // station 3".
    const QRegularExpressionMatch match = pattern.match(line);
    if (!match.hasMatch())
        return error(tr("usage: set TAGID VALUE"));
    const QString id = match.captured(1);
    // An unknown id and a value the tag refuses give different errors.
    if (!device()->tags().tag(id))
        return error(tr("no tag %1").arg(id));
    if (!device()->setTagText(id, match.captured(2)))
        return error(tr("%1 cannot hold \"%2\"").arg(id, match.captured(2)));
    return ok();
}

QString ControlInterpreter::readHoldings(const QStringList& args)
{
    bool okAddress = false;
    bool okCount = false;
    // Base 0 as in write-fault. The count is limited to 125, the Modbus limit for one
    // holding-register read.
    const int address = args.value(1).toInt(&okAddress, 0);
    const int count = args.value(2).toInt(&okCount, 0);
    if (args.size() != 3 || !okAddress || !okCount || address < 0 || address > 0xFFFF || count < 1 || count > 125)
        return error(tr("usage: read-hr ADDR COUNT (1 to 125 registers)"));
    QVector<quint16> words;
    if (device()->readRegisters(TagBaseManager::Tag::HR, quint16(address), count, &words))
        return error(tr("illegal data address"));
    QStringList values;
    for (quint16 w : qAsConst(words))
        values << QString::number(w);
    return ok(values.join(QLatin1Char(' ')));
}

QString ControlInterpreter::dumpEeprom()
{
    QStringList words;
    // Each register is shown as four zero-padded lower-case hex digits, so 255 becomes 00ff.
    for (quint16 w : device()->eeprom().words())
        words << QStringLiteral("%1").arg(w, 4, 16, QLatin1Char('0'));
    return ok(words.join(QLatin1Char(' ')));
}

QString ControlInterpreter::writes(const QStringList& args)
{
    // "writes reset" clears the counters. Bare "writes" reports them, and any other form is a
    // usage error.
    if (args.size() == 2 && args.at(1) == QLatin1String("reset")) {
        device()->resetWriteCount();
        return ok(QStringLiteral("writes reset"));
    }
    if (args.size() != 1)
        return error(tr("usage: writes [reset]"));
    const SimDevice::WriteCount count = device()->writeCount();
    return ok(QStringLiteral("holdings %1 coils %2 file-words %3 requests %4")
                  .arg(count.holdings)
                  .arg(count.coils)
                  .arg(count.fileWords)
                  .arg(count.requests));
}

QString ControlInterpreter::selectUnit(const QStringList& args)
{
    bool valid = false;
    // The address is read in base 10 and must name a device on the bus. A failed selection keeps
    // the current unit.
    const int address = args.value(1).toInt(&valid);
    if (args.size() != 2 || !valid || !m_bus->device(address))
        return error(tr("no BIV at address %1").arg(args.value(1)));
    m_unit = address;
    return ok(QStringLiteral("unit %1").arg(address));
}

} // namespace BivSim
