#pragma once

#include "accessleveltag.h"

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QStringList>

namespace AccessLevel {

// The access table of one level ("user", "service", "factory") for one tag-base version,
// read from "access_v<version>.xml". Owns its entries.
class BaseAccessLevel {
    Q_DECLARE_TR_FUNCTIONS(AccessLevel::BaseAccessLevel)
public:
    BaseAccessLevel(const QString& version, const QString& level);
    ~BaseAccessLevel();
    BaseAccessLevel(const BaseAccessLevel&) = delete;
    BaseAccessLevel& operator=(const BaseAccessLevel&) = delete;

    QString version() const { return m_version; }
    QString level() const { return m_level; }
    QString levelTitle() const { return m_levelTitle; }
    void setLevelTitle(const QString& title) { m_levelTitle = title; }

    // Entries of one register type (1 to 4) keyed by tag id.
    QHash<QString, AccessLevelTag*> tagHash(int registerType) const { return m_tags.value(registerType); }
    AccessLevelTag* tag(int registerType, const QString& id) const { return m_tags.value(registerType).value(id); }
    // Takes ownership; false (and the entry deleted) when the id is already there for its register type.
    bool addTag(AccessLevelTag* tag);

    static QString fileName(const QString& version);
    // Level ids of a file, in file order; empty with errorString when the file cannot be read.
    static QStringList levels(const QString& path, QString* errorString = nullptr);
    // The table of one level (matched exactly); nullptr with errorString when the file cannot be read,
    // is not of that version, or has no such level. An empty version accepts any.
    static BaseAccessLevel* loadFile(const QString& path, const QString& version, const QString& level,
                                     QString* errorString = nullptr);

private:
    QString m_version;
    QString m_level;
    QString m_levelTitle;
    QHash<int, QHash<QString, AccessLevelTag*>> m_tags;
};

} // namespace AccessLevel
