/*
 * A plain value holder: the constructor only stores the id, the register type and both flags.
 */
#include "accessleveltag.h"

namespace AccessLevel {

AccessLevelTag::AccessLevelTag(const QString& id, RegisterType registerType, bool update, bool visible)
    : m_id(id)
    , m_registerType(registerType)
    , m_update(update)
    , m_visible(visible)
{
}

} // namespace AccessLevel
