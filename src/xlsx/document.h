#pragma once

#include "cell.h"
#include "format.h"

#include <QObject>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace QXlsx {

class Workbook;
class Worksheet;

// An .xlsx workbook: opened from a file or new, read and written cell by cell on the current
// sheet, and saved. Saving edits the opened package in place: parts the program did not change
// (other sheets, drawings, images, names, widths, merged ranges) are carried over as they were.
// Rows and columns count from 1.
class Document : public QObject {
    Q_OBJECT
public:
    // A new workbook with one empty sheet "Sheet1".
    explicit Document(QObject* parent = nullptr);
    // A new workbook whose one empty sheet, the active one, has this name.
    static std::unique_ptr<Document> withSheet(const QString& sheetName);
    // Opens a workbook; isLoadPackage() tells whether that worked and errorString() why not.
    explicit Document(const QString& path, QObject* parent = nullptr);
    ~Document() override;

    bool isLoadPackage() const;
    QString errorString() const;
    QString fileName() const;

    QStringList sheetNames() const;
    QString currentSheetName() const;
    bool selectSheet(const QString& name);
    // Appends an empty worksheet and makes it the current sheet.
    bool addSheet(const QString& name);

    // The value of a cell of the current sheet: double, QString, bool, QDateTime (cells of date
    // type), the cached result of a formula; invalid for an empty or missing cell.
    QVariant read(int row, int column) const;
    QVariant read(const QString& cell) const;
    // Writes a number (any arithmetic type), a QString, a bool, or nothing (invalid QVariant) into
    // a cell. With a default Format the cell keeps its present format (or the row's or column's).
    bool write(int row, int column, const QVariant& value, const Format& format = Format());
    bool write(const QString& cell, const QVariant& value, const Format& format = Format());
    // The cell as present in the current sheet, or null; owned by the document.
    Cell* cellAt(int row, int column) const;
    Cell* cellAt(const QString& cell) const;

    // Saves atomically: a failed save leaves the previous file as it was.
    bool save();
    // Saves under another name, which becomes the document's file name.
    bool saveAs(const QString& path);

private:
    bool load();
    bool fail(const QString& message) const;
    Worksheet* currentWorksheet() const;

    std::unique_ptr<Workbook> m_workbook;
    QString m_path;
    mutable QString m_error;
    int m_current = -1;
};

} // namespace QXlsx
