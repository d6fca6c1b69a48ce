/*
 * Turns a profile's holding-register values into blocks for a write-multiple-registers request.
 * `cut` asks the tag base for contiguous address intervals of the tag list, where `x()` is the
 * first address and `y()` is the length. It walks each interval with `createVectorDataHR`, which
 * chains the tags that `searchTag` finds at each next address and converts each one with
 * `tagRegisters`. A tag that does not convert is stepped over, so the next block starts after it.
 * At the end, `cut` can count the tag start addresses that no block covers.
 */
#include "profileblocks.h"
#include "profilevalue.h"

#include <tagbasemanager/tagbase.h>

#include <QPoint>
#include <QSet>

namespace FlowMeter {
namespace ProfileBlocks {

using TagBaseManager::Tag;

QVector<quint16> tagRegisters(const Tag* tag, const ProfileData& data)
{
    // A null tag gives no registers, which `createVectorDataHR` treats as the end of the chain.
    if (!tag)
        return {};
    const QVariant value = data.value(Tag::HR, tag->Id());
    // A tag the profile has no value for is still converted, from an empty string instead of an
    // invalid variant.
    const QVector<quint16> registers = ProfileValue::value16(tag, value.isValid() ? value : QVariant(QString()));
    // A conversion of another length would shift every following tag in the block.
    return registers.size() == tag->sizeRegisters() ? registers : QVector<quint16>();
}

Tag* searchTag(const QList<Tag*>& tags, quint16 address)
{
    Tag* found = nullptr;
    for (Tag* tag : tags)
        if (tag && tag->startAddress() == address)
            found = tag;
    return found;
}

QVector<quint16> createVectorDataHR(quint16 start, int regCnt, const QList<Tag*>& tags, const ProfileData& data)
{
    QVector<quint16> block;
    int address = start;
    // `address` is an int, so a chain reaching past 0xFFFF ends instead of wrapping to 0. Example:
    // start 100, regCnt 6, with tags at 100 (2 registers) and 102 (4 registers), gives 6
    // registers, then address 106 and regCnt 0.
    while (regCnt > 0 && address <= 0xFFFF) {
        const Tag* tag = searchTag(tags, quint16(address));
        // A tag is never split. A tag larger than what is left of `regCnt`, or than the room left
        // in the block, ends this block, and `cut` starts the next block at that tag.
        if (!tag || tag->sizeRegisters() > regCnt || block.size() + tag->sizeRegisters() > maxBlockRegisters)
            break;
        const QVector<quint16> registers = tagRegisters(tag, data);
        if (registers.isEmpty())
            break;
        block += registers;
        address += tag->sizeRegisters();
        regCnt -= tag->sizeRegisters();
    }
    return block;
}

QVector<Block> cut(const QList<Tag*>& tags, const ProfileData& data, int* notWritten)
{
    QVector<QPoint> intervals;
    TagBaseManager::TagBase::analysisIntervals(tags, &intervals, true);
    QVector<Block> blocks;
    for (const QPoint& interval : qAsConst(intervals)) {
        int offset = 0;
        while (offset < interval.y()) {
            const quint16 address = quint16(interval.x() + offset);
            // Example: an interval (0, 300) first asks for 118 registers. If the tag that would
            // cross 118 begins at 116, the block holds 116 registers and the next request starts
            // at address 116.
            const int length = qMin(interval.y() - offset, maxBlockRegisters);
            const QVector<quint16> registers = createVectorDataHR(address, length, tags, data);
            if (!registers.isEmpty()) {
                blocks.append({address, registers});
                offset += registers.size();
                continue;
            }
            // Nothing was produced at this address, so the tag starting here is skipped. With no
            // tag, or a zero-size one, the offset could not move forward, so the rest of the
            // interval is left.
            const Tag* skipped = searchTag(tags, address);
            if (!skipped || skipped->sizeRegisters() == 0)
                break;
            offset += skipped->sizeRegisters();
        }
    }
    // The set holds each start address once, so two tags with the same start count as one. A start
    // is covered when any block's range [address, address + size) contains it.
    if (notWritten) {
        QSet<int> starts;
        for (const Tag* tag : tags)
            if (tag)
                starts.insert(tag->startAddress());
        for (const Block& block : qAsConst(blocks))
            for (int address = block.address; address < block.address + block.registers.size(); ++address)
                starts.remove(address);
        *notWritten = starts.size();
    }
    return blocks;
}

} // namespace ProfileBlocks
} // namespace FlowMeter
