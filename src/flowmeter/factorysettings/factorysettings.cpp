/*
 * Runs the factory settings page, which holds three views: the order form table, the environment
 * parameter table and the basic parameter tree. Their rows come from per-version XML configuration
 * files, crossed with the tag base. Each view has its own delegate, and the delegate's finished
 * signal reaches an edit-finished slot of the page. Loading is lazy: showEvent loads while
 * m_loaded is false, a version change only clears the flag, and a tag base change reloads at once
 * when the page is visible. updateData caches the serial number, line size and fluid letter from
 * holding registers.
 */
#include "factorysettings.h"
#include "factorysettingsfiles.h"
#include "factorysettingstableenvparamsdelegate.h"
#include "factorysettingstableorderfromdelegate.h"
#include "factorysettingstreedelegate.h"
#include "ui_factorysettings.h"
#include <flowmeter/common/configfileloader.h>
#include <flowmeter/common/fluidletter.h>
#include <flowmeter/common/value16.h>
#include <flowmeter/journal/meterreader.h>

#include <core/icore.h>
#include <core/prompter.h>
#include <core/tabchain.h>
#include <osdnotification/osdnotificationplugin.h>
#include <osdnotification/qosdnotification.h>
#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tagbase.h>
#include <tagbasemanager/tagbasemanagerplugin.h>

#include <QHeaderView>
#include <QPushButton>
#include <QShortcut>

using TagBaseManager::Tag;

namespace FlowMeter {

namespace {
const QString kSerialNumber = QStringLiteral("tavo::SystemVariables::serialNumber");
const QString kLineSize = QStringLiteral("tavo::ConfigurationParametersCommon::lineSize");
const QString kProcessFluid = QStringLiteral("tavo::ConfigurationParametersCommon::processFluid");

// A read-only name cell, so the delegates never open an editor on it.
QTableWidgetItem* fixedItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return item;
}

// An editable value cell, empty until a read or an edit fills it.
QTableWidgetItem* centredItem(const QString& text = QString())
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}
} // namespace

FactorySettings::FactorySettings(QWidget* parent)
    : DevicePage(parent)
    , ui(new ::Ui::FactorySettings)
    , m_meterReader(new MeterReader(this))
{
    ui->setupUi(this);
    // onMeterRead is the only receiver of the reader's result.
    connect(m_meterReader, &MeterReader::finished, this, &FactorySettings::onMeterRead);
    setObjectName(QStringLiteral("FactorySettings"));
    // Each delegate is parented to the page and so lives as long as the page; it is created before
    // any file is loaded.
    auto* orderDelegate = new FactorySettingsTableOrderFromDelegate(m_orderForm, this);
    auto* envDelegate = new FactorySettingsTableEnvParamsDelegate(m_envLimits, this);
    auto* treeDelegate = new FactorySettingsTreeDelegate(m_treeLimits, this);
    ui->tableWidgetOrderForm->setItemDelegate(orderDelegate);
    ui->tableWidgetEnvParam->setItemDelegate(envDelegate);
    ui->treeWidgetBasicParameters->setItemDelegate(treeDelegate);
    connect(orderDelegate, &FactorySettingsTableOrderFromDelegate::finished, this,
            &FactorySettings::onTableOrderFormEditFinished);
    connect(envDelegate, &FactorySettingsTableEnvParamsDelegate::finished, this,
            &FactorySettings::onTableEnvParamsEditFinished);
    connect(treeDelegate, &FactorySettingsTreeDelegate::finished, this, &FactorySettings::onTreeEditFinished);
    // Values arrive by reads, files and edits: the columns follow them instead of cutting them short.
    for (QHeaderView* header : {ui->tableWidgetOrderForm->horizontalHeader(),
                                ui->tableWidgetEnvParam->horizontalHeader(), ui->treeWidgetBasicParameters->header()}) {
        // Resizing to contents needs the last-section stretch turned off, or the last column would
        // still fill the rest.
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setStretchLastSection(false);
    }
    // Tab leaves a table for the next control; arrows move between its cells.
    ui->tableWidgetOrderForm->setTabKeyNavigation(false);
    ui->tableWidgetEnvParam->setTabKeyNavigation(false);
    // The order in which Tab moves focus through the page's controls.
    Core::setTabChain({ui->pushButtonRead, ui->pushButtonWrite, ui->pushButtonReadFile, ui->pushButtonWriteFile,
                       ui->tabWidgetOrderForm});
    // F5 reads every parameter from the BIV, as the Read button does; only while this page is the one shown.
    auto* readAll = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // Clicking the button instead of calling its slot means a disabled Read button also disables
    // F5.
    connect(readAll, &QShortcut::activated, ui->pushButtonRead, &QPushButton::click);
}

FactorySettings::~FactorySettings()
{
    // ui is a raw pointer owned by the page.
    delete ui;
}

QString FactorySettings::configurationFolder()
{
    // Shared by every version; FactorySettingsFiles picks the file names inside it.
    return Core::ICore::settingsPath() + QStringLiteral("/TV19Vort_Config/configmodules/flowmeter/factorysettings/");
}

void FactorySettings::showEvent(QShowEvent* event)
{
    DevicePage::showEvent(event);
    // Loads on the first show, or on the first show after the version or the base changed.
    if (!m_loaded)
        loadConfigurationFiles();
}

// The files depend on the version and list only tags of the base: either change asks for a reload.
// The plug-in hands over the version before the base, so only the base's arrival reloads at once.
void FactorySettings::versionChanged()
{
    m_loaded = false;
}

void FactorySettings::tagBaseChanged()
{
    m_loaded = false;
    // When hidden, the flag left false makes the next showEvent load.
    if (isVisible())
        loadConfigurationFiles();
}

bool FactorySettings::loadConfigurationFiles()
{
    // Without a device there is no version to pick the files by.
    if (version().isEmpty())
        return false;
    // The three loads are separate statements, so each runs and reports its own failure even after
    // an earlier one fails; any failure leaves m_loaded false and retries on the next show.
    const bool orderForm = loadOrderForm();
    const bool envParams = loadEnvParams();
    const bool factory = loadFactorySettings();
    m_loaded = orderForm && envParams && factory;
    return m_loaded;
}

bool FactorySettings::loadOrderForm()
{
    // Emptied before reading, so a reload replaces the old rows instead of appending to them.
    ui->tableWidgetOrderForm->setRowCount(0);
    m_orderForm.clear();
    return loadFile(configurationFolder() + FactorySettingsFiles::orderFormFile(version()), QStringLiteral("orderform"),
                    &FactorySettings::readOrderForm);
}

bool FactorySettings::loadEnvParams()
{
    ui->tableWidgetEnvParam->setRowCount(0);
    // The limits map is cleared inside readEnvParams, which runs only when the file loaded.
    return loadFile(configurationFolder() + FactorySettingsFiles::envParamsFile(version()),
                    QStringLiteral("sens_env_params"), &FactorySettings::readEnvParams);
}

bool FactorySettings::loadFactorySettings()
{
    ui->treeWidgetBasicParameters->clear();
    return loadFile(configurationFolder() + FactorySettingsFiles::factorySettingsFile(version()),
                    QStringLiteral("factorysettings"), &FactorySettings::readFactorySettings);
}

bool FactorySettings::loadFile(const QString& name, const QString& rootName,
                               void (FactorySettings::*reader)(QDomElement))
{
    ConfigFileLoader loader;
    // On failure the user sees the loader's message and the reader never runs, so the view stays
    // as it was just cleared.
    if (!loader.load(name, rootName, version())) {
        Core::tell(this, tr("Warning"), loader.errorString(), QMessageBox::Warning);
        return false;
    }
    (this->*reader)(loader.root());
    return true;
}

void FactorySettings::readOrderForm(QDomElement root)
{
    QTableWidget* table = ui->tableWidgetOrderForm;
    // Column 1 carries the section id for the delegate and the edit slots; a repeated id gets a
    // second row but overwrites the map entry.
    for (const OrderFormSection& section : FactorySettingsFiles::readOrderForm(root)) {
        const int row = table->rowCount();
        table->insertRow(row);
        table->setItem(row, 0, fixedItem(section.name));
        QTableWidgetItem* code = centredItem();
        code->setData(Qt::UserRole, section.id);
        table->setItem(row, 1, code);
        table->setItem(row, 2, centredItem());
        table->setItem(row, 3, centredItem());
        m_orderForm.insert(section.id, section);
    }
    table->resizeColumnsToContents();
}

OrderCode FactorySettings::readOrderCode(QDomElement element)
{
    return FactorySettingsFiles::readOrderCode(element);
}

void FactorySettings::readEnvParams(QDomElement root)
{
    m_envLimits.clear();
    QTableWidget* table = ui->tableWidgetEnvParam;
    for (const auto& entry : FactorySettingsFiles::readLimits(root)) {
        // An entry naming a tag missing from the base gets neither a row nor a limit.
        Tag* tag = searchTag(entry.first);
        if (!tag)
            continue;
        const int row = table->rowCount();
        table->insertRow(row);
        QTableWidgetItem* name = fixedItem(tag->name());
        // The tag id is kept in the name cell, where the edit and write code find the row's tag.
        name->setData(Qt::UserRole, entry.first);
        table->setItem(row, 0, name);
        table->setItem(row, 1, centredItem());
        table->setItem(row, 2, centredItem(tag->unit()));
        m_envLimits.insert(entry.first, entry.second);
    }
    table->resizeColumnsToContents();
}

void FactorySettings::readFactorySettings(QDomElement root)
{
    m_treeLimits.clear();
    // Without a tag base the tree and its limits stay empty.
    if (!tagBase())
        return;
    for (const auto& entry : FactorySettingsFiles::readLimits(root)) {
        Tag* tag = searchTag(entry.first);
        if (!tag)
            continue;
        auto* item = new QTreeWidgetItem(ui->treeWidgetBasicParameters);
        item->setText(0, tag->name());
        item->setData(0, Qt::UserRole, entry.first);
        item->setText(2, tag->unit());
        // Every column is flagged editable; the delegate decides per column which ones really get
        // an editor.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        m_treeLimits.insert(entry.first, entry.second);
    }
    for (int column = 0; column < 3; ++column)
        ui->treeWidgetBasicParameters->resizeColumnToContents(column);
}

void FactorySettings::readFactorySettingsDN(QDomElement root)
{
    QTreeWidget* tree = ui->treeWidgetBasicParameters;
    // Only column 1 of rows whose id matches is set; rows absent from the file keep their text,
    // and an id unknown to the base is skipped.
    for (const auto& entry : FactorySettingsFiles::readDnValues(root)) {
        if (!searchTag(entry.first))
            continue;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            if (tree->topLevelItem(i)->data(0, Qt::UserRole).toString() == entry.first)
                tree->topLevelItem(i)->setText(1, entry.second);
        }
    }
}

void FactorySettings::updateData(bool update)
{
    // The base runs first; when update is false, the cached identity is left untouched.
    DevicePage::updateData(update);
    if (!update)
        return;
    // Yields null when there is no base or the id is not among the holding registers.
    const auto hr = [this](const QString& id) { return tagBase() ? tagBase()->tagHash(Tag::HR).value(id) : nullptr; };
    if (Tag* tag = hr(kSerialNumber))
        m_serialNumber = tag->valueText();
    if (Tag* tag = hr(kLineSize))
        m_lineSize = tag->valueText();
    if (Tag* tag = hr(kProcessFluid)) {
        bool ok = false;
        // A failed conversion or an empty letter keeps the previous letter.
        const QString letter = FlowMeter::fluidLetter(tag->value().toLongLong(&ok));
        if (ok && !letter.isEmpty())
            m_fluidLetter = letter;
    }
}

OrderCode FactorySettings::searchOrderCodeValue(QVector<OrderCode> ordercode, QString id)
{
    // The first code with the id wins; when there is none, a default-constructed OrderCode is
    // returned.
    for (const OrderCode& code : ordercode) {
        if (code.id == id)
            return code;
    }
    return OrderCode();
}

Tag* FactorySettings::searchTag(QString tagId)
{
    return tagBase() ? tagBase()->findTag(tagId) : nullptr;
}

QVector<quint16> FactorySettings::value16(Tag* tag, QVariant value)
{
    return FlowMeter::value16(tag, value);
}

TagBaseManager::TagBase* FactorySettings::poller() const
{
    // Taken from the plug-in instance rather than from the page's tagBase(); null when the plug-in
    // is absent.
    auto* plugin = TagBaseManager::TagBaseManagerPlugin::instance();
    return plugin ? plugin->tagBase() : nullptr;
}

void FactorySettings::setButtonsEnabled(bool enable)
{
    ui->pushButtonRead->setEnabled(enable);
    ui->pushButtonWrite->setEnabled(enable);
    // The file buttons work only on tab index 2, and only while reading and writing are enabled.
    const bool files = enable && ui->tabWidgetOrderForm->currentIndex() == 2;
    ui->pushButtonReadFile->setEnabled(files);
    ui->pushButtonWriteFile->setEnabled(files);
}

void FactorySettings::on_tabWidgetOrderForm_currentChanged(int index)
{
    // Follows the Read button, so switching tabs cannot enable the file buttons while the page's
    // actions are disabled.
    const bool files = index == 2 && ui->pushButtonRead->isEnabled();
    ui->pushButtonReadFile->setEnabled(files);
    ui->pushButtonWriteFile->setEnabled(files);
}

void FactorySettings::notify(const QString& text, int type)
{
    // Nothing is shown when the notification plug-in is absent.
    if (auto* notices = OSDNotification::OSDNotificationPlugin::instance())
        notices->addNotification(new OSDNotification::QOSDNotification(tr("Factory settings"), text, 2000), type, true);
}

} // namespace FlowMeter
