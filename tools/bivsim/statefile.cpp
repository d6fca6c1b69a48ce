/*
 * Saves and restores the state of every device as one compact JSON object holding a format number,
 * the firmware string and an array of the per-device objects from SimDevice::saveState. save
 * writes through QSaveFile, so the previous file remains unless the new one is fully written and
 * committed. load checks the format and firmware before giving each entry to the device whose
 * address it names.
 */
#include "statefile.h"
#include "simdevice.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace BivSim {

namespace {
// Stored under "format". load refuses any other value, so a changed file layout needs a new
// number.
const int FormatVersion = 1;
}

bool StateFile::save(const QString& path, const QString& firmware, const QList<SimDevice*>& devices,
                     QString* errorString)
{
    QJsonArray list;
    for (const SimDevice* d : devices)
        list.append(d->saveState());
    const QJsonObject root{{QStringLiteral("format"), FormatVersion},
                           {QStringLiteral("firmware"), firmware},
                           {QStringLiteral("devices"), list}};
    // Unbuffered, so a short write (disk full) fails here instead of being lost in the buffer before commit().
    QSaveFile file(path);
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Compact);
    // A write counts only if every byte went out. commit then replaces the target with the
    // finished file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(bytes) != bytes.size()
        || !file.commit()) {
        *errorString = tr("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool StateFile::load(const QString& path, const QString& firmware, const QList<SimDevice*>& devices,
                     QString* errorString)
{
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        *errorString = tr("Cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    // object() of a document that is not an object is empty, so its "format" reads as 0 and is
    // refused. A parse error gives a null document, also refused.
    const QJsonObject root = document.object();
    if (document.isNull() || root.value(QStringLiteral("format")).toInt() != FormatVersion) {
        *errorString = tr("%1 is not a bivsim state file").arg(path);
        return false;
    }
    if (root.value(QStringLiteral("firmware")).toString() != firmware) {
        *errorString = tr("%1 holds a BIV of firmware %2, not %3")
                           .arg(path, root.value(QStringLiteral("firmware")).toString(), firmware);
        return false;
    }
    // Entries are matched by their "address" field. An entry for an address not on the line is
    // ignored, and a device without an entry keeps the state start gave it.
    for (const QJsonValue& value : root.value(QStringLiteral("devices")).toArray()) {
        const QJsonObject state = value.toObject();
        for (SimDevice* d : devices) {
            if (d->address() == state.value(QStringLiteral("address")).toInt())
                d->loadState(state);
        }
    }
    return true;
}

} // namespace BivSim
