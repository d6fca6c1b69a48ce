#include "writejournal.h"

namespace FlowMeter {

QVector<JournalEntry> journalEntries(const QString& page, const TagBaseManager::VerifyReport& report)
{
    QVector<JournalEntry> entries;
    for (const TagBaseManager::WrittenParameter& p : report.parameters) {
        JournalEntry entry;
        entry.page = page;
        // Tags by the tag base's own name, so that the journal reads the same in either language; shown translated.
        entry.parameter = !p.sourceName.isEmpty() ? p.sourceName : p.name.isEmpty() ? p.id : p.name;
        entry.unit = p.unit;
        entry.oldValue = p.oldValue;
        entry.newValue = p.newValue;
        entry.confirmed = p.state == TagBaseManager::WrittenParameter::Confirmed;
        entries << entry;
    }
    return entries;
}

void setMeterValue(TagBaseManager::WrittenParameter* parameter, const TagBaseManager::Tag* tag,
                   const QVector<quint16>& inMeter)
{
    const bool whole = tag && !inMeter.isEmpty() && inMeter.size() == parameter->words.size();
    parameter->oldValue = whole ? tag->textOf(inMeter) : QString();
}

} // namespace FlowMeter
