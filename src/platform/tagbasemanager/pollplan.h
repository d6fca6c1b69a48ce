#pragma once

#include "tag.h"

#include <QHash>
#include <QList>
#include <QPoint>
#include <QVector>

namespace TagBaseManager {

// One read request of a polling plan and the tags that take words from it.
struct PollRequest {
    Tag::RegisterType type = Tag::HR;
    quint16 start = 0;
    quint16 count = 0;
    QVector<Tag*> tags;
};

// The requests that read a set of tags, and the assembly of their replies: a tag receives its
// words once every request covering it has answered in the cycle, and keeps its old value when
// one of them failed.
class PollPlan {
public:
    static constexpr int maxRegisters = 125;
    static constexpr int maxBits = 2000;

    static int limit(Tag::RegisterType type) { return type == Tag::DI || type == Tag::CO ? maxBits : maxRegisters; }

    // Tags of any register types, grouped per type into contiguous requests.
    static PollPlan fromTags(const QList<Tag*>& tags);
    // Given intervals per register type (cut where one exceeds a request); the tags of `candidates`
    // that lie wholly inside them are read.
    static PollPlan fromIntervals(const QHash<int, QVector<QPoint>>& intervals, const QList<Tag*>& candidates);

    int requestCount() const { return m_requests.size(); }
    const PollRequest& request(int index) const { return m_requests.at(index); }
    QVector<QPoint> intervals(Tag::RegisterType type) const;

    void startCycle();
    // Stores one reply (words, or bits as 0/1 words). True when it was the last outstanding
    // request of its register type in this cycle.
    bool applyReply(int index, bool ok, const QVector<quint16>& words);
    bool isCycleDone() const { return m_outstanding == 0; }
    // Tags the plan reads, and those of them the current cycle failed to read so far.
    int tagCount() const { return m_assembly.size(); }
    QList<Tag*> failedTags() const { return m_failed; }

private:
    struct Assembly {
        QVector<quint16> words;
        int parts = 0;
        int pending = 0;
        bool failed = false;
    };

    void addRequests(Tag::RegisterType type, const QVector<QPoint>& intervals);
    void assignTags(const QList<Tag*>& tags);
    void assignTag(Tag* tag);

    QVector<PollRequest> m_requests;
    QHash<Tag*, Assembly> m_assembly;
    QVector<bool> m_answered;
    QList<Tag*> m_failed;
    QHash<int, int> m_outstandingByType;
    int m_outstanding = 0;
};

} // namespace TagBaseManager
