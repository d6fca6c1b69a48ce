/*
 * Converts between 1-based row/column pairs and A1 notation. Parsing reads an optional '$',
 * base-26 letters, another optional '$' and decimal digits, and stores the pair only when the
 * whole text matched. Otherwise both stay 0, which isValid rejects.
 */
#include "cellreference.h"

namespace QXlsx {

CellReference::CellReference(int row, int column)
    : m_row(row)
    , m_column(column) {}

// Accepts "B12" and "$B$12"; anything else leaves the reference invalid.
CellReference::CellReference(const QString& text) {
    int i = 0;
    const int n = text.size();
    if (i < n && text.at(i) == QLatin1Char('$'))
        ++i;
    int column = 0;
    const int letters = i;
    // Stops once the column exceeds maxColumn, so long runs of letters cannot overflow; the
    // leftover letters then fail the digit check. Example: "AB" gives 1 * 26 + 2 = 28.
    while (i < n && column <= maxColumn) {
        const QChar ch = text.at(i);
        if (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'))
            column = column * 26 + (ch.unicode() - 'A' + 1);
        else if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))
            column = column * 26 + (ch.unicode() - 'a' + 1);
        else
            break;
        ++i;
    }
    if (i == letters)
        return;
    if (i < n && text.at(i) == QLatin1Char('$'))
        ++i;
    const int digits = i;
    int row = 0;
    while (i < n && text.at(i).isDigit() && row <= maxRow) {
        row = row * 10 + text.at(i).digitValue();
        ++i;
    }
    // Trailing characters or no digits at all leave the reference invalid; a parsed number above
    // the maximum is stored, but isValid rejects it.
    if (i != n || i == digits)
        return;
    m_row = row;
    m_column = column;
}

bool CellReference::isValid() const {
    return m_row >= 1 && m_row <= maxRow && m_column >= 1 && m_column <= maxColumn;
}

QString CellReference::toString() const {
    if (!isValid())
        return QString();
    return columnName(m_column) + QString::number(m_row);
}

// Example: 28 gives rest 27 % 26 = 1, so 'B', then column 1 gives 'A', so "AB". Zero or negative
// values give an empty string.
QString CellReference::columnName(int column) {
    QString name;
    while (column > 0) {
        const int rest = (column - 1) % 26;
        name.prepend(QChar('A' + rest));
        column = (column - 1) / 26;
    }
    return name;
}

} // namespace QXlsx
