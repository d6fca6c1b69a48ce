#pragma once

#include <QString>

namespace QXlsx {

// A cell position with 1-based row and column, convertible to and from "A1" notation.
class CellReference {
public:
    CellReference() = default;
    CellReference(int row, int column);
    explicit CellReference(const QString& text);

    static constexpr int maxRow = 1048576;
    static constexpr int maxColumn = 16384;

    bool isValid() const;
    int row() const { return m_row; }
    int column() const { return m_column; }
    QString toString() const;

    static QString columnName(int column);

private:
    int m_row = 0;
    int m_column = 0;
};

} // namespace QXlsx
