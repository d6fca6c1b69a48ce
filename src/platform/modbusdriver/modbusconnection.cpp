/*
 * Runs one Modbus link over a serial or TCP transport chosen from the settings, and turns request
 * descriptions into transactions that are queued by priority and executed one at a time. pump()
 * takes the next live transaction and attempt() sends its frame and sets a deadline. The
 * transport's reply, broken-attempt and timer events then lead either to another attempt through
 * attemptFailed() or to finish(), which delivers the results through the transaction's signals. A
 * finished transaction's results may be held until the next read is on the line. start() must
 * succeed before queuing: otherwise transactions fail from the event loop, and shutDown() fails
 * every pending one with its reason.
 */
#include "modbusconnection.h"

#include "modbusframing.h"
#include "modbusrequest.h"
#include "modbustraffic.h"
#include "serialtransport.h"
#include "tcptransport.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>
#include <map>
#include <utility>

namespace ModbusDriver {
namespace ModbusDriverCore {

namespace {

// True for the function codes that only read, file records and the slave report included; finish()
// lets only these go out before the previous transaction's results are delivered.
bool isRead(IModbusTransaction::Function function)
{
    switch (function) {
    case IModbusTransaction::ReadCoils:
    case IModbusTransaction::ReadDiscreteInputs:
    case IModbusTransaction::ReadHoldingRegisters:
    case IModbusTransaction::ReadInputRegisters:
    case IModbusTransaction::ReportSlaveId:
    case IModbusTransaction::ReadFileRecord: return true;
    default: return false;
    }
}

} // namespace

class ModbusConnection::Private {
    Q_DECLARE_TR_FUNCTIONS(ModbusConnection)

public:
    explicit Private(ModbusConnection* owner);

    IModbusTransaction* make(const ModbusRequest& request, const QModbusSettings* settings, int priority);
    void enqueue(IModbusTransaction* transaction);
    bool start(const QModbusSettings& settings);
    void useTransport(int type);
    void announceLaunch(QSerialPort::SerialPortError error, const QString& text);
    void pump();
    void attempt();
    void onReply(const QByteArray& pdu);
    void onAttemptTimer();
    void onTimeout();
    void onAttemptBroken(const QString& reason);
    void attemptFailed(const QString& reason);
    void finish(const ModbusReply& reply);
    std::deque<QPointer<IModbusTransaction>>* nextInLine();
    bool resumeAfterHeld();
    void deliverHeld();
    void onOpened();
    void onOpenFailed(QSerialPort::SerialPortError error, const QString& text);
    void shutDown(const QString& reason, bool announceStop);
    QList<QPointer<IModbusTransaction>> takeAll();
    void failLater(IModbusTransaction* transaction);
    static void complete(IModbusTransaction* transaction, const ModbusReply& reply);
    static ModbusRequest requestOf(const IModbusTransaction* transaction);
    void count(int Counters::*counter);
    double replyTime();
    void tapReply(const QByteArray& pdu, double ms, const QString& error, int exceptionCode);

    ModbusConnection* q;
    // Made by useTransport() as a child of q and replaced only when the link type changes.
    ModbusTransport* transport = nullptr;
    // -1 until the first start(), so the first useTransport() always creates a transport.
    int transportType = -1;
    // Set only after the transport opened; while false, enqueue() refuses and shutDown() does
    // nothing more.
    bool running = false;
    bool debugPort = false;
    // Highest priority first; first in, first out within one priority. A level stays when it empties: there
    // are a handful, and making one anew for each request cost allocations.
    std::map<int, std::deque<QPointer<IModbusTransaction>>, std::greater<int>> queue;
    // True from pump() until finish() or attemptFailed() gives the line up; pump() sends nothing
    // while it is set.
    bool busy = false;
    // A QPointer, so a transaction deleted by a receiver reads as null rather than dangling.
    QPointer<IModbusTransaction> current;
    // A finished transaction whose results wait until the next request is on the line, so that the line
    // never waits for the slots that take them.
    QPointer<IModbusTransaction> held;
    ModbusReply heldReply;
    // Built once in pump() and reused for every retry, for decoding the reply and for the tap.
    ModbusRequest request;
    QByteArray requestPdu;
    // The attempt's time limit is a deadline that the timer checks when it fires: the timer stays armed from
    // one attempt to the next and is moved only when it would fire too late, so that an answered request costs
    // no stop and start of a timer.
    QTimer attemptTimer;
    // Monotonic base for sentAtNs, the attempt deadline and timerDueNs, all in nanoseconds.
    QElapsedTimer clock;
    qint64 attemptDeadlineNs = 0; // 0: no attempt waits
    // When attemptTimer is due, on clock; attempt() compares it with each new deadline.
    qint64 timerDueNs = 0;
    // Zero-interval single shot that carries launched() to the event loop; stop() cancels it.
    QTimer launchTimer;
    QSerialPort::SerialPortError launchError = QSerialPort::NoError;
    QString launchText;
    // Transactions queued while stopped, failed together from refuseTimer.
    QList<QPointer<IModbusTransaction>> refused;
    QTimer refuseTimer;
    Counters counters;
    // ms since the epoch, 0 for none: the local-time conversion of a QDateTime per reply cost more than the
    // rest of a transaction, and only a reader of lastAnswerTime() needs it.
    qint64 lastAnswerMs = 0;
    QString lostReason;
    QString lastError;
    ModbusTrafficTap* tap = nullptr;
    // Send time of the current attempt, the start of every reply time and tap timing.
    qint64 sentAtNs = 0;
};

// Each timer lambda uses q as its context, so it stops with q; PreciseTimer keeps the attempt
// timer close to the milliseconds asked, so onAttemptTimer() seldom needs to re-arm.
ModbusConnection::Private::Private(ModbusConnection* owner)
    : q(owner)
{
    attemptTimer.setSingleShot(true);
    attemptTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&attemptTimer, &QTimer::timeout, q, [this] { onAttemptTimer(); });
    clock.start();
    launchTimer.setSingleShot(true);
    launchTimer.setInterval(0);
    QObject::connect(&launchTimer, &QTimer::timeout, q, [this] { emit q->launched(launchError, launchText); });
    refuseTimer.setSingleShot(true);
    refuseTimer.setInterval(0);
    QObject::connect(&refuseTimer, &QTimer::timeout, q, [this] {
        // The list is emptied before any slot runs, so a slot that queues again while stopped
        // lands in a fresh list and is refused on the next firing.
        const QList<QPointer<IModbusTransaction>> list = std::exchange(refused, {});
        for (const QPointer<IModbusTransaction>& transaction : list) {
            if (transaction)
                complete(transaction, ModbusReply::failure(tr("The connection is not open")));
        }
    });
}

// Gives nullptr for missing settings, a request whose validate() reports anything, or a unit
// outside 0..255 on TCP or 1..247 otherwise; unit 0 on RTU is refused, for example. The
// transaction is a child of q.
IModbusTransaction* ModbusConnection::Private::make(const ModbusRequest& r, const QModbusSettings* settings,
                                                    int priority)
{
    if (!settings || !r.validate().isEmpty())
        return nullptr;
    const int unit = settings->modbusAddress();
    const bool tcp = settings->typeModbusClient() == QModbusSettings::TCP;
    if (unit < (tcp ? 0 : 1) || unit > (tcp ? 255 : 247))
        return nullptr;
    auto* t = new IModbusTransaction(IModbusTransaction::Function(r.function), *settings, priority, q);
    t->m_address = r.address;
    t->m_count = r.count;
    t->m_writeRegisters = r.registers;
    t->m_writeBits = r.bits;
    t->m_referenceType = r.referenceType;
    t->m_fileNumber = r.fileNumber;
    t->m_recordNumber = r.recordNumber;
    t->m_recordLength = r.recordLength;
    return t;
}

// Inverse of make()'s field copy: pump() rebuilds the request from the transaction it takes.
ModbusRequest ModbusConnection::Private::requestOf(const IModbusTransaction* t)
{
    ModbusRequest r;
    r.function = t->m_function;
    r.address = t->m_address;
    r.count = t->m_count;
    r.registers = t->m_writeRegisters;
    r.bits = t->m_writeBits;
    r.referenceType = t->m_referenceType;
    r.fileNumber = t->m_fileNumber;
    r.recordNumber = t->m_recordNumber;
    r.recordLength = t->m_recordLength;
    return r;
}

// Only a Created transaction is taken, and it becomes Queued at once, so queuing the same one
// twice adds it once. The map makes a priority level on its first use.
void ModbusConnection::Private::enqueue(IModbusTransaction* t)
{
    if (!t || t->m_status != IModbusTransaction::Created)
        return;
    t->m_status = IModbusTransaction::Queued;
    if (!running) {
        failLater(t);
        return;
    }
    queue[t->m_priority].push_back(t);
}

void ModbusConnection::Private::failLater(IModbusTransaction* t)
{
    // Results never arrive inside addTransactionExec: the caller is still setting up.
    refused.append(t);
    // Restarting the armed zero-interval timer only delays it, so every refusal from one call is
    // failed in the same firing.
    refuseTimer.start();
}

// Reuses the transport when the kind is unchanged; a new one gets all signal connections anew.
void ModbusConnection::Private::useTransport(int type)
{
    if (transport && transportType == type)
        return;
    if (transport) {
        // start() may run inside a signal of the old transport (a stopped() receiver reconnecting).
        transport->disconnect(q);
        transport->deleteLater();
    }
    transportType = type;
    if (type == QModbusSettings::TCP)
        transport = new TcpTransport(q);
    else
        transport = new SerialTransport(q);
    transport->setObjectName(QStringLiteral("modbusTransport"));
    // The next request is on the line, so held results can run their slots now.
    QObject::connect(transport, &ModbusTransport::frameSent, q, [this] { deliverHeld(); });
    QObject::connect(transport, &ModbusTransport::replyReceived, q, [this](const QByteArray& pdu) { onReply(pdu); });
    QObject::connect(transport, &ModbusTransport::attemptBroken, q,
                     [this](const QString& reason) { onAttemptBroken(reason); });
    QObject::connect(transport, &ModbusTransport::opened, q, [this] { onOpened(); });
    QObject::connect(transport, &ModbusTransport::openFailed, q,
                     [this](QSerialPort::SerialPortError error, const QString& text) { onOpenFailed(error, text); });
    // Ignored once stopped, as when shutDown() already closed the link; otherwise the reason is
    // kept, so lost() and then stopped() go out.
    QObject::connect(transport, &ModbusTransport::lost, q, [this](const QString& reason) {
        if (!running)
            return;
        lostReason = reason;
        shutDown(reason, true);
    });
}

// Any setting other than TCP gives a serial transport. Counters, times and errors reset, and
// countersChanged() is emitted even when the open fails, which leaves running false.
bool ModbusConnection::Private::start(const QModbusSettings& settings)
{
    useTransport(settings.typeModbusClient() == QModbusSettings::TCP ? QModbusSettings::TCP : QModbusSettings::RTU);
    transport->setDebugPort(debugPort);
    counters = Counters();
    lastAnswerMs = 0;
    lastError.clear();
    lostReason.clear();
    emit q->countersChanged();
    QSerialPort::SerialPortError error = QSerialPort::NoError;
    QString text;
    if (!transport->open(settings, &error, &text)) {
        announceLaunch(error, text);
        return false;
    }
    running = true;
    // A TCP link reports its outcome once the connection is made or refused.
    if (transportType == QModbusSettings::RTU)
        announceLaunch(QSerialPort::NoError, QString());
    return true;
}

void ModbusConnection::Private::announceLaunch(QSerialPort::SerialPortError error, const QString& text)
{
    // From the event loop, as for TCP, so that receivers see start() return first.
    launchError = error;
    launchText = text;
    launchTimer.start();
}

// Comes from a transport signal, so launched() is already emitted from the event loop.
void ModbusConnection::Private::onOpened()
{
    emit q->launched(QSerialPort::NoError, QString());
}

void ModbusConnection::Private::onOpenFailed(QSerialPort::SerialPortError error, const QString& text)
{
    // shutDown() completes transactions whose slots may delete the connection.
    const QPointer<ModbusConnection> guard(q);
    shutDown(text, false);
    if (guard)
        emit q->launched(error, text);
}

// The level whose head goes next; nullptr when no transaction is waiting.
std::deque<QPointer<IModbusTransaction>>* ModbusConnection::Private::nextInLine()
{
    // Levels run from the highest priority down, e.g. 5 before 1. Deleted or Released heads are
    // popped as they are met, so later calls do not check them again.
    for (auto& level : queue) {
        std::deque<QPointer<IModbusTransaction>>& line = level.second;
        while (!line.empty()) {
            const IModbusTransaction* next = line.front();
            // Released while queued: its deletion may still be pending, but it must never reach the line.
            if (next && next->m_status != IModbusTransaction::Released)
                return &line;
            line.pop_front();
        }
    }
    return nullptr;
}

// m_attempts starts at 0 so attempt() makes it 1; every retry then reuses request and requestPdu.
void ModbusConnection::Private::pump()
{
    if (!running || busy)
        return;
    std::deque<QPointer<IModbusTransaction>>* line = nextInLine();
    if (!line)
        return;
    IModbusTransaction* next = line->front();
    line->pop_front();
    busy = true;
    current = next;
    request = requestOf(next);
    requestPdu = request.pdu();
    next->m_status = IModbusTransaction::Executing;
    next->m_attempts = 0;
    attempt();
}

// Every attempt counts as a request, retries included. The limit is the timeout (at least 1 ms)
// plus the transport's allowance for the frame lengths: timeout 500 with allowance 20 gives a
// deadline 520 ms after sentAtNs. A timer already due sooner is left running, and onAttemptTimer()
// re-arms it for what remains.
void ModbusConnection::Private::attempt()
{
    const QModbusSettings& s = current->m_settings;
    ++current->m_attempts;
    count(&Counters::requests);
    if (tap) {
        ModbusFrame frame;
        frame.time = QDateTime::currentMSecsSinceEpoch();
        frame.transactionId = current->m_id;
        frame.attempt = current->m_attempts;
        frame.unit = quint8(s.modbusAddress());
        frame.requestFunction = request.function;
        frame.pdu = requestPdu;
        tap->frame(frame);
    }
    sentAtNs = clock.nsecsElapsed();
    transport->send(quint8(s.modbusAddress()), requestPdu, s);
    const int limitMs = qMax(1, s.timeout()) + transport->allowanceMs(requestPdu.size(), request.replyPduLength(), s);
    attemptDeadlineNs = sentAtNs + qint64(limitMs) * 1000000;
    if (!attemptTimer.isActive() || timerDueNs > attemptDeadlineNs) {
        attemptTimer.start(limitMs);
        timerDueNs = attemptDeadlineNs;
    }
}

void ModbusConnection::Private::onAttemptTimer()
{
    // Armed for an attempt that has ended: nothing to do until the next one.
    if (!busy || attemptDeadlineNs == 0)
        return;
    const qint64 now = clock.nsecsElapsed();
    if (now < attemptDeadlineNs) {
        // Rounds up to whole milliseconds so the re-armed timer never fires before the deadline:
        // 1.2 ms left gives 2 ms.
        const qint64 leftMs = (attemptDeadlineNs - now + 999999) / 1000000;
        attemptTimer.start(int(leftMs));
        timerDueNs = now + leftMs * 1000000;
        return;
    }
    onTimeout();
}

// Ignored with no attempt under way, or when held results stopped the connection. A deadline of 0
// marks the attempt as answered, so the armed timer does nothing. replyTime() counts exceptions
// and unusable replies too. A good reply emits countersChanged() itself, because replyTime()
// changed the counters without doing so.
void ModbusConnection::Private::onReply(const QByteArray& pdu)
{
    if (!busy || !resumeAfterHeld())
        return;
    attemptDeadlineNs = 0;
    const double ms = replyTime();
    const ModbusReply reply = request.decodeReply(pdu);
    if (tap)
        tapReply(pdu, ms, reply.ok ? QString() : reply.error, reply.exceptionCode);
    if (reply.exceptionCode != 0)
        count(&Counters::exceptions);
    else if (!reply.ok)
        count(&Counters::otherErrors);
    else
        emit q->countersChanged();
    // An exception is the device's definite answer; anything malformed is worth another attempt.
    if (reply.ok || reply.exceptionCode != 0)
        finish(reply);
    else
        attemptFailed(reply.error);
}

// An empty rejection means nothing usable arrived in time, and counts as a timeout; otherwise the
// transport refused what it received. The reason quotes the settings' timeout, not the limit with
// the allowance.
void ModbusConnection::Private::onTimeout()
{
    if (!busy || !resumeAfterHeld())
        return;
    attemptDeadlineNs = 0;
    const QString rejection = transport->rejection();
    transport->cancel();
    // The framing states a bad checksum in its own words; both sides translate the same source text.
    if (rejection.isEmpty())
        count(&Counters::timeouts);
    else if (rejection == ModbusFraming::tr("CRC error in the reply"))
        count(&Counters::crcErrors);
    else
        count(&Counters::otherErrors);
    const int timeout = current ? current->m_settings.timeout() : 0;
    const QString reason = rejection.isEmpty() ? tr("No reply within %1 ms").arg(timeout) : rejection;
    if (tap)
        tapReply(QByteArray(), double(clock.nsecsElapsed() - sentAtNs) / 1e6, reason, 0);
    attemptFailed(reason);
}

// The transport gave up on this attempt; it counts as another error and may be retried.
void ModbusConnection::Private::onAttemptBroken(const QString& reason)
{
    if (!busy || !resumeAfterHeld())
        return;
    attemptDeadlineNs = 0;
    transport->cancel();
    count(&Counters::otherErrors);
    if (tap)
        tapReply(QByteArray(), double(clock.nsecsElapsed() - sentAtNs) / 1e6, reason, 0);
    attemptFailed(reason);
}

// Attempts count from 1, so 2 retries allow attempts 1, 2 and 3: after the third, 3 <= 2 fails and
// finish() reports the reason. A negative retry count allows one attempt.
void ModbusConnection::Private::attemptFailed(const QString& reason)
{
    if (!current || current->m_status == IModbusTransaction::Released) {
        // Released while it was on the line: nobody waits for it.
        busy = false;
        current = nullptr;
        pump();
        return;
    }
    if (current->m_attempts <= qMax(0, current->m_settings.numberOfRetries()))
        attempt();
    else
        finish(ModbusReply::failure(reason));
}

// lastAnswerMs and lastError follow the reply even when the transaction was released.
void ModbusConnection::Private::finish(const ModbusReply& reply)
{
    // Released while it was on the line (its deletion may still be pending): nobody waits for its results.
    IModbusTransaction* done = current && current->m_status != IModbusTransaction::Released ? current.data() : nullptr;
    if (reply.ok)
        lastAnswerMs = QDateTime::currentMSecsSinceEpoch();
    else
        lastError = reply.error;
    busy = false;
    current = nullptr;
    // A read that follows goes out before the results run their slots. A write waits for them: a slot may
    // still release it (the transfer it belongs to has failed), and a released write must never be sent.
    if (done && running) {
        // When the next head is a read, pump() sends it first. If the transport still reports a
        // frame waiting, the results are held, to be given out by frameSent or by the next event's
        // resumeAfterHeld(); otherwise they go out below.
        const std::deque<QPointer<IModbusTransaction>>* line = nextInLine();
        if (line && isRead(line->front()->m_function)) {
            pump();
            if (transport->isFrameWaiting()) {
                held = done;
                heldReply = reply;
                return;
            }
        }
    }
    // Receivers of transactionEnded() or of the transaction may delete the connection. The last
    // pump() does nothing if a read was already started.
    const QPointer<ModbusConnection> guard(q);
    if (done)
        emit q->transactionEnded(reply.ok, reply.exceptionCode);
    if (guard && done)
        complete(done, reply);
    if (guard)
        pump();
}

// Both members are cleared before any slot runs, so a reentrant call cannot give the same result
// twice.
void ModbusConnection::Private::deliverHeld()
{
    const QPointer<IModbusTransaction> t = std::exchange(held, nullptr);
    const ModbusReply reply = std::exchange(heldReply, ModbusReply());
    if (t)
        complete(t, reply);
}

// Gives out a held result before the line's next event is handled; false when its slots ended the attempt
// under way (they stopped the connection).
bool ModbusConnection::Private::resumeAfterHeld()
{
    // With nothing held, the event goes on. After delivery it goes on only if the connection
    // survived and the attempt is still under way.
    if (!held)
        return true;
    const QPointer<ModbusConnection> guard(q);
    deliverHeld();
    return guard && busy;
}

// Results and the Done or Failed status are set before any signal. The plain and id overloads go
// first, then the one for the function's data. A transaction that a slot released during delivery
// is deleted here, once the signals are over.
void ModbusConnection::Private::complete(IModbusTransaction* t, const ModbusReply& reply)
{
    t->m_ok = reply.ok;
    t->m_registers = reply.registers;
    t->m_bytes = reply.bytes;
    t->m_bits = reply.bits;
    t->m_errorString = reply.error;
    t->m_exceptionCode = reply.exceptionCode;
    t->m_status = reply.ok ? IModbusTransaction::Done : IModbusTransaction::Failed;
    // A receiver may delete the transaction in its slot; each further signal checks first.
    const QPointer<IModbusTransaction> alive(t);
    t->m_delivering = true;
    const bool ok = reply.ok;
    const int id = t->m_id;
    emit t->transactionExecutionEnded(ok);
    if (alive)
        emit t->transactionExecutionEnded(ok, id);
    switch (t->m_function) {
    case IModbusTransaction::ReadHoldingRegisters:
    case IModbusTransaction::ReadInputRegisters:
    case IModbusTransaction::ReadFileRecord:
        if (alive)
            emit t->transactionExecutionEnded(ok, reply.registers);
        if (alive)
            emit t->transactionExecutionEnded(ok, reply.registers, id);
        break;
    case IModbusTransaction::ReportSlaveId:
        if (alive)
            emit t->transactionExecutionEnded(ok, reply.bytes);
        break;
    case IModbusTransaction::ReadCoils:
    case IModbusTransaction::ReadDiscreteInputs:
        if (alive)
            emit t->transactionExecutionEnded(ok, reply.bits);
        break;
    default: break;
    }
    if (!alive)
        return;
    t->m_delivering = false;
    if (t->m_status == IModbusTransaction::Released)
        delete t;
}

// The current transaction is included only while an attempt is under way; a held one is left for
// deliverHeld(). Empty priority levels go too.
QList<QPointer<IModbusTransaction>> ModbusConnection::Private::takeAll()
{
    QList<QPointer<IModbusTransaction>> all;
    if (busy && current)
        all.append(current);
    busy = false;
    current = nullptr;
    for (auto& level : queue) {
        for (const QPointer<IModbusTransaction>& t : level.second)
            all.append(t);
    }
    queue.clear();
    return all;
}

// running turns false first, so slots that queue are refused and later lost signals are ignored.
// The held answer goes out before the pending ones fail with the reason, and after each completion
// the guard is checked in case a slot deleted the connection. lost() is emitted only when a loss
// reason is set, and always before stopped().
void ModbusConnection::Private::shutDown(const QString& reason, bool announceStop)
{
    running = false;
    launchTimer.stop();
    attemptTimer.stop();
    attemptDeadlineNs = 0;
    transport->close();
    const QList<QPointer<IModbusTransaction>> pending = takeAll();
    const QPointer<ModbusConnection> guard(q);
    // Its answer came before the link closed.
    deliverHeld();
    if (!guard)
        return;
    for (const QPointer<IModbusTransaction>& t : pending) {
        if (t)
            complete(t, ModbusReply::failure(reason));
        if (!guard)
            return;
    }
    if (!announceStop)
        return;
    if (!lostReason.isEmpty())
        emit q->lost(lostReason);
    if (guard)
        emit q->stopped();
}

// Takes a member pointer such as &Counters::timeouts, and announces each change.
void ModbusConnection::Private::count(int Counters::*counter)
{
    ++(counters.*counter);
    emit q->countersChanged();
}

// Sent at 1,000,000 ns and answered at 13,500,000 ns gives 12.5 ms. It emits nothing; its callers
// do.
double ModbusConnection::Private::replyTime()
{
    const double ms = double(clock.nsecsElapsed() - sentAtNs) / 1e6;
    ++counters.replies;
    counters.totalReplyMs += ms;
    counters.worstReplyMs = qMax(counters.worstReplyMs, ms);
    return ms;
}

// The function comes from the kept request, so a reply is tagged even after the transaction was
// deleted.
void ModbusConnection::Private::tapReply(const QByteArray& pdu, double ms, const QString& error, int exceptionCode)
{
    ModbusFrame frame;
    frame.time = QDateTime::currentMSecsSinceEpoch();
    frame.direction = ModbusFrame::Reply;
    frame.requestFunction = request.function;
    if (current) {
        frame.transactionId = current->m_id;
        frame.attempt = current->m_attempts;
        frame.unit = quint8(current->m_settings.modbusAddress());
    }
    frame.pdu = pdu;
    frame.replyMs = ms;
    frame.error = error;
    frame.exceptionCode = exceptionCode;
    tap->frame(frame);
}

ModbusConnection::ModbusConnection(QObject* parent)
    : QObject(parent)
    , d(new Private(this))
{
}

ModbusConnection::~ModbusConnection()
{
    // Transactions still pending die with us (they are our children); no signal goes out now.
    if (d->transport)
        d->transport->close();
    // Its timers go with it, before QObject deletes the transport and the remaining children.
    delete d;
}

bool ModbusConnection::start(const QModbusSettings& settings)
{
    // A restart fails what is pending and emits stopped() before the new open.
    if (d->running)
        stop();
    return d->start(settings);
}

void ModbusConnection::stop()
{
    // Stopped even when not running, so the deferred launched() of a failed start() is dropped.
    d->launchTimer.stop();
    if (d->running)
        d->shutDown(tr("The connection was closed"), true);
}

bool ModbusConnection::isRun() const
{
    return d->running;
}

void ModbusConnection::enableDebugPort(bool enable)
{
    // Kept, so that a transport made by a later start() gets it too.
    d->debugPort = enable;
    if (d->transport)
        d->transport->setDebugPort(enable);
}

bool ModbusConnection::debugPortState() const
{
    return d->debugPort;
}

// Each builder fills a request, and make() decides whether a transaction is created.
IModbusTransaction* ModbusConnection::readCoils(quint16 address, quint16 count, const QModbusSettings* settings,
                                                int priority)
{
    ModbusRequest r;
    r.function = IModbusTransaction::ReadCoils;
    r.address = address;
    r.count = count;
    return d->make(r, settings, priority);
}

IModbusTransaction* ModbusConnection::readDiscreteInputs(quint16 address, quint16 count,
                                                         const QModbusSettings* settings, int priority)
{
    ModbusRequest r;
    r.function = IModbusTransaction::ReadDiscreteInputs;
    r.address = address;
    r.count = count;
    return d->make(r, settings, priority);
}

IModbusTransaction* ModbusConnection::readHoldings(quint16 address, quint16 count, const QModbusSettings* settings,
                                                   int priority)
{
    ModbusRequest r;
    r.function = IModbusTransaction::ReadHoldingRegisters;
    r.address = address;
    r.count = count;
    return d->make(r, settings, priority);
}

IModbusTransaction* ModbusConnection::readInputRegisters(quint16 address, quint16 count,
                                                         const QModbusSettings* settings, int priority)
{
    ModbusRequest r;
    r.function = IModbusTransaction::ReadInputRegisters;
    r.address = address;
    r.count = count;
    return d->make(r, settings, priority);
}

IModbusTransaction* ModbusConnection::writeSingleCoil(quint16 address, bool value, const QModbusSettings* settings,
                                                      int priority)
{
    ModbusRequest r;
    r.function = IModbusTransaction::WriteSingleCoil;
    r.address = address;
    r.count = 1;
    r.bits = {value};
    return d->make(r, settings, priority);
}

IModbusTransaction* ModbusConnection::writeSingleRegister(quint16 address, quint16 value,
                                                          const QModbusSettings* settings, int priority)
{
    ModbusRequest r;
    r.function = IModbusTransaction::WriteSingleRegister;
    r.address = address;
    r.count = 1;
    r.registers = {value};
    return d->make(r, settings, priority);
}

IModbusTransaction* ModbusConnection::writeMultipleCoils(quint16 address, const QVector<bool>& values,
                                                         const QModbusSettings* settings, int priority)
{
    ModbusRequest r;
    r.function = IModbusTransaction::WriteMultipleCoils;
    r.address = address;
    // Sizes above 0xFFFF are clamped in count while every value stays in bits.
    r.count = quint16(qMin(values.size(), 0xFFFF));
    r.bits = values;
    return d->make(r, settings, priority);
}

IModbusTransaction* ModbusConnection::writeMultipleRegisters(quint16 address, const QVector<quint16>& values,
                                                             const QModbusSettings* settings, int priority)
{
    ModbusRequest r;
    r.function = IModbusTransaction::WriteMultipleRegisters;
    r.address = address;
    r.count = quint16(qMin(values.size(), 0xFFFF));
    r.registers = values;
    return d->make(r, settings, priority);
}

IModbusTransaction* ModbusConnection::reportSlaveID(const QModbusSettings* settings, int priority)
{
    ModbusRequest r;
    r.function = IModbusTransaction::ReportSlaveId;
    return d->make(r, settings, priority);
}

IModbusTransaction* ModbusConnection::readFileRecord(quint8 referenceType, quint16 fileNumber, quint16 recordNumber,
                                                     quint16 recordLength, const QModbusSettings* settings,
                                                     int priority)
{
    ModbusRequest r;
    r.function = IModbusTransaction::ReadFileRecord;
    r.referenceType = referenceType;
    r.fileNumber = fileNumber;
    r.recordNumber = recordNumber;
    r.recordLength = recordLength;
    // Bytes to registers, rounding down: a length of 10 gives 5, and a length of 11 gives 5 too.
    r.count = recordLength / 2;
    return d->make(r, settings, priority);
}

IModbusTransaction* ModbusConnection::writeFileRecord(quint8 referenceType, quint16 fileNumber, quint16 recordNumber,
                                                      quint16 recordLength, const QVector<quint16>& registers,
                                                      const QModbusSettings* settings, int priority)
{
    ModbusRequest r;
    r.function = IModbusTransaction::WriteFileRecord;
    r.referenceType = referenceType;
    r.fileNumber = fileNumber;
    r.recordNumber = recordNumber;
    r.recordLength = recordLength;
    r.count = quint16(qMin(registers.size(), 0xFFFF));
    r.registers = registers;
    return d->make(r, settings, priority);
}

void ModbusConnection::addTransactionExec(IModbusTransaction* transaction)
{
    // When the line is idle, pump() sends at once, so the frame may go out before this returns.
    d->enqueue(transaction);
    d->pump();
}

void ModbusConnection::addTransactionExec(const QList<IModbusTransaction*>& transactions)
{
    // All are queued before the pump, so their priorities decide the order within the batch.
    for (IModbusTransaction* transaction : transactions)
        d->enqueue(transaction);
    d->pump();
}

int ModbusConnection::pendingTransactions() const
{
    // Counts the attempt under way, the held result, live queue entries (released ones not yet
    // popped included) and refusals not yet failed.
    int pending = (d->busy ? 1 : 0) + (d->held ? 1 : 0);
    for (const auto& level : d->queue) {
        for (const QPointer<IModbusTransaction>& t : level.second)
            pending += t ? 1 : 0;
    }
    return pending + d->refused.size();
}

ModbusConnection::Counters ModbusConnection::counters() const
{
    return d->counters;
}

QDateTime ModbusConnection::lastAnswerTime() const
{
    // The conversion to local time happens only here, on demand.
    return d->lastAnswerMs ? QDateTime::fromMSecsSinceEpoch(d->lastAnswerMs) : QDateTime();
}

QString ModbusConnection::lastError() const
{
    return d->lastError;
}

QString ModbusConnection::lostReason() const
{
    return d->lostReason;
}

void ModbusConnection::setTrafficTap(ModbusTrafficTap* tap)
{
    // A plain pointer: the tap must outlive its installation or be removed first.
    d->tap = tap;
}

ModbusTrafficTap* ModbusConnection::trafficTap() const
{
    return d->tap;
}

} // namespace ModbusDriverCore
} // namespace ModbusDriver
