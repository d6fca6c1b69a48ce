/*
 * Compares the register words to be written with the words read from the meter. Values are
 * compared word by word, except masked flags, whose words are decoded through a scratch copy of
 * the tag and compared as text. compare() builds one Difference for each changed or unread tag.
 * differingWords() and runs() work on raw word images, turning differing indexes into runs no
 * longer than a limit, and ids() collects the keys.
 */
#include "writediff.h"

#include <tagbasemanager/tag.h>

#include <QStringList>

namespace FlowMeter {
namespace WriteDiff {

using TagBaseManager::Tag;

namespace {

// A scratch copy that decodes words as the tag would; the tag itself belongs to the polled base.
void copyFormat(const Tag* from, Tag* to)
{
    to->setRegisterType(from->registerType());
    to->setDataType(from->dataType());
    to->setStartAddress(from->startAddress());
    to->setSizeRegisters(from->sizeRegisters());
    to->setPrecision(from->precision());
    to->setMask(from->mask());
    to->setByteOrderInput(from->byteOrderInput());
    to->setByteOrderOutput(from->byteOrderOutput());
    to->setTypeTag(from->typeTag());
}

bool maskedFlag(const Tag* tag)
{
    // A mask on a non-bit tag picks its bits out of a register shared with other values; comparing
    // the decoded text ignores changes in those other bits.
    return tag->mask() != 0 && !tag->isBitType();
}

bool equal(const Tag* tag, const QVector<quint16>& a, const QVector<quint16>& b)
{
    if (maskedFlag(tag))
        return text(tag, a) == text(tag, b);
    return a == b;
}

} // namespace

QString text(const Tag* tag, const QVector<quint16>& words)
{
    if (!tag || words.isEmpty())
        return QString();
    Tag scratch;
    copyFormat(tag, &scratch);
    scratch.setRawData(words);
    return scratch.valueText();
}

QVector<Difference> compare(const QList<const Tag*>& tags, const QHash<QString, QVector<quint16>>& toWrite,
                            const QHash<QString, QVector<quint16>>& inMeter)
{
    QVector<Difference> differences;
    for (const Tag* tag : tags) {
        if (!tag || !toWrite.contains(tag->Id()))
            continue;
        const QVector<quint16> words = toWrite.value(tag->Id());
        const QVector<quint16> read = inMeter.value(tag->Id());
        const bool wasRead = !read.isEmpty() && read.size() == words.size();
        if (wasRead && equal(tag, words, read))
            continue;
        Difference difference;
        difference.id = tag->Id();
        // A tag without a name is shown by its id.
        difference.parameter = tag->name().isEmpty() ? tag->Id() : tag->name();
        difference.unit = tag->unit();
        difference.read = wasRead;
        difference.inMeter = wasRead ? text(tag, read) : QString();
        difference.toWrite = text(tag, words);
        differences.append(difference);
    }
    return differences;
}

QVector<int> differingWords(const QVector<quint16>& toWrite, const QVector<quint16>& inMeter)
{
    const bool wasRead = inMeter.size() == toWrite.size();
    QVector<int> indexes;
    for (int i = 0; i < toWrite.size(); ++i) {
        // When the lengths differ every index is taken, and inMeter.at(i) is never evaluated out
        // of range; two empty images give no indexes.
        if (!wasRead || toWrite.at(i) != inMeter.at(i))
            indexes.append(i);
    }
    return indexes;
}

QVector<WordRun> runs(const QVector<int>& indexes, int maxCount)
{
    QVector<WordRun> result;
    for (int index : indexes) {
        // Example with maxCount 2: indexes 0, 1, 2, 5, 6 give the runs (0,2), (2,1) and (5,2).
        // Index 2 follows the first run but would make it three words long.
        if (!result.isEmpty() && result.last().start + result.last().count == index && result.last().count < maxCount) {
            ++result.last().count;
            continue;
        }
        result.append({index, 1});
    }
    return result;
}

QStringList ids(const QVector<Difference>& differences)
{
    QStringList result;
    for (const Difference& difference : differences)
        result.append(difference.id);
    return result;
}

} // namespace WriteDiff
} // namespace FlowMeter
