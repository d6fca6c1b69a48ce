/*
 * Tests the back-end independent parts of the database driver: turning -db-* options into a
 * DataBaseConfiguration, its stored QVariantMap form, the SQL each StatementBuilder dialect emits
 * and the plug-in that owns the connection. Argument rows check both the accepted description and
 * that a rejected option list leaves the configuration equal to a default one. The plug-in tests
 * depend on call order: initialize() runs first, then setConfiguration() and setWorkPath(), and
 * the command-line options must still decide the back-end and file. The last test loads the built
 * library to check its metadata and that the loaded instance is the plug-in singleton.
 */
#include <databasedriver/databaseconnection.h>
#include <databasedriver/databasedriverplugin.h>
#include <databasedriver/statementbuilder.h>

#include <testenv.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace DataBaseDriver::Internal;

// Back-end independent parts of the driver: options, the server dialect, the plug-in's configuration.
class TestDataBaseConfiguration : public QObject {
    Q_OBJECT
private slots:
    void arguments_data();
    void arguments();
    void storedFormHasNoPassword();
    void serverDialect_data();
    void serverDialect();
    void pluginPrecedence();
    void hostLoadsThePlugin();
};

// Each row gives the options, whether applyArguments accepts them and the description expected for
// base path "/base". A relative SQLite file such as rig.sqlite resolves to /base/rig.sqlite, while
// /data/c.db stays as is. A host alone gets port 5432 and database tv19vort, and "-workpath /w" is
// accepted but does not change the path in the description.
void TestDataBaseConfiguration::arguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("description");
    QTest::newRow("none") << QStringList{"-workpath", "/w"} << true << "SQLite /base/calibration.sqlite";
    QTest::newRow("file") << QStringList{"-db-sqlite", "rig.sqlite"} << true << "SQLite /base/rig.sqlite";
    QTest::newRow("absolute file") << QStringList{"-db-sqlite", "/data/c.db"} << true << "SQLite /data/c.db";
    QTest::newRow("server defaults") << QStringList{"-db-host", "db.lab"} << true
                                     << "PostgreSQL db.lab:5432/tv19vort";
    QTest::newRow("server") << QStringList{"-db-user", "rig2", "-db-host", "10.0.0.5",
                                           "-db-port", "6543", "-db-name", "calib"}
                            << true << "PostgreSQL rig2@10.0.0.5:6543/calib";
    // These rows must fail: both back-ends given at once, port 70000 beyond the 16-bit range, a
    // non-numeric port, an option with no value, and -db-password, which is refused like any
    // unknown option.
    QTest::newRow("both") << QStringList{"-db-host", "db", "-db-sqlite", "x"} << false << QString();
    QTest::newRow("bad port") << QStringList{"-db-host", "db", "-db-port", "70000"} << false << QString();
    QTest::newRow("port text") << QStringList{"-db-port", "pg"} << false << QString();
    QTest::newRow("no value") << QStringList{"-db-host"} << false << QString();
    QTest::newRow("unknown") << QStringList{"-db-password", "x"} << false << QString();
}

void TestDataBaseConfiguration::arguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, ok);
    QFETCH(QString, description);
    DataBaseConfiguration c;
    QString error;
    QCOMPARE(c.applyArguments(arguments, &error), ok);
    // An error text is filled in exactly when the options are rejected.
    QCOMPARE(error.isEmpty(), ok);
    if (ok)
        QCOMPARE(c.description(QStringLiteral("/base")), description);
    else
        QCOMPARE(c, DataBaseConfiguration()); // a rejected set of options changes nothing
}

void TestDataBaseConfiguration::storedFormHasNoPassword()
{
    // The stored map carries a password, which the configuration must not write back out.
    QVariantMap stored = {{"backend", "postgres"}, {"host", "db.lab"},  {"port", 6000},
                          {"databaseName", "c"},   {"userName", "rig"}, {"password", "secret"}};
    const DataBaseConfiguration c = DataBaseConfiguration::fromVariantMap(stored);
    // The description has the form user@host:port/name and never shows the password.
    QCOMPARE(c.description({}), QStringLiteral("PostgreSQL rig@db.lab:6000/c"));
    QVERIFY(!c.toVariantMap().contains(QStringLiteral("password")));
    // The round trip still compares equal although the password key is absent from the stored
    // form, and an empty map gives the default configuration.
    QCOMPARE(DataBaseConfiguration::fromVariantMap(c.toVariantMap()), c);
    QCOMPARE(DataBaseConfiguration::fromVariantMap({}), DataBaseConfiguration());
}

void TestDataBaseConfiguration::serverDialect_data()
{
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QString>("sqlite");
    QTest::addColumn<QString>("postgres");
    // SQLite keeps AUTOINCREMENT and DATETIME, while PostgreSQL turns them into SERIAL and
    // TIMESTAMP. STRING becomes TEXT on both, references come back with spaces around the
    // parentheses, and PostgreSQL adds ON DELETE SET NULL.
    QTest::newRow("key") << "profileID INTEGER PRIMARY KEY AUTOINCREMENT"
                         << "profileID INTEGER PRIMARY KEY AUTOINCREMENT"
                         << "profileID SERIAL PRIMARY KEY";
    QTest::newRow("timestamp") << "dateCreate DATETIME"
                               << "dateCreate DATETIME"
                               << "dateCreate TIMESTAMP";
    QTest::newRow("string") << "profileName STRING"
                            << "profileName TEXT"
                            << "profileName TEXT";
    QTest::newRow("reference") << "profileID INTEGER REFERENCES profileTable(profileID)"
                               << "profileID INTEGER REFERENCES profileTable ( profileID )"
                               << "profileID INTEGER REFERENCES profileTable ( profileID ) ON DELETE SET NULL";
    QTest::newRow("plain") << "DN INTEGER"
                           << "DN INTEGER"
                           << "DN INTEGER";
}

void TestDataBaseConfiguration::serverDialect()
{
    QFETCH(QString, definition);
    QFETCH(QString, sqlite);
    QFETCH(QString, postgres);
    // A one-column CreateTable request for table t; the same request object is built by both
    // dialects in turn.
    TransactionRequest request;
    request.kind = TransactionRequest::CreateTable;
    request.table = QStringLiteral("t");
    request.columns = QStringList{definition};
    StatementBuilder::Statement statement;
    QString error;
    QVERIFY(StatementBuilder(StatementBuilder::SQLite).build(request, &statement, &error));
    QCOMPARE(statement.sql, QStringLiteral("CREATE TABLE IF NOT EXISTS t (%1)").arg(sqlite));
    QVERIFY(StatementBuilder(StatementBuilder::PostgreSQL).build(request, &statement, &error));
    QCOMPARE(statement.sql, QStringLiteral("CREATE TABLE IF NOT EXISTS t (%1)").arg(postgres));
}

void TestDataBaseConfiguration::pluginPrecedence()
{
    QTemporaryDir work;
    DataBaseDriverPlugin plugin;
    // Constructing the plug-in registers it as the singleton instance.
    QCOMPARE(DataBaseDriverPlugin::instance(), &plugin);
    QString error;
    // A non-numeric port makes initialize fail with a message.
    QVERIFY(!plugin.initialize({"-db-port", "x"}, &error));
    QVERIFY(!error.isEmpty());

    // After the failed call, a second initialize with valid options still succeeds and creates the
    // connection.
    QVERIFY(plugin.initialize({"-db-sqlite", "cli.sqlite"}, &error));
    DataBaseConnection* connection = plugin.dataBaseConnection();
    QVERIFY(connection);
    DataBaseConfiguration server;
    server.setBackend(DataBaseConfiguration::PostgreSQL);
    server.setHost(QStringLiteral("db.lab"));
    plugin.setConfiguration(server); // the command line still wins
    // The work path is set after initialize, and the description on the next lines resolves
    // cli.sqlite against it.
    plugin.setWorkPath(work.path());
    QCOMPARE(connection->configuration().backend(), DataBaseConfiguration::SQLite);
    QCOMPARE(connection->description(), QStringLiteral("SQLite %1/cli.sqlite").arg(work.path()));

    // The work path set after start-up is where the file is made.
    IDataBaseTransaction* t = connection->createTable(QStringLiteral("t"), {QStringLiteral("a INTEGER")});
    // The spy is attached before the transaction is queued so the end signal cannot be missed; the
    // wait allows up to 10 s.
    QSignalSpy spy(t, QOverload<bool>::of(&IDataBaseTransaction::transactionExecutionEnded));
    connection->addTransactionExec(t);
    QVERIFY(spy.wait(10000));
    // The first signal argument is the success flag.
    QVERIFY(spy.at(0).at(0).toBool());
    QVERIFY(QFileInfo::exists(work.filePath(QStringLiteral("cli.sqlite"))));
}

void TestDataBaseConfiguration::hostLoadsThePlugin()
{
    QPluginLoader loader(TestEnv::pluginDir() + QStringLiteral("/libdatabasedriver.so"));
    // QPluginLoader::metaData() returns the IID at the top level and the plug-in's own JSON under
    // "MetaData", both readable without loading the library.
    const QJsonObject meta = loader.metaData().value(QStringLiteral("MetaData")).toObject();
    QCOMPARE(loader.metaData().value(QStringLiteral("IID")).toString(), QStringLiteral("app.Plugin"));
    QCOMPARE(meta.value(QStringLiteral("Name")).toString(), QStringLiteral("DataBaseDriver"));
    QCOMPARE(meta.value(QStringLiteral("Version")).toString(), QStringLiteral("5.48.00"));
    QCOMPARE(meta.value(QStringLiteral("CompatVersion")).toString(), QStringLiteral("5.48.00"));
    QCOMPARE(meta.value(QStringLiteral("Category")).toString(), QStringLiteral("TV19Vort_Config"));
    const QJsonArray dependencies = meta.value(QStringLiteral("Dependencies")).toArray();
    // Exactly one dependency is declared, named Core.
    QCOMPARE(dependencies.size(), 1);
    QCOMPARE(dependencies.first().toObject().value(QStringLiteral("Name")).toString(), QStringLiteral("Core"));

    // instance() loads the library and creates its root object, which must be the same object the
    // plug-in registers as its singleton.
    auto* plugin = qobject_cast<ExtensionSystem::IPlugin*>(loader.instance());
    QVERIFY(plugin);
    QCOMPARE(DataBaseDriverPlugin::instance(), plugin);
    QString error;
    // A -db-host option alone selects the PostgreSQL back-end.
    QVERIFY(plugin->initialize({QStringLiteral("-db-host"), QStringLiteral("db.lab")}, &error));
    QCOMPARE(DataBaseDriverPlugin::instance()->dataBaseConnection()->configuration().backend(),
             DataBaseConfiguration::PostgreSQL);
    // unload() deletes the root object created by this loader and must report success.
    QVERIFY(loader.unload());
}

QTEST_MAIN(TestDataBaseConfiguration)
#include "tst_databaseconfiguration.moc"
