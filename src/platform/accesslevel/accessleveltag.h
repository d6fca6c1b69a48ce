#pragma once

#include <QString>

namespace AccessLevel {

// One entry of an access table: whether a tag is polled and shown at the table's level.
class AccessLevelTag {
public:
    // Numbered as the tag base's register types.
    enum RegisterType { IR = 1, HR = 2, DI = 3, CO = 4 };

    AccessLevelTag(const QString& id, RegisterType registerType, bool update, bool visible);

    QString Id() const { return m_id; }
    RegisterType registerType() const { return m_registerType; }
    bool update() const { return m_update; }
    bool visible() const { return m_visible; }

private:
    QString m_id;
    RegisterType m_registerType;
    bool m_update;
    bool m_visible;
};

} // namespace AccessLevel
