#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QSaveFile>
#include <QString>

namespace Core {

// Writes a whole file or nothing: the previous file stays when any step fails. Unbuffered, because a
// buffered short write (disk full) is not reported by QSaveFile::commit() and would leave a cut file.
inline bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr)
{
    QSaveFile file(path);
    const bool ok =
        file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(data) == data.size() && file.commit();
    if (!ok && error)
        *error = file.errorString();
    return ok;
}

} // namespace Core
