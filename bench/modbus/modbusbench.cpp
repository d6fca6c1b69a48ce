// Reads of 100 holding registers over Modbus TCP on loopback: our ModbusConnection against
// libmodbus's own client, both talking to a libmodbus server running in this process.
// Runs alternate so that both see the same machine load; the median of each is reported.

#include <modbusdriver/modbusconnection.h>

#include <modbus.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTextStream>

#include <arpa/inet.h>
#include <ctime>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

using namespace ModbusDriver::ModbusDriverCore;

namespace {

// The number of registers read per transaction, and the number of values each reply must carry for
// a read to count.
constexpr int Registers = 100;

// libmodbus's server on 127.0.0.1 and a free port; serves one client after another.
class LibmodbusServer {
public:
    // The server is complete once constructed: it fills the map, listens, learns its port and
    // starts serving on its own thread, so port() is valid right away.
    LibmodbusServer()
        : m_context(modbus_new_tcp("127.0.0.1", 0))
        , m_mapping(modbus_mapping_new(0, 0, 1000, 0))
    {
        // Register i holds i, so a read of 100 from address 0 gets 0 to 99.
        for (int i = 0; i < 1000; ++i)
            m_mapping->tab_registers[i] = quint16(i);
        // The backlog is one because clients come one after another: each run closes its client
        // before the next one connects.
        m_socket = modbus_tcp_listen(m_context, 1);
        sockaddr_in address{};
        socklen_t length = sizeof(address);
        // With port 0 the system chose the port. getsockname reads it back in network byte order,
        // hence ntohs.
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }

    // The loop in serve ends only when accept fails, and shutting down the listening socket causes
    // that. join must come before the frees, since serve uses the context and the map until it
    // returns.
    ~LibmodbusServer()
    {
        shutdown(m_socket, SHUT_RDWR);
        m_thread.join();
        close(m_socket);
        modbus_mapping_free(m_mapping);
        modbus_free(m_context);
    }

    int port() const { return m_port; }

private:
    // This runs on the server thread. Each pass of the outer loop serves one client until
    // modbus_receive fails, as when the client closes. It then closes that connection and waits
    // for the next client.
    void serve()
    {
        while (modbus_tcp_accept(m_context, &m_socket) >= 0) {
            uint8_t query[MODBUS_TCP_MAX_ADU_LENGTH];
            for (;;) {
                const int size = modbus_receive(m_context, query);
                if (size < 0)
                    break;
                // A size of 0 is a request libmodbus chose to ignore; it gets no reply.
                if (size > 0)
                    modbus_reply(m_context, query, size, m_mapping);
            }
            modbus_close(m_context);
        }
    }

    // Shared by both threads: the constructor sets it up, serve accepts and replies through it,
    // and the destructor frees it after join.
    modbus_t* m_context;
    modbus_mapping_t* m_mapping;
    // The listening socket; it is -1 until the constructor listens.
    int m_socket = -1;
    int m_port = 0;
    std::thread m_thread;
};

// CPU time of the calling thread: what a client costs itself, user and kernel, without the time it waited for a
// processor on a loaded machine (which wall-clock rates include).
qint64 threadCpuNs()
{
    // This clock counts only the calling thread, so the server thread's work is left out. For
    // example, 2 s and 500 ns give 2 000 000 500.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Microseconds of the client thread's CPU per transaction of the last run.
double lastCpuUs = 0;

// Connects a plain libmodbus client and times count reads of Registers from address 0. The clock
// starts after connecting, so the connection is not timed. It returns reads per second: 2000 reads
// in 0.5 s give 4000. It also leaves the CPU microseconds per read in lastCpuUs.
double runLibmodbus(int port, int count)
{
    modbus_t* client = modbus_new_tcp("127.0.0.1", port);
    if (modbus_connect(client) != 0)
        qFatal("libmodbus: cannot connect");
    uint16_t values[Registers];
    QElapsedTimer clock;
    clock.start();
    const qint64 cpu = threadCpuNs();
    for (int i = 0; i < count; ++i) {
        // modbus_read_registers returns the number of registers read. Any other value, including
        // -1 on failure, ends the program through qFatal.
        if (modbus_read_registers(client, 0, Registers, values) != Registers)
            qFatal("libmodbus: read failed: %s", modbus_strerror(errno));
    }
    const double seconds = clock.nsecsElapsed() / 1e9;
    // Nanoseconds become microseconds, then are divided per read: 40 000 000 ns over 2000 reads
    // give 20 us.
    lastCpuUs = (threadCpuNs() - cpu) / 1e3 / count;
    // Closing ends this client's connection, so the single-client server goes back to accept for
    // the next run.
    modbus_close(client);
    modbus_free(client);
    return count / seconds;
}

// Sequential: the next read is queued from the result slot of the previous one, as a page polls.
// Queued: all reads are handed over at once with the list form of addTransactionExec.
double runOurs(int port, int count, bool queued)
{
    // These settings point at the in-process server, and the same object is passed to each
    // readHoldings call below.
    QModbusSettings settings;
    settings.setTypeModbusClient(QModbusSettings::TCP);
    settings.setNetworkAddress(QStringLiteral("127.0.0.1"));
    settings.setNetworkPort(port);
    settings.setModbusAddress(1);
    settings.setTimeout(1000);
    ModbusConnection connection;
    QEventLoop loop;
    // loop.exec returns once launched is emitted; isRun then tells whether the connection came up.
    QObject::connect(&connection, &ModbusConnection::launched, &loop, &QEventLoop::quit);
    connection.start(settings);
    loop.exec();
    if (!connection.isRun())
        qFatal("ModbusConnection: cannot connect");

    int done = 0;
    // make is declared before it is assigned, so the lambda, which captures it by reference, can
    // call itself from the result slot to queue the next read.
    std::function<IModbusTransaction*()> make;
    make = [&]() {
        IModbusTransaction* t = connection.readHoldings(0, Registers, &settings, IModbusTransaction::Normal);
        // The slot has t as its context object and captures t by value. done, loop, make and the
        // rest are captured by reference; they live until runOurs returns, which happens only
        // after loop.exec ends.
        QObject::connect(t, qOverload<bool, QVector<quint16>>(&IModbusTransaction::transactionExecutionEnded), t,
                         [&, t](bool ok, const QVector<quint16>& values) {
                             // A failed or short read ends the program, so every counted
                             // transaction returned all Registers values.
                             if (!ok || values.size() != Registers)
                                 qFatal("ModbusConnection: read failed: %s", qPrintable(t->errorString()));
                             t->setStatus(IModbusTransaction::Released);
                             // The count-th result quits the loop. Before that, sequential mode
                             // queues exactly one new read for each finished one, so only one is
                             // outstanding at a time.
                             if (++done == count)
                                 loop.quit();
                             else if (!queued)
                                 connection.addTransactionExec(make());
                         });
        return t;
    };
    QElapsedTimer clock;
    clock.start();
    const qint64 cpu = threadCpuNs();
    // In queued mode all count transactions are made after the clock starts, so making them is
    // part of the timed run.
    if (queued) {
        QList<IModbusTransaction*> all;
        for (int i = 0; i < count; ++i)
            all.append(make());
        connection.addTransactionExec(all);
    } else {
        connection.addTransactionExec(make());
    }
    loop.exec();
    const double seconds = clock.nsecsElapsed() / 1e9;
    // This is the same conversion as in runLibmodbus; the CPU time includes the event loop's own
    // work on this thread.
    lastCpuUs = (threadCpuNs() - cpu) / 1e3 / count;
    connection.stop();
    return count / seconds;
}

// Sorts a copy, so the caller's per-round order stays as it was printed. It takes the element at
// size/2: of 7 values the fourth smallest, and of 4 values the third, the upper of the two in the
// middle.
double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Modbus TCP read benchmark: ModbusConnection vs libmodbus."));
    parser.addHelpOption();
    parser.addOptions({{QStringLiteral("count"), QStringLiteral("Reads per run (default 2000)."), QStringLiteral("N"),
                        QStringLiteral("2000")},
                       {QStringLiteral("rounds"), QStringLiteral("Alternating rounds (default 7)."),
                        QStringLiteral("N"), QStringLiteral("7")},
                       {QStringLiteral("only"),
                        QStringLiteral("Run one client only, once, and print nothing: sequential, queued or libmodbus "
                                       "(for counting instructions with callgrind)."),
                        QStringLiteral("CLIENT")}});
    parser.process(app);
    // toInt gives 0 for text that is not a number, and qMax raises that, and any negative value,
    // to 1.
    const int count = qMax(1, parser.value(QStringLiteral("count")).toInt());
    const int rounds = qMax(1, parser.value(QStringLiteral("rounds")).toInt());

    // The server is made before --only is read, so every mode, the single-client runs included,
    // talks to it.
    LibmodbusServer server;
    const QString only = parser.value(QStringLiteral("only"));
    // With --only, one client runs once and the program exits 0 having printed nothing; an unknown
    // name exits with 2.
    if (only == QLatin1String("sequential") || only == QLatin1String("queued")) {
        runOurs(server.port(), count, only == QLatin1String("queued"));
        return 0;
    }
    if (only == QLatin1String("libmodbus")) {
        runLibmodbus(server.port(), count);
        return 0;
    }
    if (!only.isEmpty()) {
        qWarning("--only takes sequential, queued or libmodbus");
        return 2;
    }
    QTextStream out(stdout);
    // Each vector gets one entry per round. The CPU vectors are filled from lastCpuUs right after
    // each run, before the next run overwrites it.
    QVector<double> sequential, queued, libmodbus, sequentialRatio, queuedRatio;
    QVector<double> sequentialCpu, queuedCpu, libmodbusCpu;
    out << "transactions/s, " << count << " reads of " << Registers << " holding registers per run\n";
    out << "round  ours-sequential  libmodbus  ours-queued  ratio-seq  ratio-queued\n";
    // Each round runs sequential, then libmodbus, then queued, in that fixed order against the
    // same server.
    for (int round = 1; round <= rounds; ++round) {
        sequential.append(runOurs(server.port(), count, false));
        sequentialCpu.append(lastCpuUs);
        libmodbus.append(runLibmodbus(server.port(), count));
        libmodbusCpu.append(lastCpuUs);
        queued.append(runOurs(server.port(), count, true));
        queuedCpu.append(lastCpuUs);
        // Each ratio compares runs made seconds apart, so a load change on the machine between
        // rounds does not tilt it.
        sequentialRatio.append(sequential.last() / libmodbus.last());
        // The ratio printed at the end is the median of these per-round ratios, not the ratio of
        // the medians.
        queuedRatio.append(queued.last() / libmodbus.last());
        // qSetFieldWidth applies to every item that follows until it is changed. The widths 5, 17,
        // 11, 13, 11 and 14 right-align each value under the header, and 0 keeps the newline
        // unpadded.
        out << qSetFieldWidth(5) << round << qSetFieldWidth(17) << qRound(sequential.last()) << qSetFieldWidth(11)
            << qRound(libmodbus.last()) << qSetFieldWidth(13) << qRound(queued.last()) << qSetFieldWidth(11)
            << QString::number(sequentialRatio.last(), 'f', 2) << qSetFieldWidth(14)
            << QString::number(queuedRatio.last(), 'f', 2) << qSetFieldWidth(0) << '\n';
        out.flush();
    }
    // "median" is six characters, one more than the round column's 5, so the next width is 16
    // instead of 17 to end at column 22 like the rows above.
    out << "median" << qSetFieldWidth(16) << qRound(median(sequential)) << qSetFieldWidth(11)
        << qRound(median(libmodbus)) << qSetFieldWidth(13) << qRound(median(queued)) << qSetFieldWidth(11)
        << QString::number(median(sequentialRatio), 'f', 2) << qSetFieldWidth(14)
        << QString::number(median(queuedRatio), 'f', 2) << qSetFieldWidth(0) << '\n';
    // Each median is of that client's own per-round values, in microseconds per transaction.
    out << "client thread CPU per transaction (median): ours sequential "
        << QString::number(median(sequentialCpu), 'f', 2) << " us, queued "
        << QString::number(median(queuedCpu), 'f', 2) << " us, libmodbus "
        << QString::number(median(libmodbusCpu), 'f', 2) << " us\n";
    return 0;
}
