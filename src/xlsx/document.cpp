/*
 * Wraps a Workbook together with m_current, the index of the current sheet. All cell reads and
 * writes go through currentWorksheet(), which yields null when no workbook is loaded or the index
 * is out of range. Failing operations route their message through fail(), which stores it in the
 * mutable m_error and returns false. Loading checks existence, size and the leading bytes before
 * handing the data to Workbook::load. Saving goes through QSaveFile, so the target is replaced
 * only on commit.
 */
#include "document.h"
#include "cellreference.h"
#include "workbook.h"
#include "zippackage.h"

#include <QFile>
#include <QSaveFile>

namespace QXlsx {

Document::Document(QObject* parent)
    : QObject(parent)
    , m_workbook(std::make_unique<Workbook>()) {
    m_workbook->create(QStringLiteral("Sheet1"));
    m_current = 0;
}

std::unique_ptr<Document> Document::withSheet(const QString& sheetName) {
    // The default constructor already builds a "Sheet1" workbook; it is replaced here, and
    // m_current stays 0, pointing at the one new sheet.
    auto document = std::make_unique<Document>();
    document->m_workbook = std::make_unique<Workbook>();
    document->m_workbook->create(sheetName);
    return document;
}

Document::Document(const QString& path, QObject* parent)
    : QObject(parent)
    , m_path(path) {
    // On failure m_workbook stays null, which is what isLoadPackage reports.
    load();
}

Document::~Document() = default;

bool Document::fail(const QString& message) const {
    m_error = message;
    return false;
}

bool Document::load() {
    QFile file(m_path);
    if (!file.exists())
        return fail(tr("The file \"%1\" does not exist.").arg(m_path));
    if (!file.open(QIODevice::ReadOnly))
        return fail(tr("The file \"%1\" cannot be opened: %2.").arg(m_path, file.errorString()));
    // Refuses an oversized file before reading it; the shift by 20 turns bytes into MiB.
    if (file.size() > ZipPackage::MaxTotalBytes)
        return fail(tr("The file \"%1\" is larger than %2 MiB; it is not read.")
                        .arg(m_path)
                        .arg(ZipPackage::MaxTotalBytes >> 20));
    const QByteArray data = file.readAll();
    // Tested before the "PK" check so that these files get their own, more specific message.
    if (data.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return fail(tr("The file \"%1\" is an old binary spreadsheet (.xls) or an encrypted workbook; this format "
                       "cannot be read. Save it as an .xlsx workbook and open that.")
                        .arg(m_path));
    // An .xlsx file is a ZIP package, and ZIP data starts with "PK".
    if (!data.startsWith("PK"))
        return fail(tr("The file \"%1\" is not an .xlsx workbook; its format cannot be read.").arg(m_path));
    auto workbook = std::make_unique<Workbook>();
    QString reason;
    if (!workbook->load(data, &reason))
        return fail(tr("The file \"%1\" cannot be read as an .xlsx workbook: %2.").arg(m_path, reason));
    // The workbook is taken only after a successful load, so a failed load leaves m_workbook null.
    m_workbook = std::move(workbook);
    const auto& sheets = m_workbook->sheets();
    // Starts from the active sheet; if that entry has no worksheet, the loop moves m_current to 0,
    // 1, … until it hits one that has. The condition tests the previous choice before each
    // assignment.
    m_current = m_workbook->activeSheet();
    for (int i = 0; i < int(sheets.size()) && !sheets.at(m_current).worksheet; ++i)
        m_current = i;
    return true;
}

bool Document::isLoadPackage() const {
    return m_workbook != nullptr;
}

QString Document::errorString() const {
    return m_error;
}

QString Document::fileName() const {
    return m_path;
}

QStringList Document::sheetNames() const {
    QStringList names;
    if (m_workbook) {
        for (const Workbook::Sheet& sheet : m_workbook->sheets())
            names.append(sheet.name);
    }
    return names;
}

QString Document::currentSheetName() const {
    const Worksheet* sheet = currentWorksheet();
    return sheet ? sheet->name() : QString();
}

Worksheet* Document::currentWorksheet() const {
    if (!m_workbook || m_current < 0 || m_current >= int(m_workbook->sheets().size()))
        return nullptr;
    return m_workbook->sheets().at(m_current).worksheet.get();
}

bool Document::selectSheet(const QString& name) {
    if (!m_workbook)
        return fail(tr("No workbook is open."));
    const auto& sheets = m_workbook->sheets();
    for (int i = 0; i < int(sheets.size()); ++i) {
        if (sheets.at(i).name != name)
            continue;
        // A name that matches an entry without a worksheet is refused rather than selected.
        if (!sheets.at(i).worksheet)
            return fail(tr("The sheet \"%1\" is not a worksheet.").arg(name));
        m_current = i;
        return true;
    }
    return fail(tr("The workbook has no sheet \"%1\".").arg(name));
}

bool Document::addSheet(const QString& name) {
    if (!m_workbook)
        return fail(tr("No workbook is open."));
    QString reason;
    if (!m_workbook->addSheet(name, &reason))
        return fail(tr("The sheet cannot be added: %1.").arg(reason));
    // The new sheet is appended last, so it becomes the current one.
    m_current = int(m_workbook->sheets().size()) - 1;
    return true;
}

Cell* Document::cellAt(int row, int column) const {
    const Worksheet* sheet = currentWorksheet();
    return sheet ? sheet->cell(row, column) : nullptr;
}

Cell* Document::cellAt(const QString& cell) const {
    // An unparsable reference passes row 0 and column 0 to the lookup.
    const CellReference reference(cell);
    return cellAt(reference.row(), reference.column());
}

QVariant Document::read(int row, int column) const {
    const Cell* cell = cellAt(row, column);
    return cell ? cell->value() : QVariant();
}

QVariant Document::read(const QString& cell) const {
    const CellReference reference(cell);
    return read(reference.row(), reference.column());
}

bool Document::write(int row, int column, const QVariant& value, const Format& format) {
    Worksheet* sheet = currentWorksheet();
    if (!sheet)
        return fail(tr("No worksheet is selected."));
    const CellReference reference(row, column);
    if (!reference.isValid())
        return fail(tr("Row %1, column %2 lies outside a sheet.").arg(row).arg(column));
    if (!Worksheet::isStorable(value))
        return fail(tr("A value of type %1 cannot be written to cell %2.")
                        .arg(QString::fromLatin1(value.typeName()), reference.toString()));
    // An empty Format gives -1, which lets the cell keep its present format.
    const int style = format.isValid() ? m_workbook->styles().xfIndex(format) : -1;
    return sheet->write(row, column, value, style);
}

bool Document::write(const QString& cell, const QVariant& value, const Format& format) {
    const CellReference reference(cell);
    // Checked here so that bad text gets its own message instead of a "row 0, column 0" one.
    if (!reference.isValid())
        return fail(tr("\"%1\" is not a cell reference.").arg(cell));
    return write(reference.row(), reference.column(), value, format);
}

bool Document::save() {
    // A new document has no path and must be saved with saveAs first.
    if (m_path.isEmpty())
        return fail(tr("The workbook has no file name yet."));
    return saveAs(m_path);
}

bool Document::saveAs(const QString& path) {
    if (!m_workbook)
        return fail(tr("No workbook is open."));
    // Unbuffered, so a short write (disk full) fails while saving instead of being lost before commit().
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(tr("The file \"%1\" cannot be written: %2.").arg(path, file.errorString()));
    QString reason;
    if (!m_workbook->save(&file, &reason))
        return fail(tr("The file \"%1\" cannot be written: %2.").arg(path, reason));
    // Until commit, the data sits in a temporary file; on any earlier return QSaveFile discards it
    // and the old file stays.
    if (!file.commit())
        return fail(tr("The file \"%1\" cannot be written: %2.").arg(path, file.errorString()));
    // The path changes only after a successful commit.
    m_path = path;
    return true;
}

} // namespace QXlsx
