/*
 * Tests ProfileArchive, which packs profile XML files into password-protected zip archives, and
 * ProfileRead, which reads a named entry back out of such an archive. An external Python zipfile
 * check verifies what addFile writes. Each test gets a fresh TestEnv and Core::ICore from init(),
 * so a password stored in settings by one test cannot reach the next. Every profile written here
 * carries one processFluid tag whose value shows which file a later read came from. ZipForge
 * hand-builds archives of unusual shapes, and FileSizeLimit and MemoryLimit put limits on the
 * process while the failure cases run.
 */
#include <filesizelimit.h>
#include <flowmeter/profiles/profilearchive.h>
#include <flowmeter/profiles/profileread.h>

#include <core/icore.h>
#include <core/settingsdatabase.h>
#include <memorylimit.h>
#include <testenv.h>
#include <zipforge.h>

#include <QtTest>

#include <csignal>
#include <random>
#include <sys/resource.h>

using namespace FlowMeter;

namespace {

// Both entry names contain non-ASCII letters, so every round trip also checks that names are
// stored in code page 866 and compared correctly.
const QString kLiquid = QStringLiteral("KORVAT-RV_DN32_N111_Ж_19_19.xml");
const QString kGas = QStringLiteral("KORVAT-RV_DN32_N111_Г_19_19.xml");

// Builds a minimal profile with a single HR tag; the value is the marker the tests read back, e.g.
// "1" for the second file in createAndAppendCheckedByPython.
QByteArray profileText(const QString& value)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<base version=\"19.19\">\n <hr>\n"
                          "  <tag id=\"tavo::ConfigurationParametersCommon::processFluid\" value=\"%1\"/>\n"
                          " </hr>\n <co/>\n</base>\n")
        .arg(value)
        .toUtf8();
}

// ZipForge takes raw name bytes, so hand-built entries get the code page 866 form that the name
// lookup is tested against.
QByteArray cp866(const QString& name)
{
    return QTextCodec::codecForName("IBM866")->fromUnicode(name);
}

// Creates any missing parent folders and aborts the whole run on a short write, so later checks
// never run on a half-written file; the path is returned so that callers can keep it in one line.
QString writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// An unreadable or missing file yields an empty array, so comparing with an earlier snapshot also
// catches a deleted archive.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Python's zipfile lists the archive: names in code page 866, flags, method, CRC and the data read with
// the password; a wrong password must be refused.
QJsonArray pythonListing(const QString& archive, const QString& password)
{
    QProcess python;
    // The script named by TV_ZIPCHECK gets the archive, the right password and a wrong one, which
    // it uses to fill the wrongRefused field.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {qEnvironmentVariable("TV_ZIPCHECK"), archive, password, QStringLiteral("not the password")});
    // A timeout or a failing script only logs a warning; its output then parses to an empty array,
    // and the caller's entry count check fails instead.
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        qWarning("zipcheck: %s", python.readAllStandardError().constData());
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

} // namespace

class TstProfileArchive : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void createAndAppendCheckedByPython();
    void existingEntryLeavesArchiveUnchanged();
    void skipsWhatIsNotAFile();
    void readFailuresRecordNoError_data();
    void readFailuresRecordNoError();
    void passwordComesFromSettings();
    void failedAddKeepsOldArchive();
    void hostileArchivesAreRefused_data();
    void hostileArchivesAreRefused();
    void entryWithoutNameIsSkipped();

private:
    // Recreated for each test by init(), so every test starts with empty settings and an empty
    // work folder.
    QScopedPointer<TestEnv> m_env;
    QScopedPointer<Core::ICore> m_core;
    QString m_archive;
};

void TstProfileArchive::init()
{
    m_env.reset(new TestEnv);
    m_core.reset(new Core::ICore(m_env->settingsPath(), m_env->workPath()));
    // Only the path is set here; the root folder does not exist until addFile or a test creates
    // it.
    m_archive = m_env->workPath() + QStringLiteral("/root/KORVAT-RV_DN32_N111.zip");
}

void TstProfileArchive::cleanup()
{
    // The core is built on the environment's paths, so it goes first.
    m_core.reset();
    m_env.reset();
}

void TstProfileArchive::createAndAppendCheckedByPython()
{
    const QString liquid = writeFile(m_env->workPath() + QStringLiteral("/files/") + kLiquid, profileText("0"));
    const QString gas = writeFile(m_env->workPath() + QStringLiteral("/files/") + kGas, profileText("1"));
    const QString password = ProfileArchive::password();
    QCOMPARE(password, ProfileArchive::defaultPassword());
    // The first call uses mdCreate to start the archive, and the second uses mdAdd to append to
    // it.
    QCOMPARE(ProfileArchive::addFile(m_archive, liquid, QuaZip::mdCreate, password), ProfileArchive::Added);
    QCOMPARE(ProfileArchive::addFile(m_archive, gas, QuaZip::mdAdd, password), ProfileArchive::Added);

    const QJsonArray entries = pythonListing(m_archive, password);
    QCOMPARE(entries.size(), 2);
    const QStringList names{kLiquid, kGas};
    const QList<QByteArray> contents{profileText("0"), profileText("1")};
    for (int i = 0; i < entries.size(); ++i) {
        const QJsonObject entry = entries.at(i).toObject();
        QCOMPARE(entry.value(QStringLiteral("name")).toString(), names.at(i));
        const int flags = entry.value(QStringLiteral("flags")).toInt();
        // General purpose flag bits from the zip format: 0x1 means encrypted, 0x8 means sizes
        // follow the data, and 0x800 means the name is UTF-8.
        QVERIFY2(flags & 0x1, "encrypted");
        QVERIFY2(!(flags & 0x8), "no data descriptor");
        QVERIFY2(!(flags & 0x800), "names in code page 866, not UTF-8");
        // Method 8 is deflate.
        QCOMPARE(entry.value(QStringLiteral("method")).toInt(), 8);
        QVERIFY2(!entry.contains(QStringLiteral("error")), qPrintable(entry.value(QStringLiteral("error")).toString()));
        // The script returns each entry's decrypted content as base64, and it must match the
        // source file byte for byte.
        QCOMPARE(QByteArray::fromBase64(entry.value(QStringLiteral("data")).toString().toLatin1()), contents.at(i));
        QVERIFY(entry.value(QStringLiteral("crcOk")).toBool());
        QVERIFY(entry.value(QStringLiteral("wrongRefused")).toBool());
    }

    // Names come back in the order the entries were added.
    QCOMPARE(ProfileArchive::entryNames(m_archive), names);
    ProfileRead reader;
    // Reading the second entry must yield its own marker "1", not the first file's "0".
    QVERIFY(reader.readProfileArchive(m_archive, kGas));
    QCOMPARE(reader.data().value(TagBaseManager::Tag::HR,
                                 QStringLiteral("tavo::ConfigurationParametersCommon::processFluid")),
             QVariant(QStringLiteral("1")));
}

void TstProfileArchive::existingEntryLeavesArchiveUnchanged()
{
    const QString password = ProfileArchive::password();
    const QString liquid = writeFile(m_env->workPath() + QStringLiteral("/a/") + kLiquid, profileText("0"));
    QCOMPARE(ProfileArchive::addFile(m_archive, liquid, QuaZip::mdCreate, password), ProfileArchive::Added);
    const QByteArray before = readFile(m_archive);

    // A file from another folder with the same name as an existing entry is refused as
    // EntryExists.
    const QString again = writeFile(m_env->workPath() + QStringLiteral("/b/") + kLiquid, profileText("4"));
    // A name that is only the tail of an existing entry's name is reported as EntryExists too.
    const QString part = writeFile(m_env->workPath() + QStringLiteral("/b/N111_Ж_19_19.xml"), profileText("4"));
    QCOMPARE(ProfileArchive::addFile(m_archive, again, QuaZip::mdAdd, password), ProfileArchive::EntryExists);
    QCOMPARE(ProfileArchive::addFile(m_archive, part, QuaZip::mdAdd, password), ProfileArchive::EntryExists);
    // Neither refusal may rewrite the archive, not even with identical bytes.
    QCOMPARE(readFile(m_archive), before);
}

void TstProfileArchive::skipsWhatIsNotAFile()
{
    const QString password = ProfileArchive::password();
    const QString folder = m_env->workPath() + QStringLiteral("/folder");
    QVERIFY(QDir().mkpath(folder));
    // A folder is Skipped and no archive is created for it.
    QCOMPARE(ProfileArchive::addFile(m_archive, folder, QuaZip::mdCreate, password), ProfileArchive::Skipped);
    QVERIFY(!QFileInfo::exists(m_archive));
    const QString liquid = writeFile(folder + QLatin1Char('/') + kLiquid, profileText("0"));
    QCOMPARE(ProfileArchive::addFile(m_archive, liquid, QuaZip::mdCreate, password), ProfileArchive::Added);
    const QByteArray before = readFile(m_archive);
    // Adding the archive to itself, or a source that does not exist, is Skipped and leaves the
    // archive as it was.
    QCOMPARE(ProfileArchive::addFile(m_archive, m_archive, QuaZip::mdAdd, password), ProfileArchive::Skipped);
    QCOMPARE(ProfileArchive::addFile(m_archive, folder + QStringLiteral("/none.xml"), QuaZip::mdAdd, password),
             ProfileArchive::Skipped);
    QCOMPARE(readFile(m_archive), before);
    // mdAdd on an archive that does not exist is Failed rather than Skipped.
    QCOMPARE(ProfileArchive::addFile(folder + QStringLiteral("/missing.zip"), liquid, QuaZip::mdAdd, password),
             ProfileArchive::Failed);
}

void TstProfileArchive::readFailuresRecordNoError_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("password");
    // The archive column picks the file to read: own archive, a path that does not exist, or a
    // plain XML file; an empty password keeps the default.
    QTest::newRow("wrong password") << "own" << kLiquid << "wrong";
    QTest::newRow("missing entry") << "own" << kGas << "";
    QTest::newRow("entry name in another case") << "own" << kLiquid.toLower() << "";
    QTest::newRow("empty entry name") << "own"
                                      << ""
                                      << "";
    QTest::newRow("missing archive") << "missing" << kLiquid << "";
    QTest::newRow("not an archive") << "text" << kLiquid << "";
}

void TstProfileArchive::readFailuresRecordNoError()
{
    QFETCH(QString, archive);
    QFETCH(QString, entry);
    QFETCH(QString, password);

    const QString liquid = writeFile(m_env->workPath() + QStringLiteral("/a/") + kLiquid, profileText("0"));
    QCOMPARE(ProfileArchive::addFile(m_archive, liquid, QuaZip::mdCreate, ProfileArchive::password()),
             ProfileArchive::Added);
    // The password is written to settings, so a wrong password reaches the reader the same way a
    // real one would.
    if (!password.isEmpty()) {
        Core::SettingsDatabase* settings = Core::ICore::settingsDatabase();
        settings->beginGroup(QStringLiteral("FlowMeter"));
        settings->setValue(ProfileArchive::passwordKey(), password);
        settings->endGroup();
    }
    QString path = m_archive;
    if (archive == QLatin1String("missing"))
        path = m_env->workPath() + QStringLiteral("/none.zip");
    else if (archive == QLatin1String("text"))
        path = liquid;

    ProfileRead reader;
    // This first read sets FileError for a missing file; the one that follows loads data with
    // marker "4".
    QVERIFY(!reader.readProfileFile(m_env->workPath() + QStringLiteral("/none.xml")));
    QVERIFY(reader.readProfile(profileText("4")));
    QVERIFY(!reader.readProfileArchive(path, entry));
    // Every row expects the error from the missing file and the data from the loaded profile, so
    // the failed archive read records no error of its own and keeps the loaded data.
    QCOMPARE(reader.error(), ProfileRead::FileError);
    QCOMPARE(reader.errorString(), QStringLiteral("File does not exist."));
    QCOMPARE(reader.data().value(TagBaseManager::Tag::HR,
                                 QStringLiteral("tavo::ConfigurationParametersCommon::processFluid")),
             QVariant(QStringLiteral("4")));
}

void TstProfileArchive::passwordComesFromSettings()
{
    Core::SettingsDatabase* settings = Core::ICore::settingsDatabase();
    settings->beginGroup(QStringLiteral("FlowMeter"));
    // A password stored under passwordKey in the FlowMeter group is what password() returns.
    settings->setValue(ProfileArchive::passwordKey(), QStringLiteral("Другой пароль"));
    settings->endGroup();
    QCOMPARE(ProfileArchive::password(), QStringLiteral("Другой пароль"));

    const QString liquid = writeFile(m_env->workPath() + QStringLiteral("/a/") + kLiquid, profileText("0"));
    QCOMPARE(ProfileArchive::addFile(m_archive, liquid, QuaZip::mdCreate, ProfileArchive::password()),
             ProfileArchive::Added);
    const QJsonArray entries = pythonListing(m_archive, QStringLiteral("Другой пароль"));
    QCOMPARE(entries.size(), 1);
    QVERIFY(entries.at(0).toObject().value(QStringLiteral("crcOk")).toBool());
    // The same archive must be refused with the default password, so the stored password is really
    // the one used for encryption.
    QVERIFY(
        pythonListing(m_archive, ProfileArchive::defaultPassword()).at(0).toObject().contains(QStringLiteral("error")));
    // ProfileRead takes the stored password by itself, with no password given.
    QVERIFY(ProfileRead().readProfileArchive(m_archive, kLiquid));
}

// An archive is replaced in one step: a failed append leaves the previous archive whole.
void TstProfileArchive::failedAddKeepsOldArchive()
{
    const QString password = ProfileArchive::password();
    const QString liquid = writeFile(m_env->workPath() + QStringLiteral("/a/") + kLiquid, profileText("0"));
    QCOMPARE(ProfileArchive::addFile(m_archive, liquid, QuaZip::mdCreate, password), ProfileArchive::Added);
    const QByteArray before = readFile(m_archive);

    // The fixed seed gives the same noise on every run; random bytes barely compress, so the
    // 16384-byte entry cannot fit under the 8192-byte file size limit.
    std::mt19937 random(7);
    QByteArray noise(16384, '\0');
    for (char& byte : noise)
        byte = char(random());
    const QString gas = writeFile(m_env->workPath() + QStringLiteral("/a/") + kGas, noise);
    {
        // The limit is lifted at the end of this block, so the later retry can succeed.
        FileSizeLimit limit(8192);
        QCOMPARE(ProfileArchive::addFile(m_archive, gas, QuaZip::mdAdd, password), ProfileArchive::Failed);
    }
    QCOMPARE(readFile(m_archive), before);
    // Only the archive is left in its folder, so a failed add leaves no temporary file behind.
    QCOMPARE(QDir(QFileInfo(m_archive).absolutePath()).entryList(QDir::Files),
             QStringList{QFileInfo(m_archive).fileName()});
    // With no limit, the same file is added, so the earlier failure came from the limit alone.
    QCOMPARE(ProfileArchive::addFile(m_archive, gas, QuaZip::mdAdd, password), ProfileArchive::Added);
    QCOMPARE(ProfileArchive::entryNames(m_archive), (QStringList{kLiquid, kGas}));
}

void TstProfileArchive::hostileArchivesAreRefused_data()
{
    QTest::addColumn<qint64>("repeat");
    QTest::addColumn<qint64>("declared");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("error");
    // About 1 MB on disk that unpacks to 1 GiB, once declared and once hidden behind a small size (the
    // unpacking stops at the declared size, and the cut data fails its CRC).
    QTest::newRow("1 GiB entry") << qint64(1) << qint64(-1) << 1 << "larger than 16 MiB";
    QTest::newRow("1 GiB entry declared as 1 KB") << qint64(1) << qint64(1024) << 1 << "damaged data";
    // The loop adds entries - 1 numbered entries and then the gas entry, which makes MaxEntries +
    // 1 in all.
    QTest::newRow("entries beyond the limit")
        << qint64(0) << qint64(-1) << ProfileArchive::MaxEntries + 1 << "more than 1024 entries";
}

void TstProfileArchive::hostileArchivesAreRefused()
{
    QFETCH(qint64, repeat);
    QFETCH(qint64, declared);
    QFETCH(int, entries);
    QFETCH(QString, error);

    ZipForge forge;
    forge.setPassword(ProfileArchive::password().toUtf8());
    // 1024 spaces repeated 1 << 20 times make 1 GiB of content.
    if (repeat > 0)
        forge.addRepeated(cp866(kLiquid), QByteArray(1024, ' '), qint64(1) << 20, declared);
    for (int i = 1; i < entries; ++i)
        forge.addStored(QByteArray::number(i) + ".xml", profileText("1"));
    forge.addStored(cp866(kGas), profileText("1"));
    QDir().mkpath(QFileInfo(m_archive).absolutePath());
    QVERIFY(forge.save(m_archive));
    // The whole archive stays under 2 MiB on disk, even with the 1 GiB entry.
    QVERIFY(QFileInfo(m_archive).size() < 2 * 1024 * 1024);

    // Capped at 512 MiB, unpacking the whole entry into memory would fail, so the entry must be
    // refused before it is fully unpacked.
    const MemoryLimit cap(512 << 20);
    ProfileRead reader;
    // The rows with the 1 GiB entry read that entry; the row with too many entries reads the gas
    // entry.
    QVERIFY(!reader.readProfileArchive(m_archive, repeat > 0 ? kLiquid : kGas));
    QByteArray content;
    QString reason;
    QVERIFY(!ProfileArchive::readEntry(m_archive, repeat > 0 ? kLiquid : kGas, ProfileArchive::password(), &content,
                                       &reason));
    QVERIFY2(reason.contains(error), qPrintable(reason));
    // A refused read hands back no partial content.
    QVERIFY(content.isEmpty());
    if (repeat > 0) {
        // A bad entry does not spoil the others: the small gas entry in the same archive still
        // reads.
        QVERIFY(reader.readProfileArchive(m_archive, kGas));
    } else {
        bool ok = true;
        // An archive with too many entries is refused as a whole: no names, ok set to false, and
        // appending fails.
        QVERIFY(ProfileArchive::entryNames(m_archive, &ok).isEmpty());
        QVERIFY(!ok);
        const QString other = writeFile(m_env->workPath() + QStringLiteral("/a/other.xml"), profileText("0"));
        QCOMPARE(ProfileArchive::addFile(m_archive, other, QuaZip::mdAdd, ProfileArchive::password()),
                 ProfileArchive::Failed);
    }
}

// The lookup skips entries without a name; one such entry must not hide the others.
void TstProfileArchive::entryWithoutNameIsSkipped()
{
    ZipForge forge;
    forge.setPassword(ProfileArchive::password().toUtf8());
    // The nameless entry comes first, so the lookup must get past it to find the next entry.
    forge.addStored(QByteArray(), profileText("3"));
    forge.addStored(cp866(kLiquid), profileText("0"));
    QDir().mkpath(QFileInfo(m_archive).absolutePath());
    QVERIFY(forge.save(m_archive));

    bool ok = false;
    // The nameless entry is left out of the list, yet the listing still counts as successful.
    QCOMPARE(ProfileArchive::entryNames(m_archive, &ok), QStringList{kLiquid});
    QVERIFY(ok);
    ProfileRead reader;
    QVERIFY(reader.readProfileArchive(m_archive, kLiquid));
    QCOMPARE(reader.data().value(TagBaseManager::Tag::HR,
                                 QStringLiteral("tavo::ConfigurationParametersCommon::processFluid")),
             QVariant(QStringLiteral("0")));
}

QTEST_GUILESS_MAIN(TstProfileArchive)
#include "tst_profilearchive.moc"
