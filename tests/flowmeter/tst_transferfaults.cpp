// Every transfer the pages make, under every fault of the line: each must end, say what happened and claim
// nothing it did not do. The fault starts in the middle of the transfer, after its first request.
#include "devicesession.h"

#include <flowmeter/calibration/calibrationsettings.h>
#include <flowmeter/calibration/calibrationtablewriter.h>
#include <flowmeter/calibration/calibrationwidget.h>
#include <flowmeter/calibration/graduationwidget.h>
#include <flowmeter/calibration/scaleamplifierwidget.h>
#include <flowmeter/common/devicejournal.h>
#include <flowmeter/eeprom/eepromwidget.h>
#include <flowmeter/factorysettings/factorysettings.h>
#include <flowmeter/flowmeterplugin/flowmeterlinkstatus.h>
#include <flowmeter/flowmeterplugin/flowmeterplugin.h>
#include <flowmeter/journal/writediffdialog.h>
#include <flowmeter/profiles/profilemanagement.h>
#include <flowmeter/profiles/profilestorage.h>
#include <flowmeter/profiles/profiletreewidget.h>
#include <flowmeter/widgets/flowmetertoolbar.h>
#include <modbusdriver/modbusconnection.h>
#include <modbusdriver/qmodbussettings.h>
#include <osdnotification/osdnotificationplugin.h>
#include <tagbasemanager/tagbase.h>
#include <tagbasemanager/tagbasemanagerplugin.h>
#include <widgets/qprogressindicator.h>

#include <core/icore.h>

#include <QCryptographicHash>
#include <QGroupBox>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

#include <functional>

using FlowMeter::FlowMeterLinkStatus;
using ModbusDriver::ModbusDriverCore::ModbusConnection;
using Notices = OSDNotification::OSDNotificationPlugin;

namespace {

// Short attempts with one retry, so that a loaded machine does not lose a reply before the fault: a silent row
// costs seconds.
const int kLineTimeoutMs = 250;
// The longest any wait for a transfer's end, a notice or a run state may take before the row
// fails.
const int kEndMs = 60000;
// An interval long enough that a page's own timer never steps a run during a row; the rows step
// runs themselves.
const int kNever = 3600000;
const QString kKFactor = QStringLiteral("tavo::IndividualVariables::refKFactor");
const QString kContrast = QStringLiteral("tavo::SystemVariables::displayContrast");
// A profile file placed under the profile storage's user folder for both profile transfers.
const QString kProfileName = QStringLiteral("KORVAT-RV_DN50_N190001_Ж_19_19.xml");

// SHA-256 of a file's contents, or an empty array when the file cannot be opened. A path that is
// absent both before and after, such as the empty targetFile of most transfers, therefore compares
// equal.
QByteArray checksum(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

// Creates the parent folder first; fails only when the file cannot be opened for writing or the
// write reports an error.
bool writeText(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

// The smallest profile the rows use: one display-contrast tag in the hr section and an empty co
// section, with the given value filled in.
QString profileXml(const QString& contrast)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<base version=\"19.19\">\n <hr>\n"
                          "  <tag id=\"%1\" value=\"%2\"/>\n </hr>\n <co/>\n</base>\n")
        .arg(kContrast, contrast);
}

// Answers the write-diff dialog with WriteAll, so every changed parameter goes to the BIV without
// a choice made by hand.
int writeAll(QDialog*)
{
    return FlowMeter::WriteDiffDialog::WriteAll;
}

// Keeps journal entries in memory and always reports success, so the test can check afterwards
// which writes were marked confirmed.
class MemoryJournal : public FlowMeter::DeviceJournal {
public:
    bool record(const QVector<FlowMeter::JournalEntry>& entries, QString*) override
    {
        m_entries += entries;
        return true;
    }
    QVector<FlowMeter::JournalEntry> m_entries;
};

// Adds to DeviceSession the short line timeout, the unlocking of both settings classes and the
// in-memory journal that the fault rows rely on.
class Session : public DeviceSession {
public:
    // The plugin is told to drop the journal this object owns before the object goes, so the
    // plugin keeps no pointer to it.
    ~Session() override
    {
        if (plugin())
            plugin()->setDeviceJournal(nullptr);
    }
    // The chosen device with the short timeout and the given retries; one retry lets a dropped
    // reply be asked again and answered.
    DataViewer::InformationDevice shortDevice(int retries = 1) const
    {
        DataViewer::InformationDevice chosen = device(false, kLineTimeoutMs);
        ModbusDriver::ModbusDriverCore::QModbusSettings settings = chosen.modbusSettings();
        settings.setNumberOfRetries(retries);
        chosen.setModbusSettings(settings);
        return chosen;
    }
    // Changes the plugin's live settings, so the change holds for requests made from now on
    // without choosing the device again.
    void setRetries(int retries) { plugin()->modbusSettings()->setNumberOfRetries(retries); }
    // Chosen, read whole, both settings classes unlocked and the journal installed.
    bool open()
    {
        // Each step waits for its own sign before the next begins: the whole-base read, then
        // writeCLBUnlockRegister's notice, then writeUSRUnlockRegister's notice. The journal is
        // installed last, so it holds only what happens after the unlocks.
        choose(shortDevice());
        if (!QTest::qWaitFor([this] { return ready(); }, readTimeoutMs))
            return false;
        plugin()->writeCLBUnlockRegister(true);
        if (!QTest::qWaitFor([this] { return lastNotice().startsWith(QLatin1String("Factory settings are unlocked")); },
                             kEndMs))
            return false;
        plugin()->writeUSRUnlockRegister(true);
        if (!QTest::qWaitFor([this] { return lastNotice().startsWith(QLatin1String("User settings are unlocked")); },
                             kEndMs))
            return false;
        plugin()->setDeviceJournal(&journal);
        return true;
    }
    ModbusConnection* connection() const { return plugin()->modbusConnection(); }
    // Asks the simulator for a tag's value; the reply's first three characters come before the
    // value and are cut off.
    QString get(const QString& id) { return sim.control(QStringLiteral("get ") + id).mid(3); }

    MemoryJournal journal;
};

// Starts the fault in the middle of a transfer: its first `answered` requests go through, and the fault is in
// place before the next one leaves (the request counter moves just before a request is sent).
class FaultMidTransfer : public QObject {
public:
    FaultMidTransfer(Session* session, const QString& fault)
        : m_session(session)
        , m_fault(fault)
    {
    }
    // Example: with 40 requests counted, arm(1) sets the baseline to 41. Request 41 passes, and
    // when the counter reaches 42, just before that request leaves, fire() puts the fault in
    // place. arm(0) makes the fault meet the transfer's very first request.
    void arm(int answered = 1)
    {
        ModbusConnection* connection = m_session->connection();
        m_baseline = connection->counters().requests + answered;
        // Opening the port starts the counters again.
        connect(connection, &ModbusConnection::launched, this, [this, answered] { m_baseline = answered; });
        // Every change of the counters is checked, but m_fired lets only the first crossing of the
        // baseline fire.
        connect(connection, &ModbusConnection::countersChanged, this, [this, connection] {
            if (!m_fired && connection->counters().requests > m_baseline)
                fire();
        });
    }
    bool fired() const { return m_fired; }

private:
    void fire()
    {
        // The fault name is read three ways: "unplugged" stops the simulator so the port goes
        // away, "drop" loses one reply so that the retry is answered, and any other name is passed
        // to the simulator as a fault that stays.
        m_fired = true;
        if (m_fault == QLatin1String("unplugged")) {
            m_session->sim.stop();
        } else if (m_fault == QLatin1String("drop")) {
            m_session->sim.control(QStringLiteral("fault drop 1"));
        } else {
            m_session->sim.control(QStringLiteral("fault ") + m_fault);
            // The fault stays: a retry of a request made from now on changes nothing but the row's length.
            m_session->setRetries(0);
        }
    }

    Session* m_session;
    QString m_fault;
    // The request count the transfer may reach before the fault; reset to the answered count when
    // the port is opened again.
    int m_baseline = 0;
    // Set on the first crossing only; the test uses it to know the fault did meet the transfer.
    bool m_fired = false;
};

// What one transfer needs beyond the common checks; filled by the transfer's start.
struct Transfer {
    QString title;            // the notices' title of the page
    QStringList successTexts; // each must be told for a success
    // Each of these must be enabled again once the transfer is over, or enabled within page when
    // the port is gone.
    QList<QAbstractButton*> buttons;
    QWidget* page = nullptr;     // holds the buttons; without a port it waits disabled as a whole
    QStringList userFiles;       // files the transfer must leave alone
    QString targetFile;          // the file a successful transfer writes, untouched otherwise
    bool writes = false;         // journalled, read back
    bool noticeOnFailure = true; // polling tells its failures by the link state only
    FlowMeterLinkStatus::State whole = FlowMeterLinkStatus::Connected; // the link's state after a whole transfer
    // Polled by the test until true, for at most kEndMs; each row decides what "ended" means for
    // its page.
    std::function<bool()> ended;
    // For a success: what the page claimed, checked on the BIV or in the result; empty when true.
    std::function<QString()> verify;
    // For a failure: what must not pass for done (a result shown as read); empty when nothing is.
    std::function<QString()> unclaimed;
    // Ends what runs on by itself (polling, a run), once the outcome is in.
    std::function<void()> finish;
};

// Finds a push button of the page by object name; null when there is none.
QPushButton* button(QWidget* page, const char* name)
{
    return page->findChild<QPushButton*>(QLatin1String(name));
}

// The tag base that runs the whole-base read and polling; rows read its last outcome and count its
// finished cycles.
TagBaseManager::TagBase* poller()
{
    return TagBaseManager::TagBaseManagerPlugin::instance()->tagBase();
}

FlowMeter::CalibrationSettings flowSettings(const QVector<double>& flows)
{
    FlowMeter::CalibrationSettings settings;
    settings.setName(QStringLiteral("DN50 water"));
    settings.setDn(50);
    settings.setTypeEnvironment(FlowMeter::CalibrationSettings::Liquid);
    settings.setTypePoints(FlowMeter::CalibrationSettings::FlowPoints);
    settings.setMeasurementTime(QTime(0, 0, 3));
    QVector<FlowMeter::CalibrationSettings::Point> points;
    for (double q : flows)
        points.append({0.0, q});
    settings.setPoints(points);
    settings.setPointKfactor(0);
    return settings;
}

// Starts one transfer per row and fills the Transfer with what the test needs to judge it: the
// page, its buttons and texts, and the ended, verify, unclaimed and finish checks. Each start
// method sets up its page, queues the prompter's answers, arms the fault, then starts the transfer
// and returns whether that worked.
class Rows : public QObject {
    Q_OBJECT
public:
    Rows(Session* session, FaultMidTransfer* fault, bool drop, Transfer* transfer, const QString& folder)
        : m_session(session)
        , m_fault(fault)
        , m_drop(drop)
        , m_transfer(transfer)
        , m_folder(folder)
    {
    }

    // The transfer's name from the data row picks the member to call.
    bool start(const QString& transfer)
    {
        static const QHash<QString, bool (Rows::*)()> starts = {
            {QStringLiteral("whole-base read"), &Rows::baseRead},
            {QStringLiteral("polling"), &Rows::polling},
            {QStringLiteral("factory settings read"), &Rows::factoryRead},
            {QStringLiteral("factory settings write"), &Rows::factoryWrite},
            {QStringLiteral("EEPROM read"), &Rows::eepromRead},
            {QStringLiteral("EEPROM write"), &Rows::eepromWrite},
            {QStringLiteral("profile BIV to file"), &Rows::profileRead},
            {QStringLiteral("profile file to BIV"), &Rows::profileWrite},
            {QStringLiteral("calibration table and K-factor"), &Rows::calibrationWrite},
            {QStringLiteral("scale-amplifier coefficients read"), &Rows::coefficientsRead},
            {QStringLiteral("scale-amplifier coefficients write"), &Rows::coefficientsWrite},
            {QStringLiteral("hysteresis read"), &Rows::hysteresisRead},
            {QStringLiteral("hysteresis write"), &Rows::hysteresisWrite},
            {QStringLiteral("graduation run"), &Rows::graduationRun},
            {QStringLiteral("scale-amplifier run"), &Rows::scaleAmplifierRun},
        };
        return (this->*starts.value(transfer))();
    }

private:
    int notices() const { return m_session->notices(); }
    // True once any notice has come after the count taken at from; it is the end condition for
    // transfers that always tell their outcome.
    bool toldSince(int from) const { return m_session->notices() > from; }
    // Writes a file into the row's temporary folder, for the transfer to leave alone; an empty
    // path means the write failed.
    QString userFile(const QString& name, const QString& text = QStringLiteral("the user's own data\n"))
    {
        const QString path = QDir(m_folder).filePath(name);
        return writeText(path, text) ? path : QString();
    }

    // The session is not opened beforehand: choosing the device starts the whole-base read, so the
    // fault is armed before the choice. The read has ended once the light box is gone and the
    // session is either ready or a notice has told why not.
    bool baseRead()
    {
        m_transfer->title = QStringLiteral("Flowmeter plugin");
        m_transfer->buttons = {m_session->plugin()->toolBar()->runStopUpdateAction()};
        const int from = notices();
        m_transfer->ended = [this, from] {
            return !m_session->plugin()->lightBoxWidget() && (m_session->ready() || toldSince(from));
        };
        m_transfer->verify = [] {
            return poller()->lastOutcome() == TagBaseManager::TagBase::ReadComplete ? QString()
                                                                                    : QStringLiteral("not all read");
        };
        m_fault->arm();
        m_session->choose(m_session->shortDevice());
        return true;
    }

    bool polling()
    {
        QPushButton* runStop = m_session->plugin()->toolBar()->runStopUpdateAction();
        m_transfer->title = QStringLiteral("Flowmeter plugin");
        m_transfer->buttons = {runStop};
        m_transfer->noticeOnFailure = false;
        m_transfer->whole = FlowMeterLinkStatus::Polling;
        // Counts only read cycles that finish after the fault fired; it is shared so that the
        // connection's slot and the ended check see the same count.
        auto cycles = std::make_shared<int>(0);
        connect(poller(), &TagBaseManager::TagBase::readFinished, this, [this, cycles] {
            if (m_fault->fired())
                ++*cycles;
        });
        // The cycle the fault met; after a dropped reply one more, which must be whole.
        const int wanted = m_drop ? 2 : 1;
        m_transfer->ended = [this, cycles, runStop, wanted] {
            // The wait also ends once polling has stopped itself after the fault, since no further
            // cycle will come.
            return *cycles >= wanted || (m_fault->fired() && !runStop->isChecked());
        };
        m_transfer->verify = [] {
            return poller()->lastOutcome() == TagBaseManager::TagBase::ReadComplete ? QString()
                                                                                    : QStringLiteral("not all read");
        };
        // Stops polling if it still runs; it is called only after the link state has been taken.
        m_transfer->finish = [runStop] {
            if (runStop->isChecked())
                runStop->click();
        };
        m_fault->arm();
        runStop->click();
        // The button stays checked only if polling actually started.
        return runStop->isChecked();
    }

    // Loads the page's configuration, shows tab 2, points its file path at the row's temporary
    // folder and adds one user file there; the tree is handed back through tree. Returns null when
    // the configuration does not load.
    FlowMeter::FactorySettings* factoryPage(QTreeWidget** tree)
    {
        FlowMeter::FactorySettings* page = m_session->plugin()->factorySettings();
        if (!page->loadConfigurationFiles())
            return nullptr;
        page->findChild<QTabWidget*>(QStringLiteral("tabWidgetOrderForm"))->setCurrentIndex(2);
        page->setPathFileFactorySettings(m_folder);
        *tree = page->findChild<QTreeWidget*>(QStringLiteral("treeWidgetBasicParameters"));
        m_transfer->title = QStringLiteral("Factory settings");
        m_transfer->page = page;
        m_transfer->buttons = {button(page, "pushButtonRead"), button(page, "pushButtonWrite")};
        m_transfer->userFiles << userFile(QStringLiteral("DN50_В.xml"));
        return page;
    }

    // Looks only at top-level items and matches the id stored in column 0 under Qt::UserRole; null
    // when none matches.
    static QTreeWidgetItem* treeItem(QTreeWidget* tree, const QString& id)
    {
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            if (tree->topLevelItem(i)->data(0, Qt::UserRole).toString() == id)
                return tree->topLevelItem(i);
        }
        return nullptr;
    }

    bool factoryRead()
    {
        QTreeWidget* tree = nullptr;
        FlowMeter::FactorySettings* page = factoryPage(&tree);
        // A value the whole base did not hold: only this read can show it.
        if (!page ||
            !m_session->sim.control(QStringLiteral("set IndividualVariables::refKFactor 20.5")).startsWith("ok"))
            return false;
        m_transfer->successTexts = QStringList{QStringLiteral("Data successfully read!")};
        const int from = notices();
        // The read has ended once its button is enabled within the page again and a notice has
        // come since the click.
        m_transfer->ended = [this, page, from] {
            return button(page, "pushButtonRead")->isEnabledTo(page) && toldSince(from);
        };
        // A success must show in column 1 the same K-factor the simulator holds, which is 20.5
        // after the set above.
        m_transfer->verify = [this, tree] {
            QTreeWidgetItem* item = treeItem(tree, kKFactor);
            return item && item->text(1).toDouble() == m_session->get(kKFactor).toDouble() ? QString()
                                                                                           : QStringLiteral("K-factor");
        };
        m_session->prompter.expectMessage(QStringLiteral("Read parameters from the BIV?"), QMessageBox::Yes);
        m_fault->arm();
        button(page, "pushButtonRead")->click();
        return true;
    }

    bool factoryWrite()
    {
        QTreeWidget* tree = nullptr;
        FlowMeter::FactorySettings* page = factoryPage(&tree);
        // Without the page or the K-factor row there is nothing to write, and the row fails.
        QTreeWidgetItem* item = page ? treeItem(tree, kKFactor) : nullptr;
        if (!item)
            return false;
        m_transfer->writes = true;
        m_transfer->successTexts = QStringList{QStringLiteral("Data recorded successfully!")};
        const int from = notices();
        // pendingWrites must also be zero, so the end is not taken while this transfer's writes
        // still go on.
        m_transfer->ended = [this, page, from] {
            return page->pendingWrites() == 0 && button(page, "pushButtonWrite")->isEnabledTo(page) && toldSince(from);
        };
        m_transfer->verify = [this] {
            return m_session->get(kKFactor).toDouble() == 19.75 ? QString() : QStringLiteral("K-factor not held");
        };
        // The new value is typed into the tree; the prompts are then answered in the order the
        // write asks: confirm, write all in the diff, acknowledge the re-read advice.
        item->setText(1, QStringLiteral("19.75"));
        m_session->prompter.expectMessage(QStringLiteral("Write parameters in BIV?"), QMessageBox::Yes);
        m_session->prompter.expectDialog(QStringLiteral("WriteDiffDialog"), writeAll);
        m_session->prompter.expectMessage(QStringLiteral("Re-read all the parameters or restart the program!"),
                                          QMessageBox::Ok);
        m_fault->arm();
        button(page, "pushButtonWrite")->click();
        return true;
    }

    // Works like factoryPage: loads the EEPROM configuration, shows tab 0, uses the temporary
    // folder and adds a user file; null when the configuration does not load.
    FlowMeter::EEPROMWidget* eepromPage()
    {
        FlowMeter::EEPROMWidget* page = m_session->plugin()->eepromWidget();
        if (!page->readFileConfiguration())
            return nullptr;
        page->findChild<QTabWidget*>(QStringLiteral("tabWidgetEEPROM"))->setCurrentIndex(0);
        page->setPathFileEEPROM(m_folder);
        m_transfer->title = QStringLiteral("EEPROM");
        m_transfer->page = page;
        m_transfer->buttons = {button(page, "pushButtonRead"), button(page, "pushButtonWrite")};
        m_transfer->userFiles << userFile(QStringLiteral("image.xlsx"));
        return page;
    }

    bool eepromRead()
    {
        FlowMeter::EEPROMWidget* page = eepromPage();
        if (!page)
            return false;
        m_transfer->successTexts = QStringList{QStringLiteral("Data read successfully!")};
        const int from = notices();
        m_transfer->ended = [this, page, from] {
            return page->pendingTransactions() == 0 && button(page, "pushButtonRead")->isEnabledTo(page) &&
                   toldSince(from);
        };
        m_transfer->verify = [page] { return page->isImageRead() ? QString() : QStringLiteral("image not read"); };
        // A failed read must not leave the image marked as read.
        m_transfer->unclaimed = [page] {
            return page->isImageRead() ? QStringLiteral("image shown as read") : QString();
        };
        m_fault->arm();
        button(page, "pushButtonRead")->click();
        return true;
    }

    bool eepromWrite()
    {
        FlowMeter::EEPROMWidget* page = eepromPage();
        if (!page)
            return false;
        // The fault is not armed yet, so this read must end whole, with the success text, before
        // anything is edited. from is taken again afterwards, so the write's end needs a notice of
        // its own.
        int from = notices();
        button(page, "pushButtonRead")->click();
        if (!QTest::qWaitFor([&] { return page->pendingTransactions() == 0 && toldSince(from); }, kEndMs) ||
            m_session->lastNotice() != QLatin1String("Data read successfully!"))
            return false;
        auto* table = page->findChild<QTableWidget*>(QStringLiteral("tableWidgetEEPROM"));
        auto* tree = page->findChild<QTreeWidget*>(QStringLiteral("treeWidgetFiles"));
        // Register 32 opens "Communication and display": the Modbus address.
        table->item(2, 0)->setText(QStringLiteral("7"));
        QTreeWidgetItem* file = nullptr;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            if (tree->topLevelItem(i)->text(0) == QLatin1String("Communication and display"))
                file = tree->topLevelItem(i);
        }
        if (!file)
            return false;
        // The write is set up on tab 1 with that file chosen in the tree.
        page->findChild<QTabWidget*>(QStringLiteral("tabWidgetEEPROM"))->setCurrentIndex(1);
        tree->setCurrentItem(file);
        m_transfer->writes = true;
        m_transfer->successTexts = QStringList{QStringLiteral("Data recorded successfully!")};
        from = notices();
        m_transfer->ended = [this, page, from] {
            return page->pendingTransactions() == 0 && button(page, "pushButtonWrite")->isEnabledTo(page) &&
                   toldSince(from);
        };
        m_transfer->verify = [] { return QString(); }; // the journal's read-back is the check
        m_session->prompter.expectMessage(QStringLiteral("Write data to an EEPROM?"), QMessageBox::Yes);
        m_session->prompter.expectDialog(QStringLiteral("WriteDiffDialog"), writeAll);
        // Answering No to the offered read-back from the EEPROM keeps a page read from following
        // the write.
        m_session->prompter.expectMessage(QStringLiteral("Read data from EEPROM?"), QMessageBox::No);
        m_fault->arm();
        button(page, "pushButtonWrite")->click();
        return true;
    }

    // Writes a profile with the given contrast under the storage's user folder, reloads the tree,
    // clicks the file and checks that the tree took that path. Another profile in the temporary
    // folder must stay as it is. Returns null when any step fails.
    FlowMeter::ProfileManagement* profilePage(const QString& contrast)
    {
        FlowMeter::ProfileManagement* page = m_session->plugin()->profileManagement();
        const QString path = FlowMeter::ProfileStorage::rootPath() + QStringLiteral("/user/") + kProfileName;
        if (!writeText(path, profileXml(contrast)))
            return nullptr;
        FlowMeter::ProfileTreeWidget* tree = page->tree();
        tree->updateData(false);
        const auto items = tree->findItems(kProfileName, Qt::MatchExactly | Qt::MatchRecursive);
        if (items.isEmpty())
            return nullptr;
        tree->setCurrentItem(items.first());
        tree->onItemClicked(items.first(), 0);
        if (tree->currentFilePath() != path)
            return nullptr;
        m_transfer->title = QStringLiteral("Managing configuration files");
        m_transfer->page = page;
        m_transfer->buttons = {button(page, "pushButtonReadDeviceWriteFile"),
                               button(page, "pushButtonReadFileWriteDevice")};
        m_transfer->userFiles << userFile(QStringLiteral("another.xml"), profileXml(QStringLiteral("5")));
        return page;
    }

    bool profileRead()
    {
        // The file holds 12 and the simulator 73, so only a read that reached the BIV can put 73
        // into the file.
        FlowMeter::ProfileManagement* page = profilePage(QStringLiteral("12"));
        if (!page ||
            !m_session->sim.control(QStringLiteral("set SystemVariables::displayContrast 73")).startsWith("ok"))
            return false;
        // The only file this transfer may change, and only when it succeeds.
        m_transfer->targetFile = page->tree()->currentFilePath();
        m_transfer->successTexts = QStringList{QStringLiteral("The data has been successfully written to the file!")};
        const int from = notices();
        m_transfer->ended = [this, page, from] {
            return button(page, "pushButtonReadDeviceWriteFile")->isEnabledTo(page) && toldSince(from);
        };
        const QString path = m_transfer->targetFile;
        m_transfer->verify = [path] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) && file.readAll().contains("value=\"73\"")
                       ? QString()
                       : QStringLiteral("the file does not hold the BIV's contrast");
        };
        m_session->prompter.expectMessage(QStringLiteral("Write the data to the file?"), QMessageBox::Yes);
        m_fault->arm();
        button(page, "pushButtonReadDeviceWriteFile")->click();
        return true;
    }

    bool profileWrite()
    {
        FlowMeter::ProfileManagement* page = profilePage(QStringLiteral("42"));
        if (!page)
            return false;
        // Here the profile is only read, so it joins the files that must not change.
        m_transfer->userFiles << page->tree()->currentFilePath();
        m_transfer->writes = true;
        m_transfer->successTexts = QStringList{QStringLiteral("Data recorded successfully!")};
        const int from = notices();
        m_transfer->ended = [this, page, from] {
            return page->pendingWrites() == 0 && button(page, "pushButtonReadFileWriteDevice")->isEnabledTo(page) &&
                   toldSince(from);
        };
        m_transfer->verify = [this] {
            return m_session->get(kContrast) == QLatin1String("42") ? QString() : QStringLiteral("contrast");
        };
        m_session->prompter.expectMessage(QStringLiteral("Write the data to the BIV?"), QMessageBox::Yes);
        m_session->prompter.expectDialog(QStringLiteral("WriteDiffDialog"), writeAll);
        m_fault->arm();
        button(page, "pushButtonReadFileWriteDevice")->click();
        return true;
    }

    bool calibrationWrite()
    {
        FlowMeter::GraduationWidget* g = m_session->plugin()->calibrationWidget()->graduation();
        // Three points at flows 5, 10 and 15. Column 3 gets 30.000, 40.000 and 50.000, column 2
        // gets 5, 10 and 15, and the K-factor buttons get 18.4, 18.5 and 18.6. Button 1 is
        // checked, so verify expects frequency_1 = 30 and K = 18.5 within 1e-4.
        g->applySettings(flowSettings({5, 10, 15}));
        for (int i = 0; i < 3; ++i) {
            g->table()->item(i, 3)->setText(QString::number(30 + 10 * i, 'f', 3));
            g->table()->item(i, 2)->setText(QString::number(5 + 5 * i, 'f', 4));
            g->kFactorButton(i)->setText(QString::number(18.4 + 0.1 * i, 'f', 4));
        }
        g->kFactorButton(1)->setChecked(true);
        g->onClickedRadioButton();
        m_transfer->title = QStringLiteral("Calibration");
        m_transfer->page = g;
        m_transfer->buttons = {button(g, "pushButtonWrite")};
        m_transfer->writes = true;
        m_transfer->successTexts = QStringList{QStringLiteral("Calibration data was recorded successfully!"),
                                               QStringLiteral("K-factor recorded successfully!")};
        // The spy is shared so that it lives as long as the ended check that reads it; the
        // writer's finished signal ends the transfer whatever its outcome.
        auto done = std::make_shared<QSignalSpy>(g->writer(), &FlowMeter::CalibrationTableWriter::finished);
        m_transfer->ended = [done] { return !done->isEmpty(); };
        m_transfer->verify = [this] {
            const double f1 = m_session->get(QStringLiteral("IndividualVariables::TPFF::PFF::frequency_1")).toDouble();
            const double k = m_session->get(kKFactor).toDouble();
            return f1 == 30 && qAbs(k - 18.5) < 1e-4 ? QString() : QStringLiteral("table or K-factor not held");
        };
        m_fault->arm();
        g->on_pushButtonWrite_clicked();
        return true;
    }

    // Fills only what the scale-amplifier rows have in common; success texts, checks and the fault
    // are left to each row.
    FlowMeter::ScaleAmplifierWidget* scaleAmplifier()
    {
        FlowMeter::ScaleAmplifierWidget* sa = m_session->plugin()->calibrationWidget()->scaleAmplifier();
        m_transfer->title = QStringLiteral("Calibration");
        m_transfer->page = sa;
        m_transfer->buttons = {button(sa, "pushButtonReadCoeff"), button(sa, "pushButtonWriteCoeff"),
                               button(sa, "pushButtonStartSA")};
        return sa;
    }

    bool coefficientsRead()
    {
        FlowMeter::ScaleAmplifierWidget* sa = scaleAmplifier();
        // a0 is set to -8.75 on the simulator; the table shows it with four decimals, "-8.7500",
        // only after a read.
        if (!m_session->sim.control(QStringLiteral("set IndividualVariables::ScalableAmplifier::a0 -8.75"))
                 .startsWith("ok"))
            return false;
        m_transfer->successTexts = QStringList{QStringLiteral("The graduation data has been successfully read!")};
        const int from = notices();
        m_transfer->ended = [this, from] { return toldSince(from); };
        const auto shown = [sa] {
            return sa->table()->item(0, FlowMeter::ScaleAmplifierWidget::A0Column)->text() == QLatin1String("-8.7500");
        };
        m_transfer->verify = [shown] { return shown() ? QString() : QStringLiteral("a0 not shown"); };
        m_transfer->unclaimed = [shown] { return shown() ? QStringLiteral("a0 shown") : QString(); };
        // arm(0) makes the fault meet the read's first request.
        m_fault->arm(0);
        return sa->readCoeff();
    }

    bool coefficientsWrite()
    {
        using SA = FlowMeter::ScaleAmplifierWidget;
        SA* sa = scaleAmplifier();
        // Values for the first point's row; a0 = -9.125 is what verify looks for on the simulator.
        const QList<QPair<int, QString>> cells = {{SA::TclbColumn, QStringLiteral("27.25")},
                                                  {SA::A0Column, QStringLiteral("-9.1250")},
                                                  {SA::A1Column, QStringLiteral("0.0250")},
                                                  {SA::B0Column, QStringLiteral("61.5000")},
                                                  {SA::B1Column, QStringLiteral("0.5000")}};
        for (const auto& cell : cells)
            sa->table()->item(SA::FirstPoint, cell.first)->setText(cell.second);
        m_transfer->writes = true;
        m_transfer->successTexts = QStringList{QStringLiteral("The graduation data has been successfully write!")};
        const int from = notices();
        m_transfer->ended = [this, from] { return toldSince(from); };
        m_transfer->verify = [this] {
            return m_session->get(QStringLiteral("IndividualVariables::ScalableAmplifier::a0")).toDouble() == -9.125
                       ? QString()
                       : QStringLiteral("a0 not held");
        };
        m_fault->arm();
        return sa->writeCoeff();
    }

    bool hysteresisRead()
    {
        FlowMeter::ScaleAmplifierWidget* sa = scaleAmplifier();
        if (!m_session->sim.control(QStringLiteral("set IndividualVariables::amplitude_hysteresis_hi 71"))
                 .startsWith("ok"))
            return false;
        // The spin box starts at 60, so 71 can appear only from the read.
        sa->spinBoxHysteresisHI()->setValue(60);
        m_transfer->successTexts = QStringList{QStringLiteral("Hysteresis limits are read successfully!")};
        const int from = notices();
        m_transfer->ended = [this, from] { return toldSince(from); };
        m_transfer->verify = [sa] {
            return sa->spinBoxHysteresisHI()->value() == 71 ? QString() : QStringLiteral("upper bound not shown");
        };
        m_transfer->unclaimed = [sa] {
            return sa->spinBoxHysteresisHI()->value() == 71 ? QStringLiteral("upper bound shown") : QString();
        };
        m_fault->arm(0);
        return sa->readHysteresis();
    }

    bool hysteresisWrite()
    {
        FlowMeter::ScaleAmplifierWidget* sa = scaleAmplifier();
        // 66 and 44 are what the simulator must hold after a whole write.
        sa->spinBoxHysteresisHI()->setValue(66);
        sa->spinBoxHysteresisLO()->setValue(44);
        m_transfer->writes = true;
        m_transfer->successTexts = QStringList{QStringLiteral("Hysteresis limits are write successfully!")};
        const int from = notices();
        m_transfer->ended = [this, from] { return toldSince(from); };
        m_transfer->verify = [this] {
            return m_session->get(QStringLiteral("IndividualVariables::amplitude_hysteresis_hi")) ==
                               QLatin1String("66") &&
                           m_session->get(QStringLiteral("IndividualVariables::amplitude_hysteresis_lo")) ==
                               QLatin1String("44")
                       ? QString()
                       : QStringLiteral("limits not held");
        };
        m_fault->arm();
        return sa->writeHysteresis();
    }

    bool graduationRun()
    {
        FlowMeter::GraduationWidget* g = m_session->plugin()->calibrationWidget()->graduation();
        // Unchecking the sync group leaves the run without a sync line; both step intervals set to
        // kNever keep the page's timers from stepping, so the row steps the run.
        m_session->plugin()->calibrationWidget()->groupBoxSyncSignal()->setChecked(false);
        g->setStepIntervals(kNever, kNever);
        g->applySettings(flowSettings({10, 20}));
        // The simulator reports flow 10, the first calibration point.
        if (!m_session->sim.control(QStringLiteral("flow 10")).startsWith("ok"))
            return false;
        m_transfer->title = QStringLiteral("Calibration");
        m_transfer->buttons = {button(g, "pushButtonStart"), button(g, "pushButtonWrite")};
        m_transfer->page = g;
        // Answers are queued in the order the start asks for them: start, keep the graphical data,
        // then point 10.
        m_session->prompter.expectMessage(QStringLiteral("Start the graduation?"), QMessageBox::Yes);
        m_session->prompter.expectMessage(QStringLiteral("Clear graphical data"), QMessageBox::No);
        m_session->prompter.expectItem(QStringLiteral("Select a calibration point"), QStringLiteral("10"));
        g->onPlay();
        // Waits for the accumulate state before queuing the answers for the end of the first
        // point.
        if (!QTest::qWaitFor([g] { return g->state() == FlowMeter::GraduationWidget::Accumulate; }, kEndMs))
            return false;
        // The first point measured, then the user closes the choice of the next one.
        m_session->prompter.expectNumber(QStringLiteral("Enter the flow value measured by the PU."), 10);
        m_session->prompter.expectItem(QStringLiteral("Select a calibration point"), QString(), false);
        m_transfer->ended = [this, g] {
            // Each step once the line is quiet, as the second between two steps allows on a rig.
            if (g->isRunning() && m_session->connection()->pendingTransactions() == 0)
                g->processCalibration();
            return !g->isRunning();
        };
        // A whole run leaves a K-factor on the first point's button.
        m_transfer->verify = [g] {
            return g->kFactorButton(0)->text().isEmpty() ? QStringLiteral("no K-factor") : QString();
        };
        m_fault->arm();
        // The first step after arming; later steps come from the ended check.
        g->processCalibration();
        return true;
    }

    bool scaleAmplifierRun()
    {
        using SA = FlowMeter::ScaleAmplifierWidget;
        SA* sa = scaleAmplifier();
        // kNever keeps the page's own timer from stepping; the ended check steps the run whenever
        // no transaction is pending.
        sa->setStepInterval(kNever);
        sa->spinBoxDelayTemp()->setValue(0);
        sa->spinBoxPeriodTemp()->setValue(2);
        // No signal on the simulated input: the run waits for the level to settle, longer than the steps below.
        sa->spinBoxDelayMeasurements()->setValue(30);
        sa->spinBoxPeriodMeasurements()->setValue(5);
        m_session->prompter.expectMessage(QStringLiteral("Start the calibration of the scale amplifier?"),
                                          QMessageBox::Yes);
        m_session->prompter.expectMessage(QStringLiteral("Clear the table?"), QMessageBox::Yes);
        m_session->prompter.expectMessage(QStringLiteral("Set the input signal amplitude to 1000 mV"), QMessageBox::Ok);
        sa->on_pushButtonStartSA_clicked();
        // The run must be going after the three prompts, or the row fails.
        if (!sa->isRunning())
            return false;
        auto steps = std::make_shared<int>(0);
        // A run that went on for a while after the fault without stopping itself is a run that survived it.
        m_transfer->ended = [this, sa, steps] {
            if (sa->isRunning() && m_session->connection()->pendingTransactions() == 0) {
                if (m_fault->fired())
                    ++*steps;
                sa->processCalibrationSA();
            }
            // Eight steps after the fault with the run still going end the wait, and so does a run
            // that stopped.
            return !sa->isRunning() || *steps >= 8;
        };
        // Asked only for a dropped reply, where the run must still be going.
        m_transfer->verify = [sa] { return sa->isRunning() ? QString() : QStringLiteral("the run stopped"); };
        m_transfer->finish = [sa] {
            if (sa->isRunning())
                sa->stopSA();
        };
        m_fault->arm();
        sa->processCalibrationSA();
        return true;
    }

    Session* m_session;
    FaultMidTransfer* m_fault;
    bool m_drop;
    Transfer* m_transfer;
    QString m_folder;
};

// Each notice from index from on, as "[title type] body / reason", for the row's log and the
// search for success texts.
QStringList noticeTexts(int from)
{
    QStringList texts;
    const auto history = Notices::instance()->history();
    for (int i = from; i < history.size(); ++i)
        texts << QStringLiteral("[%1 %2] %3 / %4")
                     .arg(history.at(i).title)
                     .arg(history.at(i).type)
                     .arg(history.at(i).body, history.at(i).reason);
    return texts;
}

// True while any progress indicator in the main window still turns.
bool busyShown()
{
    QMainWindow* window = Core::ICore::mainWindow();
    for (QProgressIndicator* indicator : window->findChildren<QProgressIndicator*>()) {
        if (indicator->isAnimated())
            return true;
    }
    return false;
}

} // namespace

class TestTransferFaults : public QObject {
    Q_OBJECT
private slots:
    void faultEndsTruthfully_data();
    void faultEndsTruthfully();
#if !defined(TV_CALIBRATION_FAULTS) && !defined(TV_EEPROM_PROFILE_FAULTS)
    // Built only with neither macro defined, as it relies on the whole-base read.
    void portLostBeforeTheFirstAnswer();
#endif
};

// The build macro picks one group of transfers, and each transfer runs under all six faults in
// rows named "transfer, fault".
void TestTransferFaults::faultEndsTruthfully_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("transfer");
#ifdef TV_CALIBRATION_FAULTS
    const QStringList transfers = {QStringLiteral("calibration table and K-factor"),
                                   QStringLiteral("scale-amplifier coefficients read"),
                                   QStringLiteral("scale-amplifier coefficients write"),
                                   QStringLiteral("hysteresis read"),
                                   QStringLiteral("hysteresis write"),
                                   QStringLiteral("graduation run"),
                                   QStringLiteral("scale-amplifier run")};
#elif defined(TV_EEPROM_PROFILE_FAULTS)
    const QStringList transfers = {QStringLiteral("EEPROM read"), QStringLiteral("EEPROM write"),
                                   QStringLiteral("profile BIV to file"), QStringLiteral("profile file to BIV")};
#else
    const QStringList transfers = {QStringLiteral("whole-base read"), QStringLiteral("polling"),
                                   QStringLiteral("factory settings read"), QStringLiteral("factory settings write")};
#endif
    for (const QString& transfer : transfers) {
        for (const char* fault : {"timeout", "crc", "exception", "garbage", "drop", "unplugged"})
            QTest::newRow(qPrintable(transfer + QStringLiteral(", ") + QLatin1String(fault)))
                << QString::fromLatin1(fault) << transfer;
    }
}

void TestTransferFaults::faultEndsTruthfully()
{
    QFETCH(QString, fault);
    QFETCH(QString, transfer);
    Session s;
    QVERIFY(s.started);
    // The whole-base read chooses the device itself; every other transfer needs a session that is
    // read and unlocked first.
    if (transfer != QLatin1String("whole-base read"))
        QVERIFY(s.open());
    QTemporaryDir folder;
    FaultMidTransfer faultPlan(&s, fault);
    Transfer t;
    // drop is passed so that polling waits for one more cycle after the fault.
    Rows rows(&s, &faultPlan, fault == QLatin1String("drop"), &t, folder.path());
    QHash<QString, QByteArray> before;
    const int notices = s.notices();
    const int prompts = s.prompter.log().size();

    QVERIFY(rows.start(transfer));
    // Checksums are taken after start, because the start writes the user files and names the
    // target.
    for (const QString& file : t.userFiles + QStringList{t.targetFile})
        before.insert(file, checksum(file));
    QVERIFY2(QTest::qWaitFor(t.ended, kEndMs), "the transfer did not end");
    // A transfer that ended before the fault reached it proves nothing.
    QVERIFY(faultPlan.fired());
    const QStringList told = noticeTexts(notices) + s.prompter.log().mid(prompts);
    // Judged while a run or polling still goes on, then ended.
    const QString wrong = fault == QLatin1String("drop") ? t.verify() : QString();
    // unclaimed is asked only under faults that stay, and only for transfers that set it.
    const QString claimed = fault != QLatin1String("drop") && t.unclaimed ? t.unclaimed() : QString();
    FlowMeterLinkStatus* status = s.plugin()->linkStatus();
    // Taken before finish, which may stop polling and so change the state.
    const FlowMeterLinkStatus::State linkState = status->state();
    if (t.finish)
        t.finish();
    const QString said = told.join(QStringLiteral("\n  "));

    // True only if every success text of the page was told, and it stays true for transfers that
    // have none.
    bool success = true;
    for (const QString& text : t.successTexts)
        success = success && said.contains(text);
    // The page's own failure notice (or warning), naming the line's fault in its text or its reason.
    // Garbage is named by how the framing failed on it (it may look like a short or a foreign frame); a request
    // made after the port went away finds the connection closed.
    static const QHash<QString, QRegularExpression> reasons = {
        {QStringLiteral("timeout"), QRegularExpression(QStringLiteral("No reply within"))},
        {QStringLiteral("crc"), QRegularExpression(QStringLiteral("CRC error"))},
        {QStringLiteral("exception"), QRegularExpression(QStringLiteral("exception 4"))},
        {QStringLiteral("garbage"),
         QRegularExpression(QStringLiteral("Unreadable bytes|CRC error|Incomplete reply|Reply from slave"))},
        {QStringLiteral("unplugged"), QRegularExpression(QStringLiteral("was lost|connection is not open"))}};
    bool failureNotice = false;
    bool reasonNamed = false;
    const auto history = Notices::instance()->history();
    // Only notices since the row began count, and only failures under the page's title; warning
    // boxes the prompter answered count too.
    for (int i = notices; i < history.size(); ++i) {
        if (history.at(i).type != Notices::Failure || history.at(i).title != t.title)
            continue;
        failureNotice = true;
        reasonNamed = reasonNamed || (history.at(i).body + history.at(i).reason).contains(reasons.value(fault));
    }
    for (const QString& line : s.prompter.log().mid(prompts)) {
        if (!line.startsWith(QLatin1String("message: Warning")))
            continue;
        failureNotice = true;
        reasonNamed = reasonNamed || line.contains(reasons.value(fault));
    }
    // The state's enum name, for the log line and the failure messages.
    const QString state = QString::fromLatin1(QMetaEnum::fromType<FlowMeterLinkStatus::State>().valueToKey(linkState));
    qInfo("%s: %s; link %s; requests %d\n  %s", qPrintable(transfer), qPrintable(fault), qPrintable(state),
          s.connection()->counters().requests, qPrintable(said));

    if (fault == QLatin1String("drop")) {
        // One reply lost and the retry answered: the transfer is whole and says so.
        QVERIFY2(!failureNotice, qPrintable(said));
        if (!t.successTexts.isEmpty())
            QVERIFY2(success, qPrintable(said));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        // After a whole transfer the link must be in the transfer's own final state: Connected, or
        // Polling for polling.
        QVERIFY2(linkState == t.whole, qPrintable(state));
    } else {
        // Under a fault that stays, not every success text may be told, and nothing may be shown
        // as done.
        QVERIFY2(t.successTexts.isEmpty() || !success, qPrintable(said));
        QVERIFY2(claimed.isEmpty(), qPrintable(claimed));
        // Polling tells its failures by the link state only, so it is spared these two checks.
        if (t.noticeOnFailure) {
            QVERIFY2(failureNotice, qPrintable(said));
            QVERIFY2(reasonNamed, qPrintable(said));
        }
        if (fault == QLatin1String("unplugged")) {
            QVERIFY2(linkState == FlowMeterLinkStatus::PortLost, qPrintable(state));
            // The BIV is not blamed for what the lost port did.
            QVERIFY2(!said.contains(QLatin1String("did not answer")), qPrintable(said));
        } else if (fault == QLatin1String("exception")) {
            // A read is never refused for the settings lock: no remedy of the lock is offered for it.
            if (!t.writes)
                QVERIFY2(!said.contains(QLatin1String("locked")), qPrintable(said));
            // The BIV answered, with refusals: the line's counters say so.
            QVERIFY(s.connection()->counters().exceptions > 0);
            QVERIFY(status->toolTip().contains(QStringLiteral("<td>Exceptions</td><td align=right>%1</td>")
                                                   .arg(s.connection()->counters().exceptions)));
        } else {
            // Timeout, CRC and garbage must leave the link marked as silent or answering in part.
            QVERIFY2(linkState == FlowMeterLinkStatus::NoAnswer || linkState == FlowMeterLinkStatus::PartialAnswer,
                     qPrintable(state));
        }
    }
    // Nothing waits on a transfer that is over.
    QVERIFY(!s.plugin()->lightBoxWidget());
    // No progress indicator may still turn once the transfer is over.
    QVERIFY(!busyShown());
    // Without the port the pages wait, disabled, for the device to be chosen again; their buttons are ready.
    for (QAbstractButton* b : qAsConst(t.buttons)) {
        if (fault != QLatin1String("unplugged"))
            QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        else if (t.page)
            QVERIFY2(b->isEnabledTo(t.page), qPrintable(b->objectName()));
    }
    // A write is confirmed only where the BIV was read back holding it; under a fault nothing is.
    if (t.writes) {
        for (const FlowMeter::JournalEntry& entry : qAsConst(s.journal.m_entries))
            QVERIFY2(entry.confirmed == (fault == QLatin1String("drop")), qPrintable(entry.parameter));
        // A dropped reply must still leave journal entries, and the loop above needs each of them
        // confirmed.
        if (fault == QLatin1String("drop"))
            QVERIFY(!s.journal.m_entries.isEmpty());
    }
    // Every user file must be unchanged; the target file may change only after a dropped reply,
    // when the transfer succeeded.
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (it.key() == t.targetFile && fault == QLatin1String("drop"))
            continue;
        QVERIFY2(checksum(it.key()) == it.value(), qPrintable(it.key()));
    }
}

#if !defined(TV_CALIBRATION_FAULTS) && !defined(TV_EEPROM_PROFILE_FAULTS)
// The adapter pulled out as the first read of a chosen device begins: nothing was answered, and the BIV is not
// said to have kept silent.
void TestTransferFaults::portLostBeforeTheFirstAnswer()
{
    Session s;
    QVERIFY(s.started);
    FaultMidTransfer unplugged(&s, QStringLiteral("unplugged"));
    // Armed before the device is chosen, so the first request of the whole-base read stops the
    // simulator.
    unplugged.arm(0);
    const int notices = s.notices();
    s.choose(s.shortDevice());
    QVERIFY(QTest::qWaitFor([&] { return unplugged.fired() && !s.plugin()->lightBoxWidget(); }, kEndMs));
    // QTRY_COMPARE keeps checking until the link reaches PortLost or its wait runs out.
    QTRY_COMPARE(s.plugin()->linkStatus()->state(), FlowMeterLinkStatus::PortLost);
    const QStringList told = noticeTexts(notices);
    // Exactly one notice, and it speaks of the lost port.
    QVERIFY2(told.size() == 1 && told.first().contains(QLatin1String("was lost")),
             qPrintable(told.join(QLatin1Char('\n'))));
}
#endif

QTEST_MAIN(TestTransferFaults)
#include "tst_transferfaults.moc"
