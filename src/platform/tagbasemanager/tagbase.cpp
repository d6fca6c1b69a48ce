/*
 * Polls the readable tags of a BaseTag through a ModbusConnection, running one PollPlan at a time:
 * either a polling cycle over tags whose update flag is set, or a whole read of all tags or of
 * explicitly set intervals. issue and send create one transaction per plan request and hand them
 * to the connection as a single batch. Each reply returns through onReply, stamped with the
 * generation current when it was sent, so replies of an abandoned plan are dropped. When a
 * register type's requests are all done, its update signal goes out. finish then records the
 * outcome, emits readFinished (and updateAllBase for whole reads), and starts a queued whole read
 * or re-arms the single-shot poll timer.
 */
#include "tagbase.h"
#include "basetag.h"
#include "pollplan.h"

#include <modbusdriver/imodbustransaction.h>
#include <modbusdriver/modbusconnection.h>

#include <QPointer>
#include <QQueue>
#include <QTimer>

#include <algorithm>
#include <utility>

using ModbusDriver::ModbusDriverCore::IModbusTransaction;
using ModbusDriver::ModbusDriverCore::ModbusConnection;

namespace TagBaseManager {

namespace {

// Every read request goes out at the connection's High priority.
constexpr int kPriority = IModbusTransaction::High;

// Turns a bit reply into 0/1 words, so DI and CO replies follow the same path as register replies:
// {true, false, true} becomes {1, 0, 1}.
QVector<quint16> bitsToWords(const QVector<bool>& bits)
{
    QVector<quint16> words(bits.size());
    std::transform(bits.begin(), bits.end(), words.begin(), [](bool bit) { return quint16(bit ? 1 : 0); });
    return words;
}

} // namespace

// One plan runs at a time: a polling cycle or a whole read. Whole reads asked for while a plan
// runs wait in a queue; the next polling cycle starts a poll period after the previous plan ended.
class TagBase::Private {
public:
    // Idle means no plan is running. Cycle and ReadAll tell finish which signals to emit, and
    // onReply whether to send progress steps.
    enum Activity { Idle, Cycle, ReadAll };

    explicit Private(TagBase* q)
        : q(q)
    {
        // Single-shot, so the next cycle is scheduled only after a plan ends and cycles never
        // overlap.
        timer.setSingleShot(true);
    }

    QList<Tag*> readableTags(bool onlyUpdated) const;
    void startNext();
    void startCycle();
    void startReadAll(const QHash<int, QVector<QPoint>>& explicitIntervals);
    void issue();
    void send(int index);
    void fail(int index);
    void onReply(int generation, int index, bool ok, bool answered, const QVector<quint16>& words);
    void giveUp(int index);
    void typeRead(Tag::RegisterType type);
    void finish();
    void rememberIntervals();

    TagBase* q;
    QTimer timer;
    Activity activity = Idle;
    // Stamped into every reply handler. setBase and giveUp increment it, so replies still on their
    // way for the old plan are ignored.
    int generation = 0;
    PollPlan plan;
    // cycleTags and cyclePlan cache the cycle plan; it is rebuilt only when the list of updated
    // readable tags changes or setBase clears cyclePlanValid.
    QList<Tag*> cycleTags;
    bool cyclePlanValid = false;
    PollPlan cyclePlan;
    // True from the first setInterval call until the next whole read takes those intervals; while
    // it is set, rememberIntervals does not overwrite them.
    bool explicitPending = false;
    // Waiting whole reads; an empty hash means read every readable tag.
    QQueue<QHash<int, QVector<QPoint>>> queuedReads;
    QList<IModbusTransaction*> batch;
    // The plan's requests still waiting for their results, by index, and their transactions.
    QVector<bool> awaiting;
    QVector<QPointer<IModbusTransaction>> outstanding;
    // Reset by any answered reply, including a device exception; only silence counts toward giving
    // up.
    int unansweredInARow = 0;
};

namespace {
// Requests in a row that got no answer after their retries before a plan gives up on the rest:
// one lost request is read around, a silent line is not waited out request by request.
constexpr int kSilentRequestsToGiveUp = 2;
} // namespace

QList<Tag*> TagBase::Private::readableTags(bool onlyUpdated) const
{
    QList<Tag*> tags;
    // Without a base there is nothing to read. Write-only tags are always skipped; with
    // onlyUpdated, tags whose update flag is off are skipped too.
    if (!q->m_base)
        return tags;
    for (Tag* tag : q->m_base->allTags()) {
        if (tag->isReadable() && (!onlyUpdated || tag->isUpdate()))
            tags.append(tag);
    }
    return tags;
}

void TagBase::Private::startNext()
{
    activity = Idle;
    // A queued whole read goes before polling; with neither, the object stays idle.
    if (!queuedReads.isEmpty())
        startReadAll(queuedReads.dequeue());
    else if (q->m_polling)
        startCycle();
}

void TagBase::Private::startCycle()
{
    const QList<Tag*> tags = readableTags(true);
    // The lists compare element by element, so a changed order also rebuilds the plan.
    if (!cyclePlanValid || tags != cycleTags) {
        cycleTags = tags;
        cyclePlan = PollPlan::fromTags(tags);
        cyclePlanValid = true;
    }
    plan = cyclePlan;
    rememberIntervals();
    // An empty cycle emits no signals and only waits one poll period before trying again, which
    // picks up tags whose update flag has since been set.
    if (plan.requestCount() == 0) {
        timer.start(q->m_pollPeriod);
        return;
    }
    activity = Cycle;
    issue();
}

void TagBase::Private::startReadAll(const QHash<int, QVector<QPoint>>& explicitIntervals)
{
    const QList<Tag*> tags = readableTags(false);
    plan = explicitIntervals.isEmpty() ? PollPlan::fromTags(tags) : PollPlan::fromIntervals(explicitIntervals, tags);
    rememberIntervals();
    activity = ReadAll;
    emit q->updateStepCount(plan.requestCount());
    emit q->updateStepClear();
    // An empty whole read still finishes, but from the event loop, so the caller of setUpdateBase
    // receives readFinished and updateAllBase after its call returns; the check drops it if
    // setBase or a give-up intervened.
    if (plan.requestCount() == 0) {
        const int current = generation;
        QTimer::singleShot(0, q, [this, current] {
            if (current == generation && activity == ReadAll)
                finish();
        });
        return;
    }
    issue();
}

// Publishes the plan's intervals through intervals(), unless intervals set by setInterval are
// waiting for the next whole read.
void TagBase::Private::rememberIntervals()
{
    if (explicitPending)
        return;
    for (int type = Tag::IR; type <= Tag::CO; ++type)
        q->m_intervals[type] = plan.intervals(Tag::RegisterType(type));
}

void TagBase::Private::issue()
{
    // All per-plan bookkeeping is reset before any request goes out: send may call fail, and
    // fail's reply must find awaiting and outstanding already sized.
    plan.startCycle();
    batch.clear();
    awaiting.fill(true, plan.requestCount());
    outstanding.fill(nullptr, plan.requestCount());
    unansweredInARow = 0;
    for (int i = 0; i < plan.requestCount(); ++i)
        send(i);
    // Only transactions actually created go to the connection; requests that could not be made
    // reach onReply through fail.
    if (!batch.isEmpty())
        q->m_connection->addTransactionExec(batch);
    batch.clear();
}

void TagBase::Private::send(int index)
{
    const PollRequest& r = plan.request(index);
    ModbusConnection* connection = q->m_connection;
    IModbusTransaction* t = nullptr;
    if (connection) {
        switch (r.type) {
        case Tag::IR: t = connection->readInputRegisters(r.start, r.count, q->m_settings, kPriority); break;
        case Tag::HR: t = connection->readHoldings(r.start, r.count, q->m_settings, kPriority); break;
        case Tag::DI: t = connection->readDiscreteInputs(r.start, r.count, q->m_settings, kPriority); break;
        case Tag::CO: t = connection->readCoils(r.start, r.count, q->m_settings, kPriority); break;
        }
    }
    if (!t) {
        fail(index);
        return;
    }
    const int current = generation;
    // answered is true when the read succeeded or the device returned an exception code, that is,
    // when the device replied at all. The transaction is released once its reply has been handled.
    if (r.type == Tag::DI || r.type == Tag::CO) {
        QObject::connect(t, QOverload<bool, QVector<bool>>::of(&IModbusTransaction::transactionExecutionEnded), q,
                         [this, t, current, index](bool ok, const QVector<bool>& bits) {
                             onReply(current, index, ok, ok || t->exceptionCode() != 0, bitsToWords(bits));
                             t->setStatus(IModbusTransaction::Released);
                         });
    } else {
        QObject::connect(t, QOverload<bool, QVector<quint16>>::of(&IModbusTransaction::transactionExecutionEnded), q,
                         [this, t, current, index](bool ok, const QVector<quint16>& words) {
                             onReply(current, index, ok, ok || t->exceptionCode() != 0, words);
                             t->setStatus(IModbusTransaction::Released);
                         });
    }
    // Kept so giveUp can release requests still pending.
    outstanding[index] = t;
    batch.append(t);
}

// A request that could not be made counts as a failed reply, delivered later like a real one.
void TagBase::Private::fail(int index)
{
    const int current = generation;
    // Queued to the event loop, so onReply never runs inside issue's sending loop.
    QTimer::singleShot(0, q, [this, current, index] { onReply(current, index, false, false, {}); });
}

void TagBase::Private::onReply(int replyGeneration, int index, bool ok, bool answered,
                               const QVector<quint16>& words)
{
    // Drops replies of an older generation and replies arriving after the plan ended.
    if (replyGeneration != generation || activity == Idle)
        return;
    awaiting[index] = false;
    outstanding[index] = nullptr;
    // With the limit of 2, two unanswered requests in a row give up the plan at the second one.
    unansweredInARow = answered ? 0 : unansweredInARow + 1;
    if (unansweredInARow >= kSilentRequestsToGiveUp) {
        giveUp(index);
        return;
    }
    const Tag::RegisterType type = plan.request(index).type;
    // applyReply returns true when this reply completes its register type.
    const bool typeDone = plan.applyReply(index, ok, words);
    if (activity == ReadAll)
        emit q->updateStepIncrement();
    if (typeDone)
        typeRead(type);
    // Receivers of the type signals may call setBase, which changes the generation; in that case
    // this plan must not finish.
    if (plan.isCycleDone() && replyGeneration == generation)
        finish();
}

void TagBase::Private::typeRead(Tag::RegisterType type)
{
    switch (type) {
    case Tag::IR: emit q->updateIR(); break;
    case Tag::HR: emit q->updateHR(); break;
    case Tag::DI: emit q->updateDI(); break;
    case Tag::CO: emit q->updateCO(); break;
    }
}

// The request at `index` failed, and with it the rest of the plan: released unsent, counted as failed.
// The plan then ends as any failed one, each register type reported read (its tags kept their values).
void TagBase::Private::giveUp(int index)
{
    // The new generation makes the handlers of released transactions and any pending fail()
    // replies be ignored.
    const int current = ++generation; // failures of requests that could not be made are still on their way
    // Indexed by register type, 1 to 4.
    QVector<bool> done(Tag::CO + 1, false);
    done[plan.request(index).type] = plan.applyReply(index, false, {});
    for (int i = 0; i < awaiting.size(); ++i) {
        // std::exchange clears the flag, so each pending request is counted as failed exactly
        // once.
        if (!std::exchange(awaiting[i], false))
            continue;
        if (IModbusTransaction* t = std::exchange(outstanding[i], nullptr))
            t->setStatus(IModbusTransaction::Released);
        if (plan.applyReply(i, false, {}))
            done[plan.request(i).type] = true;
    }
    // A single progress step for the whole give-up, not one per dropped request.
    if (activity == ReadAll)
        emit q->updateStepIncrement();
    // Stops if a signal receiver started something that changed the generation.
    for (int type = Tag::IR; type <= Tag::CO && current == generation; ++type) {
        if (done.at(type))
            typeRead(Tag::RegisterType(type));
    }
    if (current == generation && plan.isCycleDone())
        finish();
}

// Ends the running plan. Receivers of updateAllBase may already ask for the next read.
void TagBase::Private::finish()
{
    const bool wasReadAll = activity == ReadAll;
    activity = Idle;
    const int current = generation;
    // No failed tags gives ReadComplete; all of plan.tagCount() failed gives ReadNone; otherwise
    // ReadPartial, for example 3 of 10 failed.
    q->m_lastUnread = plan.failedTags();
    if (q->m_lastUnread.isEmpty())
        q->m_lastOutcome = ReadComplete;
    else
        q->m_lastOutcome = q->m_lastUnread.size() >= plan.tagCount() ? ReadNone : ReadPartial;
    emit q->readFinished(wasReadAll ? ReadAllOnce : CyclicUpdate, q->m_lastOutcome);
    // A readFinished receiver may have called setBase, which abandons this plan.
    if (current != generation)
        return;
    if (wasReadAll)
        emit q->updateAllBase();
    // An updateAllBase receiver may have started a new read already; nothing more is done then.
    if (current != generation || activity != Idle)
        return;
    // A queued whole read starts at once, without the poll pause.
    if (!queuedReads.isEmpty())
        startNext();
    else if (q->m_polling)
        timer.start(q->m_pollPeriod);
}

TagBase::TagBase(QObject* parent)
    : QObject(parent)
    , d(new Private(this))
{
    // A timeout only starts a plan when none is running.
    connect(&d->timer, &QTimer::timeout, this, [this] {
        if (d->activity == Private::Idle)
            d->startNext();
    });
}

TagBase::~TagBase() { delete d; }

void TagBase::setBase(BaseTag* base)
{
    m_base = base;
    // Abandons the running plan: its replies are ignored from now on. Queued reads and any set
    // intervals are dropped too.
    ++d->generation;
    d->activity = Private::Idle;
    d->cyclePlanValid = false;
    d->cycleTags.clear();
    d->plan = PollPlan();
    d->queuedReads.clear();
    d->explicitPending = false;
    m_intervals.clear();
    if (m_polling)
        d->timer.start(m_pollPeriod);
}

void TagBase::setModbusConnection(ModbusConnection* connection)
{
    if (m_connection)
        disconnect(m_connection, &QObject::destroyed, this, nullptr);
    m_connection = connection;
    if (m_connection)
        connect(m_connection, &QObject::destroyed, this, [this] { m_connection = nullptr; });
}

void TagBase::setModbusSettings(ModbusDriver::ModbusDriverCore::QModbusSettings* settings) { m_settings = settings; }

void TagBase::setInterval(Tag::RegisterType type, const QVector<QPoint>& intervals)
{
    // The first call after a whole read drops all earlier intervals, so the next whole read uses
    // only the types set since then; later calls add or replace one type.
    if (!d->explicitPending) {
        m_intervals.clear();
        d->explicitPending = true;
    }
    m_intervals[type] = intervals;
}

void TagBase::setUpdateBase(int type, bool enable)
{
    if (type == ReadAllOnce && enable) {
        QHash<int, QVector<QPoint>> explicitIntervals;
        // Explicit intervals are used only if at least one is non-empty; otherwise the queued
        // empty hash reads every tag. explicitPending is cleared either way.
        const bool anyInterval = std::any_of(m_intervals.cbegin(), m_intervals.cend(),
                                             [](const QVector<QPoint>& v) { return !v.isEmpty(); });
        if (d->explicitPending && anyInterval)
            explicitIntervals = m_intervals;
        d->explicitPending = false;
        d->queuedReads.enqueue(explicitIntervals);
        // If a plan is running, the read waits in the queue and finish starts it.
        if (d->activity == Private::Idle) {
            d->timer.stop();
            d->startNext();
        }
        return;
    }
    if (type == CyclicUpdate && enable) {
        // Already polling: the running schedule is kept.
        if (m_polling)
            return;
        m_polling = true;
        if (d->activity == Private::Idle) {
            d->timer.stop();
            d->startNext();
        }
        return;
    }
    // StopUpdate with any flag, or CyclicUpdate with false, stops polling; a plan already running
    // still finishes. ReadAllOnce with false does nothing.
    if (type == StopUpdate || type == CyclicUpdate) {
        m_polling = false;
        d->timer.stop();
    }
}

void TagBase::analysisIntervals(QList<Tag*> tags, QVector<QPoint>* intervals, bool bits)
{
    if (!intervals)
        return;
    intervals->clear();
    tags.removeAll(nullptr);
    // At equal addresses the larger tag comes first, so it sets the end and the smaller tags fall
    // inside it.
    std::sort(tags.begin(), tags.end(), [](const Tag* a, const Tag* b) {
        if (a->startAddress() != b->startAddress())
            return a->startAddress() < b->startAddress();
        return a->sizeRegisters() > b->sizeRegisters();
    });
    const int limit = bits ? PollPlan::maxBits : PollPlan::maxRegisters;
    int start = -1;
    int end = -1;
    auto flush = [&] {
        if (end > start && start >= 0)
            intervals->append(QPoint(start, end - start));
    };
    for (const Tag* tag : qAsConst(tags)) {
        const int s = tag->startAddress();
        const int e = s + tag->sizeRegisters();
        // A gap closes the interval; a tag starting exactly at the current end continues it.
        if (start < 0 || s > end) {
            flush();
            start = end = s;
        }
        // A tag that lies wholly inside the current interval adds nothing.
        if (e <= end)
            continue;
        if (e - start <= limit) {
            end = e;
        } else if (e - s <= limit) {
            flush();
            start = s;
            end = e;
        } else {
            // A tag larger than one request fills the current interval to the limit, then takes
            // full chunks, and leaves the rest open. A tag at 0 of size 300 gives (0,125),
            // (125,125) and finally (250,50).
            end = start + limit;
            flush();
            for (start = end; e - start > limit; start += limit)
                intervals->append(QPoint(start, limit));
            end = e;
        }
    }
    // Emits the interval still open after the last tag.
    flush();
}

} // namespace TagBaseManager
