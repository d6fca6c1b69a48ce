#pragma once

#include <QCoreApplication>
#include <QString>

namespace BivSim {

// A BIV that answers a write as done but keeps something else: the old value ("ignore") or a value
// with bit 8 of every word inverted ("alter"). It touches settings only (holding registers of user and
// factory settings, and the EEPROM image written by file records), so unlock words and commands still
// work; it stays until "none".
class WriteFault {
    Q_DECLARE_TR_FUNCTIONS(WriteFault)

public:
    enum Mode { None, Ignore, Alter };
    enum Space { Holding, Eeprom };

    // Every setting of both spaces, or only `count` addresses from `first` of one space.
    void set(Mode mode);
    void set(Mode mode, Space space, int first, int count);
    // "none", "ignore" or "alter"; false for another word.
    static bool parseMode(const QString& text, Mode* mode);
    QString text() const;

    // The word the device keeps at `address` of `space` when `sent` is written over `current`.
    quint16 stored(Space space, int address, quint16 current, quint16 sent) const;

private:
    bool covers(Space space, int address) const;

    Mode m_mode = None;
    bool m_everywhere = true;
    Space m_space = Holding;
    int m_first = 0;
    int m_count = 0;
};

} // namespace BivSim
