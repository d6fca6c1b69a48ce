/*
 * Holds one write-fault setting, covering either every address of both spaces or a range of one
 * space, and computes the word a device keeps after a write. Each set replaces the previous
 * setting, and stored is the single query the write paths use.
 */
#include "writefault.h"

namespace BivSim {

namespace {
// "alter" turns a sent 0x1234 into 0x1334.
const quint16 AlteredBit = 0x0100;
}

void WriteFault::set(Mode mode)
{
    m_mode = mode;
    m_everywhere = true;
}

void WriteFault::set(Mode mode, Space space, int first, int count)
{
    m_mode = mode;
    m_everywhere = false;
    m_space = space;
    m_first = first;
    m_count = count;
}

bool WriteFault::parseMode(const QString& text, Mode* mode)
{
    // Indexed by enum value, so the order must match None, Ignore, Alter.
    static const char* const names[] = {"none", "ignore", "alter"};
    for (int m = None; m <= Alter; ++m) {
        if (text == QLatin1String(names[m])) {
            *mode = Mode(m);
            return true;
        }
    }
    return false;
}

QString WriteFault::text() const
{
    static const char* const names[] = {"none", "ignore", "alter"};
    // A ranged fault reads "alter eeprom 16 4" or "ignore 100 2". With no range only the mode name
    // is shown.
    QString text = QLatin1String(names[m_mode]);
    if (m_mode != None && !m_everywhere)
        text += QStringLiteral("%1 %2 %3")
                    .arg(m_space == Eeprom ? QStringLiteral(" eeprom") : QString())
                    .arg(m_first)
                    .arg(m_count);
    return text;
}

bool WriteFault::covers(Space space, int address) const
{
    if (m_mode == None)
        return false;
    // The range is half-open: first 16 with count 4 covers 16 to 19, and count 0 covers nothing.
    return m_everywhere || (space == m_space && address >= m_first && address < m_first + m_count);
}

quint16 WriteFault::stored(Space space, int address, quint16 current, quint16 sent) const
{
    if (!covers(space, address))
        return sent;
    // "ignore" keeps the current word, and "alter" flips bit 8 of the sent one.
    return m_mode == Ignore ? current : quint16(sent ^ AlteredBit);
}

} // namespace BivSim
