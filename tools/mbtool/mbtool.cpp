/*
 * Runs a command-line Modbus client. prepare parses the link options into m_settings and the
 * command into m_command and m_numbers, then builds one throwaway request to check that it fits a
 * frame. start opens the link; onLaunched starts the clock and sends the first request. onEnded
 * then either sends the next one, rebuilt by makeRequest from the same numbers, or prints a
 * summary, stops the connection and emits finished with the exit code. Failures are counted, and
 * only the first reason is kept for the final message.
 */
#include "mbtool.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

using namespace ModbusDriver::ModbusDriverCore;

namespace {

// The exit statuses listed here match MbTool's ExitCode values.
const char* const Description = R"(Modbus RTU / Modbus TCP client for field diagnostics and benchmarks.

Commands:
  read-hr ADDR COUNT            read holding registers (FC3)
  read-ir ADDR COUNT            read input registers (FC4)
  write-hr ADDR V...            write holding registers (FC6 for one value, FC16 for more)
  slave-id                      Report Slave ID (FC17): the reply bytes from the byte count on
  read-file FILE RECORD LENGTH  read a file record (FC20, reference type 6)
  write-file FILE RECORD W...   write a file record (FC21, reference type 6)

File records follow the BIV's convention: RECORD and LENGTH count bytes, so register i of a
file is record 2*i and LENGTH is twice the number of registers (at most 248 to read, 244 to write).
Numbers are decimal or hexadecimal with 0x. Values are printed one per line as
"address decimal hex". With --repeat N the request runs N times in a row and a summary with
transactions per second is printed instead of the values.
Exit status: 0 success, 1 a request failed, 2 bad arguments, 3 the link could not be opened.)";

// Accepts decimal, or hex after a 0x or 0X prefix, within [0, max], and writes *value only on
// success. For example, "0x1F" with max 255 gives 31, while "-1", "256", "" or "0x" fail and leave
// *value unchanged.
bool parseNumber(const QString& text, int max, int* value)
{
    bool ok = false;
    const bool hex = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    const qlonglong number = hex ? text.mid(2).toLongLong(&ok, 16) : text.toLongLong(&ok, 10);
    if (!ok || number < 0 || number > max)
        return false;
    *value = int(number);
    return true;
}

// Pads the hex digits to at least the given width, upper-cases them and adds a lower-case prefix,
// so hex(255, 4) gives "0x00FF".
QString hex(int value, int digits)
{
    return QStringLiteral("0x") + QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

} // namespace

MbTool::MbTool(QObject* parent)
    : QObject(parent)
    , m_out(stdout)
    , m_err(stderr)
{
    // The result of opening the link arrives later through launched(), not from start() itself.
    connect(&m_connection, &ModbusConnection::launched, this, &MbTool::onLaunched);
}

int MbTool::prepare(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(Description));
    // Options must come before the command word: in "read-hr 0 10 --tcp plc", --tcp becomes an
    // extra command argument and the command is rejected.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, tr("Show this help."));
    parser.addOption(help);
    parser.addOptions({
        {QStringLiteral("rtu"), tr("Modbus RTU on the serial PORT (name such as ttyUSB0, or a path)."), tr("PORT")},
        {QStringLiteral("baud"), tr("Baud rate (default 115200)."), tr("B"), QStringLiteral("115200")},
        {QStringLiteral("parity"), tr("Parity N, E or O (default N)."), tr("P"), QStringLiteral("N")},
        {QStringLiteral("data"), tr("Data bits 5 to 8 (default 8)."), tr("BITS"), QStringLiteral("8")},
        {QStringLiteral("stop"), tr("Stop bits 1 or 2 (default 1)."), tr("BITS"), QStringLiteral("1")},
        {QStringLiteral("tcp"), tr("Modbus TCP to HOST:PORT (port 502 when left out)."), tr("HOST:PORT")},
        {QStringLiteral("address"), tr("Modbus address, the unit id on TCP (default 1)."), tr("A"), QStringLiteral("1")},
        {QStringLiteral("timeout"), tr("Reply timeout in milliseconds (default 500)."), tr("MS"), QStringLiteral("500")},
        {QStringLiteral("retries"), tr("Retries after a failed attempt (default 3)."), tr("N"), QStringLiteral("3")},
        {QStringLiteral("frame-delay"),
         tr("RTU inter-frame delay in microseconds, never below 3.5 characters (default 2000)."), tr("US"),
         QStringLiteral("2000")},
        {QStringLiteral("repeat"), tr("Run the request N times and print a summary."), tr("N"), QStringLiteral("1")},
    });
    parser.addPositionalArgument(QStringLiteral("command"), tr("One of the commands above, with its arguments."));
    if (!parser.parse(arguments)) {
        m_err << parser.errorText() << '\n';
        return Usage;
    }
    // Help returns Success but leaves m_command empty, so hasWork() is false and main exits
    // without opening a link.
    if (parser.isSet(help)) {
        m_out << parser.helpText();
        return Success;
    }
    if (!parseLink(parser) || !parseCommand(parser.positionalArguments()))
        return Usage;
    // Counts and lengths the protocol cannot carry are refused before any port is opened.
    IModbusTransaction* probe = makeRequest();
    // A null request is treated as one whose counts or lengths cannot fit a Modbus frame.
    if (!probe) {
        m_err << tr("The request does not fit a Modbus frame (see --help for the limits)") << '\n';
        // Keeps hasWork() false after a refused request.
        m_command.clear();
        return Usage;
    }
    // The probe is never queued, so it is deleted here; sendNext builds a fresh request for each
    // send.
    delete probe;
    return Success;
}

bool MbTool::parseLink(const QCommandLineParser& parser)
{
    // Reports the option name and its raw text on failure, so the user sees which option was bad.
    const auto number = [&](const QString& option, int max, int* value) {
        if (parseNumber(parser.value(option), max, value))
            return true;
        m_err << tr("Invalid --%1: %2").arg(option, parser.value(option)) << '\n';
        return false;
    };
    int address = 0, timeout = 0, retries = 0, delay = 0;
    // Evaluation stops at the first bad option, so only one error is printed; the upper bounds
    // here are the only range checks for timeout, retries and frame-delay.
    if (!number(QStringLiteral("address"), 255, &address) || !number(QStringLiteral("timeout"), 3600000, &timeout)
        || !number(QStringLiteral("retries"), 1000, &retries) || !number(QStringLiteral("frame-delay"), 10000000, &delay)
        || !number(QStringLiteral("repeat"), 100000000, &m_repeat))
        return false;
    m_settings.setModbusAddress(address);
    m_settings.setTimeout(timeout);
    m_settings.setNumberOfRetries(retries);
    m_settings.setInterFrameDelay(delay);
    m_settings.setEnableRTS(false);
    // A --repeat of 0 passes parsing and is raised to 1 here.
    m_repeat = qMax(1, m_repeat);
    // Both options set, or neither, give equal booleans, and either case is refused.
    if (parser.isSet(QStringLiteral("tcp")) == parser.isSet(QStringLiteral("rtu"))) {
        m_err << tr("Give exactly one of --rtu PORT and --tcp HOST:PORT") << '\n';
        return false;
    }
    if (parser.isSet(QStringLiteral("tcp"))) {
        const QString peer = parser.value(QStringLiteral("tcp"));
        const int colon = peer.lastIndexOf(QLatin1Char(':'));
        int port = 502;
        if (colon >= 0 && !parseNumber(peer.mid(colon + 1), 65535, &port)) {
            m_err << tr("Invalid --tcp: %1").arg(peer) << '\n';
            return false;
        }
        m_settings.setTypeModbusClient(QModbusSettings::TCP);
        m_settings.setNetworkAddress(colon >= 0 ? peer.left(colon) : peer);
        m_settings.setNetworkPort(port);
        return true;
    }
    int baud = 0, data = 0, stop = 0;
    const QString parity = parser.value(QStringLiteral("parity")).toUpper();
    // Index in this string = QSerialPort::Parity: 0 none, 2 even, 3 odd.
    const QString parities = QStringLiteral("N.EO");
    if (!number(QStringLiteral("baud"), 4000000, &baud) || !number(QStringLiteral("data"), 8, &data)
        || !number(QStringLiteral("stop"), 2, &stop))
        return false;
    // The size check is needed because contains() matches substrings, so "NE" would otherwise
    // pass; number() already capped data at 8 and stop at 2, and this line adds the lower bounds.
    if (parity.size() != 1 || !QStringLiteral("NEO").contains(parity) || data < 5 || stop < 1) {
        m_err << tr("Invalid serial frame: --parity N|E|O, --data 5..8, --stop 1|2") << '\n';
        return false;
    }
    m_settings.setTypeModbusClient(QModbusSettings::RTU);
    m_settings.setPortName(parser.value(QStringLiteral("rtu")));
    m_settings.setPortBaudRate(baud);
    m_settings.setPortDataBits(data);
    m_settings.setPortStopBits(stop);
    m_settings.setPortParity(parities.indexOf(parity));
    return true;
}

bool MbTool::parseCommand(const QStringList& words)
{
    // Each entry gives the minimum and maximum number of arguments after the command word. For
    // write-hr, the 124 allows the address plus up to 123 values; for write-file, it allows file,
    // record and up to 122 words.
    static const QHash<QString, QPair<int, int>> arity{
        {QStringLiteral("read-hr"), {2, 2}},    {QStringLiteral("read-ir"), {2, 2}},
        {QStringLiteral("write-hr"), {2, 124}}, {QStringLiteral("slave-id"), {0, 0}},
        {QStringLiteral("read-file"), {3, 3}},  {QStringLiteral("write-file"), {3, 124}},
    };
    if (words.isEmpty() || !arity.contains(words.first())) {
        m_err << tr("Give a command: read-hr, read-ir, write-hr, slave-id, read-file or write-file (see --help)")
              << '\n';
        return false;
    }
    const QPair<int, int> counts = arity.value(words.first());
    if (words.size() - 1 < counts.first || words.size() - 1 > counts.second) {
        m_err << tr("Wrong number of arguments for %1 (see --help)").arg(words.first()) << '\n';
        return false;
    }
    // Every argument, addresses included, must fit in 16 bits; on an error m_numbers is left
    // partly filled, but prepare then returns Usage.
    for (const QString& word : words.mid(1)) {
        int value = 0;
        if (!parseNumber(word, 0xFFFF, &value)) {
            m_err << tr("Not a 16-bit number: %1").arg(word) << '\n';
            return false;
        }
        m_numbers.append(quint16(value));
    }
    m_command = words.first();
    return true;
}

IModbusTransaction* MbTool::makeRequest()
{
    const int priority = IModbusTransaction::Highest;
    const QVector<quint16>& n = m_numbers;
    if (m_command == QLatin1String("read-hr"))
        return m_connection.readHoldings(n[0], n[1], &m_settings, priority);
    if (m_command == QLatin1String("read-ir"))
        return m_connection.readInputRegisters(n[0], n[1], &m_settings, priority);
    // The address plus exactly one value selects FC6; more values go to FC16 after the address.
    if (m_command == QLatin1String("write-hr") && n.size() == 2)
        return m_connection.writeSingleRegister(n[0], n[1], &m_settings, priority);
    if (m_command == QLatin1String("write-hr"))
        return m_connection.writeMultipleRegisters(n[0], n.mid(1), &m_settings, priority);
    if (m_command == QLatin1String("slave-id"))
        return m_connection.reportSlaveID(&m_settings, priority);
    if (m_command == QLatin1String("read-file"))
        return m_connection.readFileRecord(6, n[0], n[1], n[2], &m_settings, priority);
    // Only write-file remains once parseCommand has accepted the command. The length counts bytes,
    // so three words give a length of 6.
    const QVector<quint16> words = n.mid(2);
    return m_connection.writeFileRecord(6, n[0], n[1], quint16(2 * words.size()), words, &m_settings, priority);
}

void MbTool::start()
{
    // The outcome, good or bad, arrives through launched().
    m_connection.start(m_settings);
}

void MbTool::onLaunched(QSerialPort::SerialPortError error, const QString& text)
{
    if (error != QSerialPort::NoError) {
        fail(NoLink, tr("Cannot open the link: %1").arg(text));
        return;
    }
    // The clock starts after the link is open, so the summary's rate leaves out connection setup.
    m_clock.start();
    sendNext();
}

void MbTool::sendNext()
{
    // Rebuilt for each repeat from the same settings and numbers; prepare's probe already passed
    // this check.
    IModbusTransaction* transaction = makeRequest();
    if (!transaction) {
        fail(Usage, tr("The request does not fit a Modbus frame"));
        return;
    }
    // Each request is a new object, so the handler is connected each time.
    connect(transaction, qOverload<bool>(&IModbusTransaction::transactionExecutionEnded), this, &MbTool::onEnded);
    m_connection.addTransactionExec(transaction);
}

void MbTool::onEnded(bool ok)
{
    // sender() identifies the transaction whose end signal called this slot.
    auto* transaction = qobject_cast<IModbusTransaction*>(sender());
    ++m_done;
    if (!ok) {
        ++m_failures;
        // Only the first failure's reason is reported at exit; later ones are only counted.
        if (m_firstFailure.isEmpty())
            m_firstFailure = transaction->errorString();
    } else if (m_repeat == 1) {
        printValues(transaction);
    }
    transaction->setStatus(IModbusTransaction::Released);
    // A lost link fails the request with its reason; repeating would only repeat that.
    if (m_done < m_repeat && m_connection.isRun()) {
        sendNext();
        return;
    }
    // The summary counts only the transactions that ran, which may be fewer than --repeat if the
    // link dropped.
    if (m_repeat > 1)
        printSummary();
    m_connection.stop();
    // Any failure makes the whole run exit with Failed.
    if (m_failures > 0)
        fail(Failed, m_firstFailure);
    else
        emit finished(Success);
}

void MbTool::printValues(const IModbusTransaction* t)
{
    const QVector<quint16> registers = t->registers();
    switch (t->function()) {
    case IModbusTransaction::ReadHoldingRegisters:
    case IModbusTransaction::ReadInputRegisters:
        for (int i = 0; i < registers.size(); ++i)
            m_out << (m_numbers[0] + i) << '\t' << registers[i] << '\t' << hex(registers[i], 4) << '\n';
        break;
    case IModbusTransaction::ReadFileRecord:
        for (int i = 0; i < registers.size(); ++i)
            m_out << (m_numbers[1] + 2 * i) << '\t' << registers[i] << '\t' << hex(registers[i], 4) << '\n';
        break;
    case IModbusTransaction::ReportSlaveId: {
        const QVector<quint8> bytes = t->bytes();
        // Slave ID reply bytes are numbered from 0.
        for (int i = 0; i < bytes.size(); ++i)
            m_out << i << '\t' << bytes[i] << '\t' << hex(bytes[i], 2) << '\n';
        break;
    }
    default:
        // Writes have no values to show, so only a confirmation is printed.
        m_out << tr("OK") << '\n';
        break;
    }
    m_out.flush();
}

void MbTool::printSummary()
{
    const double seconds = m_clock.nsecsElapsed() / 1e9;
    m_out << tr("%1 transactions, %2 ok, %3 failed, %4 s, %5 transactions/s")
                 .arg(m_done)
                 .arg(m_done - m_failures)
                 .arg(m_failures)
                 .arg(seconds, 0, 'f', 3)
                 .arg(seconds > 0 ? m_done / seconds : 0.0, 0, 'f', 1)
          << '\n';
    m_out.flush();
}

void MbTool::fail(int code, const QString& reason)
{
    // Prefixes the program name and flushes before finished() can end the process.
    m_err << QStringLiteral("mbtool: ") << reason << '\n';
    m_err.flush();
    emit finished(code);
}
