#pragma once

#include "viewerdescription.h"

#include <tagbasemanager/basetag.h>

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTreeWidget>
#include <QVector>

namespace DataViewer {

// The visible tags of a tag base as a tree of their parameter groups. Only the rows of open,
// enabled groups (and the tags shown on a chart) count as on screen: they are the ones refreshed
// and the ones the owner polls.
class ParameterTree : public QTreeWidget {
    Q_OBJECT
public:
    enum Column { NameColumn, ValueColumn, UnitColumn, ChartColumn, DescriptionColumn, ColumnCount };

    explicit ParameterTree(QWidget* parent = nullptr);

    void setDescription(const ViewerDescription& description) { m_description = description; }
    // Rebuilds the tree; open groups stay open.
    void setTagBase(TagBaseManager::BaseTag* base);
    TagBaseManager::BaseTag* tagBase() const { return m_base; }

    // Remembered per group id, also for groups not in the current base.
    void setGroupEnabled(const QString& groupId, bool enabled);
    bool isGroupEnabled(const QString& groupId) const { return !m_disabledGroups.contains(groupId); }

    QTreeWidgetItem* groupItem(const QString& groupId) const { return m_groupItems.value(groupId); }
    QTreeWidgetItem* tagItem(const QString& tagId) const;
    QTreeWidgetItem* itemOf(const TagBaseManager::Tag* tag) const { return m_tagItems.value(tag); }
    TagBaseManager::Tag* tagOf(const QTreeWidgetItem* item) const;
    TagBaseManager::Tag* tagOf(const QModelIndex& index) const { return tagOf(itemFromIndex(index)); }
    QVector<TagBaseManager::Tag*> shownTags() const { return m_shownTags; }

    // Refreshes the value texts of the rows on screen of one register type (0: of every type).
    void refreshValues(int registerType = 0);
    void refreshValue(const TagBaseManager::Tag* tag);
    // True while the row shows a value the last read did not reach (greyed, with its read time).
    static bool isShownStale(const QTreeWidgetItem* item);
    void setChartColor(QTreeWidgetItem* item, const QColor& color);

signals:
    void shownTagsChanged(QVector<TagBaseManager::Tag*> tags);
    void visibleChart(QString tagId, bool visible);
    void changedColorChart(QString tagId, QColor color);

private:
    void clearTree();
    QString groupOf(const TagBaseManager::Tag* tag) const;
    QString parentOf(const QString& groupId) const;
    QTreeWidgetItem* ensureGroup(const QString& groupId);
    void addTag(TagBaseManager::Tag* tag);
    void showValue(QTreeWidgetItem* item, const TagBaseManager::Tag* tag);
    void applyGroupState(QTreeWidgetItem* item);
    void collectOpen(QTreeWidgetItem* parent, QVector<QTreeWidgetItem*>* items) const;
    void collectCharted(QTreeWidgetItem* parent, QVector<TagBaseManager::Tag*>* tags) const;
    void updateShown();
    void onItemChanged(QTreeWidgetItem* item, int column);
    void onExpandedChanged(QTreeWidgetItem* item, bool expanded);

    ViewerDescription m_description;
    QPointer<TagBaseManager::BaseTag> m_base;
    QHash<QString, QTreeWidgetItem*> m_groupItems;
    QHash<QTreeWidgetItem*, int> m_tagRows;
    QHash<const TagBaseManager::Tag*, QTreeWidgetItem*> m_tagItems;
    QVector<QTreeWidgetItem*> m_shownItems;
    QVector<TagBaseManager::Tag*> m_shownTags;
    QSet<QString> m_knownGroups;
    QSet<QString> m_disabledGroups;
    QSet<QString> m_openGroups;
    bool m_openGroupsKnown = false;
    bool m_building = false;
};

} // namespace DataViewer
