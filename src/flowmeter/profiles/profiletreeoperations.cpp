// The context-menu operations of the profile tree: folders, files and configuration archives.
#include "profilearchive.h"
#include "profilestorage.h"
#include "profiletreeitems.h"
#include "profiletreewidget.h"

#include <core/prompter.h>

#include <QDir>
#include <QFileInfo>

namespace FlowMeter {

using namespace ConstantsEnums;
using namespace ProfileTreeItems;

namespace {

Core::Prompter* prompter() { return Core::Prompter::instance(); }

} // namespace

// Gate for createFolder: the serial number must parse as an unsigned integer other than zero. For
// example "12345" passes, while "", "abc" and "0" show a warning and return false.
bool ProfileTreeWidget::checkSerialNumber()
{
    bool ok = false;
    // toULongLong returns 0 when parsing fails, so checking both the value and ok rejects "0" as
    // well as text that is not a number.
    if (m_naming.serialNumber().toULongLong(&ok) != 0 && ok)
        return true;
    warn(tr("No serial number is specified.\nTo continue working. Enter the serial number of the BIV."));
    return false;
}

// Folders

void ProfileTreeWidget::createFolder()
{
    if (!checkSerialNumber() || !ProfileStorage::ensureRoot())
        return;
    QTreeWidgetItem* parentItem = currentItem();
    // The current item is the parent only when it is a user folder. A file, archive, factory node
    // or empty selection all create the folder directly under the profile root.
    const bool inRoot = !isUserFolder(parentItem);
    // The proposed name is the diameter for a root folder, the folder name from m_naming inside a
    // top-level user folder, and empty deeper down.
    const QString proposed = inRoot ? m_naming.diameter() : parentItem->parent() ? QString() : m_naming.folderName();
    bool ok = false;
    const QString name =
        prompter()->text(this, tr("Create folder"), tr("Folder name:"), QLineEdit::Normal, proposed, &ok);
    if (!ok || name.isEmpty())
        return;
    const QString base = inRoot ? ProfileStorage::rootPath() : folderPath(parentItem);
    const QString path = base + QLatin1Char('/') + name;
    // An existing name is refused rather than reused. At root level this is a modal warning;
    // inside a folder it is a failure notice.
    if (QFileInfo::exists(path)) {
        if (inRoot)
            prompter()->message(this, QMessageBox::Warning, tr("Warning"), tr("Folder already exists!"),
                                QMessageBox::Ok, QMessageBox::Ok);
        else
            notify(tr("Folder already exists!"), 1);
        return;
    }
    // If mkpath fails, the tree is left unchanged and nothing is reported.
    if (!QDir().mkpath(path))
        return;
    QTreeWidgetItem* item = addUserFolder(path, inRoot ? nullptr : parentItem);
    setCurrentItem(item);
    notify(tr("Folder successfully created"));
    // Only nested folders offer to create a first file. It goes through the same name prompt and
    // createFileIn as the Create file action.
    if (!inRoot && Core::ask(this, tr("Information"), tr("Create a file?"))) {
        QString fileName;
        if (askFileName(&fileName))
            createFileIn(item, fileName);
    }
}

void ProfileTreeWidget::removeFolder()
{
    QTreeWidgetItem* item = currentItem();
    if (!isUserFolder(item) || !Core::ask(this, tr("Information"), tr("Delete a folder and all its contents?")))
        return;
    // The tooltip holds the absolute path set by addUserFolder. The item is removed only after the
    // directory is gone, so a failed delete leaves both in place.
    if (!QDir(item->toolTip(0)).removeRecursively())
        return;
    // clearItem frees the subtree before the item itself is deleted, which also detaches it from
    // its parent.
    clearItem(item);
    delete item;
}

// Files

bool ProfileTreeWidget::askFileName(QString* name)
{
    bool ok = false;
    *name = prompter()->text(this, tr("Create file"), ProfileNaming::fileNameHint(), QLineEdit::Normal,
                             m_naming.fileBaseName(), &ok);
    // Both Cancel and an empty name return false.
    return ok && !name->isEmpty();
}

void ProfileTreeWidget::createFile()
{
    QTreeWidgetItem* folder = currentItem();
    QString name;
    if (isUserFolder(folder) && askFileName(&name))
        createFileIn(folder, name);
}

// Creates an empty "<name>.xml" in the folder and adds and selects its item. It then runs
// onItemClicked, so listeners receive changeFile and selectFile as if the user had clicked it.
void ProfileTreeWidget::createFileIn(QTreeWidgetItem* folderItem, const QString& name)
{
    const QString fileName = name + QStringLiteral(".xml");
    const QString path = folderPath(folderItem) + QLatin1Char('/') + fileName;
    // An existing file is never overwritten; the user gets a failure notice instead.
    if (QFileInfo::exists(path)) {
        notify(tr("The file already exists!"), 1);
        return;
    }
    QFile file(path);
    // Opening for writing creates the zero-length file. If that fails, no item is added and
    // nothing is reported.
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.close();
    QTreeWidgetItem* item = addUserFile(path, folderItem);
    setCurrentItem(item);
    onItemClicked(item, 0);
    notify(tr("The file has been successfully created!"));
    // On confirmation, readFileWriteBIV is emitted while the new file is the current item.
    if (Core::ask(this, tr("Information"), tr("Write data from BMW to a file %1?").arg(fileName)))
        emit readFileWriteBIV();
}

void ProfileTreeWidget::removeFile()
{
    QTreeWidgetItem* item = currentItem();
    // Only user files and archives are removable here. Folders go through removeFolder, and
    // archive entries have no delete action.
    if (!isUserFile(item) && !isArchive(item))
        return;
    const QString path = filePath(item);
    // For an archive, the existence check uses the root path plus the shown name plus ".zip",
    // while the removal uses the stored file path. For a user file, both are the same path.
    const QString existing =
        isArchive(item) ? ProfileStorage::rootPath() + QLatin1Char('/') + item->text(0) + QStringLiteral(".zip") : path;
    if (!QFileInfo::exists(existing))
        return;
    // A failed removal is reported and the item is kept.
    if (!QFile::remove(path)) {
        notify(tr("File deletion error!"), 1);
        return;
    }
    clearItem(item);
    delete item;
    notify(tr("The file has been successfully deleted!"));
}

void ProfileTreeWidget::saveAsFile()
{
    QTreeWidgetItem* item = currentItem();
    if (!isUserFile(item) && !isArchive(item))
        return;
    // For an archive this is the .zip path, so Save file as copies the whole archive.
    const QString source = filePath(item);
    if (!QFileInfo::exists(source)) {
        notify(tr("File does not exist!"), 1);
        return;
    }
    const QString target =
        prompter()->saveFileName(this, tr("Save as file..."), QFileInfo(source).fileName(), tr("File (*.xml)"));
    // An empty target means the dialog was cancelled. Copying a file onto itself is skipped
    // silently.
    if (target.isEmpty() || samePath(source, target))
        return;
    // An existing target is replaced only by a complete copy.
    if (ProfileStorage::replaceFile(source, target))
        notify(tr("The file has been successfully saved!"));
    else
        notify(tr("Copy error!"), 1);
}

void ProfileTreeWidget::importFile()
{
    QTreeWidgetItem* folder = currentItem();
    if (!isUserFolder(folder))
        return;
    // The folder may have been removed on disk since the tree was loaded.
    if (!QFileInfo(folderPath(folder)).isDir()) {
        notify(tr("Directory does not exist!"), 1);
        return;
    }
    const QString source = prompter()->openFileName(this, tr("Open file..."), QDir::currentPath(), tr("File (*.xml)"));
    if (source.isEmpty())
        return;
    if (!QFileInfo(source).isFile()) {
        notify(tr("File does not exist!"), 1);
        return;
    }
    const QString name = QFileInfo(source).fileName();
    const QString target = folderPath(folder) + QLatin1Char('/') + name;
    // Importing a file that already lives in this folder does nothing.
    if (samePath(source, target))
        return;
    if (QFileInfo::exists(target) && !Core::ask(this, tr("Information"), tr("The file already exists! Import?")))
        return;
    if (!ProfileStorage::replaceFile(source, target)) {
        notify(tr("Imported error!"), 1);
        return;
    }
    // After an overwrite, the existing item's date and size columns are refreshed instead of
    // adding a duplicate item.
    if (QTreeWidgetItem* existing = searchFile(folder, name))
        refreshFile(existing);
    else
        addUserFile(target, folder);
    notify(tr("The file has been successfully imported!"));
}

// Looks among the direct children of the folder for a user file whose shown text (its file name)
// equals nameFile. Subfolders are not searched, and a null folder gives nullptr.
QTreeWidgetItem* ProfileTreeWidget::searchFile(QTreeWidgetItem* itemFolder, const QString& nameFile) const
{
    for (int i = 0; itemFolder && i < itemFolder->childCount(); ++i) {
        if (isUserFile(itemFolder->child(i)) && itemFolder->child(i)->text(0) == nameFile)
            return itemFolder->child(i);
    }
    return nullptr;
}

// Folders as a whole

bool ProfileTreeWidget::copyPath(const QString& source, const QString& destination)
{
    // Used by saveAsFolder to merge into a folder that already exists.
    return ProfileStorage::copyFolder(source, destination, false);
}

void ProfileTreeWidget::importFolder()
{
    if (!ProfileStorage::ensureRoot())
        return;
    const QString source = prompter()->existingDirectory(this, tr("Open folder..."), QDir::currentPath());
    if (source.isEmpty())
        return;
    if (!QFileInfo(source).isDir()) {
        notify(tr("Directory does not exist!"), 1);
        return;
    }
    // The imported folder always lands directly under the profile root, keeping its own name.
    const QString target = ProfileStorage::rootPath() + QLatin1Char('/') + QFileInfo(source).fileName();
    // isInside also counts equal paths. This rejects a source that is the target itself, lies
    // under it, or contains it (such as the profile root).
    if (isInside(target, source) || isInside(source, target)) {
        notify(tr("Imported error!"), 1);
        return;
    }
    if (QFileInfo::exists(target) && !Core::ask(this, tr("Information"), tr("The folder already exists! Import?")))
        return;
    // The old folder is replaced only by a complete copy; a failed one leaves it as it was.
    if (!ProfileStorage::replaceFolder(source, target)) {
        notify(tr("Imported error!"), 1);
        return;
    }
    // The whole tree is rebuilt from disk rather than adding items for the copied subtree.
    updateData(false);
    notify(tr("The folder is imported successfully!"));
}

// An existing folder of the same name in the chosen parent is merged into rather than replaced, keeping the
// files it has; a new one appears only when complete.
void ProfileTreeWidget::saveAsFolder()
{
    QTreeWidgetItem* folder = currentItem();
    if (!isUserFolder(folder))
        return;
    const QString source = folderPath(folder);
    if (!QFileInfo(source).isDir()) {
        notify(tr("Directory does not exist!"), 1);
        return;
    }
    const QString parent = prompter()->existingDirectory(this, tr("Save as folder..."), QDir::currentPath());
    if (parent.isEmpty())
        return;
    if (!QFileInfo(parent).isDir()) {
        notify(tr("Directory does not exist!"), 1);
        return;
    }
    // The copy keeps the source folder's name under the chosen parent.
    const QString target = parent + QLatin1Char('/') + QFileInfo(source).fileName();
    // Saving into the folder's own subtree is refused up front and reported with the same
    // partial-save notice.
    const bool ok =
        !isInside(target, source) &&
        (QFileInfo::exists(target) ? copyPath(source, target) : ProfileStorage::replaceFolder(source, target));
    if (ok)
        notify(tr("Folder successfully saved!"));
    else
        notify(tr("Not all files in the folder were saved!"), 1);
}

} // namespace FlowMeter
