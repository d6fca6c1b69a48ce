#pragma once

#include "constantsenums.h"

#include <QDir>
#include <QFileInfo>
#include <QTreeWidgetItem>

namespace FlowMeter {

// Kinds and paths of the profile tree's items, read from their item data.
namespace ProfileTreeItems {

inline QString folderPath(const QTreeWidgetItem* item)
{
    return item->data(0, ConstantsEnums::FolderPathRole).toString();
}

inline QString filePath(const QTreeWidgetItem* item) { return item->data(0, ConstantsEnums::FilePathRole).toString(); }

inline bool isUserFolder(const QTreeWidgetItem* item)
{
    return item && item->data(0, ConstantsEnums::FolderRole).toBool() &&
           item->data(0, ConstantsEnums::UserItemRole).toBool();
}

inline bool isUserFile(const QTreeWidgetItem* item)
{
    return item && item->data(0, ConstantsEnums::FileRole).toBool() &&
           item->data(0, ConstantsEnums::UserItemRole).toBool();
}

inline bool isArchiveEntry(const QTreeWidgetItem* item)
{
    return item && item->data(0, ConstantsEnums::FileRole).toBool() &&
           item->data(0, ConstantsEnums::FactoryItemRole).toBool();
}

inline bool isArchive(const QTreeWidgetItem* item)
{
    return item && item->data(0, ConstantsEnums::ArchiveRole).toBool();
}

// Copying a file or folder onto itself, or a folder into itself, would delete or endlessly nest the source.
inline bool samePath(const QString& a, const QString& b)
{
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

inline bool isInside(const QString& path, const QString& folder)
{
    const QString parent = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) + QLatin1Char('/');
    return (QDir::cleanPath(QFileInfo(path).absoluteFilePath()) + QLatin1Char('/')).startsWith(parent);
}

} // namespace ProfileTreeItems
} // namespace FlowMeter
