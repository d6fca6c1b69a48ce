#pragma once

#include "devicejournal.h"

#include <tagbasemanager/writeverifier.h>

namespace FlowMeter {

// The device journal's entries of one verified write: one per parameter, confirmed only where the
// read-back found what was sent.
QVector<JournalEntry> journalEntries(const QString& page, const TagBaseManager::VerifyReport& report);

} // namespace FlowMeter
