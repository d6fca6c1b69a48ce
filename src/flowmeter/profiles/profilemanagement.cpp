/*
 * A device page that moves configuration profiles between files, a configuration archive of the
 * device, the tag base and the meter. Device to file: `readDeviceWriteFile` fixes the target path
 * and asks for a poll. `deviceDataReady` then refuses to write if any profile parameter is unread,
 * and otherwise `writeProfile` saves the current tag values. File to device: `readSelection` loads
 * a file or an archive entry, and `writeDeviceProcess` checks write protection.
 * `readMeterBeforeWrite` then reads the affected registers, and `onMeterRead` shows the
 * differences and calls `sendBlocks`. `onWriteData` counts the acknowledgements, `finishWrite`
 * starts read-back verification, and `onWriteVerified` reports the result. Between these
 * asynchronous steps, state is carried in members such as `m_recordPath`, `m_diffData`,
 * `m_switchFluid`, `m_skippedTags`, `m_meterBefore`, `m_transactionIds` and `m_written`. The
 * transfer buttons stay disabled while a step is pending.
 */
#include "profilemanagement.h"
#include "profilearchive.h"
#include "profileblocks.h"
#include "profilenaming.h"
#include "profileread.h"
#include "profilestorage.h"
#include "profiletreewidget.h"
#include "profilevalue.h"
#include "profilewrite.h"

#include <flowmeter/common/writejournal.h>
#include <flowmeter/flowmeterplugin/flowmeterplugin.h>
#include <flowmeter/journal/meterreader.h>

#include <core/icore.h>
#include <core/prompter.h>
#include <core/tabchain.h>
#include <modbusdriver/imodbustransaction.h>
#include <modbusdriver/modbusconnection.h>
#include <osdnotification/osdnotificationplugin.h>
#include <osdnotification/qosdnotification.h>
#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tagbase.h>
#include <tagbasemanager/tagbasemanagerplugin.h>

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace FlowMeter {

using ModbusDriver::ModbusDriverCore::IModbusTransaction;
using TagBaseManager::Tag;

namespace {
// Id of the tag that `writeDeviceProcess` checks. A nonzero value under the tag's mask stops any
// write to the device.
const char* const writeProtectionId = "tavo::MeasuredValuesCommon::izmFlowVErrHi::VFWriteProtection";

QPushButton* transferButton(const QString& text, const QString& icon, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(QIcon(icon), text, parent);
    button->setObjectName(name);
    // The three transfer buttons are built here, so they all get the same fixed width in the left
    // column.
    button->setFixedWidth(230);
    return button;
}

// The plugin's tag base, or null when the plugin or its base is absent. It supplies the poll
// signal and the read outcome, while the other methods use the page's own `tagBase()`.
TagBaseManager::TagBase* pollingTagBase()
{
    auto* manager = TagBaseManager::TagBaseManagerPlugin::instance();
    return manager ? manager->tagBase() : nullptr;
}

} // namespace

ProfileManagement::ProfileManagement(QWidget* parent)
    : DevicePage(parent)
    , m_reader(new ProfileRead(this))
    , m_writer(new ProfileWrite(this))
    , m_meterReader(new MeterReader(this))
{
    setObjectName(QStringLiteral("ProfileManagement"));
    createWidgets();
    connectWidgets();
}

void ProfileManagement::createWidgets()
{
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("groupBoxConfigurationFile"));
    m_labelStatus = new QLabel(group);
    m_labelStatus->setObjectName(QStringLiteral("labelStatus"));
    m_comboBoxFluid = new QComboBox(group);
    m_comboBoxFluid->setObjectName(QStringLiteral("comboBoxFluid"));
    // The item data is the fluid letter. `onCheckingConfigurationFile` matches it against
    // `m_fluid` with `findData`, and `switchConfiguration` reads it back with `currentData`.
    m_comboBoxFluid->addItem(tr("Liquid"), ProfileNaming::liquidLetter());
    m_comboBoxFluid->addItem(tr("Gas"), ProfileNaming::gasLetter());
    // No fluid is selected, and the combo stays disabled until `onCheckingConfigurationFile` finds
    // the device's archive.
    m_comboBoxFluid->setCurrentIndex(-1);
    m_comboBoxFluid->setEnabled(false);
    m_pushButtonSwitch = new QPushButton(QIcon(QStringLiteral(":/flowmeter/icons/refresh.png")), tr("S&witch"), group);
    m_pushButtonSwitch->setObjectName(QStringLiteral("pushButtonSwitch"));
    m_pushButtonSwitch->setEnabled(false);
    m_pushButtonImport =
        new QPushButton(QIcon(QStringLiteral(":/flowmeter/icons/import_file.png")), tr("&Import"), group);
    m_pushButtonImport->setObjectName(QStringLiteral("pushButtonImport"));
    m_pushButtonCheckFile =
        new QPushButton(QIcon(QStringLiteral(":/flowmeter/icons/check.png")), tr("&Check file"), group);
    m_pushButtonCheckFile->setObjectName(QStringLiteral("pushButtonCheckFile"));
    auto* groupLayout = new QVBoxLayout(group);
    for (QWidget* widget : {static_cast<QWidget*>(m_labelStatus), static_cast<QWidget*>(m_comboBoxFluid),
                            static_cast<QWidget*>(m_pushButtonSwitch), static_cast<QWidget*>(m_pushButtonImport),
                            static_cast<QWidget*>(m_pushButtonCheckFile)})
        groupLayout->addWidget(widget);

    m_pushButtonReadFileWriteDevice =
        transferButton(tr("Write data from a file to a &BIV"), QStringLiteral(":/flowmeter/icons/read_file.png"),
                       QStringLiteral("pushButtonReadFileWriteDevice"), this);
    m_pushButtonReadDeviceWriteFile =
        transferButton(tr("Write data from the BIV &to a file"), QStringLiteral(":/flowmeter/icons/write_file.png"),
                       QStringLiteral("pushButtonReadDeviceWriteFile"), this);
    m_pushButtonCompare = transferButton(tr("Compare with meter"), QStringLiteral(":/flowmeter/icons/check.png"),
                                         QStringLiteral("pushButtonCompare"), this);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->hide();
    auto* labelSearch = new QLabel(tr("&Search:"), this);
    labelSearch->setObjectName(QStringLiteral("labelSearch"));
    m_lineEditSearch = new QLineEdit(this);
    m_lineEditSearch->setObjectName(QStringLiteral("lineEditSearch"));
    m_tree = new ProfileTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("treeWidgetProfile"));
    labelSearch->setBuddy(m_lineEditSearch);
    Core::setTabChain({m_comboBoxFluid, m_pushButtonSwitch, m_pushButtonImport, m_pushButtonCheckFile,
                       m_pushButtonReadFileWriteDevice, m_pushButtonReadDeviceWriteFile, m_pushButtonCompare, m_lineEditSearch,
                       m_tree});

    auto* left = new QVBoxLayout;
    left->addWidget(group);
    left->addWidget(m_pushButtonReadFileWriteDevice);
    left->addWidget(m_pushButtonReadDeviceWriteFile);
    left->addWidget(m_pushButtonCompare);
    left->addWidget(m_progressBar);
    left->addStretch();
    auto* search = new QHBoxLayout;
    search->addWidget(labelSearch);
    search->addWidget(m_lineEditSearch);
    auto* right = new QVBoxLayout;
    right->addLayout(search);
    right->addWidget(m_tree);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    // The stretch factor 1 gives any extra width to the tree side.
    layout->addLayout(right, 1);
}

void ProfileManagement::connectWidgets()
{
    connect(m_pushButtonImport, &QPushButton::clicked, this, &ProfileManagement::onImportConfigurationFile);
    connect(m_pushButtonSwitch, &QPushButton::clicked, this, &ProfileManagement::onSwitchConfiguration);
    connect(m_pushButtonCheckFile, &QPushButton::clicked, this, &ProfileManagement::onPushCheckingConfigurationFile);
    connect(m_pushButtonReadFileWriteDevice, &QPushButton::clicked, this, &ProfileManagement::readFileWriteDevice);
    connect(m_pushButtonReadDeviceWriteFile, &QPushButton::clicked, this, &ProfileManagement::onReadDeviceWriteFile);
    connect(m_pushButtonCompare, &QPushButton::clicked, this, &ProfileManagement::compareWithDevice);
    // The meter reader's `finished` signal drives `onMeterRead`, which is the second half of every
    // compare and every write to the device.
    connect(m_meterReader, &MeterReader::finished, this, &ProfileManagement::onMeterRead);
    connect(m_lineEditSearch, &QLineEdit::textChanged, m_tree, &ProfileTreeWidget::search);
    connect(m_tree, &ProfileTreeWidget::selectFile, this, &ProfileManagement::selectFile);
    connect(m_tree, &ProfileTreeWidget::readFileWriteBIV, this, &ProfileManagement::readDeviceWriteFile);
    connect(m_tree, &ProfileTreeWidget::updateDataProfile, this, &ProfileManagement::onCheckingConfigurationFile);
    connect(this, &ProfileManagement::updateInfoFile, m_tree, &ProfileTreeWidget::updateInfoFile);
}

void ProfileManagement::versionChanged()
{
    // The reader gets the page's base version each time it changes.
    m_reader->setVersionBase(version());
}

void ProfileManagement::tagBaseChanged()
{
    if (tagBase())
        m_tree->updateData(false);
}

void ProfileManagement::updateData(bool update)
{
    DevicePage::updateData(update);
    if (!update || !tagBase())
        return;
    // Serial number, firmware version, line size and fluid are taken from the polled holding
    // registers, and each one is passed to the tree. A missing tag leaves the previous value in
    // place.
    const QHash<QString, Tag*> hr = tagBase()->tagHash(Tag::HR);
    bool serialChanged = false;
    if (const Tag* tag = hr.value(QStringLiteral("tavo::SystemVariables::serialNumber"))) {
        const QString serial = tag->value().toString();
        m_tree->setSerialNumber(serial);
        serialChanged = serial != m_serialNumber;
        m_serialNumber = serial;
    }
    if (const Tag* tag = hr.value(QStringLiteral("tavo::SystemVariables::firmwareVer"))) {
        // The firmware word is read as an unsigned 16-bit value before it is turned into text.
        m_versionSoftware = ProfileNaming::softwareVersionText(quint16(tag->value().toULongLong()));
        m_tree->setVersionSoftware(m_versionSoftware);
    }
    if (const Tag* tag = hr.value(QStringLiteral("tavo::ConfigurationParametersCommon::lineSize"))) {
        m_dn = tag->value().toString();
        m_tree->setDiameterNumber(m_dn);
    }
    if (const Tag* tag = hr.value(QStringLiteral("tavo::ConfigurationParametersCommon::processFluid"))) {
        // The current letter is passed as the second argument to `fluidLetter`.
        m_fluid = ProfileNaming::fluidLetter(tag->value().toLongLong(), m_fluid);
        m_tree->setFluid(m_fluid);
    }
    // Only a change of serial number re-runs the archive check. A new DN or fluid alone does not
    // re-run it.
    if (serialChanged)
        onCheckingConfigurationFile();
}

void ProfileManagement::selectFile(ConstantsEnums::ItemDataRole itemDataRole, bool select)
{
    // The role decides how `readSelection` loads the selection (plain file or archive entry) and
    // whether `selectedUserFile` returns a path at all.
    m_itemDataRole = itemDataRole;
    setTransferEnabled(select);
}

void ProfileManagement::setTransferEnabled(bool enabled)
{
    m_pushButtonReadFileWriteDevice->setEnabled(enabled);
    m_pushButtonReadDeviceWriteFile->setEnabled(enabled);
    m_pushButtonCompare->setEnabled(enabled);
}

QMessageBox::StandardButton ProfileManagement::question(const QString& text, bool okCancel)
{
    // The default button is the negative one, so pressing Enter declines. Callers test for `Ok` or
    // `Yes` to match the pair they asked for.
    if (okCancel)
        return Core::Prompter::instance()->message(this, QMessageBox::Question, tr("Information"), text,
                                                   QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    return Core::Prompter::instance()->message(this, QMessageBox::Question, tr("Information"), text,
                                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
}

void ProfileManagement::notify(const QString& text, int type, const QString& reason)
{
    auto* osd = OSDNotification::OSDNotificationPlugin::instance();
    if (!osd)
        return;
    // Each call posts a new notification. The reason text, which may be empty, goes along with it.
    auto* notice = new OSDNotification::QOSDNotification(tr("Managing configuration files"), text, 2000);
    notice->setReason(reason);
    osd->addNotification(notice, type, true);
}

bool ProfileManagement::isProfileParameter(const Tag* tag)
{
    // A profile parameter must be visible, flagged as a profile parameter, have type code 2, and
    // have access code 2 or 3. Any other tag never reaches a file, a comparison or a write.
    if (!tag || !tag->visible() || !tag->profileParameter() || Tag::stringToTypeTag(tag->typeTag()) != 2)
        return false;
    const int access = Tag::stringToTypeAccess(tag->access());
    return access == 2 || access == 3;
}

// The values are the tags' current ones, not a file's, and they are stored under the given
// register type only.
ProfileData ProfileManagement::parseDataWriteFile(Tag::RegisterType registerType,
                                                  const QHash<QString, Tag*>& hash) const
{
    ProfileData data;
    for (const Tag* tag : hash)
        if (isProfileParameter(tag))
            data.insert(registerType, tag->Id(), tag->value());
    return data;
}

void ProfileManagement::createSortList(const ProfileData& data, QList<Tag*>* tagListHR, QList<Tag*>* tagListCO) const
{
    // Each register type is paired with its output list. A null list is skipped, which lets the
    // write path ask for holding registers only.
    const QList<QPair<Tag::RegisterType, QList<Tag*>*>> lists = {{Tag::HR, tagListHR}, {Tag::CO, tagListCO}};
    for (const auto& list : lists) {
        if (!list.second)
            continue;
        // The list is cleared before the tag-base check, so the caller never gets entries from an
        // earlier call.
        list.second->clear();
        if (!tagBase())
            continue;
        const QHash<QString, Tag*> tags = tagBase()->tagHash(list.first);
        const QHash<QString, QVariant> values = data.hash(list.first);
        // Only ids that are both in the profile and known to the tag base, and that pass the
        // parameter filter, are kept. Unknown ids are dropped without notice.
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            Tag* tag = tags.value(it.key());
            if (isProfileParameter(tag))
                list.second->append(tag);
        }
        // This sort with `Tag::lessThan` is the order that `ProfileBlocks::cut` expects.
        std::sort(list.second->begin(), list.second->end(), Tag::lessThan);
    }
}

Tag* ProfileManagement::searchTag(const QString& tagId) const
{
    return tagBase() ? tagBase()->findTag(tagId) : nullptr;
}

// ---- device to file

void ProfileManagement::onReadDeviceWriteFile()
{
    // `readDevice` starts the same operation and differs only in the question it asks.
    if (question(tr("Write the data to the file?"), false) == QMessageBox::Yes)
        readDeviceWriteFile();
}

void ProfileManagement::readDevice()
{
    if (question(tr("Read data from the BIV?"), false) == QMessageBox::Yes)
        readDeviceWriteFile();
}

QString ProfileManagement::selectedUserFile() const
{
    // An archive entry's path is the archive itself: writing there would destroy it.
    return m_itemDataRole == ConstantsEnums::UserItemRole ? m_tree->currentFilePath() : QString();
}

void ProfileManagement::readDeviceWriteFile()
{
    // The file is settled before the device is read, and a selection changed during the read does not redirect it.
    m_recordPath = selectedUserFile();
    // Besides no selection, an archive entry also gives an empty path here.
    if (m_recordPath.isEmpty()) {
        notify(tr("Select a file to record!"), 1);
        return;
    }
    // Without the plugin's base there is nothing to wait on, so the request ends with no message
    // and the buttons left enabled.
    TagBaseManager::TagBase* base = pollingTagBase();
    if (!base)
        return;
    // The buttons stay off until the read ends, so a second click cannot start a second read.
    setTransferEnabled(false);
    // `UniqueConnection` keeps a repeated request from making `deviceDataReady` run twice for one
    // poll.
    connect(base, &TagBaseManager::TagBase::updateAllBase, this, &ProfileManagement::deviceDataReady,
            Qt::UniqueConnection);
    // The poll itself is started by whoever handles `deviceRead`, and its end arrives as
    // `updateAllBase`.
    emit deviceRead();
}

void ProfileManagement::deviceDataReady()
{
    // Disconnecting first means later poll cycles do not write the file again.
    if (TagBaseManager::TagBase* base = pollingTagBase())
        disconnect(base, &TagBaseManager::TagBase::updateAllBase, this, &ProfileManagement::deviceDataReady);
    // The path is moved into a local and the member cleared, so the next request starts without a
    // target.
    const QString path = m_recordPath;
    m_recordPath.clear();
    setTransferEnabled(true);
    // Values the read did not reach are the old ones: the file is left as it was rather than filled with them.
    const QStringList unread = unreadParameters();
    if (!unread.isEmpty()) {
        notify(unreadNotice(unread), 1);
        return;
    }
    notify(tr("The data from the BIV has been successfully read!"), 0);
    writeProfile(path);
}

// Lists readable profile parameters that are stale or have never been read, in tag order. Each is
// named by its display name, or by its id when the name is empty.
QStringList ProfileManagement::unreadParameters() const
{
    QStringList names;
    if (!tagBase())
        return names;
    QList<Tag*> tags = tagBase()->tagHash(Tag::HR).values() + tagBase()->tagHash(Tag::CO).values();
    std::sort(tags.begin(), tags.end(), Tag::lessThan);
    for (const Tag* tag : tags) {
        if (isProfileParameter(tag) && tag->isReadable() && (tag->isStale() || !tag->lastReadTime().isValid()))
            names.append(tag->name().isEmpty() ? tag->Id() : tag->name());
    }
    return names;
}

QString ProfileManagement::unreadNotice(const QStringList& unread)
{
    const TagBaseManager::TagBase* base = pollingTagBase();
    // When the base reports that nothing was read at all, a general message replaces the list of
    // names.
    if (base && base->lastOutcome() == TagBaseManager::TagBase::ReadNone)
        return tr("The data from the BIV has not been read! The file was not changed.");
    // Example: with 8 unread names, the first 5 are joined with commas and " and 3 more" is added,
    // using the plural form that `%n` selects.
    const int shown = 5;
    QString names = QStringList(unread.mid(0, shown)).join(QStringLiteral(", "));
    if (unread.size() > shown)
        names += tr(" and %n more", nullptr, unread.size() - shown);
    return tr("Not all data has been read from the BIV (not read: %1)! The file was not changed.").arg(names);
}

// Same guard as `deviceDataReady`, but it writes the values from the last poll without starting a
// new read.
void ProfileManagement::writeFile()
{
    const QStringList unread = unreadParameters();
    if (!unread.isEmpty()) {
        notify(unreadNotice(unread), 1);
        return;
    }
    writeProfile(selectedUserFile());
}

void ProfileManagement::writeProfile(const QString& path)
{
    setTransferEnabled(false);
    if (tagBase()) {
        // The file gets the tag base's current values, not `m_profileData`. Holding registers and
        // coils are parsed separately because each parse fills only its own register type.
        ProfileData data = parseDataWriteFile(Tag::HR, tagBase()->tagHash(Tag::HR));
        data.setHash(Tag::CO, parseDataWriteFile(Tag::CO, tagBase()->tagHash(Tag::CO)).hash(Tag::CO));
        QList<Tag*> hr;
        QList<Tag*> co;
        createSortList(data, &hr, &co);
        // Every branch ends by enabling the transfer buttons again, including the case with no tag
        // base.
        if (path.isEmpty()) {
            notify(tr("Select a file to record!"), 1);
        } else if (!m_writer->writeProfileFile(path, version(), data, hr, co)) {
            notify(tr("Error writing data to a file!"), 1);
        } else {
            emit updateInfoFile();
            notify(tr("The data has been successfully written to the file!"), 0);
        }
    }
    setTransferEnabled(true);
}

// ---- file to page and device

bool ProfileManagement::readSelection()
{
    // A plain file is loaded by its path. A factory entry needs both the archive path and the
    // entry name. Any other role fails.
    const QString path = m_tree->currentFilePath();
    const QString name = m_tree->currentFileName();
    if (m_itemDataRole == ConstantsEnums::UserItemRole)
        return !path.isEmpty() && m_reader->readProfileFile(path);
    if (m_itemDataRole == ConstantsEnums::FactoryItemRole)
        return !path.isEmpty() && !name.isEmpty() && m_reader->readProfileArchive(path, name);
    return false;
}

void ProfileManagement::readFile()
{
    if (question(tr("Read data from a file?"), false) != QMessageBox::Yes)
        return;
    setTransferEnabled(false);
    // Only a user file is checked for an empty path here. An archive entry with no path fails
    // inside `readSelection` and gets the error notice.
    if (m_itemDataRole == ConstantsEnums::UserItemRole && m_tree->currentFilePath().isEmpty()) {
        notify(tr("Select a file to record!"), 1);
    } else if (!readSelection()) {
        // The reader keeps no error for archive entries: only a plain file's refusal has a reason of its own.
        notify(tr("Error reading the configuration file!"), 1,
               m_itemDataRole == ConstantsEnums::UserItemRole ? m_reader->errorString() : QString());
    } else {
        m_profileData = m_reader->data();
        // Only holding-register values are copied into the tags. Coil values stay in
        // `m_profileData` and are not applied here.
        const QHash<QString, Tag*> tags = tagBase() ? tagBase()->tagHash(Tag::HR) : QHash<QString, Tag*>();
        const QHash<QString, QVariant> values = m_profileData.hash(Tag::HR);
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            Tag* tag = tags.value(it.key());
            if (!tag)
                continue;
            // A text that does not convert leaves the tag's value as it was.
            const QVector<quint16> registers = ProfileValue::value16(tag, it.value());
            if (!registers.isEmpty())
                tag->setRawData(registers);
        }
        // `fileRead` is emitted after the tags hold the file's values.
        emit fileRead();
        notify(tr("The configuration file has been read successfully!"), 0);
    }
    setTransferEnabled(true);
}

bool ProfileManagement::matchesSelection()
{
    // A user file's name must match the device. An archive entry must match, and so must the name
    // of the archive that holds it. With no selection or another role the result is true, and the
    // later `readSelection` fails instead.
    ProfileNaming naming = m_tree->naming();
    const QString path = m_tree->currentFilePath();
    const QString name = m_tree->currentFileName();
    if (m_itemDataRole == ConstantsEnums::UserItemRole && !path.isEmpty())
        return naming.matchesDevice(QFileInfo(path).fileName());
    if (m_itemDataRole == ConstantsEnums::FactoryItemRole && !path.isEmpty() && !name.isEmpty())
        return naming.matchesDevice(name) && naming.matchesDevice(QFileInfo(path).fileName());
    return true;
}

void ProfileManagement::readFileWriteDevice()
{
    if (question(tr("Write the data to the BIV?"), false) != QMessageBox::Yes)
        return;
    if (m_tree->currentFilePath().isEmpty()) {
        notify(tr("Select a file to record!"), 1);
        return;
    }
    // The warning defaults to `No`, so only an explicit `Yes` writes a file that does not match.
    if (!matchesSelection() &&
        Core::Prompter::instance()->message(this, QMessageBox::Warning, tr("Warning"),
                                            tr("The file does not match the connected BIV! Writing this file to BIV "
                                               "may cause it to malfunction. "
                                               "Should I continue recording data?"),
                                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    if (!readSelection()) {
        notify(tr("Error reading profile file!"), 1);
        return;
    }
    // The loaded profile is kept so that `writeDevice` can send it again. `finishWrite` clears it,
    // and so does `sendBlocks` when nothing needs to be written.
    m_profileData = m_reader->data();
    writeDeviceProcess(m_profileData);
}

void ProfileManagement::writeDevice()
{
    if (m_profileData.isEmpty()) {
        notify(tr("There is no data to record. Select the configuration file and read it!"), 0);
        return;
    }
    if (question(tr("Write data to BIV?"), false) == QMessageBox::Yes)
        writeDeviceProcess(m_profileData);
}

// Returns true only when the meter read was started. It returns false when protection is on or the
// reader is still busy. `switchConfiguration` relies on this to keep or drop the pending fluid.
bool ProfileManagement::writeDeviceProcess(const ProfileData& data)
{
    const Tag* protection = searchTag(QLatin1String(writeProtectionId));
    // Example: value 0x0004 with mask 0x0004 blocks the write, while the same value with mask
    // 0x0002 lets it through. With no protection tag, no check is made.
    if (protection && (protection->value().toULongLong() & protection->mask()) != 0) {
        Core::Prompter::instance()->message(Core::ICore::mainWindow(), QMessageBox::Warning, tr("Attention!"),
                                            tr("Hardware write protection is enabled!"), QMessageBox::Ok,
                                            QMessageBox::Ok);
        return false;
    }
    return readMeterBeforeWrite(data, WriteDiffDialog::Write);
}

void ProfileManagement::compareWithDevice()
{
    if (m_tree->currentFilePath().isEmpty()) {
        notify(tr("Select a file to compare!"), 1);
        return;
    }
    if (!readSelection()) {
        notify(tr("Error reading profile file!"), 1);
        return;
    }
    // A compare reads the selection again but leaves `m_profileData` alone.
    readMeterBeforeWrite(m_reader->data(), WriteDiffDialog::Compare);
}

// The values a write would replace are read from the meter itself, not taken from the last poll.
bool ProfileManagement::readMeterBeforeWrite(const ProfileData& data, WriteDiffDialog::Mode mode)
{
    // While a read is running, the request is refused. Nothing is stored and the buttons are not
    // touched.
    if (m_meterReader->isRunning())
        return false;
    setTransferEnabled(false);
    // The profile and the mode wait here until `onMeterRead`, because the meter answers
    // asynchronously.
    m_diffData = data;
    m_diffMode = mode;
    QList<Tag*> hr;
    createSortList(data, &hr, nullptr);
    QVector<MeterReader::Range> ranges;
    // One range per block of the full sorted list, so the read covers exactly the registers a full
    // write would send. Tags that do not convert produce no block and are not read.
    for (const ProfileBlocks::Block& block : ProfileBlocks::cut(hr, data))
        ranges.append({MeterReader::Holdings, 0, block.address, block.registers.size()});
    m_meterReader->read(modbusConnection(), modbusSettings(), ranges);
    return true;
}

void ProfileManagement::onMeterRead()
{
    // The profile is copied out and the member cleared, so a later request starts without it.
    const ProfileData data = m_diffData;
    m_diffData.clear();
    QList<Tag*> hr;
    createSortList(data, &hr, nullptr);
    QList<const Tag*> tags;
    QHash<QString, QVector<quint16>> toWrite;
    QHash<QString, QVector<quint16>> inMeter;
    for (const Tag* tag : qAsConst(hr)) {
        // Tags that do not convert are left out of both the comparison and the tag count shown in
        // the dialog.
        const QVector<quint16> words = ProfileBlocks::tagRegisters(tag, data);
        if (words.isEmpty())
            continue;
        tags.append(tag);
        toWrite.insert(tag->Id(), words);
        const QVector<quint16> read =
            m_meterReader->words(MeterReader::Holdings, 0, tag->startAddress(), tag->sizeRegisters());
        // A tag the meter did not return has no entry in `inMeter`, while it stays in `toWrite`.
        if (!read.isEmpty())
            inMeter.insert(tag->Id(), read);
    }
    const QVector<WriteDiff::Difference> differences = WriteDiff::compare(tags, toWrite, inMeter);
    const WriteDiffDialog::Choice choice = WriteDiffDialog::ask(this, differences, tags.size(), m_diffMode);
    // The pending fluid is taken and cleared whatever the choice is, so a cancelled switch does
    // not apply to a later write.
    const QString fluid = m_switchFluid;
    m_switchFluid.clear();
    if (m_diffMode == WriteDiffDialog::Compare || choice == WriteDiffDialog::Cancel) {
        setTransferEnabled(true);
        return;
    }
    // The new fluid is applied before the blocks are sent, and only when a write goes ahead.
    if (!fluid.isEmpty()) {
        m_fluid = fluid;
        m_tree->setFluid(m_fluid);
    }
    // Parameters whose text does not convert are counted against the whole profile, whatever is sent.
    ProfileBlocks::cut(hr, data, &m_skippedTags);
    // Snapshot of the meter's words, kept for `writtenBlock` to use as the old values.
    m_meterBefore = m_meterReader->words(MeterReader::Holdings);
    if (choice == WriteDiffDialog::WriteDifferences) {
        const QStringList differing = WriteDiff::ids(differences);
        // Keeps only the tags the comparison found different. The blocks are then cut from this
        // smaller list, so tags that are separated by dropped ones end up in separate blocks.
        hr.erase(std::remove_if(hr.begin(), hr.end(), [&](const Tag* tag) { return !differing.contains(tag->Id()); }),
                 hr.end());
    }
    sendBlocks(hr, data);
}

void ProfileManagement::sendBlocks(const QList<Tag*>& tags, const ProfileData& data)
{
    // The ids and the failure count start empty for each write.
    m_transactionIds.clear();
    m_failedWrites = 0;
    const QVector<ProfileBlocks::Block> blocks = ProfileBlocks::cut(tags, data);
    QList<IModbusTransaction*> transactions;
    if (modbusConnection()) {
        for (const ProfileBlocks::Block& block : blocks) {
            IModbusTransaction* transaction =
                modbusConnection()->writeMultipleRegisters(block.address, block.registers, modbusSettings(), 3);
            if (!transaction)
                continue;
            // The sent words ride on the transaction, so `onWriteData` can rebuild the written
            // block from the sender alone.
            transaction->setProperty("registers", QVariant::fromValue(block.registers));
            connect(transaction, qOverload<bool, int>(&IModbusTransaction::transactionExecutionEnded), this,
                    &ProfileManagement::onWriteData);
            // Ids are collected before anything runs. `onWriteData` finishes the write when this
            // set becomes empty.
            m_transactionIds.insert(transaction->transactionID());
            transactions.append(transaction);
        }
    }
    // No blocks and no skipped tags means the differences filter removed everything, so the device
    // already holds the profile.
    if (blocks.isEmpty() && m_skippedTags == 0) {
        m_profileData.clear();
        notify(tr("The BIV already holds these values: nothing had to be written."), 0);
        setTransferEnabled(true);
        return;
    }
    m_progressBar->setMaximum(transactions.size());
    m_progressBar->setValue(0);
    m_progressBar->show();
    // When no transaction was created, the bar is hidden at once and `finishWrite` is never
    // reached, so no verification runs.
    if (transactions.isEmpty()) {
        m_progressBar->hide();
        setTransferEnabled(true);
    } else {
        // All blocks are queued at once, in address order.
        modbusConnection()->addTransactionExec(transactions);
    }
}

void ProfileManagement::onWriteData(bool isOk, int id)
{
    auto* sent = qobject_cast<IModbusTransaction*>(sender());
    // Only ids from the current write are counted. A failed block only raises the failure count,
    // and an acknowledged block is added to `m_written` for read-back.
    if (m_transactionIds.remove(id)) {
        m_progressBar->setValue(m_progressBar->value() + 1);
        if (!isOk)
            ++m_failedWrites;
        else if (sent)
            m_written << writtenBlock(sent->address(), sent->property("registers").value<QVector<quint16>>());
        if (m_transactionIds.isEmpty())
            finishWrite();
    }
    // Every transaction that ends and reaches this slot is released, whether or not its id
    // belonged to this write.
    if (auto* transaction = qobject_cast<IModbusTransaction*>(sender()))
        transaction->setStatus(IModbusTransaction::Released);
}

// The old values are the meter's own, read just before the write: the tags may show a file instead.
QVector<TagBaseManager::WrittenParameter> ProfileManagement::writtenBlock(quint16 address,
                                                                          const QVector<quint16>& registers) const
{
    // The block is split into parameters. Each one takes the snapshot's words from its own address
    // onward, stopping at the first address missing from the snapshot. Example: a 2-word parameter
    // at 40, where the snapshot holds 40 but not 41, gets 1 word. These words go to
    // `setMeterValue` together with the parameter's tag.
    QVector<TagBaseManager::WrittenParameter> parameters =
        TagBaseManager::WriteVerifier::blockParameters(tagBase(), address, registers);
    const QHash<QString, Tag*> hr = tagBase() ? tagBase()->tagHash(Tag::HR) : QHash<QString, Tag*>();
    for (TagBaseManager::WrittenParameter& parameter : parameters) {
        QVector<quint16> inMeter;
        for (int i = 0; i < parameter.words.size() && m_meterBefore.contains(parameter.address + i); ++i)
            inMeter << m_meterBefore.value(parameter.address + i);
        setMeterValue(&parameter, hr.value(parameter.id), inMeter);
    }
    return parameters;
}

// The acknowledged blocks are read back before anything is claimed.
void ProfileManagement::finishWrite()
{
    // The profile is considered used once every block has answered, whatever the outcome.
    m_profileData.clear();
    m_progressBar->setValue(m_progressBar->maximum());
    m_progressBar->hide();
    // The verifier is created and connected only once. The connection and settings are passed
    // again for each write, because they belong to the page and may have changed.
    if (!m_verifier) {
        m_verifier = new TagBaseManager::WriteVerifier(this);
        m_verifier->setPriority(IModbusTransaction::High);
        connect(m_verifier, &TagBaseManager::WriteVerifier::finished, this, &ProfileManagement::onWriteVerified);
    }
    m_verifier->setModbusConnection(modbusConnection());
    m_verifier->setModbusSettings(modbusSettings());
    m_verifier->verify(m_written);
    // Both the written list and the snapshot are emptied after `verify` is called, so the next
    // write starts from nothing.
    m_written.clear();
    m_meterBefore.clear();
}

void ProfileManagement::onWriteVerified(const TagBaseManager::VerifyReport& report)
{
    // Tags take the words that were read back. An empty read-back leaves the tag's value
    // unchanged.
    for (const TagBaseManager::WrittenParameter& parameter : report.parameters) {
        Tag* tag = tagBase() ? tagBase()->tagHash(Tag::HR).value(parameter.id) : nullptr;
        if (tag && !parameter.readBack.isEmpty())
            tag->setRawData(parameter.readBack);
    }
    // The verified writes are recorded under the "Profiles" source.
    FlowMeterPlugin::recordWrites(QStringLiteral("Profiles"), report);
    // Parameters whose text did not convert were left out: the profile is not wholly in the device.
    const QString unverified = report.failureText();
    // A failed block, a skipped tag or a failed verification each produces the warning. `trimmed`
    // drops the trailing space when there is no failure text.
    if (m_failedWrites > 0 || m_skippedTags > 0 || !unverified.isEmpty())
        notify((tr("Not all data was recorded!") + QLatin1Char(' ') + unverified).trimmed(), 1);
    else
        notify(tr("Data recorded successfully!"), 0);
    setTransferEnabled(true);
}

// ---- configuration archive of the device

bool ProfileManagement::checkingConfigurationFile(QDir* dirConfigFile, QString* configFileName)
{
    // The archive name comes from the tree's naming of the connected device. Both output pointers
    // are optional.
    const QString name = ProfileStorage::deviceArchive(m_tree->naming());
    if (name.isEmpty())
        return false;
    if (dirConfigFile)
        *dirConfigFile = QDir(ProfileStorage::rootPath());
    if (configFileName)
        *configFileName = name;
    return true;
}

bool ProfileManagement::onCheckingConfigurationFile()
{
    const bool present = checkingConfigurationFile(nullptr, nullptr);
    // Import and check stay available even without an archive, but switching needs one.
    m_comboBoxFluid->setEnabled(present);
    m_pushButtonImport->setEnabled(true);
    m_pushButtonCheckFile->setEnabled(true);
    m_pushButtonSwitch->setEnabled(present);
    if (!present) {
        m_comboBoxFluid->setCurrentIndex(-1);
        m_labelStatus->setText(tr("The configuration file is missing!"));
        return false;
    }
    m_labelStatus->setText(
        tr("The configuration file is present!\n File: KORVAT-RV_DN%1_N%2").arg(m_dn, m_serialNumber));
    // The fluid item whose data equals `m_fluid` exactly is selected. With no match, the combo
    // keeps its current index.
    const int index = m_comboBoxFluid->findData(m_fluid, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        m_comboBoxFluid->setCurrentIndex(index);
    return true;
}

void ProfileManagement::onPushCheckingConfigurationFile()
{
    if (question(tr("Check the configuration file?"), true) != QMessageBox::Ok)
        return;
    if (onCheckingConfigurationFile())
        Core::tell(this, tr("Information"), tr("The configuration file is present!"));
    else
        Core::tell(this, tr("Warning"), tr("The configuration file is missing!"), QMessageBox::Warning);
}

bool ProfileManagement::importName(const QString& name)
{
    QString error;
    // The checks run in order, and the first failing one is reported. Example: with `m_dn` "50"
    // and serial "123", the name must contain "DN50" and "N123" as substrings.
    if (!name.contains(QLatin1String("KORVAT-RV")))
        error = tr("Error: Invalid initial file name");
    else if (!name.contains(QStringLiteral("DN") + m_dn))
        error = tr("Error: invalid DN");
    else if (!name.contains(QStringLiteral("N") + m_serialNumber))
        error = tr("Error: Invalid serial number");
    if (!error.isEmpty())
        Core::tell(this, tr("Warning"), error, QMessageBox::Warning);
    return error.isEmpty();
}

bool ProfileManagement::importConfigurationFile(bool* isOk)
{
    // `isOk` is true with a false result only when the user declines to overwrite, which is not
    // reported as an error. A cancelled dialog, a rejected name or a failed copy leave `isOk`
    // false, and the caller then reports an import error.
    if (isOk)
        *isOk = false;
    const QString source =
        Core::Prompter::instance()->openFileName(this, tr("Open file..."), QDir::currentPath(), tr("File (*.zip)"));
    const QString name = QFileInfo(source).fileName();
    // The storage root is ensured only after the name has passed its checks.
    if (source.isEmpty() || !importName(name) || !ProfileStorage::ensureRoot())
        return false;
    const QString target = QDir(ProfileStorage::rootPath()).filePath(name);
    if (QFileInfo::exists(target) &&
        Core::Prompter::instance()->message(this, QMessageBox::Question, tr("Information"),
                                            tr("The file already exists! Import?"), QMessageBox::Yes | QMessageBox::No,
                                            QMessageBox::No) != QMessageBox::Yes) {
        if (isOk)
            *isOk = true;
        return false;
    }
    // The old archive is replaced in one step, and only by a complete copy.
    const bool imported = ProfileStorage::replaceFile(source, target);
    if (isOk)
        *isOk = imported;
    return imported;
}

void ProfileManagement::onImportConfigurationFile()
{
    if (question(tr("To import a configuration file?"), true) != QMessageBox::Ok)
        return;
    bool isOk = false;
    const bool imported = importConfigurationFile(&isOk);
    if (!isOk) {
        Core::tell(this, tr("Warning"), tr("Error importing the configuration file!"), QMessageBox::Warning);
    } else if (imported) {
        // The tree is reloaded so that the new archive appears in it.
        m_tree->updateData(false);
        Core::tell(this, tr("Information"), tr("The file has been successfully imported!"));
    }
}

void ProfileManagement::onSwitchConfiguration()
{
    if (question(tr("Change the type of environment?"), true) == QMessageBox::Ok)
        switchConfiguration();
}

bool ProfileManagement::switchConfiguration()
{
    const QString wanted = m_comboBoxFluid->currentData().toString();
    // The check is a substring test of the wanted letter against the current fluid text.
    if (m_fluid.contains(wanted)) {
        Core::tell(this, tr("Information"), tr("This type of environment is already installed!"));
        return false;
    }
    QDir dir;
    QString archiveName;
    QString entry;
    if (checkingConfigurationFile(&dir, &archiveName)) {
        const QStringList entries = ProfileArchive::entryNames(dir.filePath(archiveName));
        // The first archive entry whose name contains the letter is used.
        for (const QString& name : entries) {
            if (!name.isEmpty() && name.contains(wanted)) {
                entry = name;
                break;
            }
        }
    }
    if (entry.isEmpty()) {
        notify(tr("The configuration file was not found!"), 1);
        return false;
    }
    if (!m_reader->readProfileArchive(dir.filePath(archiveName), entry)) {
        notify(tr("Error reading profile file!"), 1);
        return false;
    }
    m_profileData = m_reader->data();
    // The fluid changes only when the write is started, after the user has seen the differences.
    m_switchFluid = wanted;
    if (writeDeviceProcess(m_profileData))
        return true;
    // The write did not start, so the pending fluid is dropped and `onMeterRead` will not apply
    // it.
    m_switchFluid.clear();
    return false;
}

} // namespace FlowMeter
