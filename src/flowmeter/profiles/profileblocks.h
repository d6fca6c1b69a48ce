#pragma once

#include "profiledata.h"

#include <QList>
#include <QVector>

namespace FlowMeter {

// Cuts the holding registers of a profile into write-multiple-registers blocks: contiguous tags,
// never a split tag, at most 118 registers per block.
namespace ProfileBlocks {

constexpr int maxBlockRegisters = 118;

struct Block {
    quint16 address = 0;
    QVector<quint16> registers;
};

// Registers of one tag as the device takes them; empty when the profile's text does not convert.
QVector<quint16> tagRegisters(const TagBaseManager::Tag* tag, const ProfileData& data);
// The last tag of the list starting at `address`, or nullptr.
TagBaseManager::Tag* searchTag(const QList<TagBaseManager::Tag*>& tags, quint16 address);
// Registers of consecutive tags from `start`, at most `regCnt` and at most one block long. Stops
// before a tag that would overflow, that yields no registers, or when no tag starts at the address.
QVector<quint16> createVectorDataHR(quint16 start, int regCnt, const QList<TagBaseManager::Tag*>& tags,
                                    const ProfileData& data);
// Blocks of the whole list (sorted with Tag::lessThan). A tag whose value does not convert is
// skipped, leaving it as it is in the device; an address inside an interval with no tag ends it.
// `notWritten` counts the start addresses of the list that no block covers.
QVector<Block> cut(const QList<TagBaseManager::Tag*>& tags, const ProfileData& data, int* notWritten = nullptr);

} // namespace ProfileBlocks
} // namespace FlowMeter
