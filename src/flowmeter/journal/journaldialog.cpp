/*
 * Shows the device journal from the calibration database in a read-only table, filtered by meter,
 * page and optional time bounds, and exports it to an xlsx workbook. The constructor builds the
 * filters and table and calls refresh(), which makes sure the journal table exists and asks for a
 * filtered select. The rows come back asynchronously through journalSelected into onSelected,
 * which replaces m_entries, refills the table and emits refreshed. Export writes m_entries, the
 * rows of the last answer, whatever the filter widgets show now. Stored page and level keys and
 * EEPROM parameter texts are translated only for display.
 */
#include "journaldialog.h"

#include <core/prompter.h>
#include <core/translations.h>
#include <xlsx/document.h>
#include <xlsx/format.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

namespace FlowMeter {

namespace {
// The journal stores pages and levels by their fixed keys so that rigs in either language share it; shown translated.
QString pageLabel(const QString& key)
{
    // QT_TRANSLATE_NOOP only marks the literals for extraction; the translation is looked up when
    // the label is returned, so the hash keys stay the stored, language-independent texts.
    static const QHash<QString, const char*> labels{
        {QStringLiteral("Viewer"), QT_TRANSLATE_NOOP("FlowMeter::JournalDialog", "Viewer")},
        {QStringLiteral("Factory settings"), QT_TRANSLATE_NOOP("FlowMeter::JournalDialog", "Factory settings")},
        {QStringLiteral("Profiles"), QT_TRANSLATE_NOOP("FlowMeter::JournalDialog", "Profiles")},
        {QStringLiteral("EEPROM"), QT_TRANSLATE_NOOP("FlowMeter::JournalDialog", "EEPROM")},
        {QStringLiteral("Calibration"), QT_TRANSLATE_NOOP("FlowMeter::JournalDialog", "Calibration")},
        {QStringLiteral("user"), QT_TRANSLATE_NOOP("FlowMeter::JournalDialog", "user")},
        {QStringLiteral("service"), QT_TRANSLATE_NOOP("FlowMeter::JournalDialog", "service")},
        {QStringLiteral("factory"), QT_TRANSLATE_NOOP("FlowMeter::JournalDialog", "factory")}};
    // A key missing from the hash gives a null pointer, and the stored text is then shown as it
    // is.
    const char* label = labels.value(key);
    return label ? JournalDialog::tr(label) : key;
}

// EEPROM cells are kept as "Copy - <tag>", "<file> CRC", "Copy - <file> CRC" or "EEPROM registers a-b" in the
// texts' own language, the tag and file by their own names; anything else is a tag base name.
QString parameterText(const QString& stored)
{
    using Core::Translations::dataText;
    // Texts are translated in the EEPROM page's context, so they read the same as on that page.
    const char* const page = "FlowMeter::EEPROMWidget";
    const QString copy = QStringLiteral("Copy - ");
    const QString crc = QStringLiteral(" CRC");
    // For example, "EEPROM registers 10-20" matches, and both numbers are carried unchanged into
    // the translated pattern.
    static const QRegularExpression registers(QStringLiteral("^EEPROM registers (\\d+)-(\\d+)$"));
    const QRegularExpressionMatch match = registers.match(stored);
    if (match.hasMatch())
        return QCoreApplication::translate(page, "EEPROM registers %1-%2").arg(match.captured(1), match.captured(2));
    // For example, "Copy - foo CRC" gives isCopy true and rest "foo CRC"; the suffix is cut, "foo"
    // is translated as layout data and put into the translated "Copy - %1 CRC".
    const bool isCopy = stored.startsWith(copy);
    const QString rest = isCopy ? stored.mid(copy.size()) : stored;
    if (rest.endsWith(crc)) {
        const QString file = dataText(Core::Translations::kEEPROMLayoutContext, rest.chopped(crc.size()));
        return isCopy ? QCoreApplication::translate(page, "Copy - %1 CRC").arg(file)
                      : QCoreApplication::translate(page, "%1 CRC").arg(file);
    }
    // A copy without the CRC suffix names a tag, translated as tag base data after the prefix.
    if (isCopy)
        return QCoreApplication::translate(page, "Copy - %1").arg(dataText(Core::Translations::kTagBaseContext, rest));
    // Text without a copy prefix or CRC suffix is taken as a plain tag base name.
    return dataText(Core::Translations::kTagBaseContext, stored);
}

// The column order must match headers(), since the table and the export both fill columns by
// position; the stored time is shown in local time.
QStringList rowTexts(const JournalEntry& e)
{
    return {e.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
            e.serialNumber,
            e.firmware,
            pageLabel(e.accessLevel),
            pageLabel(e.page),
            parameterText(e.parameter),
            e.unit,
            e.oldValue,
            e.newValue,
            e.confirmed ? JournalDialog::tr("yes") : JournalDialog::tr("no")};
}
} // namespace

// Ten titles, one for each column of rowTexts.
QStringList JournalDialog::headers()
{
    return {tr("Time"),      tr("Meter"), tr("Firmware"),  tr("Access level"), tr("Page"),
            tr("Parameter"), tr("Unit"),  tr("Old value"), tr("New value"),    tr("Confirmed")};
}

JournalDialog::JournalDialog(CalibrationDataBase::Connection* connection, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("JournalDialog"));
    setWindowTitle(tr("Device journal"));
    // The dialog's own database object over the given connection; select results arrive through
    // journalSelected.
    m_database.setConnection(connection, false);
    connect(&m_database, &CalibrationDataBase::journalSelected, this, &JournalDialog::onSelected);

    auto* filters = new QGridLayout;
    buildFilters(filters);
    // The column count is taken from headers(), keeping the table aligned with rowTexts.
    m_table = new QTableWidget(0, headers().size(), this);
    m_table->setObjectName(QStringLiteral("tableWidgetJournal"));
    m_table->setHorizontalHeaderLabels(headers());
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("labelStatus"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    m_export = buttons->addButton(tr("Export..."), QDialogButtonBox::ActionRole);
    m_export->setObjectName(QStringLiteral("pushButtonExport"));
    connect(m_export, &QPushButton::clicked, this, &JournalDialog::exportToFile);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_status);
    layout->addWidget(buttons);
    resize(1100, 560);
    // The first query runs with the time bounds unchecked, an empty meter and "All pages", so it
    // has no time or meter limits.
    refresh();
}

void JournalDialog::buildFilters(QGridLayout* layout)
{
    m_serial = new QLineEdit(this);
    m_serial->setObjectName(QStringLiteral("lineEditSerialNumber"));
    m_serial->setPlaceholderText(tr("all meters"));
    m_page = new QComboBox(this);
    m_page->setObjectName(QStringLiteral("comboBoxPage"));
    // "All pages" carries an empty page, so the filter does not limit the page.
    m_page->addItem(tr("All pages"), QString());
    // The pages' own names as the journal stores them.
    for (const QString& page : {QStringLiteral("Viewer"), QStringLiteral("Factory settings"),
                                QStringLiteral("Profiles"), QStringLiteral("EEPROM"), QStringLiteral("Calibration")})
        m_page->addItem(pageLabel(page), page);
    m_useFrom = new QCheckBox(tr("From"), this);
    m_useFrom->setObjectName(QStringLiteral("checkBoxFrom"));
    m_useTo = new QCheckBox(tr("To"), this);
    m_useTo->setObjectName(QStringLiteral("checkBoxTo"));
    const QDateTime now = QDateTime::currentDateTime();
    // The default bounds span the last seven days but stay disabled until their check box is
    // ticked.
    m_from = new QDateTimeEdit(now.addDays(-7), this);
    m_from->setObjectName(QStringLiteral("dateTimeEditFrom"));
    m_to = new QDateTimeEdit(now, this);
    m_to->setObjectName(QStringLiteral("dateTimeEditTo"));
    for (QDateTimeEdit* edit : {m_from, m_to}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm"));
        edit->setEnabled(false);
    }
    // Ticking a bound's check box enables its editor; whether the bound is used is decided in
    // filter() by the check box.
    connect(m_useFrom, &QCheckBox::toggled, m_from, &QWidget::setEnabled);
    connect(m_useTo, &QCheckBox::toggled, m_to, &QWidget::setEnabled);
    auto* show = new QPushButton(tr("Show"), this);
    show->setObjectName(QStringLiteral("pushButtonShow"));
    // The filters apply only on Show or Return in the meter field; changing the page or dates
    // alone does not query again.
    connect(show, &QPushButton::clicked, this, &JournalDialog::refresh);
    connect(m_serial, &QLineEdit::returnPressed, this, &JournalDialog::refresh);

    layout->addWidget(new QLabel(tr("Meter:"), this), 0, 0);
    layout->addWidget(m_serial, 0, 1);
    layout->addWidget(new QLabel(tr("Page:"), this), 0, 2);
    layout->addWidget(m_page, 0, 3);
    layout->addWidget(m_useFrom, 0, 4);
    layout->addWidget(m_from, 0, 5);
    layout->addWidget(m_useTo, 0, 6);
    layout->addWidget(m_to, 0, 7);
    layout->addWidget(show, 0, 8);
    layout->setColumnStretch(1, 1);
}

CalibrationDataBase::JournalFilter JournalDialog::filter() const
{
    CalibrationDataBase::JournalFilter f;
    // Leading and trailing spaces are dropped before the meter is used as a filter.
    f.serialNumber = m_serial->text().trimmed();
    f.page = m_page->currentData().toString();
    // An unchecked bound leaves its filter time unset, so that side is open.
    if (m_useFrom->isChecked())
        f.from = m_from->dateTime();
    if (m_useTo->isChecked())
        f.to = m_to->dateTime();
    return f;
}

void JournalDialog::refresh()
{
    // This text stays until onSelected replaces it with the count or the error.
    m_status->setText(tr("Reading the journal..."));
    // A database no write has reached yet has no journal table: an empty journal, not an error.
    m_database.createJournalTable();
    m_database.selectJournal(filter());
}

void JournalDialog::onSelected(bool ok, const QVector<QVector<QVariant>>& rows)
{
    // A failed read leaves an empty table and no entries, so export never writes rows from an
    // earlier query.
    m_entries.clear();
    if (ok) {
        for (const QVector<QVariant>& row : rows)
            m_entries.append(CalibrationDataBase::journalEntryFromRow(row));
    }
    m_table->setRowCount(m_entries.size());
    for (int row = 0; row < m_entries.size(); ++row) {
        const QStringList texts = rowTexts(m_entries.at(row));
        for (int column = 0; column < texts.size(); ++column)
            m_table->setItem(row, column, new QTableWidgetItem(texts.at(column)));
    }
    m_table->resizeColumnsToContents();
    // %n picks the plural form for the entry count.
    m_status->setText(ok ? tr("%n entries", nullptr, m_entries.size())
                         : tr("The journal could not be read from the database!"));
    // Export is offered only when the read succeeded and gave at least one row.
    m_export->setEnabled(ok && !m_entries.isEmpty());
    // Emitted after the table is filled, so listeners see the new rows.
    emit refreshed(ok);
}

bool JournalDialog::exportEntries(const QString& path, const QVector<JournalEntry>& entries, QString* error)
{
    // Row 1 holds the bold titles and data starts at row 2, with QXlsx cells counted from 1; for
    // example, the first entry's time goes to row 2, column 1.
    std::unique_ptr<QXlsx::Document> document = QXlsx::Document::withSheet(QStringLiteral("Journal"));
    QXlsx::Format bold;
    bold.setFontBold(true);
    const QStringList titles = headers();
    for (int column = 0; column < titles.size(); ++column)
        document->write(1, column + 1, titles.at(column), bold);
    for (int row = 0; row < entries.size(); ++row) {
        const QStringList texts = rowTexts(entries.at(row));
        for (int column = 0; column < texts.size(); ++column)
            document->write(row + 2, column + 1, texts.at(column));
    }
    // On failure the document's error text is handed back when the caller asked for it.
    if (document->saveAs(path))
        return true;
    if (error)
        *error = document->errorString();
    return false;
}

void JournalDialog::exportToFile()
{
    // The suggested name is in the home folder; the user may choose any other path.
    const QString path = Core::Prompter::instance()->saveFileName(
        this, tr("Export the device journal"), QDir::homePath() + QStringLiteral("/device-journal.xlsx"),
        tr("Excel workbook (*.xlsx)"));
    // An empty path means the prompt was left without a choice, so nothing is written.
    if (path.isEmpty())
        return;
    QString error;
    // Writes m_entries, the rows of the last answer, not a fresh query for the current filters.
    if (exportEntries(path, m_entries, &error))
        Core::tell(this, tr("Information"),
                   tr("The journal has been exported to %1.").arg(QDir::toNativeSeparators(path)));
    else
        Core::tell(this, tr("Warning"), tr("The journal could not be exported: %1").arg(error), QMessageBox::Warning);
}

} // namespace FlowMeter
