#pragma once

#include "tag.h"

#include <QHash>
#include <QObject>
#include <QString>

namespace TagBaseManager {

// The register map of one firmware version: tags by register type, keyed by id. Owns the tags.
class BaseTag : public QObject {
    Q_OBJECT
public:
    explicit BaseTag(QObject* parent = nullptr);
    ~BaseTag() override;

    QString version() const { return m_version; }
    void setVersion(const QString& version) { m_version = version; }

    QHash<QString, Tag*> tagHash(Tag::RegisterType type) const { return m_tags.value(type); }
    // Takes ownership; false when the id is already used in that register type.
    bool addTag(Tag* tag);
    // First hit in IR, HR, DI, CO order; nullptr when none.
    Tag* findTag(const QString& id) const;
    QList<Tag*> allTags() const;
    // Parameter groups in file order: group id ("SystemVariables") and its title.
    QList<QPair<QString, QString>> groups() const { return m_groups; }
    void addGroup(const QString& id, const QString& title) { m_groups.append({id, title}); }
    // Groups nest: the enclosing group's id, empty for a top-level group.
    QString parentGroup(const QString& id) const { return m_groupParents.value(id); }
    void setParentGroup(const QString& id, const QString& parent) { m_groupParents.insert(id, parent); }
    QString groupTitle(const QString& id) const;

private:
    QString m_version;
    QHash<int, QHash<QString, Tag*>> m_tags;
    QList<QPair<QString, QString>> m_groups;
    QHash<QString, QString> m_groupParents;
};

} // namespace TagBaseManager
