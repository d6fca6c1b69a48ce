#pragma once

#include <QString>
#include <QStringList>

namespace FlowMeter {

class ProfileNaming;

// The folder under the work path that holds configuration files and archives.
namespace ProfileStorage {

QString rootPath();
// Creates the work path and the profile root when missing; false when either cannot be made.
bool ensureRoot();
// Archives lie directly in the root: files whose suffix is exactly "zip", sorted by name.
QStringList archiveNames();
// The first archive, in name order, that belongs to the device; empty when there is none.
QString deviceArchive(const ProfileNaming& naming);

// Copies the file `source` over `target` in one step: the copy is written beside the target and swapped in
// only when complete, so a failed copy leaves the old target whole. Copying a file onto itself is harmless.
bool replaceFile(const QString& source, const QString& target);
// Copies the folder `source` to `target`, built beside it and swapped in only when every file was copied;
// an existing target is replaced then. A failed copy leaves the old target (or its absence) as it was.
bool replaceFolder(const QString& source, const QString& target);
// Copies the files and sub-folders of `source` into `destination` (made when missing). With `overwrite`
// false an existing file is kept and counts as not copied. False when something was not copied.
bool copyFolder(const QString& source, const QString& destination, bool overwrite);

} // namespace ProfileStorage
} // namespace FlowMeter
