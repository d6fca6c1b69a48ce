/*
 * Tests ProfileNaming and ProfileStorage. ProfileNaming builds archive, file and folder names from
 * a device's diameter, serial number, fluid letter and software version, and tells whether a name
 * belongs to that device. ProfileStorage lists profile archives under the work path that
 * Core::ICore is given.
 */
#include <flowmeter/profiles/profilenaming.h>
#include <flowmeter/profiles/profilestorage.h>

#include <core/icore.h>
#include <testenv.h>

#include <QtTest>

using namespace FlowMeter;

namespace {

// Builds a naming from text values only. Fluid and version default to empty, and the matching
// tests need neither.
ProfileNaming device(const QString& dn, const QString& serial, const QString& fluid = QString(),
                     const QString& version = QString())
{
    ProfileNaming naming;
    naming.setDiameter(dn);
    naming.setSerialNumber(serial);
    naming.setFluid(fluid);
    naming.setSoftwareVersion(version);
    return naming;
}

// Creates an empty file, failing the current test if it cannot be opened.
void touch(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

class TstProfileNaming : public QObject {
    Q_OBJECT
private slots:
    void names();
    void fluidLetters_data();
    void fluidLetters();
    void deviceMatch_data();
    void deviceMatch();
    void rootAndArchives();
};

void TstProfileNaming::names()
{
    // 0x1313 yields the 19_19 part of the file name, and 0x3302 below yields 51_2; the expected
    // texts write the high byte and the low byte in decimal.
    const ProfileNaming naming = device(QStringLiteral("32"), QStringLiteral("111"), ProfileNaming::gasLetter(),
                                        ProfileNaming::softwareVersionText(0x1313));
    QCOMPARE(naming.archiveFileName(), QStringLiteral("KORVAT-RV_DN32_N111.zip"));
    // The file name adds the fluid letter and the version to the archive stem. The folder name
    // spells the model in Cyrillic and has no N before the serial.
    QCOMPARE(naming.fileName(), QStringLiteral("KORVAT-RV_DN32_N111_Г_19_19.xml"));
    QCOMPARE(naming.folderName(), QStringLiteral("КОРВАТ-РВ_DN32_111_Г"));
    QCOMPARE(ProfileNaming::softwareVersionText(0x3302), QStringLiteral("51_2"));
    QCOMPARE(ProfileNaming::timeText(QDateTime(QDate(2019, 11, 5), QTime(9, 8, 7))),
             QStringLiteral("2019.11.05 09:08::07"));
    // 2047 bytes show as 1 KB, so the division by 1024 truncates.
    QCOMPARE(ProfileNaming::sizeText(2047), QStringLiteral("1 KB"));
}

void TstProfileNaming::fluidLetters_data()
{
    // Codes 0 and 4 give the liquid letter, 1 to 3 give the gas letter, and any other code returns
    // the passed previous letter unchanged.
    QTest::addColumn<qint64>("code");
    QTest::addColumn<QString>("letter");
    QTest::newRow("liquid") << qint64(0) << "Ж";
    QTest::newRow("gas") << qint64(1) << "Г";
    QTest::newRow("steam") << qint64(2) << "Г";
    QTest::newRow("oxygen") << qint64(3) << "Г";
    QTest::newRow("technical fluid") << qint64(4) << "Ж";
    QTest::newRow("unknown keeps the previous") << qint64(5) << "previous";
    QTest::newRow("negative keeps the previous") << qint64(-1) << "previous";
}

void TstProfileNaming::fluidLetters()
{
    QFETCH(qint64, code);
    QFETCH(QString, letter);
    QCOMPARE(ProfileNaming::fluidLetter(code, QStringLiteral("previous")), letter);
}

void TstProfileNaming::deviceMatch_data()
{
    // DN and serial are matched as prefixes, so DN320 and N1115 also match DN32 and N111. A folder
    // path before the name is allowed, and the model text is compared case-sensitively.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("matches");
    QTest::newRow("own archive") << "KORVAT-RV_DN32_N111.zip" << true;
    QTest::newRow("own file in a folder") << "/p/КОРВАТ-РВ_DN32_111_Г/KORVAT-RV_DN32_N111_Г_19_19.xml" << true;
    QTest::newRow("longer serial also matches") << "KORVAT-RV_DN32_N1115.zip" << true;
    QTest::newRow("longer DN also matches") << "KORVAT-RV_DN320_N111.zip" << true;
    QTest::newRow("other serial") << "KORVAT-RV_DN32_N112.zip" << false;
    QTest::newRow("other DN") << "KORVAT-RV_DN50_N111.zip" << false;
    QTest::newRow("model is case-sensitive") << "korvat-rv_DN32_N111.zip" << false;
}

void TstProfileNaming::deviceMatch()
{
    QFETCH(QString, name);
    QFETCH(bool, matches);
    QCOMPARE(device(QStringLiteral("32"), QStringLiteral("111")).matchesDevice(name), matches);
}

void TstProfileNaming::rootAndArchives()
{
    // The work path ends in a subfolder that does not exist, so the storage code must create the
    // root under it.
    TestEnv env;
    const QString work = env.workPath() + QStringLiteral("/missing");
    Core::ICore core(env.settingsPath(), work);
    QCOMPARE(ProfileStorage::rootPath(), work + QStringLiteral("/configmodules/flowmeter/configurationprofile"));
    // With no archives the list is empty, yet the root directory exists afterwards.
    QVERIFY(ProfileStorage::archiveNames().isEmpty());
    QVERIFY(QFileInfo(ProfileStorage::rootPath()).isDir());

    const QDir root(ProfileStorage::rootPath());
    // Only the two lowercase .zip names directly in the root count. The upper-case extension, the
    // .xml, the .bak and the zip inside a subfolder are all skipped.
    for (const char* name : {"KORVAT-RV_DN32_N1115.zip", "KORVAT-RV_DN32_N111.zip", "KORVAT-RV_DN32_N111.ZIP",
                             "KORVAT-RV_DN32_N111.xml", "KORVAT-RV_DN32_N111.zip.bak"})
        touch(root.filePath(QLatin1String(name)));
    QVERIFY(root.mkpath(QStringLiteral("folder")));
    touch(root.filePath(QStringLiteral("folder/KORVAT-RV_DN32_N111.zip")));

    // The list is sorted, and "." sorts before "5", so N111.zip comes before N1115.zip.
    QCOMPARE(ProfileStorage::archiveNames(),
             (QStringList{QStringLiteral("KORVAT-RV_DN32_N111.zip"), QStringLiteral("KORVAT-RV_DN32_N1115.zip")}));
    // Serial 11 prefix-matches both archives, and the first one in the sorted list is returned.
    // With no match the result is empty.
    QCOMPARE(ProfileStorage::deviceArchive(device(QStringLiteral("32"), QStringLiteral("11"))),
             QStringLiteral("KORVAT-RV_DN32_N111.zip"));
    QCOMPARE(ProfileStorage::deviceArchive(device(QStringLiteral("50"), QStringLiteral("111"))), QString());
}

QTEST_GUILESS_MAIN(TstProfileNaming)
#include "tst_profilenaming.moc"
