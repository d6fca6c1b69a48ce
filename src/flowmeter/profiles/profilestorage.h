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

} // namespace ProfileStorage
} // namespace FlowMeter
