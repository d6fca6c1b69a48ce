#pragma once

#include "id.h"

#include <QList>

namespace Core {

// The set of contexts in which a command is active; "Global Context" is always active.
class Context {
public:
    Context() = default;
    explicit Context(Id id) { m_ids.append(id); }
    void add(Id id) { m_ids.append(id); }
    bool contains(Id id) const { return m_ids.contains(id); }
    QList<Id> ids() const { return m_ids; }

private:
    QList<Id> m_ids;
};

} // namespace Core
