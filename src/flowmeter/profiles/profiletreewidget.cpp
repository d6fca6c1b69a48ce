/*
 * Builds and maintains a four-column tree of the profile storage: a "Configuration files" node
 * with one item per archive in the root and one child per archive entry, then the user folders and
 * their .xml files found on disk. Item kinds and paths are stored in item data roles, which
 * ProfileTreeItems reads back to tell what an item is. updateData rebuilds everything by clearing
 * the tree, loading archives, then loading user folders. The context menu enables actions from
 * per-kind tables before it pops up, and the triggered slots act on currentItem(). Notices go out
 * through the notification signal and also to the on-screen notification plugin when one is
 * present.
 */
#include "profiletreewidget.h"
#include "profilearchive.h"
#include "profilestorage.h"
#include "profiletreeitems.h"

#include <core/icore.h>
#include <core/prompter.h>
#include <osdnotification/osdnotificationplugin.h>
#include <osdnotification/qosdnotification.h>

#include <quazipfileinfo.h>

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>

namespace FlowMeter {

using namespace ConstantsEnums;
using namespace ProfileTreeItems;

namespace {

// Loads an icon from the resources under :/flowmeter/icons/.
QIcon icon(const char* name) { return QIcon(QStringLiteral(":/flowmeter/icons/") + QLatin1String(name)); }

// Fills the creation date, last modified and size columns of a user file from its file info. Used
// both when a file is added and when it is refreshed.
void setFileColumns(QTreeWidgetItem* item, const QFileInfo& info)
{
    item->setText(1, ProfileNaming::timeText(info.birthTime()));
    item->setText(2, ProfileNaming::timeText(info.lastModified()));
    item->setText(3, ProfileNaming::sizeText(info.size()));
}

// Enabled actions per item kind, in the order of ProfileTreeWidget::Action from CreateArchiveAction
// to ImportArchiveAction.
const bool kNone[] = {0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1};
// A user folder allows creating a folder or file, deleting the folder, saving the folder as, and
// importing a folder or file.
const bool kUserFolder[] = {0, 0, 1, 1, 1, 0, 1, 0, 1, 1, 0};
// The factory node allows only importing an archive.
const bool kFactoryNode[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
// A user file allows creating or extending an archive, deleting the file and saving it as.
const bool kUserFile[] = {1, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0};
// Every listed action is disabled for archive entries.
const bool kArchiveEntry[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// An archive can only be deleted or saved as a file.
const bool kArchive[] = {0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0};

} // namespace

// The columns are name, creation date, last modified date and size. The context menu is custom so
// that enableActions can run before it is shown.
ProfileTreeWidget::ProfileTreeWidget(QWidget* parent)
    : QTreeWidget(parent)
{
    setColumnCount(4);
    setHeaderLabels({tr("Files"), tr("Creation date"), tr("Last modified date"), tr("Size")});
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setContextMenuPolicy(Qt::CustomContextMenu);
    createActions();
    connect(this, &QTreeWidget::itemClicked, this, &ProfileTreeWidget::onItemClicked);
    connect(this, &QTreeWidget::itemExpanded, this, &ProfileTreeWidget::onItemExpanded);
    connect(this, &QTreeWidget::itemCollapsed, this, &ProfileTreeWidget::onItemCollapsed);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &ProfileTreeWidget::onItemSelectionChanged);
    connect(this, &QWidget::customContextMenuRequested, this, &ProfileTreeWidget::onCustomContextMenuRequestedTree);
}

// Fills m_actions in exactly the order of the Action enum, because enableActions and action()
// index it by enum value. Adding or moving an entry here needs the same change in the enum and in
// the tables above.
void ProfileTreeWidget::createActions()
{
    m_menu = new QMenu(this);
    const auto add = [this](const char* iconName, const QString& text, void (ProfileTreeWidget::*slot)()) {
        QAction* action = m_menu->addAction(icon(iconName), text);
        action->setEnabled(false);
        connect(action, &QAction::triggered, this, slot);
        m_actions.append(action);
    };
    // Update is added separately because its handler calls updateData with an argument, which the
    // helper's no-argument slot type cannot express.
    QAction* update = m_menu->addAction(icon("refresh.png"), tr("Update"));
    update->setEnabled(false);
    connect(update, &QAction::triggered, this, [this] { updateData(false); });
    m_actions.append(update);
    add("zip.png", tr("Create a configuration file"), &ProfileTreeWidget::createFactoryProfile);
    add("zip.png", tr("Add to the configuration file"), &ProfileTreeWidget::appendFactoryProfile);
    add("folder_closed_green.png", tr("Create folder"), &ProfileTreeWidget::createFolder);
    add("file.png", tr("Create file"), &ProfileTreeWidget::createFile);
    add("folder_delete.png", tr("Delete folder"), &ProfileTreeWidget::removeFolder);
    add("file_del.png", tr("Delete file"), &ProfileTreeWidget::removeFile);
    add("folder_with_arrow_up.png", tr("Save folder as"), &ProfileTreeWidget::saveAsFolder);
    add("file_save_as.png", tr("Save file as"), &ProfileTreeWidget::saveAsFile);
    add("folder_with_arrow_down.png", tr("Import folder"), &ProfileTreeWidget::importFolder);
    add("import_file.png", tr("Import file"), &ProfileTreeWidget::importFile);
    add("zip.png", tr("Import the configuration file"), &ProfileTreeWidget::importFactoryProfile);
    add("align_width.png", tr("Resize columns to contents"), &ProfileTreeWidget::resizeColumnsToContentsTree);
    // Resizing is the only action enabled from the start; enableActions never changes it.
    m_actions.at(ResizeAction)->setEnabled(true);
}

// Type 0 marks success and 1 failure. The same text is also queued on the on-screen notification
// plugin if it has an instance.
void ProfileTreeWidget::notify(const QString& text, int type)
{
    emit notification(text, type);
    if (auto* osd = OSDNotification::OSDNotificationPlugin::instance())
        osd->addNotification(new OSDNotification::QOSDNotification(tr("Managing configuration files"), text, 2000),
                             type, true);
}

// A modal warning with a single OK button, used by checkSerialNumber.
void ProfileTreeWidget::warn(const QString& text)
{
    Core::Prompter::instance()->message(this, QMessageBox::Warning, tr("Warning"), text, QMessageBox::Ok,
                                        QMessageBox::Ok);
}

// Loading

void ProfileTreeWidget::updateData(bool)
{
    // The factory node is inserted at row 0, and the user folders are appended after it.
    clearWidget();
    loadFactoryProfiles();
    loadUserProfiles();
    resizeColumnsToContentsTree();
    // Listeners are told only once the tree is complete.
    emit updateDataProfile();
}

void ProfileTreeWidget::clearWidget()
{
    // Items are taken from the front one by one, so each is detached before its subtree is freed.
    while (topLevelItemCount() > 0) {
        QTreeWidgetItem* item = takeTopLevelItem(0);
        clearItem(item);
        delete item;
    }
    // Must be reset because its item was just deleted; otherwise ensureFactoryNode would return a
    // dangling pointer.
    m_factoryNode = nullptr;
}

// Recursively deletes every descendant of item, leaving item itself alive and empty. A null item
// is allowed.
void ProfileTreeWidget::clearItem(QTreeWidgetItem* item)
{
    while (item && item->childCount() > 0) {
        QTreeWidgetItem* child = item->takeChild(0);
        clearItem(child);
        delete child;
    }
}

// Creates the "Configuration files" node at most once per load. It has FolderRole and
// FactoryItemRole but neither UserItemRole nor ArchiveRole, so the kind checks treat it as neither
// a user folder nor an archive.
QTreeWidgetItem* ProfileTreeWidget::ensureFactoryNode()
{
    if (m_factoryNode)
        return m_factoryNode;
    m_factoryNode = new QTreeWidgetItem({tr("Configuration files")});
    m_factoryNode->setIcon(0, icon("folder_closed_green.png"));
    m_factoryNode->setData(0, FolderRole, true);
    m_factoryNode->setData(0, FolderPathRole, ProfileStorage::rootPath());
    m_factoryNode->setData(0, FactoryItemRole, true);
    insertTopLevelItem(0, m_factoryNode);
    return m_factoryNode;
}

void ProfileTreeWidget::loadFactoryProfiles()
{
    const QStringList archives = ProfileStorage::archiveNames();
    // With no archives in the root, no factory node is created and factoryNode() stays null.
    if (archives.isEmpty())
        return;
    QTreeWidgetItem* node = ensureFactoryNode();
    for (const QString& name : archives)
        loadFactoryProfile(node, name);
}

// The archive item is added even when the zip cannot be opened; it then has no children.
QTreeWidgetItem* ProfileTreeWidget::loadFactoryProfile(QTreeWidgetItem* itemFactory, const QString& file)
{
    const QString path = ProfileStorage::rootPath() + QLatin1Char('/') + file;
    // The archive is shown without its last extension; for example "a.b.zip" appears as "a.b".
    auto* archive = new QTreeWidgetItem(itemFactory, {QFileInfo(file).completeBaseName()});
    archive->setIcon(0, icon("zip.png"));
    archive->setData(0, ArchiveRole, true);
    archive->setData(0, FolderPathRole, ProfileStorage::rootPath());
    archive->setData(0, FilePathRole, path);
    archive->setData(0, FactoryItemRole, true);
    QuaZip zip(path);
    // Entry names in the archive are decoded with the IBM866 code page.
    zip.setFileNameCodec("IBM866");
    if (!zip.open(QuaZip::mdUnzip))
        return archive;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        // Entries whose info cannot be read, or whose name is empty, are skipped.
        if (!zip.getCurrentFileInfo(&info) || info.name.isEmpty())
            continue;
        auto* entry = new QTreeWidgetItem(archive, {info.name});
        entry->setIcon(0, icon("file.png"));
        entry->setData(0, FileRole, true);
        // For an entry, FilePathRole holds its name inside the archive, not a disk path. This is
        // why currentFilePath maps an entry to its archive instead.
        entry->setData(0, FilePathRole, info.name);
        entry->setData(0, FactoryItemRole, true);
        // The dates come from the NTFS timestamps stored with the zip entry.
        entry->setText(1, ProfileNaming::timeText(info.getNTFScTime()));
        entry->setText(2, ProfileNaming::timeText(info.getNTFSmTime()));
        entry->setText(3, ProfileNaming::sizeText(qint64(info.uncompressedSize)));
    }
    zip.close();
    return archive;
}

void ProfileTreeWidget::loadUserProfiles()
{
    // If the profile root cannot be ensured, no user folders are loaded.
    if (!ProfileStorage::ensureRoot())
        return;
    // Only directories directly under the root become top-level user folders, sorted by name.
    // Files lying in the root itself are not listed here.
    const QFileInfoList folders =
        QDir(ProfileStorage::rootPath()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& folder : folders)
        loadUserProfile(folder.absoluteFilePath(), addUserFolder(folder.absoluteFilePath(), nullptr));
}

// Adds the folder's .xml files first, then each subfolder with its contents recursively, both
// sorted by name. Within a folder, files therefore appear above subfolders.
void ProfileTreeWidget::loadUserProfile(const QString& absolutePathFolder, QTreeWidgetItem* itemParent)
{
    const QDir dir(absolutePathFolder);
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files, QDir::Name)) {
        // The suffix comparison is case-sensitive, so "a.XML" is not listed.
        if (file.suffix() == QLatin1String("xml"))
            addUserFile(file.absoluteFilePath(), itemParent);
    }
    for (const QFileInfo& folder : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        loadUserProfile(folder.absoluteFilePath(), addUserFolder(folder.absoluteFilePath(), itemParent));
}

// The absolute path is stored both as the tooltip, which removeFolder reads, and in
// FolderPathRole, which the other operations read.
QTreeWidgetItem* ProfileTreeWidget::addUserFolder(const QString& path, QTreeWidgetItem* parent)
{
    auto* item = new QTreeWidgetItem({QFileInfo(path).fileName()});
    item->setToolTip(0, path);
    item->setIcon(0, icon("folder_closed_green.png"));
    item->setData(0, FolderRole, true);
    item->setData(0, FolderPathRole, path);
    item->setData(0, UserItemRole, true);
    // A null parent makes a top-level folder.
    if (parent)
        parent->addChild(item);
    else
        addTopLevelItem(item);
    return item;
}

QTreeWidgetItem* ProfileTreeWidget::addUserFile(const QString& path, QTreeWidgetItem* parent)
{
    const QFileInfo info(path);
    auto* item = new QTreeWidgetItem(parent, {info.fileName()});
    item->setToolTip(0, path);
    item->setIcon(0, icon("file.png"));
    item->setData(0, FileRole, true);
    item->setData(0, FilePathRole, path);
    item->setData(0, UserItemRole, true);
    setFileColumns(item, info);
    return item;
}

// Selection

void ProfileTreeWidget::onItemClicked(QTreeWidgetItem* item, int)
{
    if (!item)
        return;
    // The factory node, archives and archive entries report FactoryItemRole; every other item,
    // user folders included, reports UserItemRole.
    const ItemDataRole kind = item->data(0, FactoryItemRole).toBool() ? FactoryItemRole : UserItemRole;
    const bool file = item->data(0, FileRole).toBool();
    // changeFile carries the disk path for a user file but the in-archive name for an archive
    // entry.
    if (file)
        emit changeFile(filePath(item));
    emit selectFile(kind, file);
}

// Returns the disk path of a user file, or for an archive entry the path of the archive that holds
// it. Any other item, or none, yields an empty string.
QString ProfileTreeWidget::currentFilePath() const
{
    const QTreeWidgetItem* item = currentItem();
    if (isUserFile(item))
        return filePath(item);
    if (isArchiveEntry(item) && item->parent())
        return filePath(item->parent());
    return QString();
}

// Returns the shown name of a user file, or the name inside the archive for an entry; otherwise an
// empty string.
QString ProfileTreeWidget::currentFileName() const
{
    const QTreeWidgetItem* item = currentItem();
    if (isUserFile(item))
        return item->text(0);
    if (isArchiveEntry(item))
        return filePath(item);
    return QString();
}

void ProfileTreeWidget::onItemExpanded(QTreeWidgetItem* item)
{
    // Only user folders switch between the open and closed icons.
    if (isUserFolder(item))
        item->setIcon(0, icon("folder_open_green.png"));
    // Children that have just appeared may be wider than the current columns.
    resizeColumnsToContentsTree();
}

void ProfileTreeWidget::onItemCollapsed(QTreeWidgetItem* item)
{
    if (isUserFolder(item))
        item->setIcon(0, icon("folder_closed_green.png"));
}

void ProfileTreeWidget::onItemSelectionChanged() {}

void ProfileTreeWidget::resizeColumnsToContentsTree()
{
    for (int column = 0; column < columnCount(); ++column)
        resizeColumnToContents(column);
}

void ProfileTreeWidget::keyPressEvent(QKeyEvent* event)
{
    // F5 reloads the whole tree and R resizes the columns; all other keys keep the default
    // handling.
    if (event->key() == Qt::Key_F5)
        updateData(false);
    else if (event->key() == Qt::Key_R)
        resizeColumnsToContentsTree();
    else
        QTreeWidget::keyPressEvent(event);
}

// Context menu

void ProfileTreeWidget::enableActions(QTreeWidgetItem* item)
{
    const bool* table = kNone;
    // A click on empty space also clears the current item, so operations based on currentItem()
    // then see nothing selected.
    if (!item)
        setCurrentItem(nullptr);
    else if (item == m_factoryNode)
        table = kFactoryNode;
    else if (isUserFolder(item))
        table = kUserFolder;
    else if (isUserFile(item))
        table = kUserFile;
    else if (isArchiveEntry(item))
        table = kArchiveEntry;
    else if (isArchive(item))
        table = kArchive;
    // Update stays available for every item kind.
    m_actions.at(UpdateAction)->setEnabled(true);
    // The tables start at CreateArchiveAction, so for example CreateFolderAction reads table[2].
    for (int action = CreateArchiveAction; action <= ImportArchiveAction; ++action)
        m_actions.at(action)->setEnabled(table[action - CreateArchiveAction]);
}

void ProfileTreeWidget::onCustomContextMenuRequestedTree(const QPoint& pos)
{
    // The actions are set for the item under the cursor before the menu opens.
    enableActions(itemAt(pos));
    m_menu->popup(viewport()->mapToGlobal(pos));
}

// Search

void ProfileTreeWidget::search(const QString& string)
{
    // The wildcard "*" with MatchRecursive lists every item in the tree.
    const QList<QTreeWidgetItem*> all = findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive);
    // A non-empty query hides everything first; an empty one shows everything and stops on the
    // next check.
    for (QTreeWidgetItem* item : all)
        item->setHidden(!string.isEmpty());
    if (string.isEmpty())
        return;
    // Only columns 0 to 2 are searched, so the size column never matches. Each hit is unhidden
    // together with all its ancestors so that it stays reachable.
    for (int column = 0; column < 3; ++column) {
        const auto found = findItems(string, Qt::MatchContains | Qt::MatchRecursive, column);
        for (QTreeWidgetItem* item : found) {
            for (QTreeWidgetItem* shown = item; shown; shown = shown->parent())
                shown->setHidden(false);
        }
    }
}

// Rereads the file on disk to update its date and size columns.
void ProfileTreeWidget::refreshFile(QTreeWidgetItem* item) { setFileColumns(item, QFileInfo(filePath(item))); }

// Refreshes the current item only when it is a user file.
void ProfileTreeWidget::updateInfoFile()
{
    QTreeWidgetItem* item = currentItem();
    if (isUserFile(item))
        refreshFile(item);
}

} // namespace FlowMeter
