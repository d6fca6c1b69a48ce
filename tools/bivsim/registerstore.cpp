/*
 * Keeps, for each register type 1 to 4, a 65536-entry array of words beside an array of flag bits;
 * type 0 gets no storage. Flags only accumulate through map, and all and any let a caller test a
 * whole request range against them before words are read or written.
 */
#include "registerstore.h"

namespace BivSim {

namespace {
const int AddressSpace = 65536;
}

RegisterStore::RegisterStore()
{
    for (int type = 1; type < TypeCount; ++type) {
        m_words[type].fill(0, AddressSpace);
        m_flags[type].fill(0, AddressSpace);
    }
}

void RegisterStore::map(int type, quint16 address, int count, int flags)
{
    // The range is cut at 65535 rather than wrapping, since the loop counter is an int.
    for (int a = address; a < address + count && a < AddressSpace; ++a)
        m_flags[type][a] |= quint8(flags);
}

int RegisterStore::flags(int type, quint16 address) const
{
    return m_flags[type][address];
}

bool RegisterStore::all(int type, int address, int count, int flag) const
{
    if (address < 0 || count <= 0 || address + count > AddressSpace)
        return false;
    for (int a = address; a < address + count; ++a) {
        if (!(m_flags[type][a] & flag))
            return false;
    }
    return true;
}

bool RegisterStore::any(int type, int address, int count, int flag) const
{
    // A range reaching below 0 or past 65535 is clipped to its valid part; a count of zero or less
    // finds nothing.
    for (int a = qMax(address, 0); a < address + count && a < AddressSpace; ++a) {
        if (m_flags[type][a] & flag)
            return true;
    }
    return false;
}

QVector<quint16> RegisterStore::read(int type, quint16 address, int count) const
{
    // The count is clipped at the end of the space: address 65530 with count 10 gives 6 words.
    return m_words[type].mid(address, qMin(count, AddressSpace - address));
}

void RegisterStore::write(int type, quint16 address, const QVector<quint16>& words)
{
    for (int i = 0; i < words.size() && address + i < AddressSpace; ++i)
        m_words[type][address + i] = words.at(i);
}

QVector<quint16> RegisterStore::mappedAddresses(int type) const
{
    QVector<quint16> result;
    for (int a = 0; a < AddressSpace; ++a) {
        if (m_flags[type][a])
            result.append(quint16(a));
    }
    return result;
}

} // namespace BivSim
