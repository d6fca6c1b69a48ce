/*
 * Turns bivsim's command line into the fields of SimOptions and checks each value, stopping at the
 * first bad one with a message for the user. parse registers the options with QCommandLineParser
 * and handles help and stray arguments first. It then validates the values in a fixed order
 * (firmware, serial, hardware word, addresses, baud, TCP and control endpoints) and writes each
 * accepted value into the struct as it goes. Firmware goes through the local parseFirmware, which
 * also packs the version into a 16-bit word, and each HOST:PORT goes through parseHostPort. A
 * false return can leave the struct partly filled, so callers use it only after true.
 */
#include "simoptions.h"

#include <tagbasemanager/tagbaseloader.h>

#include <QCommandLineParser>
#include <QSet>

namespace BivSim {

namespace {

// Accepts only MAJOR.MINOR with both parts from 0 to 255 and packs the major number into the high
// byte: "19.19" gives 19 << 8 | 19 = 0x1313. The word is written before the tag base loader's
// isValidVersion check, so a version refused by that check still leaves *word set.
bool parseFirmware(const QString& text, quint16* word)
{
    // value() gives an empty string past the end of the list, so "19" reads its minor part as ""
    // and toUInt fails on it.
    const QStringList parts = text.split(QLatin1Char('.'));
    bool okMajor = false;
    bool okMinor = false;
    const uint major = parts.value(0).toUInt(&okMajor);
    const uint minor = parts.value(1).toUInt(&okMinor);
    // The size test also refuses "1.2.3", whose first two parts alone would parse.
    if (parts.size() != 2 || !okMajor || !okMinor || major > 255 || minor > 255)
        return false;
    *word = quint16(major << 8 | minor);
    return TagBaseManager::TagBaseLoader::isValidVersion(text);
}

} // namespace

// Splits at the last colon, so a bracketed IPv6 form such as "[::1]:502" yields host "::1" and
// port 502. Brackets are stripped only when both are present. Port 0 passes. Both outputs are
// written even when the result is false.
bool SimOptions::parseHostPort(const QString& text, QString* host, int* port)
{
    const int colon = text.lastIndexOf(QLatin1Char(':'));
    bool ok = false;
    *port = text.mid(colon + 1).toInt(&ok);
    *host = text.left(colon);
    if (host->startsWith(QLatin1Char('[')) && host->endsWith(QLatin1Char(']')))
        *host = host->mid(1, host->size() - 2);
    // colon > 0 refuses both a missing colon (index -1) and an empty host such as ":502". The
    // emptiness test runs after the brackets are stripped, so "[]:502" fails as well.
    return colon > 0 && ok && *port >= 0 && *port <= 65535 && !host->isEmpty();
}

bool SimOptions::parse(const QStringList& arguments, QString* message, bool* help)
{
    *help = false;
    QCommandLineParser parser;
    parser.setApplicationDescription(
        tr("A simulated BIV of the KORVAT-RV vortex flowmeter: Modbus RTU on a pseudo-terminal and Modbus TCP.\n"
           "Its register map is the tag base of the firmware version; a control port steers it.\n"
           "On start it prints the endpoints (\"rtu LINK -> DEVICE\", \"tcp HOST:PORT\", \"control HOST:PORT\"),\n"
           "then \"ready\".\n\n"
           "Control port commands, one a line, answered \"ok ...\" or \"error ...\":\n"
           "  flow Q              rig flow in m³/h\n"
           "  signal MV HZ        test signal for the scale amplifier (signal off: the sensor again)\n"
           "  amplifier           the amplifier's own law: a0 and b0 of PWM = a0 ln(Ku) + b0\n"
           "  restart             power cycle: counter from 0, settings locked, settings from EEPROM\n"
           "  protect on|off      hardware write protection\n"
           "  fault none|timeout|crc|exception|garbage|drop N\n"
           "  get TAGID           value of a tag\n"
           "  set TAGID VALUE     set a tag, bypassing the locks\n"
           "  read-hr ADDR COUNT  holding registers in decimal\n"
           "  dump-eeprom         the EEPROM image, registers in hexadecimal\n"
           "  unit A              let the following commands act on the BIV at address A\n"
           "  quit                end the program"));
    parser.addHelpOption();
    const QCommandLineOption firmware(QStringLiteral("firmware"), tr("Firmware version, e.g. 19.19 or 51.2."),
                                      tr("VERSION"));
    const QCommandLineOption serial(QStringLiteral("serial"), tr("Serial number (of the first BIV; the next get +1, +2, ...)."),
                                    tr("N"));
    const QCommandLineOption hardware(QStringLiteral("hardware"),
                                      tr("Hardware version word, e.g. 0x0500 for a 51.x low-frequency unit."), tr("WORD"));
    const QCommandLineOption address(QStringLiteral("address"), tr("Modbus addresses of the BIVs on the line."),
                                     tr("A[,B...]"), QStringLiteral("1"));
    const QCommandLineOption rtuLink(QStringLiteral("rtu-link"),
                                     tr("Serve Modbus RTU on a new pseudo-terminal linked at PATH."), tr("PATH"));
    const QCommandLineOption baud(QStringLiteral("baud"), tr("Line speed of the RTU link."), tr("B"),
                                  QStringLiteral("115200"));
    const QCommandLineOption pace(QStringLiteral("pace"),
                                  tr("Delay each RTU reply by the time the request and reply take on the line."));
    const QCommandLineOption tcp(QStringLiteral("tcp"), tr("Serve Modbus TCP (port 0: any free port)."),
                                 tr("HOST:PORT"));
    const QCommandLineOption control(QStringLiteral("control"), tr("Open the control port on a loopback address."),
                                     tr("HOST:PORT"));
    const QCommandLineOption state(QStringLiteral("state"), tr("Keep registers and EEPROM in FILE across runs."),
                                   tr("FILE"));
    const QCommandLineOption settingsPath(
        QStringLiteral("settingspath"),
        tr("Settings folder holding TV19Vort_Config/; the bundled configuration set is used for what it lacks."),
        tr("DIR"));
    parser.addOptions({firmware, serial, hardware, address, rtuLink, baud, pace, tcp, control, state, settingsPath});
    // Unknown options and options missing their value come back here through errorText.
    if (!parser.parse(arguments)) {
        *message = parser.errorText();
        return false;
    }
    // Help is checked before any value is validated, so --help works without --firmware or
    // --serial.
    if (parser.isSet(QStringLiteral("help"))) {
        *help = true;
        *message = parser.helpText();
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        *message = tr("Unexpected argument %1").arg(parser.positionalArguments().first());
        return false;
    }
    // --firmware has no default, so leaving it out gives an empty string, which parseFirmware
    // refuses. It is in effect required.
    this->firmware = parser.value(firmware);
    if (!parseFirmware(this->firmware, &firmwareWord)) {
        *message = tr("--firmware needs a version MAJOR.MINOR, each 0 to 255");
        return false;
    }
    bool ok = false;
    // --serial has no default either: an empty value fails toULongLong. The upper bound keeps the
    // number within quint32.
    const qulonglong number = parser.value(serial).toULongLong(&ok);
    if (!ok || number > 0xFFFFFFFFULL) {
        *message = tr("--serial needs a number from 0 to 4294967295");
        return false;
    }
    this->serial = quint32(number);
    if (parser.isSet(hardware)) {
        // Base 0 lets toUInt take "0x0500" as hex (1280), a leading 0 as octal, or plain decimal.
        // When --hardware is absent the field keeps its value, -1 by default.
        const uint word = parser.value(hardware).toUInt(&ok, 0);
        if (!ok || word > 0xFFFF) {
            *message = tr("--hardware needs a 16-bit word");
            return false;
        }
        this->hardware = int(word);
    }
    // The member starts as {1}, so it is cleared before the list is read. The option's default "1"
    // gives the same single address when --address is absent.
    addresses.clear();
    QSet<int> seen;
    // Entries are trimmed, so "1, 2" is accepted. An empty entry as in "1,,2" fails toInt, and a
    // repeated address is refused through the seen set. The order is kept, and the first address
    // gets the base serial.
    for (const QString& text : parser.value(address).split(QLatin1Char(','))) {
        const int a = text.trimmed().toInt(&ok);
        if (!ok || a < 1 || a > 247 || seen.contains(a)) {
            *message = tr("--address needs distinct Modbus addresses from 1 to 247");
            return false;
        }
        seen.insert(a);
        addresses.append(quint8(a));
    }
    // The default "115200" applies when --baud is absent. Only values from 300 to 4000000 bit/s
    // pass.
    this->baud = parser.value(baud).toInt(&ok);
    if (!ok || this->baud < 300 || this->baud > 4000000) {
        *message = tr("--baud needs a line speed in bit/s");
        return false;
    }
    this->pace = parser.isSet(pace);
    this->rtuLink = parser.value(rtuLink);
    // tcpPort stays -1 unless --tcp is given, and -1 later means no TCP server. The control port
    // uses the same rule.
    if (parser.isSet(tcp) && !parseHostPort(parser.value(tcp), &tcpHost, &tcpPort)) {
        *message = tr("--tcp needs HOST:PORT");
        return false;
    }
    if (parser.isSet(control) && !parseHostPort(parser.value(control), &controlHost, &controlPort)) {
        *message = tr("--control needs HOST:PORT");
        return false;
    }
    // At least one Modbus link is needed; --control alone serves nothing.
    if (this->rtuLink.isEmpty() && tcpPort < 0) {
        *message = tr("Nothing to serve: give --rtu-link PATH, --tcp HOST:PORT or both");
        return false;
    }
    // Both stay empty when their options are not given.
    this->stateFile = parser.value(state);
    this->settingsPath = parser.value(settingsPath);
    return true;
}

} // namespace BivSim
