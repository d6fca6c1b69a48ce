#pragma once

#include <Qt>

namespace FlowMeter {
namespace ConstantsEnums {

// Item data roles of the profile tree; FactoryItemRole and UserItemRole also name the two kinds of
// selection (archive entry, user file).
enum ItemDataRole {
    FolderRole = Qt::UserRole,
    ArchiveRole = Qt::UserRole + 1,
    FileRole = Qt::UserRole + 2,
    FolderPathRole = Qt::UserRole + 3,
    FilePathRole = Qt::UserRole + 4,
    FactoryItemRole = Qt::UserRole + 6,
    UserItemRole = Qt::UserRole + 7
};

} // namespace ConstantsEnums
} // namespace FlowMeter
