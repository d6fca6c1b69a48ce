#pragma once

#include "ordercode.h"
#include "parameterlimits.h"

#include <QDomElement>
#include <QPair>
#include <QString>
#include <QVector>

namespace FlowMeter {

// The formats of the factory settings files, without widgets.
namespace FactorySettingsFiles {

QString orderFormFile(const QString& version);
QString envParamsFile(const QString& version);
QString factorySettingsFile(const QString& version);

// One order code element: attributes and "option_1", "option_2", ... up to the first absent or empty one.
// Descriptions and notes (and section names) come in the interface language.
OrderCode readOrderCode(const QDomElement& element);
// Every child of the root is a section; its "ordercode" children are its codes.
QVector<OrderFormSection> readOrderForm(const QDomElement& root);
// The "tag" children of a parameter file, in file order.
QVector<QPair<QString, ParameterLimits>> readLimits(const QDomElement& root);
// The (tag name, value) pairs of a DN file.
QVector<QPair<QString, QString>> readDnValues(const QDomElement& root);

// "<folder>/DN<lineSize>_<letter>" without the suffix.
QString dnBaseName(const QString& folder, const QString& lineSize, const QString& letter);
// Writes a DN file atomically (a failed write leaves the previous file); values are stored as 32-bit
// floats. False with the reason in `error` when the file could not be written.
bool writeDnFile(const QString& path, const QString& version, const QVector<QPair<QString, QString>>& values,
                 QString* error = nullptr);

} // namespace FactorySettingsFiles
} // namespace FlowMeter
