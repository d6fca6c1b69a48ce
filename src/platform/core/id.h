/*
 * Names actions, menus, groups and contexts by a byte string, so they can be compared and used as
 * hash keys.
 */
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace Core {

// Identifier of an action, menu, group or context ("App.Menu.File").
class Id {
public:
    Id() = default;
    // Implicit, so a string literal such as "App.Menu.File" can be passed wherever an Id is
    // expected.
    Id(const char* name) : m_name(name) {}
    explicit Id(const QByteArray& name) : m_name(name) {}
    static Id fromString(const QString& name) { return Id(name.toUtf8()); }

    QByteArray name() const { return m_name; }
    QString toString() const { return QString::fromUtf8(m_name); }
    // A default-constructed or empty Id is invalid; ActionContainer::addAction then uses a default
    // group.
    bool isValid() const { return !m_name.isEmpty(); }
    bool operator==(const Id& o) const { return m_name == o.m_name; }
    bool operator!=(const Id& o) const { return m_name != o.m_name; }

private:
    QByteArray m_name;
};

// Hashes the name, so ids that compare equal hash equally and can key a QHash.
inline uint qHash(const Id& id, uint seed = 0) { return ::qHash(id.name(), seed); }

} // namespace Core
