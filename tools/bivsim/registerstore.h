#pragma once

#include <QVector>

namespace BivSim {

// The four Modbus address spaces of one BIV: a word (or a 0/1 bit) and access flags per address.
class RegisterStore {
public:
    enum Flag { Readable = 1, Writable = 2, UserSetting = 4, FactorySetting = 8 };
    // Register types as the tag base numbers them: IR 1, HR 2, DI 3, CO 4.
    enum { TypeCount = 5 };

    RegisterStore();

    // Adds flags to a range of addresses.
    void map(int type, quint16 address, int count, int flags);
    int flags(int type, quint16 address) const;
    // True when every address of the range has the flag; false for a range past 65535.
    bool all(int type, int address, int count, int flag) const;
    bool any(int type, int address, int count, int flag) const;

    quint16 word(int type, quint16 address) const { return m_words[type][address]; }
    void setWord(int type, quint16 address, quint16 value) { m_words[type][address] = value; }
    QVector<quint16> read(int type, quint16 address, int count) const;
    void write(int type, quint16 address, const QVector<quint16>& words);

    // Addresses with any flag, ascending.
    QVector<quint16> mappedAddresses(int type) const;

private:
    QVector<quint16> m_words[TypeCount];
    QVector<quint8> m_flags[TypeCount];
};

} // namespace BivSim
