/*
 * Shows a device's EEPROM in two views: a register table with a fixed number of cells per row, and
 * a tree with one item per file, holding its tags' values for the first and second copy plus a CRC
 * row. readFileConfiguration loads the layout for the device's version and builds both views.
 * Reads and loaded workbooks fill the table, and the tree's values are derived from it. A tree
 * edit writes its registers back into the table and recomputes that copy's CRC, and a table edit
 * re-derives its file's tree values. m_updating is set around every change the code makes itself,
 * so the itemChanged handlers react to user edits only.
 */
#include "eepromwidget.h"
#include "eepromcrc.h"
#include "eepromspreadsheet.h"
#include "eepromvalues.h"
#include "hexspinboxdelegate.h"
#include "treewidgetdelegate.h"

#include <flowmeter/journal/meterreader.h>
#include <core/icore.h>
#include <core/prompter.h>
#include <core/tabchain.h>
#include <flowmeter/common/configfileloader.h>
#include <flowmeter/common/fluidletter.h>
#include <osdnotification/osdnotificationplugin.h>
#include <osdnotification/qosdnotification.h>
#include <tagbasemanager/basetag.h>

#include <QDateTime>
#include <QEvent>
#include <QFontMetrics>
#include <QStyle>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace FlowMeter {

using TagBaseManager::Tag;

namespace {
// These colours paint both the views and the legend. clearCompareMarks recognises comparison marks
// by kErrorColor alone.
const QColor kFileColor(189, 183, 107, 150);
const QColor kCrcColor(255, 228, 181, 150);
const QColor kChangedColor(255, 255, 185, 255);
const QColor kCrcChangedColor(133, 194, 248, 150);
const QColor kErrorColor(255, 76, 91, 150);

// Uppercase hex without padding, 0x1A gives "1A"; tableRegisters parses it back as base 16.
QString hexText(quint16 value)
{
    return QString::number(value, 16).toUpper();
}

bool isTagItem(QTreeWidgetItem* item)
{
    // Top-level file items have no parent, and the CRC row is flagged by CrcItemRole, so only tag
    // rows pass.
    return item && item->parent() && !item->data(0, EEPROMWidget::CrcItemRole).toBool();
}

QTreeWidgetItem* crcItem(QTreeWidgetItem* itemFile)
{
    for (int i = 0; i < itemFile->childCount(); ++i) {
        if (itemFile->child(i)->data(0, EEPROMWidget::CrcItemRole).toBool())
            return itemFile->child(i);
    }
    return nullptr;
}
} // namespace

EEPROMWidget::EEPROMWidget(QWidget* parent)
    : DevicePage(parent)
    , m_meterReader(new MeterReader(this))
{
    setObjectName(QStringLiteral("EEPROMWidget"));
    // The form is built before connectSlotsByName, so the object names given in buildForm pair the
    // buttons and search field with their on_…_ slots.
    buildForm();
    connect(m_meterReader, &MeterReader::finished, this, &EEPROMWidget::onMeterRead);
    QMetaObject::connectSlotsByName(this);
    connect(m_table, &QTableWidget::itemChanged, this, &EEPROMWidget::onItemTableChanged);
    connect(m_tree, &QTreeWidget::itemChanged, this, &EEPROMWidget::onItemTreeChanged);
    connect(m_tree, &QTreeWidget::itemClicked, this, &EEPROMWidget::onItemTreeClicked);
}

void EEPROMWidget::buildForm()
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidgetEEPROM"));
    m_table = new QTableWidget(m_tabs);
    m_table->setObjectName(QStringLiteral("tableWidgetEEPROM"));
    m_tree = new QTreeWidget(m_tabs);
    m_tree->setObjectName(QStringLiteral("treeWidgetFiles"));
    m_tree->setHeaderLabels({tr("File name"), tr("Value"), tr("Copy"), tr("Units"), tr("Description")});
    m_table->setItemDelegate(new HexSpinBoxDelegate(m_table));
    m_treeDelegate = new TreeWidgetDelegate(m_tree);
    m_tree->setItemDelegate(m_treeDelegate);
    m_tree->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // Register cells show 0x and four hex digits: their columns get that width once, so that a reply's hundred
    // cells neither measure the whole table again nor make the columns jump. Tags and descriptions vary.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fitTableColumns();
    m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tree->header()->setStretchLastSection(false);
    m_tabs->addTab(m_table, tr("Table"));
    m_tabs->addTab(m_tree, tr("Files"));

    auto* buttons = new QHBoxLayout;
    const QList<QPair<const char*, QString>> names = {
        {"pushButtonRead", tr("&Read")},          {"pushButtonWrite", tr("&Write")},
        {"pushButtonCompare", tr("Co&mpare")},    {"pushButtonClear", tr("Cl&ear")},
        {"pushButtonReadFile", tr("Rea&d file")}, {"pushButtonWriteFile", tr("Wri&te file")}};
    for (const auto& name : names) {
        auto* button = new QPushButton(name.second, this);
        button->setObjectName(QLatin1String(name.first));
        buttons->addWidget(button);
        m_buttons.append(button);
    }
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("lineEditSearch"));
    m_search->setPlaceholderText(tr("Search"));
    buttons->addWidget(m_search);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->setValue(0);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_tabs);
    layout->addWidget(buildLegend());
    layout->addWidget(m_progress);

    // Tab leaves the table for the next control; arrows move between its cells.
    m_table->setTabKeyNavigation(false);
    // The tab chain runs through all six buttons, then the search field and the tabs.
    Core::setTabChain({m_buttons.at(0), m_buttons.at(1), m_buttons.at(2), m_buttons.at(3), m_buttons.at(4),
                       m_buttons.at(5), m_search, m_tabs});
    // F5 reads the whole image, as the Read button does; only while this page is the one shown.
    auto* readAll = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(readAll, &QShortcut::activated, m_buttons.at(0), &QPushButton::click);
}

QWidget* EEPROMWidget::buildLegend()
{
    auto* legend = new QWidget(this);
    auto* row = new QHBoxLayout(legend);
    const QList<QPair<QString, QColor>> entries = {{tr("File"), kFileColor},
                                                   {tr("Change file"), kChangedColor},
                                                   {tr("CRC"), kCrcColor},
                                                   {tr("Change CRC"), kCrcChangedColor},
                                                   {tr("Error"), kErrorColor}};
    for (const auto& entry : entries) {
        auto* swatch = new QLabel(legend);
        swatch->setFixedSize(16, 16);
        // Each swatch shows its colour with its alpha, as the cells do.
        swatch->setStyleSheet(QStringLiteral("background-color: %1;").arg(entry.second.name(QColor::HexArgb)));
        row->addWidget(swatch);
        row->addWidget(new QLabel(entry.first, legend));
    }
    row->addStretch();
    return legend;
}

QString EEPROMWidget::configurationFolder()
{
    return Core::ICore::settingsPath() + QStringLiteral("/TV19Vort_Config/configmodules/flowmeter/eeprom/");
}

void EEPROMWidget::showEvent(QShowEvent* event)
{
    DevicePage::showEvent(event);
    // The layout is loaded on the first showing after versionChanged or tagBaseChanged has cleared
    // m_loaded.
    if (!m_loaded)
        readFileConfiguration();
}

// The layout depends on the version and its tree on the base; the base arrives after the version.
void EEPROMWidget::versionChanged()
{
    m_loaded = false;
}

void EEPROMWidget::tagBaseChanged()
{
    m_loaded = false;
    // A base change reloads at once only while the page is visible; otherwise the next showing
    // does it.
    if (isVisible())
        readFileConfiguration();
}

void EEPROMWidget::updateData(bool update)
{
    DevicePage::updateData(update);
    // The identity is cached on each update; proposedFileName reads it again and falls back to
    // these values.
    if (update)
        readIdentity(&m_serialNumber, &m_lineSize, &m_fluidLetter);
}

void EEPROMWidget::readIdentity(QString* serialNumber, QString* lineSize, QString* fluidLetter) const
{
    if (!tagBase())
        return;
    // Only holding registers are looked at. A tag the base lacks leaves its argument as it was,
    // and the fluid letter is replaced only by a converted, non-empty letter.
    const QHash<QString, Tag*> hr = tagBase()->tagHash(Tag::HR);
    if (Tag* tag = hr.value(QStringLiteral("tavo::SystemVariables::serialNumber")))
        *serialNumber = tag->valueText();
    if (Tag* tag = hr.value(QStringLiteral("tavo::ConfigurationParametersCommon::lineSize")))
        *lineSize = tag->valueText();
    if (Tag* tag = hr.value(QStringLiteral("tavo::ConfigurationParametersCommon::processFluid"))) {
        bool ok = false;
        const QString letter = FlowMeter::fluidLetter(tag->value().toLongLong(&ok));
        if (ok && !letter.isEmpty())
            *fluidLetter = letter;
    }
}

QString EEPROMWidget::fileFolder() const
{
    return m_pathFile.isEmpty() ? QDir::currentPath() : m_pathFile;
}

QString EEPROMWidget::proposedFileName() const
{
    QString serialNumber = m_serialNumber;
    QString lineSize = m_lineSize;
    QString fluidLetter = m_fluidLetter;
    readIdentity(&serialNumber, &lineSize, &fluidLetter);
    // Line size 50, serial 123 and letter W give DN50_123_W_D followed by the current time as
    // yyyyMMdd_hhmmss.
    return fileFolder() + QStringLiteral("/DN%1_%2_%3_D%4")
                              .arg(lineSize, serialNumber, fluidLetter,
                                   QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")));
}

QPushButton* EEPROMWidget::button(const char* name) const
{
    // Buttons are found by the object names buildForm gave them.
    return findChild<QPushButton*>(QLatin1String(name));
}

bool EEPROMWidget::tableHoldsData() const
{
    for (int r = 0; r < m_table->rowCount(); ++r) {
        for (int c = 0; c < m_table->columnCount(); ++c) {
            if (m_table->item(r, c) && !m_table->item(r, c)->text().isEmpty())
                return true;
        }
    }
    return false;
}

// The name the workbook is saved under: with the suffix the read dialog lists, and not over
// another file the user has not agreed to replace.
QString EEPROMWidget::spreadsheetPath(const QString& chosen)
{
    // An empty name, as from a cancelled dialog, passes through unchanged, and the suffix test
    // ignores case. Only a name that gets .xlsx appended here is checked against an existing file.
    if (chosen.isEmpty() || QFileInfo(chosen).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0)
        return chosen;
    const QString path = chosen + QStringLiteral(".xlsx");
    if (QFileInfo::exists(path) &&
        !Core::ask(this, tr("Information"), tr("The file %1 already exists. Replace it?").arg(path)))
        return QString();
    return path;
}

void EEPROMWidget::on_pushButtonWriteFile_clicked()
{
    // An empty table would replace the user's file with a sheet of blanks.
    if (!tableHoldsData()) {
        Core::tell(this, tr("Information"),
                   tr("The table holds no data to save: read the EEPROM or load a file first!"));
        return;
    }
    QPushButton* self = button("pushButtonWriteFile");
    // The button stays disabled while the dialog and the save run, and is enabled again either
    // way.
    self->setEnabled(false);
    const QString path = spreadsheetPath(
        Core::Prompter::instance()->saveFileName(this, tr("Open file..."), proposedFileName(), tr("File (*.xlsx)")));
    if (!path.isEmpty()) {
        m_pathFile = QFileInfo(path).absolutePath();
        EEPROMSheet sheet;
        // Headers come from the labels initTable set, so the sheet carries the same byte offsets.
        for (int c = 0; c < m_table->columnCount(); ++c)
            sheet.columnHeaders << m_table->horizontalHeaderItem(c)->text();
        for (int r = 0; r < m_table->rowCount(); ++r) {
            sheet.rowHeaders << m_table->verticalHeaderItem(r)->text();
            QVector<QString> row;
            for (int c = 0; c < m_table->columnCount(); ++c)
                row.append(m_table->item(r, c) ? m_table->item(r, c)->text() : QString());
            sheet.cells.append(row);
        }
        QString error;
        if (saveEEPROMSheet(path, sheet, &error))
            notify(tr("The data was successfully saved to a file!"), 0);
        else
            notify(tr("The data could not be saved to a file!"), 1, error);
    }
    self->setEnabled(true);
}

// A workbook that cannot be read leaves the table as it is; the button is enabled again either way.
void EEPROMWidget::on_pushButtonReadFile_clicked()
{
    QPushButton* self = button("pushButtonReadFile");
    self->setEnabled(false);
    const QString path =
        Core::Prompter::instance()->openFileName(this, tr("Open file..."), fileFolder(), tr("File (*.xls *.xlsx)"));
    QVector<QVector<QString>> cells;
    // The sheet is read at exactly the table's size, so every cell it yields has a place in the
    // table.
    if (!path.isEmpty() && readEEPROMSheet(path, m_table->rowCount(), m_table->columnCount(), &cells)) {
        m_pathFile = QFileInfo(path).absolutePath();
        m_updating = true;
        // clearTable puts in fresh items first, which drops earlier colours and tooltips; the
        // loop's item(r, c) relies on every cell having an item.
        clearTable();
        for (int r = 0; r < cells.size(); ++r) {
            for (int c = 0; c < cells.at(r).size(); ++c)
                m_table->item(r, c)->setText(cells.at(r).at(c));
        }
        m_updating = false;
        parseTableFilePosition();
        parseTableFileValues();
        notify(tr("Data read successfully!"), 0);
    }
    self->setEnabled(true);
}

bool EEPROMWidget::readFileConfiguration()
{
    // Everything is reset before loading, so a failed load leaves empty views and m_loaded false,
    // and the next showing tries again.
    clearTree();
    clearTable();
    m_layout.clear();
    m_loaded = false;
    m_imageRead = false;
    if (version().isEmpty())
        return false;
    ConfigFileLoader loader;
    // The file name carries the version, e.g. eeprom_configuration_<version>.xml in the
    // configuration folder.
    const QString path = configurationFolder() + QStringLiteral("eeprom_configuration_%1.xml").arg(version());
    if (!loader.load(path, QStringLiteral("eeprom"), version())) {
        Core::tell(this, tr("Warning"), loader.errorString(), QMessageBox::Warning);
        return false;
    }
    readConfigureEEPROM(loader.root());
    initTable();
    m_loaded = true;
    return true;
}

void EEPROMWidget::readConfigureEEPROM(const QDomElement& root)
{
    m_layout.read(root);
    m_tagParameters.clear();
    m_updating = true;
    // Tree items are added with m_updating set, so onItemTreeChanged ignores them.
    for (const EEPROMFile& file : m_layout.files())
        addFileItem(file);
    m_updating = false;
    TreeWidgetDelegate::Parameters parameters;
    for (auto it = m_tagParameters.cbegin(); it != m_tagParameters.cend(); ++it)
        parameters.insert(it.key(), {it->widget, it->options});
    m_treeDelegate->setBaseTag(tagBase());
    m_treeDelegate->setHashWidgetTagParameters(parameters);
}

void EEPROMWidget::addFileItem(const EEPROMFile& file)
{
    // The layout key in UserRole is what fileOf and searchTreeItemFile match on. Tags missing from
    // the base get no row, and tagOffset counts only rows that exist. The CRC row is appended
    // last.
    auto* itemFile = new QTreeWidgetItem(m_tree, {file.title});
    itemFile->setIcon(0, QIcon(QStringLiteral(":/dataviewer/icons/folder_closed_green.png")));
    itemFile->setData(0, Qt::UserRole, file.name);
    for (const EEPROMTag& entry : file.tags) {
        Tag* tag = tagBase() ? tagBase()->findTag(entry.id) : nullptr;
        if (!tag)
            continue;
        auto* item =
            new QTreeWidgetItem(itemFile, {tag->name(), QString(), QString(), tag->unit(), tag->description()});
        item->setIcon(0, QIcon(QStringLiteral(":/dataviewer/icons/tag_blue.png")));
        item->setData(0, Qt::UserRole, entry.id);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        m_tagParameters.insert(entry.id, entry);
    }
    auto* crc = new QTreeWidgetItem(itemFile, {tr("CRC")});
    crc->setData(0, CrcItemRole, true);
}

void EEPROMWidget::fitTableColumns()
{
    const QFontMetrics metrics(m_table->font());
    int digit = 0;
    for (const QChar c : QStringLiteral("0123456789ABCDEF"))
        digit = qMax(digit, metrics.horizontalAdvance(c));
    const int margin = 2 * (m_table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_table) + 1);
    QHeaderView* header = m_table->horizontalHeader();
    // A cell fits "0x", four of the widest hex digit, the focus margin on both sides plus one
    // pixel each, and 2 more, but never less than the header's minimum.
    const int cell = metrics.horizontalAdvance(QStringLiteral("0x")) + 4 * digit + margin + 2;
    header->setDefaultSectionSize(qMax(cell, header->minimumSectionSize()));
}

void EEPROMWidget::changeEvent(QEvent* event)
{
    DevicePage::changeEvent(event);
    // Font and style changes alter the widths, so the columns are sized again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitTableColumns();
}

void EEPROMWidget::initTable()
{
    const int blanks = m_layout.blanks();
    // Rows come from the total size over the cells per row: 512 and 16 give 32. Headers are byte
    // offsets in hex: column 5 is "0A", and row 3 with 16 cells per row is "60".
    const int rows = blanks > 0 ? m_layout.totalSize() / blanks : 0;
    m_updating = true;
    // clear drops items and header labels, so the labels are set again and clearTable adds fresh
    // items.
    m_table->clear();
    m_table->setColumnCount(blanks);
    m_table->setRowCount(rows);
    QStringList columns;
    for (int c = 0; c < blanks; ++c)
        columns << QStringLiteral("0") + QString::number(2 * c, 16).toUpper();
    QStringList rowHeaders;
    for (int r = 0; r < rows; ++r)
        rowHeaders << QString::number(2 * r * blanks, 16).toUpper();
    m_table->setHorizontalHeaderLabels(columns);
    m_table->setVerticalHeaderLabels(rowHeaders);
    clearTable();
    m_updating = false;
}

void EEPROMWidget::clearTree()
{
    m_updating = true;
    m_tree->clear();
    m_updating = false;
}

void EEPROMWidget::clearTable()
{
    // m_updating is saved and restored, so a caller that already set it keeps it set. Rows hidden
    // by a search are shown again.
    const bool updating = m_updating;
    m_updating = true;
    for (int r = 0; r < m_table->rowCount(); ++r) {
        m_table->setRowHidden(r, false);
        for (int c = 0; c < m_table->columnCount(); ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            m_table->setItem(r, c, item);
        }
    }
    m_updating = updating;
}

QTableWidgetItem* EEPROMWidget::searchItemTable(int recordNumber) const
{
    const int blanks = m_layout.blanks();
    if (blanks <= 0 || recordNumber < 0)
        return nullptr;
    // A register index maps to row index / blanks and column index % blanks: with 16 per row, 37
    // is row 2, column 5. Indexes past the last row get no item.
    return m_table->item(recordNumber / blanks, recordNumber % blanks);
}

QList<QTableWidgetItem*> EEPROMWidget::searchFileItem(int startAddress, int size) const
{
    QList<QTableWidgetItem*> cells;
    // size counts bytes, so a copy has size / 2 cells. Missing cells are skipped, which shortens
    // the list, and its last entry is taken as the CRC.
    for (int i = 0; i < size / 2; ++i) {
        if (QTableWidgetItem* cell = searchItemTable(startAddress + i))
            cells.append(cell);
    }
    return cells;
}

QTreeWidgetItem* EEPROMWidget::searchTreeItemFile(const QString& fileName) const
{
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        if (m_tree->topLevelItem(i)->data(0, Qt::UserRole).toString() == fileName)
            return m_tree->topLevelItem(i);
    }
    return nullptr;
}

QTreeWidgetItem* EEPROMWidget::searchTreeItemTag(QTreeWidgetItem* itemFile, const QString& tagID) const
{
    for (int i = 0; itemFile && i < itemFile->childCount(); ++i) {
        if (itemFile->child(i)->data(0, Qt::UserRole).toString() == tagID)
            return itemFile->child(i);
    }
    return nullptr;
}

const EEPROMFile* EEPROMWidget::fileOf(QTreeWidgetItem* itemFile) const
{
    const QString name = itemFile ? itemFile->data(0, Qt::UserRole).toString() : QString();
    for (const EEPROMFile& file : m_layout.files()) {
        if (file.name == name)
            return &file;
    }
    return nullptr;
}

int EEPROMWidget::tagOffset(QTreeWidgetItem* itemTag) const
{
    QTreeWidgetItem* itemFile = itemTag->parent();
    int offset = 0;
    // The offset is the register sizes of the earlier rows whose tags the base knows. The CRC row
    // is last, so it never comes before a tag.
    for (int i = 0; i < itemFile->indexOfChild(itemTag); ++i) {
        if (Tag* tag = tagBase() ? tagBase()->findTag(itemFile->child(i)->data(0, Qt::UserRole).toString()) : nullptr)
            offset += tag->sizeRegisters();
    }
    return offset;
}

QVector<quint16> EEPROMWidget::tableRegisters(int startAddress, int count, bool* ok) const
{
    QVector<quint16> registers;
    *ok = true;
    // Every index yields a word, so the result always has count entries. ok turns false for a
    // missing cell, an empty or non-hex text, or a value above 0xFFFF.
    for (int i = 0; i < count; ++i) {
        QTableWidgetItem* cell = searchItemTable(startAddress + i);
        bool converted = false;
        const uint value = cell ? cell->text().toUInt(&converted, 16) : 0;
        if (!converted || value > 0xFFFF)
            *ok = false;
        registers.append(quint16(value));
    }
    return registers;
}

void EEPROMWidget::setTableRegister(int index, quint16 value)
{
    if (QTableWidgetItem* cell = searchItemTable(index))
        cell->setText(hexText(value));
}

void EEPROMWidget::notify(const QString& text, int type, const QString& reason)
{
    auto* notices = OSDNotification::OSDNotificationPlugin::instance();
    // Without the notification plugin the message is dropped.
    if (!notices)
        return;
    auto* notice = new OSDNotification::QOSDNotification(tr("EEPROM"), text, 2000);
    notice->setReason(reason);
    notices->addNotification(notice, type, true);
}

void EEPROMWidget::setControlsEnabled(bool enabled)
{
    for (QPushButton* button : qAsConst(m_buttons))
        button->setEnabled(enabled);
}

// Painting an item changes it too: every repaint below runs with m_updating set, so that only
// the user's edits count as changes.
void EEPROMWidget::parseTableFilePosition()
{
    m_updating = true;
    for (const EEPROMCopy& copy : m_layout.copies()) {
        const QList<QTableWidgetItem*> cells = searchFileItem(copy.startAddress, copy.size);
        for (int i = 0; i < cells.size(); ++i) {
            // The last cell of each copy is its CRC and gets its own colour and label.
            const bool crc = i == cells.size() - 1;
            QString label = copy.second ? tr("Copy - %1").arg(copy.fileTitle) : copy.fileTitle;
            if (crc)
                label = copy.second ? tr("Copy - %1 CRC").arg(copy.fileTitle) : tr("%1 CRC").arg(copy.fileTitle);
            cells.at(i)->setBackground(crc ? kCrcColor : kFileColor);
            cells.at(i)->setToolTip(label);
        }
    }
    m_updating = false;
}

void EEPROMWidget::parseTableFileValues()
{
    m_updating = true;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* itemFile = m_tree->topLevelItem(i);
        for (int c = 0; c < itemFile->childCount(); ++c)
            parseTreeFileValues(itemFile, itemFile->child(c));
    }
    m_updating = false;
}

void EEPROMWidget::parseTreeFileValues(QTreeWidgetItem* itemFile, QTreeWidgetItem* itemTag)
{
    const EEPROMFile* file = fileOf(itemFile);
    if (!file)
        return;
    const bool updating = m_updating;
    m_updating = true;
    // Both copies are read in turn, into tree column 1 for the first and column 2 for the second.
    const int starts[] = {file->startAddressFirst, file->startAddressSecond};
    for (int copy = 0; copy < 2; ++copy) {
        bool ok = false;
        if (itemTag->data(0, CrcItemRole).toBool()) {
            // The CRC is the copy's last register: start 100 with 20 bytes gives register 109.
            const QVector<quint16> crc = tableRegisters(starts[copy] + file->size / 2 - 1, 1, &ok);
            itemTag->setText(copy + 1, ok ? hexText(crc.at(0)) : QString());
            continue;
        }
        Tag* tag = tagBase() ? tagBase()->findTag(itemTag->data(0, Qt::UserRole).toString()) : nullptr;
        if (!tag)
            continue;
        const QVector<quint16> registers = tableRegisters(starts[copy] + tagOffset(itemTag), tag->sizeRegisters(), &ok);
        if (ok) {
            setItemTreeValue(itemTag, registers, copy + 1);
        } else {
            // Registers missing from the table: no value, rather than the one shown before.
            itemTag->setData(copy + 1, RegistersRole, QVariant());
            itemTag->setText(copy + 1, QString());
        }
    }
    m_updating = updating;
}

void EEPROMWidget::setItemTreeValue(QTreeWidgetItem* item, const QVector<quint16>& value, int column)
{
    Tag* tag = tagBase() ? tagBase()->findTag(item->data(0, Qt::UserRole).toString()) : nullptr;
    if (!tag)
        return;
    item->setData(column, RegistersRole, QVariant::fromValue(value));
    const QString text = eepromRegistersToText(tag, m_tagParameters.value(tag->Id()), value);
    // A null text keeps the text shown, but the registers are stored regardless, and calcCRC and
    // compareFile use those.
    if (!text.isNull())
        item->setText(column, text);
}

QVector<quint16> EEPROMWidget::getItemTreeValue(QTreeWidgetItem* item, int column) const
{
    Tag* tag = tagBase() ? tagBase()->findTag(item->data(0, Qt::UserRole).toString()) : nullptr;
    if (!tag)
        return {};
    const QVector<quint16> registers = eepromTextToRegisters(tag, m_tagParameters.value(tag->Id()), item->text(column));
    // Results of the wrong length are rejected, e.g. a date's three registers for a tag of another
    // size.
    return registers.size() == tag->sizeRegisters() ? registers : QVector<quint16>();
}

quint16 EEPROMWidget::calcCRC(QTreeWidgetItem* itemFile, int column)
{
    QVector<quint16> registers;
    // The CRC covers the tag rows' stored registers of one column, in tree order; a row with
    // nothing stored adds nothing.
    for (int i = 0; i < itemFile->childCount(); ++i) {
        if (isTagItem(itemFile->child(i)))
            registers += itemFile->child(i)->data(column, RegistersRole).value<QVector<quint16>>();
    }
    const quint16 crc = registersCRC16(registers);
    if (QTreeWidgetItem* item = crcItem(itemFile)) {
        const bool updating = m_updating;
        m_updating = true;
        item->setText(column, hexText(crc));
        m_updating = updating;
    }
    return crc;
}

// Recomputes the CRC of one copy (column 1 first, 2 second) and puts it into the tree and the table.
void EEPROMWidget::placeCRC(QTreeWidgetItem* itemFile, int column)
{
    const EEPROMFile* file = fileOf(itemFile);
    QTreeWidgetItem* itemCrc = crcItem(itemFile);
    if (!file || !itemCrc)
        return;
    const quint16 crc = calcCRC(itemFile, column);
    const int start = column == 1 ? file->startAddressFirst : file->startAddressSecond;
    m_updating = true;
    // The CRC goes into the copy's last register and is marked in both views.
    setTableRegister(start + file->size / 2 - 1, crc);
    if (QTableWidgetItem* cell = searchItemTable(start + file->size / 2 - 1))
        cell->setBackground(kCrcChangedColor);
    itemCrc->setBackground(column, kCrcChangedColor);
    m_updating = false;
}

void EEPROMWidget::onItemTreeChanged(QTreeWidgetItem* item, int column)
{
    if (m_updating || !isTagItem(item) || (column != 1 && column != 2))
        return;
    // Text that converts to no registers is undone below by repainting from the registers stored
    // in RegistersRole.
    const QVector<quint16> registers = getItemTreeValue(item, column);
    if (registers.isEmpty()) {
        // Text that gives no registers: show again what the image holds.
        m_updating = true;
        setItemTreeValue(item, item->data(column, RegistersRole).value<QVector<quint16>>(), column);
        m_updating = false;
        return;
    }
    const EEPROMFile* file = fileOf(item->parent());
    if (!file)
        return;
    m_updating = true;
    setItemTreeValue(item, registers, column);
    item->setBackground(column, kChangedColor);
    // Registers go to the copy's start plus the sizes of the tags before this one. m_updating
    // keeps these table writes from re-deriving the tree through onItemTableChanged.
    const int start = (column == 1 ? file->startAddressFirst : file->startAddressSecond) + tagOffset(item);
    for (int i = 0; i < registers.size(); ++i) {
        setTableRegister(start + i, registers.at(i));
        if (QTableWidgetItem* cell = searchItemTable(start + i))
            cell->setBackground(kChangedColor);
    }
    m_updating = false;
    // placeCRC sets m_updating itself, so it runs after the flag is cleared.
    placeCRC(item->parent(), column);
}

QTreeWidgetItem* EEPROMWidget::fileItemOfRegister(int index, int* column) const
{
    for (const EEPROMCopy& copy : m_layout.copies()) {
        // A copy covers registers from its start up to start + size / 2, end exclusive; column 2
        // marks the second copy.
        if (index >= copy.startAddress && index < copy.startAddress + copy.size / 2) {
            *column = copy.second ? 2 : 1;
            return searchTreeItemFile(copy.fileName);
        }
    }
    return nullptr;
}

void EEPROMWidget::onItemTableChanged(QTableWidgetItem* item)
{
    if (m_updating || m_layout.blanks() <= 0)
        return;
    m_updating = true;
    item->setBackground(kChangedColor);
    m_updating = false;
    int column = 0;
    // The cell's register index is row × blanks + column. A cell outside every file is only
    // painted. Otherwise both copies of its file are derived again, and the CRC of the edited copy
    // is recomputed.
    QTreeWidgetItem* itemFile = fileItemOfRegister(item->row() * m_layout.blanks() + item->column(), &column);
    if (!itemFile)
        return;
    for (int i = 0; i < itemFile->childCount(); ++i)
        parseTreeFileValues(itemFile, itemFile->child(i));
    placeCRC(itemFile, column);
}

// Puts back what the last comparison painted over, where nothing has painted the item since.
void EEPROMWidget::clearCompareMarks()
{
    for (auto it = m_comparedCells.cbegin(); it != m_comparedCells.cend(); ++it) {
        QTableWidgetItem* cell = searchItemTable(it.key());
        // Only marks still in kErrorColor are restored, so colours from later edits stay.
        if (cell && cell->background().color() == kErrorColor)
            cell->setBackground(it.value());
    }
    for (auto it = m_comparedItems.cbegin(); it != m_comparedItems.cend(); ++it) {
        QTreeWidgetItem* itemFile = m_tree->topLevelItem(it.key().first);
        QTreeWidgetItem* item = itemFile ? itemFile->child(it.key().second) : nullptr;
        for (int column = 1; item && column <= 2; ++column) {
            if (item->background(column).color() == kErrorColor)
                item->setBackground(column, column == 1 ? it.value().first : it.value().second);
        }
    }
    m_comparedCells.clear();
    m_comparedItems.clear();
}

void EEPROMWidget::markCompareCell(int index)
{
    QTableWidgetItem* cell = searchItemTable(index);
    if (!cell)
        return;
    // The background a cell had before its first mark is kept, so a second mark does not store the
    // error colour as the one to restore.
    if (!m_comparedCells.contains(index))
        m_comparedCells.insert(index, cell->background());
    cell->setBackground(kErrorColor);
}

void EEPROMWidget::compareFile()
{
    setControlsEnabled(false);
    m_updating = true;
    clearCompareMarks();
    if (m_tabs->currentIndex() == 0) {
        // On the table tab every register of each file, its CRC included, is compared as text
        // between the two copies; on the Files tab each tag's stored registers are compared.
        for (const EEPROMFile& file : m_layout.files()) {
            for (int i = 0; i < file.size / 2; ++i) {
                const QTableWidgetItem* first = searchItemTable(file.startAddressFirst + i);
                const QTableWidgetItem* second = searchItemTable(file.startAddressSecond + i);
                if (first && second && first->text() != second->text()) {
                    markCompareCell(file.startAddressFirst + i);
                    markCompareCell(file.startAddressSecond + i);
                }
            }
        }
    } else {
        for (int f = 0; f < m_tree->topLevelItemCount(); ++f) {
            QTreeWidgetItem* itemFile = m_tree->topLevelItem(f);
            for (int i = 0; i < itemFile->childCount(); ++i) {
                QTreeWidgetItem* item = itemFile->child(i);
                if (isTagItem(item) && item->data(1, RegistersRole).value<QVector<quint16>>() !=
                                           item->data(2, RegistersRole).value<QVector<quint16>>()) {
                    m_comparedItems.insert({f, i}, {item->background(1), item->background(2)});
                    item->setBackground(1, kErrorColor);
                    item->setBackground(2, kErrorColor);
                }
            }
        }
    }
    m_updating = false;
    Core::tell(this, tr("Information"), tr("The comparison is complete!"));
    setControlsEnabled(true);
}

void EEPROMWidget::search(const QString& string)
{
    if (m_tabs->currentIndex() == 0) {
        for (int r = 0; r < m_table->rowCount(); ++r) {
            // An empty search shows every row. A row stays when any cell's text or tooltip holds
            // the string, ignoring case.
            bool found = string.isEmpty();
            for (int c = 0; c < m_table->columnCount() && !found; ++c) {
                const QTableWidgetItem* cell = m_table->item(r, c);
                found = cell && (cell->text().contains(string, Qt::CaseInsensitive) ||
                                 cell->toolTip().contains(string, Qt::CaseInsensitive));
            }
            m_table->setRowHidden(r, !found);
        }
        return;
    }
    for (int f = 0; f < m_tree->topLevelItemCount(); ++f) {
        QTreeWidgetItem* itemFile = m_tree->topLevelItem(f);
        bool anyChild = false;
        for (int i = 0; i < itemFile->childCount(); ++i) {
            QTreeWidgetItem* item = itemFile->child(i);
            const bool found = string.isEmpty() || item->text(0).contains(string, Qt::CaseInsensitive);
            item->setHidden(!found);
            anyChild = anyChild || found;
        }
        // A file row stays when any of its rows matches or when its own title does.
        itemFile->setHidden(!anyChild && !itemFile->text(0).contains(string, Qt::CaseInsensitive));
    }
}

void EEPROMWidget::onItemTreeClicked(QTreeWidgetItem* item, int column)
{
    Q_UNUSED(column)
    m_treeDelegate->setTagID(item ? item->data(0, Qt::UserRole).toString() : QString());
}

void EEPROMWidget::on_lineEditSearch_textChanged(const QString& arg1)
{
    search(arg1);
}

void EEPROMWidget::on_pushButtonCompare_clicked()
{
    compareFile();
}

void EEPROMWidget::on_pushButtonClear_clicked()
{
    // Clearing reloads the configuration, which empties both views and forgets the read image.
    readFileConfiguration();
}

} // namespace FlowMeter
