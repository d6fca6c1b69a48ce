/*
 * Keeps profile files under a fixed folder of the work path and copies files and folders there
 * without leaving half-written results. Listing starts with ensureRoot, which creates the folders
 * when needed. replaceFile writes through QSaveFile. replaceFolder stages a full copy in a hidden
 * sibling folder and swaps it in with renames.
 */
#include "profilestorage.h"
#include "profilenaming.h"

#include <core/icore.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

namespace FlowMeter {
namespace ProfileStorage {

QString rootPath() { return Core::ICore::workPath() + QStringLiteral("/configmodules/flowmeter/configurationprofile"); }

bool ensureRoot()
{
    const QString work = Core::ICore::workPath();
    if (work.isEmpty())
        return false;
    // QDir::mkdir makes one level only, so the work path's parent must already exist; the profile
    // root below it is then made level by level with mkpath.
    if (!QFileInfo(work).isDir() && !QDir().mkdir(work))
        return false;
    return QFileInfo(rootPath()).isDir() || QDir().mkpath(rootPath());
}

QStringList archiveNames()
{
    if (!ensureRoot())
        return {};
    QStringList names;
    const QFileInfoList files = QDir(rootPath()).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        // The suffix test is case-sensitive: "a.ZIP" is left out, while "a.tar.zip" is listed.
        if (file.suffix() == QLatin1String("zip"))
            names.append(file.fileName());
    }
    return names;
}

QString deviceArchive(const ProfileNaming& naming)
{
    const QStringList names = archiveNames();
    for (const QString& name : names) {
        if (naming.matchesDevice(name))
            return name;
    }
    return QString();
}

bool replaceFile(const QString& source, const QString& target)
{
    QFile in(source);
    if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly))
        return false;
    // Unbuffered: a buffered short write (disk full) is not reported by commit(), and would leave a cut file.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const qint64 blockSize = 64 * 1024;
    while (!in.atEnd()) {
        const QByteArray block = in.read(blockSize);
        // An empty block before the end means a read error. A short write is caught here because
        // the file is unbuffered. Either case discards the partial copy.
        if (block.isEmpty() || out.write(block) != block.size()) {
            out.cancelWriting();
            return false;
        }
    }
    // A read error that ended the loop early also fails; otherwise commit puts the finished copy
    // in place of the target.
    return in.error() == QFile::NoError && out.commit();
}

bool copyFolder(const QString& source, const QString& destination, bool overwrite)
{
    if (!QDir().mkpath(destination))
        return false;
    const QDir dir(source);
    bool ok = true;
    for (const QFileInfo& folder : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        ok = copyFolder(folder.absoluteFilePath(), destination + QLatin1Char('/') + folder.fileName(), overwrite) && ok;
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files, QDir::Name)) {
        const QString target = destination + QLatin1Char('/') + file.fileName();
        // With overwrite false, an existing target skips replaceFile and turns the result false.
        ok = (overwrite || !QFileInfo::exists(target)) && replaceFile(file.absoluteFilePath(), target) && ok;
    }
    return ok;
}

bool replaceFolder(const QString& source, const QString& target)
{
    const QFileInfo info(target);
    const QString parent = info.absolutePath();
    const QString name = info.fileName();
    // Hidden work folders beside the target: the tree does not list them, and they go away with this scope.
    QTemporaryDir staging(parent + QStringLiteral("/.") + name + QStringLiteral(".new-XXXXXX"));
    if (!staging.isValid() || !copyFolder(source, staging.path(), true))
        return false;
    // With no target yet, the staged copy is simply renamed into place.
    if (!info.exists())
        return QDir().rename(staging.path(), target);
    QTemporaryDir previous(parent + QStringLiteral("/.") + name + QStringLiteral(".old-XXXXXX"));
    const QString kept = previous.path() + QLatin1Char('/') + name;
    // The old folder is first moved into its own temporary folder, which deletes it at scope end
    // once the new folder is in place.
    if (!previous.isValid() || !QDir().rename(target, kept))
        return false;
    if (QDir().rename(staging.path(), target))
        return true;
    // Should even the way back fail, the old folder stays in its hidden place rather than being removed.
    if (!QDir().rename(kept, target))
        previous.setAutoRemove(false);
    return false;
}

} // namespace ProfileStorage
} // namespace FlowMeter
