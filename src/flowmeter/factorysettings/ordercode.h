#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace FlowMeter {

// One selectable code of an order-form section.
struct OrderCode {
    QString id;
    QString name;
    QString valueLo;
    QString value;
    QString valueHi;
    QString description;
    QString note;
    // Codes of other sections this code goes with (DN codes name flange types, range codes DN and fluid).
    QStringList options;
};

// One section of the order form with its codes in file order.
struct OrderFormSection {
    QString id;
    QString name;
    QVector<OrderCode> orderCodes;
};

} // namespace FlowMeter
