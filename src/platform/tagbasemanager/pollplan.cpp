/*
 * Builds the read requests for a set of tags and assembles their replies into tag values. fromTags
 * lets TagBase::analysisIntervals merge each register type's tags into intervals, while
 * fromIntervals cuts given intervals into requests no longer than limit(). assignTags then
 * attaches each tag to the requests that together cover it. A cycle starts with startCycle(),
 * which resets every assembly and the outstanding counts; applyReply is then called once per
 * request, and a tag is published or marked failed when its last covering request answers.
 */
#include "pollplan.h"
#include "tagbase.h"

#include <algorithm>

namespace TagBaseManager {

PollPlan PollPlan::fromTags(const QList<Tag*>& tags)
{
    QHash<int, QList<Tag*>> byType;
    for (Tag* tag : tags) {
        if (tag)
            byType[tag->registerType()].append(tag);
    }
    PollPlan plan;
    for (int type = Tag::IR; type <= Tag::CO; ++type) {
        QVector<QPoint> intervals;
        // The flag is true for the bit types DI and CO.
        TagBase::analysisIntervals(byType.value(type), &intervals, type == Tag::DI || type == Tag::CO);
        plan.addRequests(Tag::RegisterType(type), intervals);
    }
    plan.assignTags(tags);
    return plan;
}

PollPlan PollPlan::fromIntervals(const QHash<int, QVector<QPoint>>& intervals, const QList<Tag*>& candidates)
{
    PollPlan plan;
    for (int type = Tag::IR; type <= Tag::CO; ++type) {
        const int max = limit(Tag::RegisterType(type));
        QVector<QPoint> cut;
        for (const QPoint& interval : intervals.value(type)) {
            // Intervals are (start, count). The end is capped at 0x10000 and a negative start
            // raised to 0, so each request fits 16-bit fields; e.g. the HR interval (100, 300)
            // becomes (100, 125), (225, 125) and (350, 50).
            const int end = qMin(interval.x() + interval.y(), 0x10000);
            for (int start = qMax(0, interval.x()); start < end; start += max)
                cut.append(QPoint(start, qMin(max, end - start)));
        }
        plan.addRequests(Tag::RegisterType(type), cut);
    }
    plan.assignTags(candidates);
    return plan;
}

void PollPlan::addRequests(Tag::RegisterType type, const QVector<QPoint>& intervals)
{
    for (const QPoint& interval : intervals) {
        PollRequest request;
        request.type = type;
        request.start = quint16(interval.x());
        request.count = quint16(interval.y());
        m_requests.append(request);
    }
}

void PollPlan::assignTags(const QList<Tag*>& tags)
{
    for (Tag* tag : tags) {
        // Zero-size tags are skipped, and a tag already assigned is not added twice.
        if (tag && tag->sizeRegisters() > 0 && !m_assembly.contains(tag))
            assignTag(tag);
    }
}

// A tag joins the requests that overlap it, but only when together they cover all of it.
void PollPlan::assignTag(Tag* tag)
{
    // Ranges are half-open: the tag spans [start, end).
    const int start = tag->startAddress();
    const int end = start + tag->sizeRegisters();
    QVector<int> overlapping;
    for (int i = 0; i < m_requests.size(); ++i) {
        const PollRequest& r = m_requests.at(i);
        if (r.type == tag->registerType() && r.start < end && r.start + r.count > start)
            overlapping.append(i);
    }
    // Sorted by start so coverage can be checked as a chain; a gap before the tag's end leaves the
    // tag out of the plan. E.g. a tag at 10 with size 4 and requests (8, 3) and (11, 5): covered
    // goes 10, 11, 16, so the tag joins both with two parts; a second request starting at 12 would
    // stop it.
    std::sort(overlapping.begin(), overlapping.end(),
              [this](int a, int b) { return m_requests.at(a).start < m_requests.at(b).start; });
    int covered = start;
    for (int i : overlapping) {
        if (m_requests.at(i).start > covered)
            return;
        covered = qMax(covered, m_requests.at(i).start + m_requests.at(i).count);
    }
    if (covered < end)
        return;
    for (int i : overlapping)
        m_requests[i].tags.append(tag);
    Assembly assembly;
    // parts is the number of replies the tag waits for in each cycle.
    assembly.parts = overlapping.size();
    m_assembly.insert(tag, assembly);
}

QVector<QPoint> PollPlan::intervals(Tag::RegisterType type) const
{
    QVector<QPoint> result;
    for (const PollRequest& r : m_requests) {
        if (r.type == type)
            result.append(QPoint(r.start, r.count));
    }
    return result;
}

void PollPlan::startCycle()
{
    for (auto it = m_assembly.begin(); it != m_assembly.end(); ++it) {
        // Each assembly restarts with zeroed words and all its parts pending.
        it->words = QVector<quint16>(it.key()->sizeRegisters(), 0);
        it->pending = it->parts;
        it->failed = false;
    }
    m_answered = QVector<bool>(m_requests.size(), false);
    m_failed.clear();
    m_outstandingByType.clear();
    for (const PollRequest& r : m_requests)
        ++m_outstandingByType[r.type];
    m_outstanding = m_requests.size();
}

bool PollPlan::applyReply(int index, bool ok, const QVector<quint16>& words)
{
    // An out-of-range index or a request already answered in this cycle is ignored and returns
    // false; before the first startCycle m_answered is empty, so value() yields true and every
    // reply is ignored.
    if (index < 0 || index >= m_requests.size() || m_answered.value(index, true))
        return false;
    m_answered[index] = true;
    const PollRequest& r = m_requests.at(index);
    // A reply shorter than its request counts as a failure.
    ok = ok && words.size() >= r.count;
    for (Tag* tag : r.tags) {
        Assembly& assembly = m_assembly[tag];
        if (ok) {
            // Copies only the part of the request that lies inside the tag; e.g. a tag at 10 with
            // size 4 and the request (8, 3): address 10 alone goes to word 0, taken from reply
            // word 2.
            const int from = qMax<int>(tag->startAddress(), r.start);
            const int to = qMin(tag->startAddress() + tag->sizeRegisters(), r.start + r.count);
            for (int address = from; address < to; ++address)
                assembly.words[address - tag->startAddress()] = words.at(address - r.start);
        } else {
            assembly.failed = true;
        }
        // Only the last pending part publishes. One failed part fails the whole tag, which then
        // keeps its previous raw data and is marked stale through setReadResult(false).
        if (--assembly.pending != 0)
            continue;
        if (assembly.failed) {
            m_failed.append(tag);
            tag->setReadResult(false);
        } else {
            tag->setRawData(assembly.words);
            tag->setReadResult(true);
        }
    }
    // m_outstanding reaching zero is what isCycleDone() reports.
    --m_outstanding;
    return --m_outstandingByType[r.type] == 0;
}

} // namespace TagBaseManager
