/*
 * Drives the profile page of the flow-meter plug-in end to end against a simulated device on a
 * pseudo-terminal. Session extends DeviceSession with helpers to query the simulator, unlock its
 * settings, select a file in the profile tree and tell when a write has finished. Each test
 * answers the page's message boxes and dialogs in advance through the scripted prompter, then
 * clicks the page's buttons and waits on notices and pending writes. The tests cover reading the
 * device into a file and writing it back, writing files into the device, hardware write
 * protection, failed reads that must leave the file untouched, and importing archives and
 * switching fluid.
 */
#include "bivsimprocess.h"
#include "devicesession.h"
#include "pluginfixture.h"
#include "scriptedprompter.h"

#include <dataviewer/dataviewerplugin.h>
#include <flowmeter/flowmeterplugin/flowmeterplugin.h>
#include <flowmeter/journal/writediffdialog.h>
#include <flowmeter/profiles/profilearchive.h>
#include <flowmeter/profiles/profilemanagement.h>
#include <flowmeter/profiles/profileread.h>
#include <flowmeter/profiles/profilestorage.h>
#include <flowmeter/profiles/profiletreewidget.h>
#include <flowmeter/widgets/flowmetertoolbar.h>
#include <flowmeter/widgets/lightboxwidget.h>
#include <modbusdriver/imodbustransaction.h>
#include <modbusdriver/modbusconnection.h>
#include <osdnotification/osdnotificationplugin.h>
#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tagbase.h>
#include <tagbasemanager/tagbaseloader.h>
#include <tagbasemanager/tagbasemanagerplugin.h>

#include <core/icore.h>

#include <QAction>
#include <QComboBox>
#include <QCryptographicHash>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using FlowMeter::ProfileManagement;
using ModbusDriver::ModbusDriverCore::IModbusTransaction;
using ModbusDriver::ModbusDriverCore::QModbusSettings;

namespace {

// The user writes everything the comparison before a write lists.
int writeAll(QDialog*)
{
    return FlowMeter::WriteDiffDialog::WriteAll;
}
// Milliseconds allowed for a whole-device read. Writes are given 5000.
const int kReadTimeout = 20000;
const QString kFluid = QStringLiteral("tavo::ConfigurationParametersCommon::processFluid");
const QString kContrast = QStringLiteral("tavo::SystemVariables::displayContrast");
// The serial number in these names matches the one the simulator reports. Files named for other
// devices trigger the mismatch checks.
const QString kLiquidName = QStringLiteral("KORVAT-RV_DN50_N190001_Ж_19_19.xml");
const QString kGasName = QStringLiteral("KORVAT-RV_DN50_N190001_Г_19_19.xml");

QString profileXml(const QList<QPair<QString, QString>>& values)
{
    // Builds a minimal profile file: a version-19.19 base with the given holding-register values
    // and an empty co section.
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<base version=\"19.19\">\n <hr>\n");
    for (const auto& value : values)
        xml += QStringLiteral("  <tag id=\"%1\" value=\"%2\"/>\n").arg(value.first, value.second);
    return xml + QStringLiteral(" </hr>\n <co/>\n</base>\n");
}

// Returns an empty array when the file cannot be opened. The tests compare hashes taken before and
// after an action to show the file was left unchanged.
QByteArray checksum(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

bool writeText(const QString& path, const QString& text)
{
    // Creates the parent folder, such as the user folder under the storage root, before the first
    // write there.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // WriteOnly truncates the file, and an empty text writes 0 bytes, so this can create an empty
    // file that the tree will list.
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

// A simulated BIV on a pseudo-terminal, read whole by the plug-ins, and the profile page on it.
class Session : public DeviceSession {
public:
    using DeviceSession::DeviceSession;
    bool connect() { return chooseAndRead(); }
    ProfileManagement* page() const { return plugin()->profileManagement(); }
    template <typename T> T* widget(const QString& name) const { return page()->findChild<T*>(name); }
    // Sends "get <id>" to the simulator's control channel and drops the first three characters of
    // the reply, leaving the value.
    QString get(const QString& id) { return sim.control(QStringLiteral("get ") + id).mid(3); }
    // Both settings classes, as a profile write needs.
    bool unlock()
    {
        // Writes the same value to both registers one at a time. It returns false at the first
        // transaction that cannot be created, times out or fails.
        for (quint16 address : {quint16(1278), quint16(1279)}) {
            IModbusTransaction* t =
                plugin()->modbusConnection()->writeSingleRegister(address, 0x6B2D, plugin()->modbusSettings(), 4);
            if (!t)
                return false;
            // The spy is attached before the transaction is queued so that its end signal cannot
            // be missed.
            QSignalSpy done(t, qOverload<bool>(&IModbusTransaction::transactionExecutionEnded));
            plugin()->modbusConnection()->addTransactionExec(t);
            if (!done.wait(5000) || !done.first().first().toBool())
                return false;
        }
        return true;
    }
    // Makes `path` the tree's current item, as a click does.
    bool select(const QString& path)
    {
        FlowMeter::ProfileTreeWidget* tree = page()->tree();
        // Refreshes the tree so that a file just written to disk appears in it.
        tree->updateData(false);
        const auto items = tree->findItems(QFileInfo(path).fileName(), Qt::MatchExactly | Qt::MatchRecursive);
        if (items.isEmpty())
            return false;
        tree->setCurrentItem(items.first());
        // setCurrentItem emits no itemClicked, so the page's click handler is called directly.
        tree->onItemClicked(items.first(), 0);
        // Items are matched by file name only. Comparing the full path catches a file of the same
        // name in another folder.
        return tree->currentFilePath() == path;
    }
    bool writeDone() const
    {
        // A write counts as finished only when nothing is pending and the write button has been
        // enabled again.
        return page()->pendingWrites() == 0 &&
               widget<QPushButton>(QStringLiteral("pushButtonReadFileWriteDevice"))->isEnabled();
    }
    void click(const QString& button) { widget<QPushButton>(button)->click(); }
    QString problems() const { return prompter.problems(); }
};
} // namespace

// Uses a real tree, buttons and simulator, so each test starts its own Session and runs until that
// device has been read.
class TstProfilePage : public QObject {
    Q_OBJECT
private slots:
    void deviceToFileAndBack();
    void fileToDevice();
    void writeProtectionStopsTheWrite();
    void unreadDeviceLeavesTheFileAlone_data();
    void unreadDeviceLeavesTheFileAlone();
    void archiveImportCheckAndSwitch();
};

void TstProfilePage::deviceToFileAndBack()
{
    Session s;
    QVERIFY(s.started);
    QVERIFY(s.connect());
    QCOMPARE(s.page()->serialNumber(), QStringLiteral("190001"));
    QCOMPARE(s.page()->fluid(), QStringLiteral("Ж"));
    // A contrast distinct from the default shows that the file's value really came from the
    // device.
    QVERIFY(s.sim.control(QStringLiteral("set SystemVariables::displayContrast 73")).startsWith(QLatin1String("ok")));

    const QString path = FlowMeter::ProfileStorage::rootPath() + QStringLiteral("/user/") + kLiquidName;
    // An empty file is enough for the tree to list it and for the page to accept it as the target.
    QVERIFY(writeText(path, QString()));
    QVERIFY(s.select(path));
    s.prompter.expectMessage(QStringLiteral("Write the data to the file?"), QMessageBox::Yes);
    s.click(QStringLiteral("pushButtonReadDeviceWriteFile"));
    QTRY_COMPARE_WITH_TIMEOUT(s.lastNotice(), QStringLiteral("The data has been successfully written to the file!"),
                              kReadTimeout);
    QVERIFY(s.widget<QPushButton>(QStringLiteral("pushButtonReadDeviceWriteFile"))->isEnabled());

    FlowMeter::ProfileRead reader;
    QVERIFY(reader.readProfileFile(path));
    const QHash<QString, QVariant> hr = reader.data().hash(TagBaseManager::Tag::HR);
    int parameters = 0;
    for (TagBaseManager::Tag* tag :
         TagBaseManager::TagBaseManagerPlugin::instance()->tagBaseLoader()->base()->tagHash(TagBaseManager::Tag::HR))
        parameters += ProfileManagement::isProfileParameter(tag);
    QVERIFY(parameters > 20);
    QCOMPARE(hr.size(), parameters);
    QCOMPARE(hr.value(kContrast).toString(), QStringLiteral("73"));
    // Compared with the simulator's live value rather than a constant, so the test follows
    // whatever the simulator holds.
    QCOMPARE(hr.value(kFluid).toString(), s.get(kFluid));
    QCOMPARE(hr.value(QStringLiteral("tavo::SystemVariables::txt")).toString(),
             s.get(QStringLiteral("tavo::SystemVariables::txt")));

    // Reading the file puts its values into the tag base for the viewer.
    s.tag(kContrast)->setRawData({12});
    QSignalSpy fileRead(s.page(), &ProfileManagement::fileRead);
    s.prompter.expectMessage(QStringLiteral("Read data from a file?"), QMessageBox::Yes);
    s.page()->readFile();
    QCOMPARE(s.lastNotice(), QStringLiteral("The configuration file has been read successfully!"));
    QCOMPARE(fileRead.count(), 1);
    QCOMPARE(s.tag(kContrast)->value().toInt(), 73);
    QCOMPARE(s.page()->profileData().value(TagBaseManager::Tag::HR, kContrast).toString(), QStringLiteral("73"));

    // The whole saved profile goes back into the device in blocks.
    QVERIFY(s.unlock());
    // Changing the device to 11 makes the final read show that the file's 73 was written back.
    QVERIFY(s.sim.control(QStringLiteral("set SystemVariables::displayContrast 11")).startsWith(QLatin1String("ok")));
    s.prompter.expectMessage(QStringLiteral("Write the data to the BIV?"), QMessageBox::Yes);
    s.prompter.expectDialog(QStringLiteral("WriteDiffDialog"), writeAll);
    s.click(QStringLiteral("pushButtonReadFileWriteDevice"));
    QTRY_VERIFY_WITH_TIMEOUT(s.writeDone(), 5000);
    QCOMPARE(s.lastNotice(), QStringLiteral("Data recorded successfully!"));
    QCOMPARE(s.get(kContrast), QStringLiteral("73"));
    QVERIFY2(s.problems().isEmpty(), qPrintable(s.problems()));
}

void TstProfilePage::fileToDevice()
{
    Session s;
    QVERIFY(s.started);
    QVERIFY(s.connect());
    QVERIFY(s.unlock());
    const QString root = FlowMeter::ProfileStorage::rootPath();
    const QString path = root + QStringLiteral("/user/") + kGasName;
    QVERIFY(writeText(path, profileXml({{kFluid, QStringLiteral("1")},
                                        {kContrast, QStringLiteral("42")},
                                        {QStringLiteral("tavo::SystemVariables::txt"), QStringLiteral("FT-202")}})));
    QVERIFY(s.select(path));
    s.prompter.expectMessage(QStringLiteral("Write the data to the BIV?"), QMessageBox::Yes);
    s.prompter.expectDialog(QStringLiteral("WriteDiffDialog"), writeAll);
    s.click(QStringLiteral("pushButtonReadFileWriteDevice"));
    // The write button is disabled at once and stays disabled until the write completes.
    QVERIFY(!s.widget<QPushButton>(QStringLiteral("pushButtonReadFileWriteDevice"))->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(s.writeDone(), 5000);
    QCOMPARE(s.lastNotice(), QStringLiteral("Data recorded successfully!"));
    QCOMPARE(s.get(kFluid), QStringLiteral("1"));
    QCOMPARE(s.get(kContrast), QStringLiteral("42"));
    QCOMPARE(s.get(QStringLiteral("tavo::SystemVariables::txt")), QStringLiteral("FT-202"));
    // After a completed write the page holds no profile data and its progress bar is hidden.
    QVERIFY(s.page()->profileData().isEmpty());
    QVERIFY(s.widget<QProgressBar>(QStringLiteral("progressBar"))->isHidden());

    // A late answer for an id that is no longer pending changes nothing.
    const int notices = s.notices();
    // No write was ever issued with this id, so the answer must not add a notice.
    s.page()->onWriteData(false, 424242);
    QCOMPARE(s.notices(), notices);

    // A file named for another device is written only after the warning is confirmed.
    const QString foreign = root + QStringLiteral("/user/KORVAT-RV_DN80_N5_Ж_19_19.xml");
    QVERIFY(writeText(foreign, profileXml({{kContrast, QStringLiteral("10")}})));
    QVERIFY(s.select(foreign));
    s.prompter.expectMessage(QStringLiteral("Write the data to the BIV?"), QMessageBox::Yes);
    // Declining the warning queues no write, and the device keeps the 42 from the earlier write.
    s.prompter.expectMessage(QStringLiteral("does not match the connected BIV"), QMessageBox::No);
    s.click(QStringLiteral("pushButtonReadFileWriteDevice"));
    QCOMPARE(s.page()->pendingWrites(), 0);
    QCOMPARE(s.get(kContrast), QStringLiteral("42"));
    s.prompter.expectMessage(QStringLiteral("Write the data to the BIV?"), QMessageBox::Yes);
    s.prompter.expectMessage(QStringLiteral("does not match the connected BIV"), QMessageBox::Yes);
    s.prompter.expectDialog(QStringLiteral("WriteDiffDialog"), writeAll);
    s.click(QStringLiteral("pushButtonReadFileWriteDevice"));
    QTRY_VERIFY_WITH_TIMEOUT(s.writeDone(), 5000);
    QCOMPARE(s.get(kContrast), QStringLiteral("10"));

    // A value that does not convert is left as it is in the device, and the user is told.
    QVERIFY(writeText(path, profileXml({{kFluid, QStringLiteral("water")}, {kContrast, QStringLiteral("55")}})));
    QVERIFY(s.select(path));
    s.prompter.expectMessage(QStringLiteral("Write the data to the BIV?"), QMessageBox::Yes);
    s.prompter.expectDialog(QStringLiteral("WriteDiffDialog"), writeAll);
    s.click(QStringLiteral("pushButtonReadFileWriteDevice"));
    QTRY_VERIFY_WITH_TIMEOUT(s.writeDone(), 5000);
    QCOMPARE(s.lastNotice(), QStringLiteral("Not all data was recorded!"));
    QCOMPARE(s.get(kFluid), QStringLiteral("1"));
    QCOMPARE(s.get(kContrast), QStringLiteral("55"));

    // Locked settings refuse the write: the page says so.
    QVERIFY(s.sim.control(QStringLiteral("restart")).startsWith(QLatin1String("ok")));
    const QString kept = s.get(kContrast);
    QVERIFY(writeText(path, profileXml({{kContrast, QStringLiteral("60")}})));
    s.prompter.expectMessage(QStringLiteral("Write the data to the BIV?"), QMessageBox::Yes);
    s.prompter.expectDialog(QStringLiteral("WriteDiffDialog"), writeAll);
    s.click(QStringLiteral("pushButtonReadFileWriteDevice"));
    QTRY_VERIFY_WITH_TIMEOUT(s.writeDone(), 5000);
    QCOMPARE(s.lastNotice(), QStringLiteral("Not all data was recorded!"));
    QCOMPARE(s.get(kContrast), kept);
    QVERIFY2(s.problems().isEmpty(), qPrintable(s.problems()));
}

void TstProfilePage::writeProtectionStopsTheWrite()
{
    Session s;
    QVERIFY(s.started);
    QVERIFY(s.connect());
    QVERIFY(s.unlock());
    QVERIFY(s.sim.control(QStringLiteral("protect on")).startsWith(QLatin1String("ok")));
    // Emitting deviceRead makes the page read the device again, so it learns the protection state.
    // updateAllBase marks the end of that read.
    QSignalSpy read(TagBaseManager::TagBaseManagerPlugin::instance()->tagBase(),
                    &TagBaseManager::TagBase::updateAllBase);
    emit s.page()->deviceRead();
    QVERIFY(read.wait(kReadTimeout));
    const QString kept = s.get(kContrast);

    const QString path = FlowMeter::ProfileStorage::rootPath() + QStringLiteral("/user/") + kLiquidName;
    QVERIFY(writeText(path, profileXml({{kContrast, QStringLiteral("33")}})));
    QVERIFY(s.select(path));
    s.prompter.expectMessage(QStringLiteral("Write the data to the BIV?"), QMessageBox::Yes);
    // No WriteDiffDialog is expected, so the write must stop at the protection warning before any
    // comparison is shown.
    s.prompter.expectMessage(QStringLiteral("Hardware write protection is enabled!"), QMessageBox::Ok);
    s.click(QStringLiteral("pushButtonReadFileWriteDevice"));
    QVERIFY2(s.problems().isEmpty(), qPrintable(s.problems()));
    QCOMPARE(s.page()->pendingWrites(), 0);
    QVERIFY(s.widget<QPushButton>(QStringLiteral("pushButtonReadFileWriteDevice"))->isEnabled());
    // Gives any stray write time to reach the simulator before the value is checked.
    QTest::qWait(200);
    QCOMPARE(s.get(kContrast), kept);
}

void TstProfilePage::unreadDeviceLeavesTheFileAlone_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("refuseContrast");
    QTest::addColumn<QString>("notice");
    // The first four rows make the simulator fail every request. Only the last row refuses a
    // single request, and its notice is matched as a prefix because the list of unread items
    // follows.
    const QString nothing = QStringLiteral("The data from the BIV has not been read! The file was not changed.");
    QTest::newRow("timeout") << "fault timeout" << false << nothing;
    QTest::newRow("exception") << "fault exception" << false << nothing;
    QTest::newRow("garbage") << "fault garbage" << false << nothing;
    QTest::newRow("crc") << "fault crc" << false << nothing;
    QTest::newRow("one request refused") << QString() << true << "Not all data has been read from the BIV (not read: ";
}

// A BIV that does not answer, refuses or garbles the whole read, or refuses part of it, leaves the chosen file
// byte for byte as it was and gets no success notice.
void TstProfilePage::unreadDeviceLeavesTheFileAlone()
{
    QFETCH(QString, fault);
    QFETCH(bool, refuseContrast);
    QFETCH(QString, notice);
    QStringList arguments{QStringLiteral("--address"), QStringLiteral("1")};
    QTemporaryDir simSettings;
    if (refuseContrast) {
        // The simulator's own tag base makes the contrast write-only, so it refuses the read that holds it.
        const QString base = QStringLiteral("/TV19Vort_Config/configmodules/tagbasemanager/base_v19.19.xml");
        QFile bundled(Core::ICore::resourcePath() + base);
        QVERIFY(bundled.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(bundled.readAll());
        const QString contrast = QStringLiteral("<tag id=\"") + kContrast + QLatin1Char('"');
        const int at = text.indexOf(contrast);
        QVERIFY(at >= 0);
        const int access = text.indexOf(QStringLiteral("access=\"RW\""), at);
        // The access attribute must lie inside the contrast tag's own element, before its closing
        // '>', so the edit does not touch another tag.
        QVERIFY(access > at && access < text.indexOf(QLatin1Char('>'), at));
        // 11 is the length of access="RW".
        text.replace(access, 11, QStringLiteral("access=\"W\""));
        QVERIFY(writeText(simSettings.path() + base, text));
        arguments << QStringLiteral("--settingspath") << simSettings.path();
    }
    Session s(arguments);
    QVERIFY(s.started);
    QVERIFY(s.connect());
    // One short timeout per request keeps a silent whole read brief.
    s.plugin()->modbusSettings()->setTimeout(150);
    s.plugin()->modbusSettings()->setNumberOfRetries(0);

    const QString path = FlowMeter::ProfileStorage::rootPath() + QStringLiteral("/user/") + kLiquidName;
    QVERIFY(writeText(path, profileXml({{kContrast, QStringLiteral("12")}})));
    // Hashed after the file is written and before the device is read, so any change made by the
    // page shows up as a different hash.
    const QByteArray before = checksum(path);
    QVERIFY(s.select(path));
    // The fault is set after selection, so only the read triggered by the button meets it.
    if (!fault.isEmpty())
        QVERIFY(s.sim.control(fault).startsWith(QLatin1String("ok")));
    const int notices = s.notices();
    s.prompter.expectMessage(QStringLiteral("Write the data to the file?"), QMessageBox::Yes);
    s.click(QStringLiteral("pushButtonReadDeviceWriteFile"));
    QTRY_VERIFY_WITH_TIMEOUT(s.notices() > notices, 60000);
    QVERIFY2(s.lastNotice().startsWith(notice), qPrintable(s.lastNotice()));
    const auto history = OSDNotification::OSDNotificationPlugin::instance()->history();
    // Exactly one new notification appears and its type is 1, so no success notice slips in beside
    // the failure.
    QCOMPARE(history.size(), notices + 1);
    QCOMPARE(history.last().type, 1);
    QCOMPARE(checksum(path), before);
    // The contrast tag is left marked stale after the failed read.
    QCOMPARE(s.tag(kContrast)->isStale(), true);
    QVERIFY(s.widget<QPushButton>(QStringLiteral("pushButtonReadDeviceWriteFile"))->isEnabled());
    QVERIFY2(s.problems().isEmpty(), qPrintable(s.problems()));
}

void TstProfilePage::archiveImportCheckAndSwitch()
{
    Session s;
    QVERIFY(s.started);
    QVERIFY(s.connect());
    QVERIFY(s.unlock());
    auto* label = s.widget<QLabel>(QStringLiteral("labelStatus"));
    auto* fluids = s.widget<QComboBox>(QStringLiteral("comboBoxFluid"));
    auto* switchButton = s.widget<QPushButton>(QStringLiteral("pushButtonSwitch"));
    // At the start no archive is stored: the label reports the file as missing, switching is
    // disabled and no fluid is chosen.
    QCOMPARE(label->text(), QStringLiteral("The configuration file is missing!"));
    QVERIFY(!switchButton->isEnabled());
    QCOMPARE(fluids->currentIndex(), -1);

    s.prompter.expectMessage(QStringLiteral("Check the configuration file?"), QMessageBox::Ok);
    s.prompter.expectMessage(QStringLiteral("The configuration file is missing!"), QMessageBox::Ok);
    s.click(QStringLiteral("pushButtonCheckFile"));

    // An archive of the device with one configuration per fluid.
    QTemporaryDir out;
    const QString liquid = out.filePath(kLiquidName);
    const QString gas = out.filePath(kGasName);
    QVERIFY(writeText(liquid, profileXml({{kFluid, QStringLiteral("0")}, {kContrast, QStringLiteral("21")}})));
    QVERIFY(writeText(gas, profileXml({{kFluid, QStringLiteral("1")}, {kContrast, QStringLiteral("22")}})));
    const QString archive = out.filePath(QStringLiteral("KORVAT-RV_DN50_N190001.zip"));
    const QString password = FlowMeter::ProfileArchive::password();
    // The first entry creates the archive with mdCreate and the second is appended with mdAdd,
    // both under the password ProfileArchive supplies.
    QCOMPARE(FlowMeter::ProfileArchive::addFile(archive, liquid, QuaZip::mdCreate, password),
             FlowMeter::ProfileArchive::Added);
    QCOMPARE(FlowMeter::ProfileArchive::addFile(archive, gas, QuaZip::mdAdd, password),
             FlowMeter::ProfileArchive::Added);

    // Names of another device are refused.
    const QString foreign = out.filePath(QStringLiteral("KORVAT-RV_DN50_N7.zip"));
    QVERIFY(QFile::copy(archive, foreign));
    s.prompter.expectMessage(QStringLiteral("To import a configuration file?"), QMessageBox::Ok);
    s.prompter.expectOpenFile(QStringLiteral("Open file..."), foreign);
    s.prompter.expectMessage(QStringLiteral("Error: Invalid serial number"), QMessageBox::Ok);
    s.prompter.expectMessage(QStringLiteral("Error importing the configuration file!"), QMessageBox::Ok);
    s.click(QStringLiteral("pushButtonImport"));
    QVERIFY(FlowMeter::ProfileStorage::archiveNames().isEmpty());

    s.prompter.expectMessage(QStringLiteral("To import a configuration file?"), QMessageBox::Ok);
    s.prompter.expectOpenFile(QStringLiteral("Open file..."), archive);
    s.prompter.expectMessage(QStringLiteral("The file has been successfully imported!"), QMessageBox::Ok);
    s.click(QStringLiteral("pushButtonImport"));
    // After import exactly one archive is stored, the label names it, switching becomes possible
    // and the fluid combo shows the device's fluid.
    QCOMPARE(FlowMeter::ProfileStorage::archiveNames(), QStringList{QStringLiteral("KORVAT-RV_DN50_N190001.zip")});
    QCOMPARE(label->text(), QStringLiteral("The configuration file is present!\n File: KORVAT-RV_DN50_N190001"));
    QVERIFY(switchButton->isEnabled());
    QCOMPARE(fluids->currentData().toString(), QStringLiteral("Ж"));

    // Importing it again and declining the overwrite is no error.
    s.prompter.expectMessage(QStringLiteral("To import a configuration file?"), QMessageBox::Ok);
    s.prompter.expectOpenFile(QStringLiteral("Open file..."), archive);
    // Answering No leaves the stored archive as it was and expects no further message.
    s.prompter.expectMessage(QStringLiteral("The file already exists! Import?"), QMessageBox::No);
    s.click(QStringLiteral("pushButtonImport"));

    // An archive entry is read into the page, but the device's data is never written over the archive.
    FlowMeter::ProfileTreeWidget* tree = s.page()->tree();
    const auto entries = tree->findItems(kGasName, Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(entries.size(), 1);
    tree->setCurrentItem(entries.first());
    tree->onItemClicked(entries.first(), 0);
    // An entry inside the stored archive is selected under FactoryItemRole, unlike files in the
    // user folder.
    QCOMPARE(s.page()->selectedRole(), FlowMeter::ConstantsEnums::FactoryItemRole);
    s.prompter.expectMessage(QStringLiteral("Read data from a file?"), QMessageBox::Yes);
    s.page()->readFile();
    // 22 is the contrast from the gas entry of the archive.
    QCOMPARE(s.page()->profileData().value(TagBaseManager::Tag::HR, kContrast).toString(), QStringLiteral("22"));
    const QString stored = FlowMeter::ProfileStorage::rootPath() + QStringLiteral("/KORVAT-RV_DN50_N190001.zip");
    // The bytes of the stored archive, or an empty array if it cannot be read, kept for the
    // comparison after the refused write.
    const QByteArray before = [&] {
        QFile file(stored);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    s.prompter.expectMessage(QStringLiteral("Write the data to the file?"), QMessageBox::Yes);
    s.click(QStringLiteral("pushButtonReadDeviceWriteFile"));
    // Refused at once: the device is not read for a file that cannot take its data.
    QCOMPARE(s.lastNotice(), QStringLiteral("Select a file to record!"));
    QVERIFY(s.widget<QPushButton>(QStringLiteral("pushButtonReadDeviceWriteFile"))->isEnabled());
    QFile after(stored);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), before);

    // Switching to the fluid that is already set only produces a message and starts no write.
    s.prompter.expectMessage(QStringLiteral("Change the type of environment?"), QMessageBox::Ok);
    s.prompter.expectMessage(QStringLiteral("This type of environment is already installed!"), QMessageBox::Ok);
    s.click(QStringLiteral("pushButtonSwitch"));

    // Choosing the other fluid makes the switch write the archive's gas entry: fluid 1 and
    // contrast 22, after which the page reports the new fluid.
    fluids->setCurrentIndex(fluids->findData(QStringLiteral("Г")));
    s.prompter.expectMessage(QStringLiteral("Change the type of environment?"), QMessageBox::Ok);
    s.prompter.expectDialog(QStringLiteral("WriteDiffDialog"), writeAll);
    s.click(QStringLiteral("pushButtonSwitch"));
    QTRY_VERIFY_WITH_TIMEOUT(s.writeDone(), 5000);
    QCOMPARE(s.lastNotice(), QStringLiteral("Data recorded successfully!"));
    QCOMPARE(s.get(kFluid), QStringLiteral("1"));
    QCOMPARE(s.get(kContrast), QStringLiteral("22"));
    QCOMPARE(s.page()->fluid(), QStringLiteral("Г"));
    QVERIFY2(s.problems().isEmpty(), qPrintable(s.problems()));
}

// QTEST_MAIN, not the guiless form, because the page and its widgets need an application object.
QTEST_MAIN(TstProfilePage)
#include "tst_profilepage.moc"
