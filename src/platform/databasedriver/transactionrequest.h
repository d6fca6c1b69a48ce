#pragma once

#include "dbselectiondatatable.h"

#include <QMap>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace DataBaseDriver {
namespace Internal {

using DataTable = QVector<QVector<QVariant>>;

// Everything the worker needs to run one operation; copied to the worker, so it holds no object pointers.
struct TransactionRequest {
    enum Kind { CreateTable, Insert, Update, Delete, Select, LastInsertRowid };

    Kind kind = Select;
    QString table;
    QStringList columns; // column definitions for CreateTable, column names otherwise
    QStringList values;  // SQL literal texts, one per column
    QString criterion;   // "WHERE ..." or empty
    QMap<QString, DBSelectionDataTable::TypeSort> sort;
    int limit = -1;
    int offset = -1;
};

} // namespace Internal
} // namespace DataBaseDriver
