#pragma once

#include "eepromlayout.h"

#include <QString>
#include <QVector>

namespace TagBaseManager {
class Tag;
}

namespace FlowMeter {

// Text of a tag's registers for the file tree; a null string when the registers give no text
// (a date tag without its three registers): the shown text is then kept.
QString eepromRegistersToText(const TagBaseManager::Tag* tag, const EEPROMTag& layout,
                              const QVector<quint16>& registers);
// Registers of a tree text; empty when the text does not fit the tag.
QVector<quint16> eepromTextToRegisters(const TagBaseManager::Tag* tag, const EEPROMTag& layout, const QString& text);

} // namespace FlowMeter
