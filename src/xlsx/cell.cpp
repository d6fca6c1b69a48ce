/*
 * Creates cells for Worksheet and resolves a cell's style index into a Format through the shared
 * Styles, or a default Format when there are none.
 */
#include "cell.h"
#include "styles.h"

namespace QXlsx {

Cell::Cell(int row, int column, const Styles* styles)
    : m_row(row)
    , m_column(column)
    , m_styles(styles) {}

Format Cell::format() const {
    return m_styles ? m_styles->format(m_style) : Format();
}

} // namespace QXlsx
