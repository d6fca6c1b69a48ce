#pragma once

#include "transactionrequest.h"

#include <QCoreApplication>
#include <QString>
#include <QVariantList>

namespace DataBaseDriver {
namespace Internal {

// Turns a request into a prepared statement. Caller text never reaches the SQL as it stands: value
// literals and criterion literals are lexed and bound as parameters, and whatever is left (names,
// operators, keywords) must be made of plain identifiers and operators. Quotes that do not close,
// comments, statement separators and placeholders are refused, so a value cannot change what a
// statement does.
class StatementBuilder {
    Q_DECLARE_TR_FUNCTIONS(StatementBuilder)
public:
    enum Dialect { SQLite, PostgreSQL };
    // One statement ready for QSqlQuery::prepare, its values bound in order.
    struct Statement {
        QString sql;
        QVariantList bindings;
    };

    explicit StatementBuilder(Dialect dialect)
        : m_dialect(dialect)
    {
    }

    bool build(const TransactionRequest& request, Statement* statement, QString* errorString) const;

    static bool isIdentifier(const QString& name);

private:
    bool createTable(const TransactionRequest& request, Statement* statement, QString* errorString) const;
    bool insert(const TransactionRequest& request, Statement* statement, QString* errorString) const;
    bool update(const TransactionRequest& request, Statement* statement, QString* errorString) const;
    bool remove(const TransactionRequest& request, Statement* statement, QString* errorString) const;
    bool select(const TransactionRequest& request, Statement* statement, QString* errorString) const;
    bool columnDefinition(const QString& definition, QString* sql, QString* errorString) const;
    bool criterion(const QString& text, Statement* statement, QString* errorString) const;
    bool checkNames(const TransactionRequest& request, QString* errorString) const;

    Dialect m_dialect;
};

} // namespace Internal
} // namespace DataBaseDriver
