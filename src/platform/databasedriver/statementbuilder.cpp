/*
 * Turns a TransactionRequest into SQL text plus an ordered list of values to bind, for either
 * SQLite or PostgreSQL. A small lexer splits column definitions, values and criteria into
 * identifiers, numbers, strings, NULL and a fixed set of operator symbols. It rejects anything
 * else, including comment markers and unclosed quotes. Table, column and sort names are checked as
 * plain identifiers before any text is built. Number and string literals become "?" and are
 * appended to the bindings in the order they appear, so placeholders and bindings stay aligned.
 * The dialect changes only type names, reference actions, the last-insert query and the LIMIT
 * needed before OFFSET.
 */
#include "statementbuilder.h"

#include <QRegularExpression>

#include <algorithm>

namespace DataBaseDriver {
namespace Internal {

namespace {

// text keeps the source spelling for re-emitting, and value holds the parsed content of numbers
// and strings for binding.
struct Token {
    enum Type { Identifier, Number, String, Null, Symbol };
    Type type;
    QString text;
    QVariant value;
};

bool isLiteral(const Token& t)
{
    return t.type == Token::Number || t.type == Token::String;
}

bool lexString(const QString& text, int* pos, Token* token)
{
    QString value;
    // Scanning starts after the opening quote. A doubled quote stands for one quote, so 'O''Brien'
    // yields O'Brien and pos moves past the closing quote. Reaching the end first means the
    // literal is unclosed.
    int i = *pos + 1;
    while (i < text.size()) {
        if (text.at(i) == QLatin1Char('\'')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\'')) {
                value += QLatin1Char('\'');
                i += 2;
                continue;
            }
            *pos = i + 1;
            *token = {Token::String, QString(), value};
            return true;
        }
        value += text.at(i++);
    }
    return false;
}

Token lexNumber(const QString& text, int* pos)
{
    // This is called only on an ASCII digit, so the anchored match is never empty. Example: "42"
    // gives the integer 42. "12.5e3" fails toLongLong and becomes the double 12500, and a digit
    // run too long for 64 bits also falls back to double.
    static const QRegularExpression re(QStringLiteral("\\d+(\\.\\d+)?([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch m =
        re.match(text, *pos, QRegularExpression::NormalMatch, QRegularExpression::AnchoredMatchOption);
    const QString number = m.captured();
    *pos += number.size();
    bool ok = false;
    const qlonglong integer = number.toLongLong(&ok);
    return {Token::Number, number, ok ? QVariant(integer) : QVariant(number.toDouble())};
}

bool lexSymbol(const QString& text, int* pos, Token* token)
{
    static const QStringList symbols = {
        QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral("<="), QStringLiteral(">="),
        QStringLiteral("||"), QStringLiteral("="),  QStringLiteral("<"),  QStringLiteral(">"),
        QStringLiteral("("),  QStringLiteral(")"),  QStringLiteral(","),  QStringLiteral("+"),
        QStringLiteral("-"),  QStringLiteral("*"),  QStringLiteral("/"),  QStringLiteral("%")};
    // The comment openers are refused before "-" or "/" could match alone, so no SQL comment can
    // enter the text.
    if (text.midRef(*pos, 2) == QLatin1String("--") || text.midRef(*pos, 2) == QLatin1String("/*"))
        return false;
    // The two-character symbols come first in the list, so "<=" is one token rather than "<" then
    // "=".
    for (const QString& s : symbols) {
        if (text.midRef(*pos, s.size()) == s) {
            *pos += s.size();
            *token = {Token::Symbol, s, {}};
            return true;
        }
    }
    return false;
}

// Splits SQL text into plain tokens; anything outside the small accepted language is an error.
bool lex(const QString& text, QVector<Token>* tokens, QString* errorString)
{
    int pos = 0;
    while (pos < text.size()) {
        const QChar c = text.at(pos);
        Token token;
        if (c.isSpace()) {
            ++pos;
            continue;
        }
        if (c == QLatin1Char('\'')) {
            if (!lexString(text, &pos, &token)) {
                *errorString = StatementBuilder::tr("A string literal is not closed: %1").arg(text);
                return false;
            }
        } else if (c.isDigit() && c.unicode() < 128) {
            token = lexNumber(text, &pos);
        } else if ((c.isLetter() && c.unicode() < 128) || c == QLatin1Char('_')) {
            const int start = pos;
            while (pos < text.size() && text.at(pos).unicode() < 128 &&
                   (text.at(pos).isLetterOrNumber() || text.at(pos) == QLatin1Char('_')))
                ++pos;
            const QString word = text.mid(start, pos - start);
            // NULL in any case becomes its own token with an empty value, which binds as SQL null.
            // Every other word, keywords included, is an identifier.
            token = {word.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0 ? Token::Null : Token::Identifier,
                     word,
                     {}};
        } else if (!lexSymbol(text, &pos, &token)) {
            *errorString = StatementBuilder::tr("Unexpected \"%1\" in: %2").arg(c).arg(text);
            return false;
        }
        tokens->append(token);
    }
    return true;
}

// Exactly one literal, optionally signed; its value is what gets bound.
bool literalValue(const QString& text, QVariant* value, QString* errorString)
{
    QVector<Token> tokens;
    if (!lex(text, &tokens, errorString))
        return false;
    // Examples: "'abc'" gives abc, "NULL" gives a null QVariant and "-3" (a sign symbol, then a
    // number) gives -3. "3+4" or "abc" is refused.
    if (tokens.size() == 1 && (isLiteral(tokens.at(0)) || tokens.at(0).type == Token::Null)) {
        *value = tokens.at(0).value;
        return true;
    }
    if (tokens.size() == 2 && tokens.at(0).type == Token::Symbol && tokens.at(1).type == Token::Number &&
        (tokens.at(0).text == QLatin1String("-") || tokens.at(0).text == QLatin1String("+"))) {
        const QVariant v = tokens.at(1).value;
        const bool negative = tokens.at(0).text == QLatin1String("-");
        *value = v.type() == QVariant::LongLong ? QVariant(negative ? -v.toLongLong() : v.toLongLong())
                                                : QVariant(negative ? -v.toDouble() : v.toDouble());
        return true;
    }
    *errorString = StatementBuilder::tr("Not a single SQL literal: %1").arg(text);
    return false;
}

bool isWord(const Token& t, const char* word)
{
    return t.type == Token::Identifier && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

} // namespace

bool StatementBuilder::isIdentifier(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

bool StatementBuilder::build(const TransactionRequest& request, StatementBuilder::Statement* statement,
                             QString* errorString) const
{
    *statement = StatementBuilder::Statement();
    // LastInsertRowid has no table, and an empty name would fail isIdentifier, so its check is
    // skipped.
    if (request.kind != TransactionRequest::LastInsertRowid && !checkNames(request, errorString))
        return false;
    switch (request.kind) {
    case TransactionRequest::CreateTable: return createTable(request, statement, errorString);
    case TransactionRequest::Insert: return insert(request, statement, errorString);
    case TransactionRequest::Update: return update(request, statement, errorString);
    case TransactionRequest::Delete: return remove(request, statement, errorString);
    case TransactionRequest::Select: return select(request, statement, errorString);
    case TransactionRequest::LastInsertRowid:
        // Both are per session, so each connection sees only its own inserts.
        statement->sql =
            m_dialect == PostgreSQL ? QStringLiteral("SELECT lastval()") : QStringLiteral("SELECT last_insert_rowid()");
        return true;
    }
    return false;
}

bool StatementBuilder::checkNames(const TransactionRequest& request, QString* errorString) const
{
    QStringList names = request.sort.keys();
    names << request.table;
    // Create-table columns are whole definitions with types and constraints; columnDefinition
    // checks their first token instead.
    if (request.kind != TransactionRequest::CreateTable)
        names << request.columns;
    for (const QString& name : names) {
        if (!isIdentifier(name)) {
            *errorString = tr("\"%1\" is not a table or column name.").arg(name);
            return false;
        }
    }
    return true;
}

bool StatementBuilder::createTable(const TransactionRequest& request, StatementBuilder::Statement* statement,
                                   QString* errorString) const
{
    if (request.columns.isEmpty()) {
        *errorString = tr("A table needs at least one column.");
        return false;
    }
    QStringList definitions;
    for (const QString& column : request.columns) {
        QString sql;
        if (!columnDefinition(column, &sql, errorString))
            return false;
        definitions << sql;
    }
    statement->sql = QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(request.table, definitions.join(", "));
    return true;
}

// "name TYPE constraints..." made only of words, numbers and brackets. SQLite's STRING has numeric
// affinity and would turn "0050" into 50, so it becomes TEXT everywhere; PostgreSQL gets its own
// names for the auto-increment key and timestamps, and its references set to null on delete.
bool StatementBuilder::columnDefinition(const QString& definition, QString* sql, QString* errorString) const
{
    QVector<Token> tokens;
    if (!lex(definition, &tokens, errorString))
        return false;
    if (tokens.isEmpty() || tokens.at(0).type != Token::Identifier) {
        *errorString = tr("A column definition must start with the column name: %1").arg(definition);
        return false;
    }
    // This is found beforehand because AUTOINCREMENT comes after the type it changes.
    const bool autoIncrement =
        std::any_of(tokens.cbegin(), tokens.cend(), [](const Token& t) { return isWord(t, "AUTOINCREMENT"); });
    QStringList words;
    for (int i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens.at(i);
        if (t.type == Token::String || (t.type == Token::Symbol && t.text != QLatin1String("(") &&
                                        t.text != QLatin1String(")") && t.text != QLatin1String(","))) {
            *errorString = tr("Only names, numbers and brackets may appear in a column definition: %1").arg(definition);
            return false;
        }
        if (isWord(t, "STRING")) {
            words << QStringLiteral("TEXT");
        } else if (m_dialect == PostgreSQL && isWord(t, "DATETIME")) {
            words << QStringLiteral("TIMESTAMP");
        } else if (m_dialect == PostgreSQL && autoIncrement && i == 1 && isWord(t, "INTEGER")) {
            words << QStringLiteral("SERIAL");
        } else if (m_dialect == PostgreSQL && isWord(t, "AUTOINCREMENT")) {
            continue;
        } else if (m_dialect == PostgreSQL && isWord(t, "REFERENCES")) {
            // The server enforces what SQLite only declares; a deleted profile leaves its devices and
            // results in place with no profile, as on SQLite, instead of refusing the delete.
            const int start = i;
            // Example: "profile INTEGER REFERENCES profiles(id)" copies REFERENCES, the table and
            // the bracketed column list, then appends the action. The result is "profile INTEGER
            // REFERENCES profiles ( id ) ON DELETE SET NULL", and the outer loop resumes after the
            // closing bracket.
            ++i; // the referenced table
            if (i + 1 < tokens.size() && tokens.at(i + 1).text == QLatin1String("(")) {
                while (i < tokens.size() && tokens.at(i).text != QLatin1String(")"))
                    ++i;
            }
            for (int j = start; j <= i && j < tokens.size(); ++j)
                words << tokens.at(j).text;
            words << QStringLiteral("ON DELETE SET NULL");
        } else {
            words << t.text;
        }
    }
    *sql = words.join(QLatin1Char(' '));
    return true;
}

bool StatementBuilder::insert(const TransactionRequest& request, StatementBuilder::Statement* statement,
                              QString* errorString) const
{
    if (request.columns.isEmpty() || request.columns.size() != request.values.size()) {
        *errorString = tr("An insert needs one value per column.");
        return false;
    }
    QStringList marks;
    for (const QString& text : request.values) {
        QVariant value;
        // Each value must be a single literal, so an expression or a column name given as a value
        // is refused rather than put into the SQL.
        if (!literalValue(text, &value, errorString))
            return false;
        statement->bindings << value;
        marks << QStringLiteral("?");
    }
    statement->sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(request.table, request.columns.join(", "), marks.join(", "));
    return true;
}

bool StatementBuilder::update(const TransactionRequest& request, StatementBuilder::Statement* statement,
                              QString* errorString) const
{
    if (request.columns.isEmpty() || request.columns.size() != request.values.size()) {
        *errorString = tr("An update needs one value per column.");
        return false;
    }
    QStringList assignments;
    for (int i = 0; i < request.columns.size(); ++i) {
        QVariant value;
        if (!literalValue(request.values.at(i), &value, errorString))
            return false;
        statement->bindings << value;
        assignments << request.columns.at(i) + QStringLiteral(" = ?");
    }
    statement->sql = QStringLiteral("UPDATE %1 SET %2").arg(request.table, assignments.join(", "));
    // The criterion is appended after SET, so its bindings follow the SET values in placeholder
    // order.
    return criterion(request.criterion, statement, errorString);
}

bool StatementBuilder::remove(const TransactionRequest& request, StatementBuilder::Statement* statement,
                              QString* errorString) const
{
    statement->sql = QStringLiteral("DELETE FROM %1").arg(request.table);
    // An empty criterion leaves a DELETE without WHERE, which removes every row.
    return criterion(request.criterion, statement, errorString);
}

bool StatementBuilder::select(const TransactionRequest& request, StatementBuilder::Statement* statement,
                              QString* errorString) const
{
    const QString columns = request.columns.isEmpty() ? QStringLiteral("*") : request.columns.join(", ");
    statement->sql = QStringLiteral("SELECT %1 FROM %2").arg(columns, request.table);
    if (!criterion(request.criterion, statement, errorString))
        return false;
    QStringList order;
    // The sort map iterates in key order, so ORDER BY lists columns alphabetically, not in the
    // order the caller added them.
    for (auto it = request.sort.cbegin(); it != request.sort.cend(); ++it)
        order << it.key() +
                     (it.value() == DBSelectionDataTable::DESC ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    // Without an order the server may return rows as it likes; the first column is the key in every table.
    statement->sql += QStringLiteral(" ORDER BY ") + (order.isEmpty() ? QStringLiteral("1") : order.join(", "));
    // Example: limit -1 and offset 20 give "... ORDER BY 1 LIMIT -1 OFFSET 20" on SQLite, whose
    // grammar allows OFFSET only after LIMIT. On PostgreSQL they give "... ORDER BY 1 OFFSET 20".
    if (request.limit > 0)
        statement->sql += QStringLiteral(" LIMIT %1").arg(request.limit);
    else if (request.offset > 0 && m_dialect == SQLite)
        statement->sql += QStringLiteral(" LIMIT -1");
    if (request.offset > 0)
        statement->sql += QStringLiteral(" OFFSET %1").arg(request.offset);
    return true;
}

bool StatementBuilder::criterion(const QString& text, StatementBuilder::Statement* statement,
                                 QString* errorString) const
{
    QVector<Token> tokens;
    if (!lex(text, &tokens, errorString))
        return false;
    // Empty or blank text adds nothing, so the statement has no WHERE clause.
    if (tokens.isEmpty())
        return true;
    if (!isWord(tokens.at(0), "WHERE")) {
        *errorString = tr("A criterion must start with WHERE: %1").arg(text);
        return false;
    }
    QStringList parts;
    for (const Token& t : tokens) {
        // Example: "WHERE id = 5 AND name = 'x'" becomes "WHERE id = ? AND name = ?" with bindings
        // 5 and x. Names, operators and NULL are copied as text, so "IS NULL" stays as written.
        if (isLiteral(t)) {
            parts << QStringLiteral("?");
            statement->bindings << t.value;
        } else {
            parts << t.text;
        }
    }
    // This is appended right after the base statement, which for SELECT comes before ORDER BY and
    // LIMIT.
    statement->sql += QLatin1Char(' ') + parts.join(QLatin1Char(' '));
    return true;
}

} // namespace Internal
} // namespace DataBaseDriver
