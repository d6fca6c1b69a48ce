#pragma once

#include "devicejournal.h"

#include <tagbasemanager/writeverifier.h>

namespace FlowMeter {

// The device journal's entries of one verified write: one per parameter, confirmed only where the
// read-back found what was sent.
QVector<JournalEntry> journalEntries(const QString& page, const TagBaseManager::VerifyReport& report);

// Gives a written parameter as its old value what the meter held just before the write, in the text
// of its new value; without words read whole it has no old value, not the last poll's.
void setMeterValue(TagBaseManager::WrittenParameter* parameter, const TagBaseManager::Tag* tag,
                   const QVector<quint16>& inMeter);

} // namespace FlowMeter
