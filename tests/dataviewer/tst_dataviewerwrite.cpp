// The parameter viewer against a pymodbus device built from the tag base: in-place writes, the write
// lock, the unlock request and live values from cyclic polling.
#include "tagbasepeer.h"

#include <dataviewer/dataviewerwidget.h>
#include <dataviewer/parametertree.h>
#include <dataviewer/viewerdescription.h>
#include <extensionsystem/pluginmanager.h>
#include <modbusdriver/modbusconnection.h>
#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tagbase.h>
#include <tagbasemanager/tagbaseloader.h>

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace DataViewer;
using ModbusDriver::ModbusDriverCore::IModbusTransaction;
using ModbusDriver::ModbusDriverCore::ModbusConnection;
using ModbusDriver::ModbusDriverCore::QModbusSettings;
using TagBaseManager::BaseTag;
using TagBaseManager::Tag;

// Stands for the module that guards the device's settings.
class UnlockModule : public QObject {
    Q_OBJECT
public:
    // Each unlock request the viewer sends is recorded in order.
    QList<bool> calls;
public slots:
    // The widget reaches this slot through the object registered in the plug-in manager when the
    // unlock button is clicked, as the recorded calls in unlockAsksTheModule show.
    void writeUSRUnlockRegister(bool unlock) { calls << unlock; }
};

// Each test starts a new peer device serving the same base file, a new connection, a freshly
// loaded base and a visible widget on which unlocking is offered but not yet done.
class TestDataViewerWrite : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void unlockAsksTheModule();
    void editInPlaceWrites();
    void lockedWriteNeverSent();
    void flagKeepsOtherBits();
    void coilWrite();
    void refusedWriteShowsReason();
    void badTextSendsNothing();
    void liveValues();

private:
    QVector<quint16> readDirect(quint16 address, quint16 count);
    bool writeAndWait(const QString& tagId, const QString& text);
    void unlock();

    TagBasePeer m_peer;
    QModbusSettings m_settings;
    std::unique_ptr<ModbusConnection> m_connection;
    std::unique_ptr<BaseTag> m_base;
    std::unique_ptr<DataViewerWidget> m_widget;
};

void TestDataViewerWrite::initTestCase()
{
    // Both types are carried in signals recorded by QSignalSpy, so they must be registered
    // metatypes.
    qRegisterMetaType<QSerialPort::SerialPortError>();
    qRegisterMetaType<QVector<Tag*>>();
}

void TestDataViewerWrite::init()
{
    const QString file = TagBasePeer::baseFile(QStringLiteral("19.19"));
    // The peer and the widget load the same base file, so tag addresses and encodings match the
    // served registers.
    QVERIFY2(m_peer.start(file), qPrintable(m_peer.errors()));
    m_settings = m_peer.settings();
    m_connection.reset(new ModbusConnection);
    QSignalSpy launched(m_connection.get(), &ModbusConnection::launched);
    // start only begins connecting. The launched signal, awaited for up to five seconds, reports
    // the outcome, which must be NoError.
    QVERIFY(m_connection->start(m_settings) && launched.wait(5000));
    QCOMPARE(launched.first().first().value<QSerialPort::SerialPortError>(), QSerialPort::NoError);
    QString error;
    m_base.reset(TagBaseManager::TagBaseLoader::loadFile(file, &error));
    QVERIFY2(m_base, qPrintable(error));
    m_widget.reset(new DataViewerWidget);
    m_widget->setDescription(ViewerDescription::builtIn());
    m_widget->setModbusConnection(m_connection.get());
    m_widget->setModbusSettings(&m_settings);
    m_widget->setTagBase(m_base.get());
    // Unlocking is offered here but not done, so lockedWriteNeverSent can rely on the viewer being
    // locked.
    m_widget->setUnlockWrite(true);
    m_widget->resize(900, 700);
    // The widget is shown so the inline editor can take key presses and grab() can render it.
    m_widget->show();
}

void TestDataViewerWrite::cleanup()
{
    // The widget goes first because it holds pointers into the base and the connection. The peer
    // stops after the connection closes.
    m_widget.reset();
    m_base.reset();
    m_connection.reset();
    m_peer.stop();
}

// Reads holding registers straight from the device at highest priority, bypassing the widget and
// the tag base. It returns an empty vector on failure or after five seconds, and releases the
// transaction inside its result handler.
QVector<quint16> TestDataViewerWrite::readDirect(quint16 address, quint16 count)
{
    IModbusTransaction* t = m_connection->readHoldings(address, count, &m_settings, IModbusTransaction::Highest);
    QVector<quint16> words;
    bool done = false;
    connect(t, QOverload<bool, QVector<quint16>>::of(&IModbusTransaction::transactionExecutionEnded), this,
            [&](bool ok, const QVector<quint16>& registers) {
                if (ok)
                    words = registers;
                done = true;
                t->setStatus(IModbusTransaction::Released);
            });
    m_connection->addTransactionExec(t);
    return QTest::qWaitFor([&] { return done; }, 5000) ? words : QVector<quint16>();
}

// Returns false when the tag is unknown or the widget refuses the text. Otherwise it waits for the
// status line to move on from its pending text and requires the final text to end with "is
// written.".
bool TestDataViewerWrite::writeAndWait(const QString& tagId, const QString& text)
{
    Tag* tag = m_base->findTag(tagId);
    if (!tag || !m_widget->writeValue(tag, text))
        return false;
    const QString pending = m_widget->statusText();
    return QTest::qWaitFor([&] { return m_widget->statusText() != pending; }, 5000)
        && m_widget->statusText().endsWith(QLatin1String("is written."));
}

// The button toggles the lock, so it is clicked only when writing is still locked.
void TestDataViewerWrite::unlock()
{
    if (!m_widget->isWriteUnlocked())
        m_widget->unlockButton()->click();
    QVERIFY(m_widget->isWriteUnlocked());
}

void TestDataViewerWrite::unlockAsksTheModule()
{
    // The plug-in manager must exist for addObject to register the module the widget asks.
    ExtensionSystem::PluginManager manager;
    UnlockModule module;
    ExtensionSystem::PluginManager::addObject(&module);
    m_widget->unlockButton()->click();
    QVERIFY(m_widget->isWriteUnlocked());
    m_widget->unlockButton()->click();
    QVERIFY(!m_widget->isWriteUnlocked());
    QCOMPARE(module.calls, QList<bool>({true, false}));
    // The module reporting a refused unlock locks the viewer without another request.
    m_widget->unlockButton()->click();
    m_widget->setUnlockWrite(false);
    QVERIFY(!m_widget->isWriteUnlocked());
    QCOMPARE(module.calls, QList<bool>({true, false, true}));
    ExtensionSystem::PluginManager::removeObject(&module);
}

void TestDataViewerWrite::editInPlaceWrites()
{
    unlock();
    Tag* diameter = m_base->findTag(QStringLiteral("tavo::ConfigurationParametersCommon::pipeInsideDiam"));
    ParameterTree* tree = m_widget->parameterTree();
    // The group is opened so the row is refreshed after the write and shows the new value.
    tree->groupItem(QStringLiteral("ConfigurationParametersCommon"))->setExpanded(true);
    QTreeWidgetItem* item = tree->itemOf(diameter);
    emit tree->itemDoubleClicked(item, ParameterTree::ValueColumn);
    auto* editor = tree->findChild<QLineEdit*>(QStringLiteral("valueEditor"));
    QVERIFY(editor);
    editor->setText(QStringLiteral("81.25"));
    // Return commits the editor text as a write. The status line reports its completion
    // asynchronously.
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(m_widget->statusText().endsWith(QLatin1String("is written.")), 5000);
    // The row shows what the device holds now, with the tag's precision.
    QCOMPARE(item->text(ParameterTree::ValueColumn), QStringLiteral("81.250"));
    // The value occupies two registers, compared word for word against the tag's own encoding of
    // 81.25.
    const QVector<quint16> words = readDirect(diameter->startAddress(), 2);
    QCOMPARE(words, diameter->encode(81.25));
}

void TestDataViewerWrite::lockedWriteNeverSent()
{
    Tag* size = m_base->findTag(QStringLiteral("tavo::ConfigurationParametersCommon::lineSize"));
    const QVector<quint16> before = readDirect(size->startAddress(), 1);
    QCOMPARE(before.size(), 1);
    // No unlock was done here, so writing a value five above the current one is refused and the
    // device register stays as it was.
    QVERIFY(!m_widget->writeValue(size, QString::number(before.first() + 5)));
    QVERIFY(m_widget->statusText().contains(QLatin1String("locked")));
    QCOMPARE(readDirect(size->startAddress(), 1), before);
}

void TestDataViewerWrite::flagKeepsOtherBits()
{
    unlock();
    // Register 600 starts at 3. Clearing flowHi and then setting tempHi gives 6, so each write of
    // one flag keeps the bits it does not own.
    QCOMPARE(readDirect(600, 1), QVector<quint16>({3}));
    QVERIFY(writeAndWait(QStringLiteral("tavo::Alarms::alarmEnable::flowHi"), QStringLiteral("0")));
    QVERIFY(writeAndWait(QStringLiteral("tavo::Alarms::alarmEnable::tempHi"), QStringLiteral("1")));
    QCOMPARE(readDirect(600, 1), QVector<quint16>({6}));
    QVERIFY(!m_base->findTag(QStringLiteral("tavo::Alarms::alarmEnable::tempHi"))->value().isNull());
}

void TestDataViewerWrite::coilWrite()
{
    unlock();
    Tag* coil = m_base->findTag(QStringLiteral("tavo::Switches::frequencyOutputEnable"));
    // A coil write of 1 and then 0 is each confirmed by status, and the tag's value follows.
    QVERIFY(writeAndWait(coil->Id(), QStringLiteral("1")));
    QCOMPARE(coil->value().toInt(), 1);
    QVERIFY(writeAndWait(coil->Id(), QStringLiteral("0")));
    QCOMPARE(coil->value().toInt(), 0);
}

// The device refuses the address: the status line says why.
void TestDataViewerWrite::refusedWriteShowsReason()
{
    unlock();
    // The peer refuses this address. The status line names the tag by its title and adds a reason
    // of more than three characters after "failed: ".
    QVERIFY(!writeAndWait(QStringLiteral("tavo::Command::resetErrors"), QStringLiteral("1")));
    const QString status = m_widget->statusText();
    QVERIFY2(status.startsWith(QLatin1String("Writing Reset the fault flags failed: ")), qPrintable(status));
    QVERIFY2(status.section(QStringLiteral("failed: "), 1).size() > 3, qPrintable(status));
}

void TestDataViewerWrite::badTextSendsNothing()
{
    unlock();
    Tag* diameter = m_base->findTag(QStringLiteral("tavo::ConfigurationParametersCommon::pipeInsideDiam"));
    const QVector<quint16> before = readDirect(diameter->startAddress(), 2);
    // Text that does not parse and a flag value other than 0 or 1 are both refused before sending,
    // so the diameter registers are unchanged.
    QVERIFY(!m_widget->writeValue(diameter, QStringLiteral("fifty")));
    QVERIFY(m_widget->statusText().contains(QLatin1String("is not a value")));
    Tag* flag = m_base->findTag(QStringLiteral("tavo::Alarms::alarmEnable::flowHi"));
    QVERIFY(!m_widget->writeValue(flag, QStringLiteral("2")));
    QCOMPARE(readDirect(diameter->startAddress(), 2), before);
}

// Cyclic polling of the rows on screen, as the host wires it; TV_SCREENSHOT_DIR keeps a picture.
void TestDataViewerWrite::liveValues()
{
    InformationDevice device;
    device.setNameModel(QStringLiteral("KORVAT-RV"));
    device.setSerialNumber(QStringLiteral("190001"));
    device.setSoftwareVersion(QStringLiteral("19.19"));
    device.setModbusSettings(m_settings);
    // The device is selected as the host does before polling, using the peer's own settings.
    m_widget->setInformationDevices({device});
    m_widget->selectDevice(0);
    TagBaseManager::TagBase poller;
    poller.setBase(m_base.get());
    poller.setModbusConnection(m_connection.get());
    poller.setModbusSettings(&m_settings);
    // Sets each tag's update flag exactly when the widget shows it, as the host does. It runs once
    // now and again on every new polled list.
    auto mark = [this](const QVector<Tag*>& shown) {
        for (Tag* tag : m_base->allTags())
            tag->setUpdate(shown.contains(tag));
    };
    mark(m_widget->shownTags());
    connect(m_widget.get(), &DataViewerWidget::updateTagData, this, mark);
    // Each holding-register cycle of the poller refreshes the widget's rows.
    connect(&poller, &TagBaseManager::TagBase::updateHR, m_widget.get(), [this] { m_widget->updateValues(Tag::HR); });
    QSignalSpy holdings(&poller, &TagBaseManager::TagBase::updateHR);
    poller.setUpdateBase(TagBaseManager::TagBase::CyclicUpdate, true);
    // Waits for the first cycle, after which the open measured-value and totals rows show the
    // peer's values.
    QVERIFY(holdings.wait(10000));
    ParameterTree* tree = m_widget->parameterTree();
    QCOMPARE(tree->tagItem(QStringLiteral("tavo::MeasuredValuesCommon::izmFlowV"))->text(ParameterTree::ValueColumn),
             QStringLiteral("12.500"));
    QCOMPARE(tree->tagItem(QStringLiteral("tavo::Totalizers::totalV"))->text(ParameterTree::ValueColumn),
             QStringLiteral("15234.250"));
    // Closed groups are not polled.
    QVERIFY(!m_base->findTag(QStringLiteral("tavo::ConfigurationParametersCommon::lineSize"))->hasValue());
    poller.setUpdateBase(TagBaseManager::TagBase::StopUpdate, false);
    const QString folder = qEnvironmentVariable("TV_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        QVERIFY(m_widget->grab().save(QDir(folder).filePath(QStringLiteral("dataviewer.png"))));
    // Waits for the poller's queued transactions to drain before cleanup tears down the connection
    // and the peer.
    QTRY_COMPARE_WITH_TIMEOUT(m_connection->pendingTransactions(), 0, 5000);
}

QTEST_MAIN(TestDataViewerWrite)
#include "tst_dataviewerwrite.moc"
