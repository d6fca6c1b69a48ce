#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVector>

namespace TagBaseManager {
class Tag;
}

namespace FlowMeter {

// What a write would change in the meter: the values to be written set against the values read
// from it just before. Register words are compared (coils one word per bit, arrays whole), so a
// value that the meter already holds is never sent again.
namespace WriteDiff {

struct Difference {
    QString id; // the tag's id, or the caller's key for cells that are not tags
    QString parameter;
    QString unit;
    QString inMeter; // empty with `read` false
    QString toWrite;
    bool read = true; // false when the meter's value could not be read: it may or may not differ
};

// Differences of the tags that `toWrite` holds words for, in the order of `tags`. A tag missing
// from `inMeter`, or read with a length other than its own, counts as different and unread. A flag
// sharing its register with others (a mask on a holding register) differs only in its own bits.
QVector<Difference> compare(const QList<const TagBaseManager::Tag*>& tags,
                            const QHash<QString, QVector<quint16>>& toWrite,
                            const QHash<QString, QVector<quint16>>& inMeter);

// Indexes of the words of an image part where `toWrite` differs from `inMeter`; all of them when
// the meter's words were not read whole.
QVector<int> differingWords(const QVector<quint16>& toWrite, const QVector<quint16>& inMeter);

// Ascending indexes joined into runs of consecutive words, none longer than `maxCount`.
struct WordRun {
    int start = 0;
    int count = 0;
    bool operator==(const WordRun& other) const { return start == other.start && count == other.count; }
};
QVector<WordRun> runs(const QVector<int>& indexes, int maxCount);

// The ids of `differences`, for choosing what to send.
QStringList ids(const QVector<Difference>& differences);

// The text a tag shows for these words, without touching the tag's own value.
QString text(const TagBaseManager::Tag* tag, const QVector<quint16>& words);

} // namespace WriteDiff
} // namespace FlowMeter
