// Password hashing and storage of the access levels.
#include <accesslevel/passwordstore.h>
#include <core/settingsdatabase.h>

#include <testenv.h>

#include <QtTest>

#include <memory>

using AccessLevel::PasswordStore;
using Core::SettingsDatabase;

// Qt Test cases for PasswordStore. Each *_data slot fills a row table, and the slot of the same
// name without the suffix runs once for every row.
class TestPasswordStore : public QObject {
    Q_OBJECT
private slots:
    void pbkdf2_data();
    void pbkdf2();
    void defaultPasswords_data();
    void defaultPasswords();
    void changedPasswordReplacesDefault();
    void storedRecordIsSaltedHash();
    void damagedRecordOpensNothing();
    void refusedChanges();
};

// RFC 7914 section 11 and vectors computed with Python's hashlib.pbkdf2_hmac.
void TestPasswordStore::pbkdf2_data()
{
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QByteArray>("salt");
    QTest::addColumn<int>("iterations");
    QTest::addColumn<QByteArray>("expected");
    // Each row's expected value also sets the derived key length, because the test passes
    // expected.size() to pbkdf2Sha256. The RFC rows ask for 64 bytes, the NUL row for 16 and the
    // UTF-8 row for 32.
    QTest::newRow("rfc7914 1") << QByteArray("passwd") << QByteArray("salt") << 1
                               << QByteArray::fromHex("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57"
                                                      "c20dacbc49ca9cccf179b645991664b39d77ef317c71b845b1e30bd5"
                                                      "09112041d3a19783");
    QTest::newRow("rfc7914 80000") << QByteArray("Password") << QByteArray("NaCl") << 80000
                                   << QByteArray::fromHex("4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff0887"
                                                          "6b34ab56a1d425a1225833549adb841b51c9b3176a272bdebba1d078"
                                                          "478f62b397f33c8d");
    // The explicit lengths 9 and 5 keep the embedded NUL bytes. Without them QByteArray would stop
    // at the first NUL and hash only "pass" and "sa".
    QTest::newRow("nul bytes") << QByteArray("pass\0word", 9) << QByteArray("sa\0lt", 5) << 4096
                               << QByteArray::fromHex("89b69d0516f829893c696226650a8687");
    // The Cyrillic password goes in as its UTF-8 bytes, so this row fixes the encoding that
    // callers hand to the hash.
    QTest::newRow("utf-8") << QStringLiteral("пароль").toUtf8() << QByteArray("salt") << 2
                           << QByteArray::fromHex("c3d005f4ed62cf1486e15634a6d6c08fede54710f9b13fb615ee9b4f02cae3fe");
}

void TestPasswordStore::pbkdf2()
{
    QFETCH(QByteArray, password);
    QFETCH(QByteArray, salt);
    QFETCH(int, iterations);
    QFETCH(QByteArray, expected);
    // Comparing hex strings makes a failure print readable digits instead of raw bytes.
    QCOMPARE(PasswordStore::pbkdf2Sha256(password, salt, iterations, expected.size()).toHex(), expected.toHex());
}

void TestPasswordStore::defaultPasswords_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");
    // The default password of service and factory is the level's own name. The later rows show
    // that matching is exact and case-sensitive, that an empty password fails, and that user and
    // unknown levels accept nothing.
    QTest::newRow("service") << "service" << "service" << true;
    QTest::newRow("factory") << "factory" << "factory" << true;
    QTest::newRow("other level's password") << "service" << "factory" << false;
    QTest::newRow("letter case") << "factory" << "Factory" << false;
    QTest::newRow("empty") << "service" << "" << false;
    QTest::newRow("user takes none") << "user" << "user" << false;
    QTest::newRow("unknown level") << "admin" << "admin" << false;
}

void TestPasswordStore::defaultPasswords()
{
    QFETCH(QString, level);
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    // Each row gets a fresh TestEnv, so the settings database starts empty and only the defaults
    // apply.
    TestEnv env;
    SettingsDatabase settings(env.settingsPath(), QStringLiteral("test"));
    QCOMPARE(PasswordStore(&settings).verify(level, password), accepted);
    // A store without a database must give the same verdict as a store over an empty database.
    QCOMPARE(PasswordStore(nullptr).verify(level, password), accepted);
}

void TestPasswordStore::changedPasswordReplacesDefault()
{
    TestEnv env;
    {
        SettingsDatabase settings(env.settingsPath(), QStringLiteral("test"));
        PasswordStore store(&settings);
        QVERIFY(store.setPassword(QStringLiteral("service"), QStringLiteral("Rig-7319")));
        QVERIFY(store.isChanged(QStringLiteral("service")));
        QVERIFY(!store.isChanged(QStringLiteral("factory")));
    }
    // A fresh store on the same file: the change outlives the program.
    SettingsDatabase settings(env.settingsPath(), QStringLiteral("test"));
    PasswordStore store(&settings);
    QVERIFY(store.verify(QStringLiteral("service"), QStringLiteral("Rig-7319")));
    // Once changed, the default no longer opens the level, and neither does a prefix of the new
    // password. The factory level keeps its default.
    QVERIFY(!store.verify(QStringLiteral("service"), QStringLiteral("service")));
    QVERIFY(!store.verify(QStringLiteral("service"), QStringLiteral("Rig-731")));
    QVERIFY(store.verify(QStringLiteral("factory"), QStringLiteral("factory")));
}

void TestPasswordStore::storedRecordIsSaltedHash()
{
    TestEnv env;
    const QString secret = QStringLiteral("Rig-7319-secret");
    QString fileName;
    QStringList records;
    {
        SettingsDatabase settings(env.settingsPath(), QStringLiteral("test"));
        PasswordStore store(&settings);
        // Both levels get the same secret, so their records can differ only by the salt.
        for (const QString& level : {QStringLiteral("service"), QStringLiteral("factory")}) {
            QVERIFY(store.setPassword(level, secret));
            // The record is read straight from the key AccessLevel/<level>, the same key that
            // damagedRecordOpensNothing writes by hand.
            records << settings.value(QStringLiteral("AccessLevel/") + level).toString();
        }
        // The file name is kept so that the raw file can be read after the database object is
        // gone.
        fileName = settings.fileName();
    }
    // The same password gets a different salt, so the records differ.
    QVERIFY(records.at(0) != records.at(1));
    for (const QString& record : qAsConst(records)) {
        // A record has four '$'-separated fields: the scheme name, the iteration count (at least
        // 10000), a base64 salt of kSaltBytes and a base64 hash of kHashBytes.
        const QStringList parts = record.split(QLatin1Char('$'));
        QCOMPARE(parts.size(), 4);
        QCOMPARE(parts.at(0), QStringLiteral("pbkdf2-sha256"));
        QVERIFY(parts.at(1).toInt() >= 10000);
        QCOMPARE(QByteArray::fromBase64(parts.at(2).toLatin1()).size(), PasswordStore::kSaltBytes);
        QCOMPARE(QByteArray::fromBase64(parts.at(3).toLatin1()).size(), PasswordStore::kHashBytes);
    }
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    // The scheme name may be stored as plain bytes or as UTF-16 little-endian text. Either form
    // shows that this file holds the records.
    QVERIFY(content.contains("pbkdf2-sha256") || content.contains(QByteArray("p\0b\0k\0d\0f\0", 10)));
    QByteArray bigEndian;
    QByteArray littleEndian;
    // Each QChar is split into its high and low byte in both orders, so the plaintext is searched
    // for as UTF-8 and as UTF-16 in either byte order.
    for (QChar c : secret) {
        bigEndian.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        littleEndian.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    }
    QVERIFY(!content.contains(secret.toUtf8()));
    QVERIFY(!content.contains(bigEndian));
    QVERIFY(!content.contains(littleEndian));
}

// A record that cannot be read must not fall back to the well-known default.
void TestPasswordStore::damagedRecordOpensNothing()
{
    TestEnv env;
    SettingsDatabase settings(env.settingsPath(), QStringLiteral("test"));
    // An unparsable value is written under the factory key before the store is created.
    settings.setValue(QStringLiteral("AccessLevel/factory"), QStringLiteral("garbage"));
    PasswordStore store(&settings);
    QVERIFY(!store.verify(QStringLiteral("factory"), QStringLiteral("factory")));
    // Neither the well-known default nor the stored text itself may be accepted.
    QVERIFY(!store.verify(QStringLiteral("factory"), QStringLiteral("garbage")));
}

void TestPasswordStore::refusedChanges()
{
    TestEnv env;
    SettingsDatabase settings(env.settingsPath(), QStringLiteral("test"));
    PasswordStore store(&settings);
    // Four refusals: the user level, an unknown level, an empty password, and a store without a
    // database. Each call returns false.
    QVERIFY(!store.setPassword(QStringLiteral("user"), QStringLiteral("x")));
    QVERIFY(!store.setPassword(QStringLiteral("admin"), QStringLiteral("x")));
    QVERIFY(!store.setPassword(QStringLiteral("service"), QString()));
    QVERIFY(!PasswordStore(nullptr).setPassword(QStringLiteral("service"), QStringLiteral("x")));
    // The refusals must leave no key behind, and the service default must still be accepted
    // afterwards.
    QVERIFY(!settings.contains(QStringLiteral("AccessLevel/user")));
    QVERIFY(!settings.contains(QStringLiteral("AccessLevel/admin")));
    QVERIFY(!settings.contains(QStringLiteral("AccessLevel/service")));
    QVERIFY(store.verify(QStringLiteral("service"), QStringLiteral("service")));
}

QTEST_GUILESS_MAIN(TestPasswordStore)
#include "tst_passwordstore.moc"
