/*
 * Runs the same driver requests against each back-end row added by BackendFixture::addBackendRows,
 * with a fresh fixture built in init() and dropped in cleanup(). Tests get Connection objects from
 * the fixture, and BackendFixture::run executes a transaction and can collect its DataTable. The
 * fixture's client() and tables() read the database back without going through the connection, as
 * a cross-check. The tests cover the full table lifecycle with sorting and paging, values that
 * must stay literal, requests the connection refuses to build, priority order, per-connection
 * insert ids, released transactions and an unreachable server.
 */
#include "backendfixture.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

using namespace DataBaseDriver::Internal;
using DataTable = BackendFixture::DataTable;

namespace {
// Both table names are handed to the fixture in init().
const QString probeTable = QStringLiteral("probeTable");
const QString otherTable = QStringLiteral("probeOther");

// Definitions use the driver's dialect words, which the builder translates per back-end. parentID
// references probeOther, so that table must exist first on a server that checks references.
const QStringList probeColumns = {
    QStringLiteral("probeID INTEGER PRIMARY KEY AUTOINCREMENT"),
    QStringLiteral("parentID INTEGER REFERENCES probeOther(otherID)"),
    QStringLiteral("stamp DATETIME"),
    QStringLiteral("label STRING"),
    QStringLiteral("amount INTEGER"),
};

// Wraps the protected text in single quotes, giving a string literal in the form the connection
// accepts for values and criteria.
QString quoted(const QString& text)
{
    return QStringLiteral("'%1'").arg(IDataBaseTransaction::protect(text));
}
} // namespace

// The driver on each back-end: the same requests must give the same answers.
class TestDataBaseDriver : public QObject {
    Q_OBJECT
private slots:
    // The global data makes every test run once per back-end row.
    void initTestCase_data() { BackendFixture::addBackendRows(); }
    void init();
    void cleanup() { m_fixture.reset(); }

    void tableLifecycle();
    void valuesCannotChangeStatements_data();
    void valuesCannotChangeStatements();
    void malformedRequestsAreRefused_data();
    void malformedRequestsAreRefused();
    void urgentRequestsGoFirst();
    void lastInsertRowidIsPerConnection();
    void releasedTransactionIsNotRun();
    void unreachableServerFails();

private:
    using Connection = BackendFixture::Connection;
    // Each call asks the fixture for another connection, and lastInsertRowidIsPerConnection relies
    // on two calls giving two distinct connections.
    Connection* connection() { return m_fixture->connect(this); }
    void createProbe(Connection* c);

    std::unique_ptr<BackendFixture> m_fixture;
};

void TestDataBaseDriver::init()
{
    QFETCH_GLOBAL(QString, backend);
    // The back-end name comes from the global data row of the current run.
    m_fixture = std::make_unique<BackendFixture>(backend, QStringList{probeTable, otherTable});
}

void TestDataBaseDriver::createProbe(Connection* c)
{
    // The server checks references: the referenced table and key come first.
    QVERIFY(BackendFixture::run(
        c, c->createTable(otherTable, {QStringLiteral("otherID INTEGER PRIMARY KEY AUTOINCREMENT")})));
    QVERIFY(BackendFixture::run(c, c->createTable(probeTable, probeColumns)));
    // Creating again leaves the table and its rows alone.
    QVERIFY(BackendFixture::run(c, c->createTable(probeTable, probeColumns)));
}

void TestDataBaseDriver::tableLifecycle()
{
    Connection* c = connection();
    createProbe(c);
    // Keys 7 and 8 are inserted so the parentID values below refer to existing rows.
    QVERIFY(BackendFixture::run(c, c->insertDataTable(otherTable, {QStringLiteral("otherID")}, {QStringLiteral("7")})));
    QVERIFY(BackendFixture::run(c, c->insertDataTable(otherTable, {QStringLiteral("otherID")}, {QStringLiteral("8")})));
    const QDateTime stamp(QDate(2024, 3, 5), QTime(14, 7, 9));
    const QStringList columns = {QStringLiteral("parentID"), QStringLiteral("stamp"), QStringLiteral("label"),
                                 QStringLiteral("amount")};
    // Values are passed already in SQL form: protect() for the timestamp, quoted text, bare
    // numbers, and the NULL keyword in the second row.
    QVERIFY(BackendFixture::run(c, c->insertDataTable(probeTable, columns,
                                                      {QStringLiteral("7"), IDataBaseTransaction::protect(stamp),
                                                       quoted(QStringLiteral("0050")), QStringLiteral("-3")})));
    QVERIFY(BackendFixture::run(c, c->insertDataTable(probeTable, columns,
                                                      {QStringLiteral("8"), IDataBaseTransaction::protect(stamp),
                                                       quoted(QStringLiteral("1e3")), QStringLiteral("NULL")})));
    DataTable rows;
    // lastInsertRowid yields one row holding the id of the second probe insert, 2.
    QVERIFY(BackendFixture::run(c, c->lastInsertRowid(), &rows));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).at(0).toInt(), 2);

    // All columns in table order; text that looks like a number stays text; timestamps read back as written.
    QVERIFY(BackendFixture::run(c, c->selectionDataTable(probeTable, {}, {}, {}, -1, -1), &rows));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).size(), 5);
    QCOMPARE(rows.at(0).at(0).toInt(), 1);
    QCOMPARE(rows.at(0).at(2).toString(), QStringLiteral("2024-03-05 14:07:09"));
    QCOMPARE(rows.at(0).at(3).toString(), QStringLiteral("0050"));
    QCOMPARE(rows.at(0).at(4).toInt(), -3);
    QCOMPARE(rows.at(1).at(3).toString(), QStringLiteral("1e3"));
    QVERIFY(rows.at(1).at(4).isNull());

    // Requested columns in the requested order, one row for (1, -1).
    QVERIFY(BackendFixture::run(c,
                                c->selectionDataTable(probeTable, {QStringLiteral("label"), QStringLiteral("probeID")},
                                                      {}, QStringLiteral("WHERE amount IS NULL OR amount < 0"), 1, -1),
                                &rows));
    // The criterion matches row 1 (amount -3) and row 2 (amount NULL); a limit of 1 keeps only row
    // 1, with columns in the order label, probeID.
    QCOMPARE(rows, DataTable({{QStringLiteral("0050"), 1}}));

    QVERIFY(BackendFixture::run(c, c->updateDataTable(probeTable, {QStringLiteral("label"), QStringLiteral("amount")},
                                                      {quoted(QStringLiteral("moved")), QStringLiteral("12")},
                                                      QStringLiteral("WHERE probeID = 2"))));
    // client() output separates columns with | and rows with newlines, so only row 2 shows the
    // update.
    QCOMPARE(m_fixture->client(QStringLiteral("SELECT label, amount FROM probeTable ORDER BY probeID")),
             QStringLiteral("0050|-3\nmoved|12"));

    QVERIFY(BackendFixture::run(c, c->deleteDataTable(probeTable, QStringLiteral("WHERE probeID = 1"))));
    QVERIFY(BackendFixture::run(
        c, c->selectionDataTable(probeTable, {}, {}, QStringLiteral("WHERE probeID = 1"), 1, -1), &rows));
    // The deleted row no longer matches.
    QVERIFY(rows.isEmpty());

    // Sorting and paging.
    QVERIFY(BackendFixture::run(c, c->insertDataTable(probeTable, {QStringLiteral("label")}, {quoted("z")})));
    // After the delete the rows are "moved" (id 2) and "z" (id 3). DESC order gives z, moved, and
    // an offset of 1 with no limit leaves only "moved".
    QVERIFY(
        BackendFixture::run(c,
                            c->selectionDataTable(probeTable, {QStringLiteral("label")},
                                                  {{QStringLiteral("label"), DBSelectionDataTable::DESC}}, {}, -1, 1),
                            &rows));
    QCOMPARE(rows, DataTable({{QStringLiteral("moved")}}));
}

void TestDataBaseDriver::valuesCannotChangeStatements_data()
{
    // Each value holds quotes, separators, comments, placeholders, backslashes or non-ASCII text
    // that must be stored and matched as plain text.
    QTest::addColumn<QString>("value");
    QTest::newRow("quote") << QStringLiteral("O'Brien");
    QTest::newRow("drop") << QStringLiteral("'); DROP TABLE probeOther; --");
    QTest::newRow("or-true") << QStringLiteral("x' OR '1'='1");
    QTest::newRow("doubled quotes") << QStringLiteral("a''b");
    QTest::newRow("backslash") << QStringLiteral("C:\\rig\\' ; --");
    QTest::newRow("placeholder") << QStringLiteral("?, $1, :name");
    QTest::newRow("unicode") << QStringLiteral("ДН50 Ü \u2603");
}

void TestDataBaseDriver::valuesCannotChangeStatements()
{
    QFETCH(QString, value);
    Connection* c = connection();
    createProbe(c);
    // probeOther already exists, so this second create with other columns must leave it in place.
    QVERIFY(BackendFixture::run(c, c->createTable(otherTable, {QStringLiteral("otherID INTEGER")})));
    // The decoy row takes id 1, so the value row gets id 2, and a criterion that matched
    // everything would return two rows.
    QVERIFY(BackendFixture::run(c, c->insertDataTable(probeTable, {QStringLiteral("label")}, {quoted("decoy")})));
    QVERIFY(BackendFixture::run(c, c->insertDataTable(probeTable, {QStringLiteral("label")}, {quoted(value)})));

    DataTable rows;
    QVERIFY(
        BackendFixture::run(c,
                            c->selectionDataTable(probeTable, {QStringLiteral("probeID"), QStringLiteral("label")}, {},
                                                  QStringLiteral("WHERE label = %1").arg(quoted(value)), -1, -1),
                            &rows));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).at(0).toInt(), 2);
    // The label read back is passed through stringPreparation before being compared with the
    // original value.
    QCOMPARE(IDataBaseTransaction::stringPreparation(rows.at(0).at(1).toString()), value);

    // After the update the row holds value+value, so the delete by the original value matches
    // nothing and the count stays 2: the decoy and the doubled row.
    QVERIFY(BackendFixture::run(c, c->updateDataTable(probeTable, {QStringLiteral("label")}, {quoted(value + value)},
                                                      QStringLiteral("WHERE label = %1").arg(quoted(value)))));
    QVERIFY(
        BackendFixture::run(c, c->deleteDataTable(probeTable, QStringLiteral("WHERE label = %1").arg(quoted(value)))));
    QCOMPARE(m_fixture->client(QStringLiteral("SELECT count(*) FROM probeTable")), QStringLiteral("2"));
    // probeOther must still exist, showing the "drop" value never ran as a statement.
    QVERIFY(m_fixture->tables().contains(QStringLiteral("probeother")));
}

void TestDataBaseDriver::malformedRequestsAreRefused_data()
{
    // For every row, the connection must return a null transaction instead of building a
    // statement.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("criterion");
    // Kinds are stored as int so they fit a data column, and they are compared back below.
    const int insert = TransactionRequest::Insert;
    const int select = TransactionRequest::Select;
    const int create = TransactionRequest::CreateTable;
    const QStringList label = {QStringLiteral("label")};
    QTest::newRow("value not escaped") << insert << probeTable << label
                                       << QStringList{"'x'); DROP TABLE probeOther; --'"} << QString();
    QTest::newRow("value is an expression") << insert << probeTable << label << QStringList{"(SELECT 1)"} << QString();
    QTest::newRow("two literals") << insert << probeTable << label << QStringList{"'a' || 'b'"} << QString();
    QTest::newRow("open quote") << insert << probeTable << label << QStringList{"'abc"} << QString();
    QTest::newRow("bare word") << insert << probeTable << label << QStringList{"label"} << QString();
    QTest::newRow("count mismatch") << insert << probeTable << label << QStringList{"1", "2"} << QString();
    QTest::newRow("second statement") << select << probeTable << QStringList() << QStringList()
                                      << "WHERE label = 'a'; DROP TABLE probeOther";
    QTest::newRow("comment") << select << probeTable << QStringList() << QStringList() << "WHERE label = 'a' -- x";
    QTest::newRow("block comment") << select << probeTable << QStringList() << QStringList() << "WHERE /* x */ 1 = 1";
    QTest::newRow("placeholder") << select << probeTable << QStringList() << QStringList() << "WHERE label = ?";
    QTest::newRow("double quotes") << select << probeTable << QStringList() << QStringList() << "WHERE \"label\" = 1";
    QTest::newRow("no WHERE") << select << probeTable << QStringList() << QStringList() << "label = 'a'";
    QTest::newRow("table name") << select << "probeTable; DROP TABLE x" << QStringList() << QStringList() << QString();
    QTest::newRow("column name") << select << probeTable << QStringList{"label, (SELECT 1)"} << QStringList()
                                 << QString();
    QTest::newRow("literal in definition")
        << create << probeTable << QStringList{"a TEXT DEFAULT 'x'"} << QStringList() << QString();
    QTest::newRow("no columns") << create << probeTable << QStringList() << QStringList() << QString();
}

void TestDataBaseDriver::malformedRequestsAreRefused()
{
    QFETCH(int, kind);
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, values);
    QFETCH(QString, criterion);
    Connection* c = connection();
    IDataBaseTransaction* t = nullptr;
    if (kind == TransactionRequest::Insert)
        t = c->insertDataTable(table, columns, values);
    else if (kind == TransactionRequest::Select)
        t = c->selectionDataTable(table, columns, {}, criterion, -1, -1);
    else
        t = c->createTable(table, columns);
    QVERIFY(!t);
    c->addTransactionExec(t); // a null transaction is ignored
}

void TestDataBaseDriver::urgentRequestsGoFirst()
{
    Connection* c = connection();
    createProbe(c);
    QStringList order;
    QVector<IDataBaseTransaction*> all;
    // Priorities 1, 1, 5, 1, 3 for a to e. Higher numbers run first and equal ones keep queue
    // order, giving c, e, a, b, d.
    const QVector<QPair<QString, int>> requests = {{"a", 1}, {"b", 1}, {"c", 5}, {"d", 1}, {"e", 3}};
    for (const auto& r : requests) {
        IDataBaseTransaction* t =
            c->insertDataTable(probeTable, {QStringLiteral("label")}, {quoted(r.first)}, r.second);
        // The handler checks that results arrive on the main thread and records the completion
        // order.
        connect(t, QOverload<bool>::of(&IDataBaseTransaction::transactionExecutionEnded), this,
                [&order, r, t](bool ok) {
                    QVERIFY(ok);
                    QCOMPARE(QThread::currentThread(), qApp->thread());
                    order << r.first;
                    // Marking the finished transaction Released lets the connection dispose of it,
                    // as releasedTransactionIsNotRun shows.
                    t->setStatus(IDataBaseTransaction::Released);
                });
        all << t;
    }
    // All five are queued only after every transaction exists, so the order is decided by priority
    // and not by timing.
    for (IDataBaseTransaction* t : all)
        c->addTransactionExec(t);
    QTRY_COMPARE_WITH_TIMEOUT(order.size(), 5, 20000);
    QCOMPARE(order, QStringList({"c", "e", "a", "b", "d"}));
    // The row ids follow the same order, confirming that the inserts ran in that order and were
    // not only reported in it.
    QCOMPARE(m_fixture->client(QStringLiteral("SELECT label FROM probeTable ORDER BY probeID")).split('\n'),
             QStringList({"c", "e", "a", "b", "d"}));
}

void TestDataBaseDriver::lastInsertRowidIsPerConnection()
{
    Connection* first = connection();
    Connection* second = connection();
    createProbe(first);
    QVERIFY(BackendFixture::run(first, first->insertDataTable(probeTable, {QStringLiteral("label")}, {quoted("1")})));
    QVERIFY(BackendFixture::run(second, second->insertDataTable(probeTable, {QStringLiteral("label")}, {quoted("2")})));
    DataTable rows;
    QVERIFY(BackendFixture::run(first, first->lastInsertRowid(), &rows));
    // value() yields a default instead of asserting if the result is empty.
    QCOMPARE(rows.value(0).value(0).toInt(), 1);
    QVERIFY(BackendFixture::run(second, second->lastInsertRowid(), &rows));
    // Each connection reports its own last insert (1 and 2), not the latest insert overall.
    QCOMPARE(rows.value(0).value(0).toInt(), 2);
}

void TestDataBaseDriver::releasedTransactionIsNotRun()
{
    Connection* c = connection();
    createProbe(c);
    IDataBaseTransaction* dropped = c->insertDataTable(probeTable, {QStringLiteral("label")}, {quoted("never")});
    c->addTransactionExec(dropped);
    // Releasing right after queuing must make the connection destroy the transaction without
    // running it.
    dropped->setStatus(IDataBaseTransaction::Released);
    QSignalSpy destroyed(dropped, &QObject::destroyed);
    QVERIFY(destroyed.wait(5000));
    // A later request still runs, and only its row is in the table.
    QVERIFY(BackendFixture::run(c, c->insertDataTable(probeTable, {QStringLiteral("label")}, {quoted("kept")})));
    QCOMPARE(m_fixture->client(QStringLiteral("SELECT label FROM probeTable")), QStringLiteral("kept"));
}

void TestDataBaseDriver::unreachableServerFails()
{
    QFETCH_GLOBAL(QString, backend);
    if (backend != QLatin1String("postgres"))
        QSKIP("server only");
    DataBaseConfiguration nowhere = m_fixture->configuration();
    // A copy of the fixture's configuration with port 1, used by a connection built directly and
    // not through the fixture.
    nowhere.setPort(1);
    Connection c;
    c.setConfiguration(nowhere, m_fixture->workPath());
    IDataBaseTransaction* t = c.selectionDataTable(probeTable, {}, {}, {}, -1, -1);
    QSignalSpy spy(t, QOverload<bool>::of(&IDataBaseTransaction::transactionExecutionEnded));
    c.addTransactionExec(t);
    QVERIFY(spy.wait(20000));
    QCOMPARE(spy.at(0).at(0).toBool(), false);
    // The error names the address and port that failed.
    QVERIFY(t->errorString().contains(QStringLiteral("127.0.0.1:1/")));
    // The error must not include the value of PGPASSWORD.
    QVERIFY(!t->errorString().contains(qEnvironmentVariable("PGPASSWORD")));
}

QTEST_MAIN(TestDataBaseDriver)
#include "tst_databasedriver.moc"
