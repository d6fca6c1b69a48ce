#pragma once

#include "cell.h"
#include "xmlnode.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVector>

#include <map>
#include <memory>

class QXmlStreamReader;

namespace QXlsx {

class Styles;

// One worksheet part. The part's text is kept; when cells are written only the sheet data is
// generated again, unchanged rows and cells are copied from the text as they were.
class Worksheet {
    Q_DECLARE_TR_FUNCTIONS(QXlsx::Worksheet)

public:
    Worksheet(const QString& name, const QString& partName, const Styles* styles);
    ~Worksheet();

    // Reads the part; on failure fills error with the reason and position.
    bool parse(const QString& xml, const QStringList& sharedStrings, QString* error);
    static QString emptyXml();

    QString name() const { return m_name; }
    QString partName() const { return m_partName; }

    Cell* cell(int row, int column) const;
    // Puts a value (double, float, integer, bool, QString; invalid clears it) into a cell with the
    // given cell format, or with the cell's present one when style is negative. False for other types.
    bool write(int row, int column, const QVariant& value, int style);
    static bool isStorable(const QVariant& value);

    bool isModified() const { return m_modified; }
    // True once a formula was overwritten, which leaves the workbook's calculation chain stale.
    bool hasReplacedFormula() const { return m_replacedFormula; }
    QString xml() const;

private:
    struct Row {
        QVector<XmlNode::Attribute> attributes;
        std::map<int, std::unique_ptr<Cell>> cells;
        int begin = -1;
        int end = -1;
        bool hasReference = true;
        bool modified = false;
    };
    struct ColumnStyle {
        int first;
        int last;
        int style;
    };

    void readCols(QXmlStreamReader& reader);
    void readSheetData(QXmlStreamReader& reader, const QStringList& sharedStrings);
    void readRow(QXmlStreamReader& reader, int number, const QStringList& sharedStrings);
    void readCell(QXmlStreamReader& reader, int rowNumber, Row& row, const QStringList& sharedStrings);
    int defaultStyle(int row, int column) const;

    QString prefixText() const;
    void writeRow(QString& out, int number, const Row& row) const;
    void writeCell(QString& out, const Cell& cell) const;
    void appendStart(QString& out, const char* name) const;
    void appendEnd(QString& out, const char* name) const;

    QString m_name;
    QString m_partName;
    const Styles* m_styles;
    QString m_text;
    QString m_prefix;
    int m_sheetDataBegin = -1;
    int m_sheetDataEnd = -1;
    std::map<int, Row> m_rows;
    QVector<ColumnStyle> m_columnStyles;
    bool m_modified = false;
    bool m_replacedFormula = false;
};

} // namespace QXlsx
