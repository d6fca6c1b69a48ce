/*
 * Builds a tree of a tag base's visible tags under their groups and tracks which rows count as on
 * screen. setTagBase rebuilds everything. It records the base's group ids and keeps only the
 * groups that have a visible tag at or below them. It then creates those group items in the base's
 * order, followed by the tag rows, each placed before its group's sub-groups. Expanding,
 * collapsing, enabling a group or ticking a chart box recomputes the on-screen rows plus the
 * charted tags elsewhere. shownTagsChanged is emitted only when that tag list differs.
 * refreshValues writes value texts only into on-screen rows. m_building keeps expansions made by
 * code out of the open-group memory.
 */
#include "parametertree.h"

#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tag.h>

#include <QDateTime>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

using TagBaseManager::BaseTag;
using TagBaseManager::Tag;

namespace DataViewer {

namespace {

// Item roles: the tag pointer on the name column of tag rows, the group id on group rows, and the
// stale flag on the value column.
constexpr int kTagRole = Qt::UserRole + 1;
constexpr int kGroupRole = Qt::UserRole + 2;
constexpr int kStaleRole = Qt::UserRole + 3;

QIcon swatch(const QColor& color)
{
    // A 12x12 colour square; drawRect(0, 0, 11, 11) with a one-pixel pen draws the dark grey
    // border on the outermost pixels.
    QPixmap pixmap(12, 12);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    painter.drawRect(0, 0, 11, 11);
    return QIcon(pixmap);
}

// When the tag was read, for the value's tooltip.
QString readTimeTip(const Tag* tag)
{
    const QDateTime read = tag->lastReadTime();
    // Reads from today show the time only; older reads include the date.
    const QString time = read.toString(read.date() == QDate::currentDate() ? QStringLiteral("hh:mm:ss")
                                                                           : QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // A stale tag shows its last read time, or "not read yet" when it has none. A fresh tag
    // without a read time gets no tooltip.
    if (tag->isStale())
        return read.isValid() ? ParameterTree::tr("Not read in the last poll; last read at %1").arg(time)
                              : ParameterTree::tr("Not read yet");
    return read.isValid() ? ParameterTree::tr("Read at %1").arg(time) : QString();
}

// A tag's row. The value's tooltip is made when it is asked for: made at every refresh, its local-time
// conversions (each a look at /etc/localtime) were most of the viewer's work per poll.
class TagItem : public QTreeWidgetItem {
public:
    QVariant data(int column, int role) const override
    {
        if (column == ParameterTree::ValueColumn && role == Qt::ToolTipRole) {
            // The tag pointer sits on the name column, set by addTag. Group rows carry none and
            // fall through to the stored data.
            if (const Tag* tag = QTreeWidgetItem::data(ParameterTree::NameColumn, kTagRole).value<Tag*>())
                return readTimeTip(tag);
        }
        return QTreeWidgetItem::data(column, role);
    }
};

// "tavo::A::B::name" lies in group "A::B"; ids without a group part give an empty group.
QString groupFromId(const QString& tagId)
{
    const QStringList parts = tagId.split(QStringLiteral("::"));
    // Example: "tavo::A::B::name" splits into four parts, and mid(1, 2) joins A and B as "A::B".
    // "x::name" has only two parts and gives an empty group.
    return parts.size() < 3 ? QString() : parts.mid(1, parts.size() - 2).join(QStringLiteral("::"));
}

// Long arrays (spectra, samples) show their first elements only; the charts show the rest.
QString displayText(const Tag* tag)
{
    constexpr int kShownElements = 16;
    const QString text = tag->valueText();
    // Scalars and UInt8 arrays are shown whole.
    if (!tag->isArray() || tag->dataType() == Tag::UInt8)
        return text;
    const QVector<QStringRef> elements = text.splitRef(QLatin1Char(' '));
    if (elements.size() <= kShownElements)
        return text;
    // With 20 space-separated elements, the text is cut at the 17th element's position minus one,
    // dropping the space before it, and " ..." is appended.
    return text.left(elements.at(kShownElements).position() - 1) + QStringLiteral(" ...");
}

} // namespace

ParameterTree::ParameterTree(QWidget* parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("treeWidgetParameters"));
    setColumnCount(ColumnCount);
    setHeaderLabels({tr("Name"), tr("Value"), tr("Unit"), tr("Chart"), tr("Description")});
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformRowHeights(true);
    setAlternatingRowColors(true);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    // The name and chart columns start at fixed widths that the user can then resize.
    header()->resizeSection(NameColumn, 210);
    // Values and units are short but vary with the device and the poll: those columns follow their texts.
    header()->setSectionResizeMode(ValueColumn, QHeaderView::ResizeToContents);
    header()->setSectionResizeMode(UnitColumn, QHeaderView::ResizeToContents);
    header()->resizeSection(ChartColumn, 50);
    // onItemChanged reacts to chart check toggles; the expand and collapse signals feed the
    // open-group memory.
    connect(this, &QTreeWidget::itemChanged, this, &ParameterTree::onItemChanged);
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { onExpandedChanged(item, true); });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) { onExpandedChanged(item, false); });
}

void ParameterTree::setTagBase(BaseTag* base)
{
    // Drops the destroyed hook of the previous base, so its later destruction cannot clear the new
    // tree.
    if (m_base)
        disconnect(m_base, &QObject::destroyed, this, nullptr);
    m_base = base;
    // Keeps onExpandedChanged from recording the expansions that applyGroupState makes while items
    // are created.
    m_building = true;
    clearTree();
    if (m_base) {
        // The manager replaces its base while the tree may still show the old one.
        connect(m_base, &QObject::destroyed, this, [this] {
            m_building = true;
            clearTree();
            m_building = false;
            updateShown();
        });
        // groupOf and parentOf use this set to choose between the base's own group data and
        // parsing ids.
        for (const auto& group : m_base->groups())
            m_knownGroups.insert(group.first);
        QList<Tag*> tags = m_base->allTags();
        // Invisible tags get no row, so they are never shown or polled.
        tags.erase(std::remove_if(tags.begin(), tags.end(), [](const Tag* tag) { return !tag->visible(); }),
                   tags.end());
        // Groups holding no visible tag, directly or below, are left out; the rest keep the file's order.
        QSet<QString> used;
        for (const Tag* tag : qAsConst(tags)) {
            // Walks from the tag's group up through its parents. It stops at the root or at a
            // group already marked, because that group's ancestors were marked along with it.
            for (QString g = groupOf(tag); !g.isEmpty() && !used.contains(g); g = parentOf(g))
                used.insert(g);
        }
        // Creating the used groups in the base's order fixes the order of sibling groups. Groups
        // known only from tag ids are created on demand by addTag.
        for (const auto& group : m_base->groups()) {
            if (used.contains(group.first))
                ensureGroup(group.first);
        }
        for (Tag* tag : qAsConst(tags))
            addTag(tag);
    }
    // Cleared before the first updateShown so that later user expansions are recorded.
    m_building = false;
    updateShown();
    refreshValues();
}

void ParameterTree::clearTree()
{
    // clear() deletes every item, so each container of item pointers is emptied with it.
    // m_disabledGroups and m_openGroups are kept, so that state carries over to the next base.
    clear();
    m_groupItems.clear();
    m_tagRows.clear();
    m_tagItems.clear();
    m_shownItems.clear();
    m_knownGroups.clear();
}

// The tag's own group when the base knows it, else the group named by its id.
QString ParameterTree::groupOf(const Tag* tag) const
{
    const QString group = tag->group();
    // A group the base does not know falls back to the group named by the tag's id.
    if (m_knownGroups.contains(group))
        return group;
    return groupFromId(tag->Id());
}

QString ParameterTree::parentOf(const QString& groupId) const
{
    if (m_knownGroups.contains(groupId))
        return m_base->parentGroup(groupId);
    const int cut = groupId.lastIndexOf(QStringLiteral("::"));
    return cut < 0 ? QString() : groupId.left(cut);
}

QTreeWidgetItem* ParameterTree::ensureGroup(const QString& groupId)
{
    // The empty id stands for the root and ends the recursion.
    if (groupId.isEmpty())
        return invisibleRootItem();
    if (QTreeWidgetItem* item = m_groupItems.value(groupId))
        return item;
    // Parents are created first, recursively, so every group item hangs under its full chain of
    // groups.
    QTreeWidgetItem* parent = ensureGroup(parentOf(groupId));
    auto* item = new QTreeWidgetItem(parent);
    // Title order: the viewer description, then the base's title, then the last part of the id.
    QString title = m_description.group(groupId).title;
    if (title.isEmpty() && m_base)
        title = m_base->groupTitle(groupId);
    if (title.isEmpty())
        title = groupId.section(QStringLiteral("::"), -1);
    item->setText(NameColumn, title);
    item->setData(NameColumn, kGroupRole, groupId);
    item->setIcon(NameColumn, QIcon(QStringLiteral(":/dataviewer/icons/folder_closed_green.png")));
    // Group rows span every column and show only their title.
    item->setFirstColumnSpanned(true);
    m_groupItems.insert(groupId, item);
    // Callers run this while m_building is set, so the expansion it applies is not recorded as a
    // user choice.
    applyGroupState(item);
    return item;
}

void ParameterTree::addTag(Tag* tag)
{
    QTreeWidgetItem* parent = ensureGroup(groupOf(tag));
    auto* item = new TagItem;
    // Tags come before the sub-groups of their group.
    int& row = m_tagRows[parent];
    parent->insertChild(row++, item);
    // Unnamed tags show the last part of their id.
    item->setText(NameColumn, tag->name().isEmpty() ? tag->Id().section(QStringLiteral("::"), -1) : tag->name());
    item->setToolTip(NameColumn, tag->Id());
    item->setData(NameColumn, kTagRole, QVariant::fromValue(tag));
    item->setText(UnitColumn, tag->unit());
    item->setText(DescriptionColumn, tag->description());
    item->setToolTip(DescriptionColumn, tag->description());
    // Writable tags are flagged editable; the view itself starts no edits because its edit
    // triggers are off.
    const int access = Tag::stringToTypeAccess(tag->access());
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (access == Tag::ReadWrite || access == Tag::WriteOnly)
        flags |= Qt::ItemIsEditable;
    // Only tags with a chart type get the chart check box and colour swatch.
    if (!tag->typeChart().isEmpty()) {
        flags |= Qt::ItemIsUserCheckable;
        // This fires itemChanged; onItemChanged ignores it because the box then matches
        // tag->visibleChart().
        item->setCheckState(ChartColumn, tag->visibleChart() ? Qt::Checked : Qt::Unchecked);
        item->setIcon(ChartColumn, swatch(tag->colorChart()));
        item->setToolTip(ChartColumn, tr("Show on the chart; double-click to choose the colour"));
    }
    item->setFlags(flags);
    m_tagItems.insert(tag, item);
}

void ParameterTree::applyGroupState(QTreeWidgetItem* item)
{
    const QString id = item->data(NameColumn, kGroupRole).toString();
    const bool enabled = isGroupEnabled(id);
    item->setDisabled(!enabled);
    // Until the user first expands or collapses a group, openness comes from the viewer
    // description. After that it comes from m_openGroups, which outlives rebuilds.
    const bool open = m_openGroupsKnown ? m_openGroups.contains(id) : m_description.group(id).expanded;
    // A disabled group is always shown collapsed.
    item->setExpanded(enabled && open);
}

QTreeWidgetItem* ParameterTree::tagItem(const QString& tagId) const
{
    // A tag id the base cannot find gives no item.
    return m_base ? m_tagItems.value(m_base->findTag(tagId)) : nullptr;
}

Tag* ParameterTree::tagOf(const QTreeWidgetItem* item) const
{
    return item ? item->data(NameColumn, kTagRole).value<Tag*>() : nullptr;
}

void ParameterTree::setGroupEnabled(const QString& groupId, bool enabled)
{
    // Remembered even when the group has no item, so it still applies when a later base contains
    // that group.
    if (enabled)
        m_disabledGroups.remove(groupId);
    else
        m_disabledGroups.insert(groupId);
    if (QTreeWidgetItem* item = m_groupItems.value(groupId)) {
        const bool building = m_building;
        // m_building is set so that collapsing a disabled group does not remove it from
        // m_openGroups; the group opens again once it is re-enabled.
        m_building = true;
        applyGroupState(item);
        m_building = building;
        updateShown();
    }
}

// Rows on screen: tags whose group and every enclosing one are open and enabled.
void ParameterTree::collectOpen(QTreeWidgetItem* parent, QVector<QTreeWidgetItem*>* items) const
{
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem* child = parent->child(i);
        // Tag rows at this level are always taken, so tags at the root are always on screen. Group
        // rows are entered only when they are open and enabled.
        if (tagOf(child))
            items->append(child);
        else if (child->isExpanded() && !child->isDisabled())
            collectOpen(child, items);
    }
}

// Tags on a chart are polled wherever they are, except inside a disabled group.
void ParameterTree::collectCharted(QTreeWidgetItem* parent, QVector<Tag*>* tags) const
{
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem* child = parent->child(i);
        // A disabled group cuts off its whole subtree, charted tags included.
        if (child->isDisabled())
            continue;
        Tag* tag = tagOf(child);
        if (!tag)
            collectCharted(child, tags);
        else if (tag->visibleChart() && !m_shownItems.contains(child))
            tags->append(tag);
    }
}

void ParameterTree::updateShown()
{
    m_shownItems.clear();
    collectOpen(invisibleRootItem(), &m_shownItems);
    QVector<Tag*> tags;
    // Order of the list: on-screen tags in tree order, then charted tags found elsewhere.
    tags.reserve(m_shownItems.size());
    for (QTreeWidgetItem* item : qAsConst(m_shownItems))
        tags.append(tagOf(item));
    collectCharted(invisibleRootItem(), &tags);
    // An unchanged list emits nothing.
    if (tags == m_shownTags)
        return;
    m_shownTags = tags;
    emit shownTagsChanged(m_shownTags);
}

void ParameterTree::refreshValues(int registerType)
{
    for (QTreeWidgetItem* item : qAsConst(m_shownItems)) {
        const Tag* tag = tagOf(item);
        // 0 matches every register type.
        if (registerType == 0 || tag->registerType() == registerType)
            showValue(item, tag);
    }
}

void ParameterTree::refreshValue(const Tag* tag)
{
    // Works for any row, whether on screen or not.
    if (QTreeWidgetItem* item = m_tagItems.value(tag))
        showValue(item, tag);
}

bool ParameterTree::isShownStale(const QTreeWidgetItem* item)
{
    return item && item->data(ValueColumn, kStaleRole).toBool();
}

// A value the last read did not reach keeps its text, greyed, so that nobody takes it for the device's
// present value; the tooltip says when it was read (see TagItem).
void ParameterTree::showValue(QTreeWidgetItem* item, const Tag* tag)
{
    const QString text = displayText(tag);
    // Skipping unchanged text avoids an itemChanged emission and a repaint for every row at each
    // poll.
    if (item->text(ValueColumn) != text)
        item->setText(ValueColumn, text);
    const bool stale = item->data(ValueColumn, kStaleRole).toBool();
    // The font and colour change only when the staleness flips.
    if (stale == tag->isStale())
        return;
    item->setData(ValueColumn, kStaleRole, tag->isStale());
    QFont font = item->font(ValueColumn);
    font.setItalic(tag->isStale());
    item->setFont(ValueColumn, font);
    // Stale values take the palette's disabled text colour; an empty QVariant returns the row to
    // the default colour.
    item->setData(ValueColumn, Qt::ForegroundRole,
                  tag->isStale() ? QVariant(palette().color(QPalette::Disabled, QPalette::Text)) : QVariant());
}

void ParameterTree::setChartColor(QTreeWidgetItem* item, const QColor& color)
{
    Tag* tag = tagOf(item);
    // A group row or an invalid colour changes nothing.
    if (!tag || !color.isValid())
        return;
    tag->setColorChart(color);
    item->setIcon(ChartColumn, swatch(color));
    emit changedColorChart(tag->Id(), color);
}

void ParameterTree::onItemChanged(QTreeWidgetItem* item, int column)
{
    Tag* tag = column == ChartColumn ? tagOf(item) : nullptr;
    // Only chart-column changes on chartable tags matter; every other itemChanged emission, such
    // as a value text update, ends here.
    if (!tag || tag->typeChart().isEmpty())
        return;
    const bool checked = item->checkState(ChartColumn) == Qt::Checked;
    // A matching state means the change came from code, such as addTag's setCheckState, rather
    // than from a toggle.
    if (checked == tag->visibleChart())
        return;
    tag->setVisibleChart(checked);
    emit visibleChart(tag->Id(), checked);
    // A newly charted tag in a closed group becomes part of the shown set, so the set and the
    // values are recomputed.
    updateShown();
    refreshValues();
}

void ParameterTree::onExpandedChanged(QTreeWidgetItem* item, bool expanded)
{
    // Expansions made while building or while applying group state are not user choices.
    if (m_building)
        return;
    const QString id = item->data(NameColumn, kGroupRole).toString();
    // A disabled group cannot be opened by the user; it is collapsed again at once.
    if (expanded && item->isDisabled()) {
        item->setExpanded(false);
        return;
    }
    // On the first user change, the groups the description opens are copied in. Switching the
    // source of openness therefore leaves the rest of the tree as it was.
    if (!m_openGroupsKnown) {
        m_openGroupsKnown = true;
        for (auto it = m_groupItems.cbegin(); it != m_groupItems.cend(); ++it) {
            if (m_description.group(it.key()).expanded)
                m_openGroups.insert(it.key());
        }
    }
    if (expanded)
        m_openGroups.insert(id);
    else
        m_openGroups.remove(id);
    updateShown();
    refreshValues();
}

} // namespace DataViewer
