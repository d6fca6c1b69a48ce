/*
 * Holds one register map's tags in one hash per register type keyed by id, with parameter groups
 * and their parents; addTag takes ownership by reparenting.
 */
#include "basetag.h"

#include <algorithm>

namespace TagBaseManager {

BaseTag::BaseTag(QObject* parent)
    : QObject(parent)
{
}

BaseTag::~BaseTag() = default;

bool BaseTag::addTag(Tag* tag)
{
    if (!tag)
        return false;
    QHash<QString, Tag*>& hash = m_tags[tag->registerType()];
    // An id may repeat across register types but not within one; a rejected tag is not reparented.
    if (hash.contains(tag->Id()))
        return false;
    tag->setParent(this);
    hash.insert(tag->Id(), tag);
    return true;
}

Tag* BaseTag::findTag(const QString& id) const
{
    // Searches the types in enum order from IR to CO, so an id used in several resolves to the
    // first.
    for (int type = Tag::IR; type <= Tag::CO; ++type) {
        if (Tag* tag = m_tags.value(type).value(id))
            return tag;
    }
    return nullptr;
}

QList<Tag*> BaseTag::allTags() const
{
    QList<Tag*> tags;
    for (const QHash<QString, Tag*>& hash : m_tags)
        tags.append(hash.values());
    // Sorted by register type, start address, mask, then id.
    std::sort(tags.begin(), tags.end(), Tag::lessThan);
    return tags;
}

QString BaseTag::groupTitle(const QString& id) const
{
    // Linear search; with repeated ids the first group added wins.
    for (const auto& group : m_groups) {
        if (group.first == id)
            return group.second;
    }
    return QString();
}

} // namespace TagBaseManager
