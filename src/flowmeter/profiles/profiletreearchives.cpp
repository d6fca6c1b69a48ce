// Configuration archives in the profile tree: create, append, import.
#include "profilearchive.h"
#include "profilestorage.h"
#include "profiletreeitems.h"
#include "profiletreewidget.h"

#include <core/prompter.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace FlowMeter {

using namespace ConstantsEnums;
using namespace ProfileTreeItems;

// Returns the bare archive file name, not a path; empty when no archive in the root matches the
// device.
QString ProfileTreeWidget::findFileFactoryProfile() const { return ProfileStorage::deviceArchive(m_naming); }

QTreeWidgetItem* ProfileTreeWidget::searchFactoryProfiles(const QString& nameArchive) const
{
    // A child of the factory node matches only when its first-column text is exactly equal; with
    // no factory node there is nothing to find.
    for (int i = 0; m_factoryNode && i < m_factoryNode->childCount(); ++i) {
        if (m_factoryNode->child(i)->text(0) == nameArchive)
            return m_factoryNode->child(i);
    }
    return nullptr;
}

bool ProfileTreeWidget::createFileFactoryProfile(const QString& fileCompressed, const QString& file, QuaZip::Mode mode)
{
    // The test runs on the whole path it is given, so a folder name holding the device parts also
    // passes.
    if (!m_naming.matchesDevice(file)) {
        warn(tr("The file does not match the connected BIV!"));
        return false;
    }
    // A skipped file counts as success. Only an entry already in the archive is reported here; a
    // plain failure is left to the caller's message.
    switch (ProfileArchive::addFile(fileCompressed, file, mode, ProfileArchive::password())) {
    case ProfileArchive::Added:
    case ProfileArchive::Skipped: return true;
    case ProfileArchive::EntryExists: warn(tr("The file already exists!")); return false;
    case ProfileArchive::Failed: return false;
    }
    return false;
}

void ProfileTreeWidget::createFactoryProfile()
{
    QStringList files;
    for (const QTreeWidgetItem* item : selectedItems()) {
        // Only selected items marked both as files and as user items go into the archive; the rest
        // of the selection is ignored.
        if (item->data(0, FileRole).toBool() && item->data(0, UserItemRole).toBool())
            files.append(filePath(item));
    }
    if (files.isEmpty()) {
        notify(tr("Select the data to create the configuration file!"), 1);
        return;
    }
    bool ok = false;
    const QString name =
        Core::Prompter::instance()->text(this, tr("Create a flow meter configuration file"),
                                         tr("Enter the name of the flow meter configuration file.            "),
                                         QLineEdit::Normal, m_naming.archiveBaseName(), &ok);
    // Cancelling, entering an empty name, or a root that cannot be made ends the command without a
    // message.
    if (!ok || name.isEmpty() || !ProfileStorage::ensureRoot())
        return;
    const QString archive = ProfileStorage::rootPath() + QLatin1Char('/') + name + QStringLiteral(".zip");
    // An existing archive is replaced only after the user confirms with Ok.
    if (QFileInfo::exists(archive) &&
        Core::Prompter::instance()->message(
            this, QMessageBox::Question, tr("Information"), tr("The file already exists, replace?"),
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    if (!buildArchive(archive, files)) {
        notify(tr("Error creating the flowmeter configuration file!"), 1);
        return;
    }
    // The old tree entry is removed only after the new archive is in place; the archive is then
    // listed afresh under the factory node.
    if (QTreeWidgetItem* old = searchFactoryProfiles(name)) {
        clearItem(old);
        delete old;
    }
    loadFactoryProfile(ensureFactoryNode(), QFileInfo(archive).fileName());
    notify(tr("The flowmeter configuration file has been successfully created!"));
}

// The new archive is built whole in a hidden folder beside the old one and copied over it only when every
// file went in, so a failure keeps the previous archive.
bool ProfileTreeWidget::buildArchive(const QString& archive, const QStringList& files)
{
    // The hidden staging folder is named after the archive and created in the same folder as the
    // target.
    QTemporaryDir staging(QFileInfo(archive).absolutePath() + QStringLiteral("/.") + QFileInfo(archive).fileName() +
                          QStringLiteral(".new-XXXXXX"));
    if (!staging.isValid())
        return false;
    const QString built = staging.filePath(QFileInfo(archive).fileName());
    bool allAdded = true;
    for (const QString& file : files) {
        // The first file that goes in creates the archive and each later one adds to it; if the
        // first is refused, the next file still uses create mode.
        const QuaZip::Mode mode = QFileInfo::exists(built) ? QuaZip::mdAdd : QuaZip::mdCreate;
        // Placing the call before "&& allAdded" keeps every file tried even after a failure.
        allAdded = createFileFactoryProfile(built, file, mode) && allAdded;
    }
    // Fails when any file was refused or when no archive file was produced, so the old archive is
    // never replaced by a missing one.
    return allAdded && QFileInfo::exists(built) && ProfileStorage::replaceFile(built, archive);
}

void ProfileTreeWidget::appendFactoryProfile()
{
    // Works on the current item only, not on the whole selection.
    QTreeWidgetItem* item = currentItem();
    if (!item) {
        notify(tr("Select the data to add to the configuration file!"), 1);
        return;
    }
    // The device's archive in the root is used when one exists; otherwise the user picks one,
    // possibly outside the root.
    QString archive = findFileFactoryProfile();
    if (!archive.isEmpty())
        archive = ProfileStorage::rootPath() + QLatin1Char('/') + archive;
    else
        archive = Core::Prompter::instance()->openFileName(this, tr("Open file..."), ProfileStorage::rootPath(),
                                                           tr("File (*.zip)"));
    if (archive.isEmpty()) {
        notify(tr("The configuration file was not found! Either create a new configuration file, or import a "
                  "previously created one."),
               1);
        return;
    }
    // The item's file is added to the existing archive in place, without a staging copy.
    if (!createFileFactoryProfile(archive, filePath(item), QuaZip::mdAdd)) {
        notify(tr("Error updating the configuration file!"), 1);
        return;
    }
    // Tree entries are looked up by the archive name without its suffix.
    const QString baseName = QFileInfo(archive).completeBaseName();
    if (QTreeWidgetItem* old = searchFactoryProfiles(baseName)) {
        clearItem(old);
        delete old;
    }
    // An archive picked outside the root is updated but not listed in the tree.
    if (QFileInfo(archive).absolutePath() == QDir(ProfileStorage::rootPath()).absolutePath())
        loadFactoryProfile(ensureFactoryNode(), QFileInfo(archive).fileName());
    notify(tr("The configuration file has been successfully updated!"));
}

void ProfileTreeWidget::importFactoryProfile()
{
    const QString source = Core::Prompter::instance()->openFileName(this, tr("Open file..."),
                                                                    ProfileStorage::rootPath(), tr("File (*.zip)"));
    if (source.isEmpty())
        return;
    const QString name = QFileInfo(source).fileName();
    // The same three parts as ProfileNaming::matchesDevice are checked one at a time, so each
    // missing part gets its own message.
    if (!name.contains(QLatin1String("KORVAT-RV"))) {
        warn(tr("Error: Invalid initial file name"));
        return;
    }
    if (!name.contains(QStringLiteral("DN") + m_naming.diameter())) {
        warn(tr("Error: invalid DN"));
        return;
    }
    if (!name.contains(QStringLiteral("N") + m_naming.serialNumber())) {
        warn(tr("Error: Invalid serial number"));
        return;
    }
    if (!ProfileStorage::ensureRoot()) {
        notify(tr("Directory does not exist!"), 1);
        return;
    }
    const QString target = ProfileStorage::rootPath() + QLatin1Char('/') + name;
    // When the chosen file already is the target, it would be copied onto itself, so nothing is
    // done.
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(source).absoluteFilePath())
        return;
    // An existing archive of that name is overwritten only when the user agrees.
    if (QFileInfo::exists(target) && !Core::ask(this, tr("Information"), tr("The file already exists! Import?")))
        return;
    // The old archive is replaced only by a complete copy; a failed one leaves it as it was.
    if (!ProfileStorage::replaceFile(source, target)) {
        notify(tr("Error importing the configuration file!"), 1);
        return;
    }
    // The stale entry is found by the name without its suffix, and the entry is rebuilt from the
    // imported archive.
    if (QTreeWidgetItem* old = searchFactoryProfiles(QFileInfo(name).completeBaseName())) {
        clearItem(old);
        delete old;
    }
    loadFactoryProfile(ensureFactoryNode(), name);
    notify(tr("The configuration file has been successfully imported!"));
}

} // namespace FlowMeter
