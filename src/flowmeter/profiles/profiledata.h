#pragma once

#include <tagbasemanager/tag.h>

#include <QHash>
#include <QString>
#include <QVariant>

namespace FlowMeter {

// Values of one configuration profile by tag id: holding registers and coils. Other register types are ignored.
class ProfileData {
public:
    using RegisterType = TagBaseManager::Tag::RegisterType;

    void clear();
    bool isEmpty() const;

    QHash<QString, QVariant> hash(RegisterType registerType) const;
    void setHash(RegisterType registerType, const QHash<QString, QVariant>& hash);
    void insert(RegisterType registerType, const QString& id, const QVariant& value);
    void remove(RegisterType registerType, const QString& id);
    QVariant value(RegisterType registerType, const QString& id) const;

    bool operator==(const ProfileData& other) const;

private:
    QHash<QString, QVariant>* select(RegisterType registerType);
    const QHash<QString, QVariant>* select(RegisterType registerType) const;

    QHash<QString, QVariant> m_hr;
    QHash<QString, QVariant> m_co;
};

} // namespace FlowMeter
