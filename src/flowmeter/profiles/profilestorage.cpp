#include "profilestorage.h"
#include "profilenaming.h"

#include <core/icore.h>

#include <QDir>
#include <QFileInfo>

namespace FlowMeter {
namespace ProfileStorage {

QString rootPath() { return Core::ICore::workPath() + QStringLiteral("/configmodules/flowmeter/configurationprofile"); }

bool ensureRoot()
{
    const QString work = Core::ICore::workPath();
    if (work.isEmpty())
        return false;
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

} // namespace ProfileStorage
} // namespace FlowMeter
