/*
 * Holds one profile's values by tag id in two hashes, one for holding registers and one for coils.
 * Every accessor goes through `select`, which maps HR and CO to their hash and any other register
 * type to null. For any other type, reads return an empty hash or an invalid value, and writes and
 * removals do nothing.
 */
#include "profiledata.h"

namespace FlowMeter {

using TagBaseManager::Tag;

void ProfileData::clear()
{
    m_hr.clear();
    m_co.clear();
}

bool ProfileData::isEmpty() const { return m_hr.isEmpty() && m_co.isEmpty(); }

QHash<QString, QVariant>* ProfileData::select(RegisterType registerType)
{
    // Both overloads share this mapping, so a third register type has to be added to each of them.
    return registerType == Tag::HR ? &m_hr : registerType == Tag::CO ? &m_co : nullptr;
}

const QHash<QString, QVariant>* ProfileData::select(RegisterType registerType) const
{
    return registerType == Tag::HR ? &m_hr : registerType == Tag::CO ? &m_co : nullptr;
}

QHash<QString, QVariant> ProfileData::hash(RegisterType registerType) const
{
    const auto* values = select(registerType);
    // The caller gets its own copy of the hash, so changing it leaves the profile as it is.
    return values ? *values : QHash<QString, QVariant>();
}

void ProfileData::setHash(RegisterType registerType, const QHash<QString, QVariant>& hash)
{
    if (auto* values = select(registerType))
        *values = hash;
}

void ProfileData::insert(RegisterType registerType, const QString& id, const QVariant& value)
{
    if (auto* values = select(registerType))
        values->insert(id, value);
}

void ProfileData::remove(RegisterType registerType, const QString& id)
{
    if (auto* values = select(registerType))
        values->remove(id);
}

QVariant ProfileData::value(RegisterType registerType, const QString& id) const
{
    const auto* values = select(registerType);
    // A missing id and an unhandled register type both give an invalid QVariant, so callers cannot
    // tell these two cases apart.
    return values ? values->value(id) : QVariant();
}

// Both register types must match, key by key and value by value.
bool ProfileData::operator==(const ProfileData& other) const { return m_hr == other.m_hr && m_co == other.m_co; }

} // namespace FlowMeter
