#pragma once

#include <QString>
#include <QVector>

namespace TagBaseManager {
class BaseTag;
class Tag;
} // namespace TagBaseManager

namespace BivSim {

class RegisterStore;

// Reads and writes the values of named tags in a register store, through the tag base's codec.
// Ids are given without the "tavo::" prefix. A tag the base lacks reads as the fallback and
// ignores writes, so one model serves both firmware generations.
class TagAccess {
public:
    TagAccess(const TagBaseManager::BaseTag* base, RegisterStore* store);

    static QString fullId(const QString& id);
    // First tag of that id in IR, HR, DI, CO order; the id may carry the prefix or not.
    TagBaseManager::Tag* tag(const QString& id) const;

    QVector<quint16> words(const TagBaseManager::Tag* tag) const;
    void setWords(const TagBaseManager::Tag* tag, const QVector<quint16>& words);

    double number(const QString& id, double fallback = 0.0) const;
    void setNumber(const QString& id, double value);
    // The value as the tag base shows it (flags as 0/1, floats with the tag's precision).
    QString text(TagBaseManager::Tag* tag) const;
    // Text as Tag::encode takes it; a flag takes 0 or 1 and changes only its bits of the word.
    bool setText(TagBaseManager::Tag* tag, const QString& text);
    void setFlag(const QString& id, bool on);

private:
    const TagBaseManager::BaseTag* m_base;
    RegisterStore* m_store;
};

} // namespace BivSim
