#pragma once

#include "ordercode.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

namespace FlowMeter {

// One value to write into a tag: `registers` when given are sent as they are, else `value` is converted.
// `afterPrevious`: sent only once the write before it in its row has succeeded.
struct TagWrite {
    QString tagId;
    QVariant value;
    QVector<quint16> registers;
    bool afterPrevious = false;
};

// Which tags the rows of the factory settings page stand for, and how codes and values meet.
namespace OrderFormRules {

// The rows of the sensor and environment table that are transferred.
QStringList envParamTags();
// Writes of one sensor and environment row.
QVector<TagWrite> envParamWrites(const QString& tagId, const QString& text);
// Writes of one order-form row: the chosen code (null when none) or the row's text.
QVector<TagWrite> orderFormWrites(const QString& sectionId, const OrderCode* code, const QString& text);
// Tags read for one order-form row.
QStringList orderFormReadTags(const QString& sectionId);
// Index of the first code of a section matching the device values (`value` gives a tag's value,
// invalid when the tag is missing); -1 when none matches.
int matchOrderCode(const QString& sectionId, const QVector<OrderCode>& codes,
                   const std::function<QVariant(const QString&)>& value);
// Sections whose chosen code narrows the codes offered in another section.
QStringList requiredSections(const QString& sectionId);
// A DN code is offered for the chosen flange type, a range code for the chosen DN and fluid.
bool isOffered(const OrderCode& code, const QStringList& chosenCodeIds);

} // namespace OrderFormRules
} // namespace FlowMeter
