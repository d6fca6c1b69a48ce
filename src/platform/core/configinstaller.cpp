/*
 * Copies bundled configuration files into the settings folder while protecting the user's edits. A
 * JSON manifest in the target maps each relative path to the SHA-256 of the file last installed
 * there. Each bundled file is compared with the target file and the manifest to decide whether to
 * skip, keep or overwrite it. The outcome for each file is collected into the installed, kept and
 * errors lists.
 */
#include "configinstaller.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace Core {

namespace {
// Hex SHA-256 of a file's contents, or an empty array when the file cannot be opened.
QByteArray fileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex();
}

bool writeAtomically(const QString& path, const QByteArray& data)
{
    QSaveFile file(path);
    // Unbuffered, so a short write (disk full) fails here instead of being lost in the buffer before commit().
    return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(data) == data.size() && file.commit();
}
} // namespace

ConfigInstaller::ConfigInstaller(const QString& sourceDir, const QString& targetDir)
    : m_source(QDir(sourceDir).absolutePath())
    , m_target(QDir(targetDir).absolutePath())
{
}

QString ConfigInstaller::manifestName() { return QStringLiteral(".installed-files.json"); }

bool ConfigInstaller::install()
{
    const QString manifestPath = QDir(m_target).filePath(manifestName());
    QJsonObject manifest;
    {
        QFile file(manifestPath);
        // A missing or unparsable manifest leaves it empty, so every existing target file that
        // differs from the bundled one counts as a user's own and is kept.
        if (file.open(QIODevice::ReadOnly))
            manifest = QJsonDocument::fromJson(file.readAll()).object();
    }
    QDirIterator it(m_source, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    bool changed = false;
    while (it.hasNext()) {
        const QString sourcePath = it.next();
        const QString relative = QDir(m_source).relativeFilePath(sourcePath);
        const QString targetPath = QDir(m_target).filePath(relative);
        const QByteArray bundled = fileHash(sourcePath);
        if (QFileInfo::exists(targetPath)) {
            const QByteArray current = fileHash(targetPath);
            const QByteArray recorded = manifest.value(relative).toString().toLatin1();
            // Identical to the bundled file: nothing is copied, and only a missing or stale
            // manifest entry is corrected.
            if (current == bundled) {
                if (recorded != bundled) {
                    manifest.insert(relative, QString::fromLatin1(bundled));
                    changed = true;
                }
                continue;
            }
            // Changed by the user (or installed by an older version we have no record of): keep it.
            if (recorded.isEmpty() || current != recorded) {
                m_kept.append(relative);
                continue;
            }
        }
        QFile source(sourcePath);
        // A target that does not exist reaches here directly; parent folders are created first,
        // and a failed copy leaves the previous file and its manifest entry unchanged.
        if (!QDir().mkpath(QFileInfo(targetPath).absolutePath()) || !source.open(QIODevice::ReadOnly)
            || !writeAtomically(targetPath, source.readAll())) {
            m_errors.append(QObject::tr("Cannot install %1").arg(targetPath));
            continue;
        }
        manifest.insert(relative, QString::fromLatin1(bundled));
        m_installed.append(relative);
        changed = true;
    }
    // The manifest is rewritten only when some entry changed, so a run with nothing new writes
    // nothing.
    if (changed && !writeAtomically(manifestPath, QJsonDocument(manifest).toJson()))
        m_errors.append(QObject::tr("Cannot write %1").arg(manifestPath));
    return m_errors.isEmpty();
}

} // namespace Core
