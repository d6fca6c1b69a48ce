#pragma once

#include "format.h"

#include <QVariant>

namespace QXlsx {

class Styles;
class Worksheet;

// One cell present in a sheet: its value (double, QString, bool, QDateTime or invalid when the cell
// holds only a format) and its format. Owned by its document.
class Cell {
public:
    int row() const { return m_row; }
    int column() const { return m_column; }
    QVariant value() const { return m_value; }
    Format format() const;

private:
    friend class Worksheet;
    Cell(int row, int column, const Styles* styles);
    Q_DISABLE_COPY(Cell)

    int m_row;
    int m_column;
    const Styles* m_styles;
    QVariant m_value;
    int m_style = 0;
    // Where the cell stands in the sheet's text while it is unchanged; -1 once written.
    int m_begin = -1;
    int m_end = -1;
    bool m_hasReference = true;
    bool m_hasFormula = false;
};

} // namespace QXlsx
