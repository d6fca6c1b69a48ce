// Write unlock, restart check and the device's process port.
#include "flowmeterplugin.h"

#include <flowmeter/widgets/flowmetertoolbar.h>

#include <accesslevel/accesslevelplugin.h>
#include <core/mainwindow.h>
#include <core/prompter.h>
#include <dataviewer/dataviewerplugin.h>
#include <dataviewer/dataviewerwidget.h>
#include <modbusdriver/modbusconnection.h>
#include <osdnotification/osdnotificationplugin.h>
#include <osdnotification/qosdnotification.h>

#include <QAction>
#include <QPair>
#include <QPushButton>
#include <QTimer>

namespace FlowMeter {

using ModbusDriver::ModbusDriverCore::IModbusTransaction;

namespace {
// Register addresses on the BIV; the unlock registers take kUnlockWord to unlock and 0 to lock.
const quint16 kUserUnlockRegister = 1278;
const quint16 kFactoryUnlockRegister = 1279;
const quint16 kRestartCounterRegister = 1050;
const quint16 kProcessPortRegister = 4352;
const quint16 kUnlockWord = 0x6B2D;
// After a failed process-port write the device needs this long before it answers again.
const int kProcessPortRecoveryMs = 2000;

// Property names stamped on transactions, so their result slots know what was asked and for which
// device session.
const char kUnlockProperty[] = "unlock";
const char kSessionProperty[] = "deviceSession";

// What an unlock write asked for; a call without a transaction counts as an unlock.
bool wasUnlockRequest(QObject* sender)
{
    const QVariant unlock = sender ? sender->property(kUnlockProperty) : QVariant();
    // A stored bool is read back as is; a missing property reads as an unlock request.
    return !unlock.isValid() || unlock.toBool();
}

QString reasonOf(QObject* sender)
{
    auto* transaction = qobject_cast<IModbusTransaction*>(sender);
    // Empty when the sender is not a transaction, for example on a direct call.
    return transaction ? transaction->errorString() : QString();
}

void release(QObject* sender)
{
    // Every result handler in this file releases its transaction last, after reading it through
    // sender().
    if (auto* transaction = qobject_cast<IModbusTransaction*>(sender))
        transaction->setStatus(IModbusTransaction::Released);
}
} // namespace

void FlowMeterPlugin::notify(const QString& text, int type, const QString& reason)
{
    auto* osd = OSDNotification::OSDNotificationPlugin::instance();
    // Does nothing without the OSD plugin; the reason goes with the notice.
    if (!osd)
        return;
    auto* notice = new OSDNotification::QOSDNotification(tr("Flowmeter plugin"), text, 2000);
    notice->setReason(reason);
    osd->addNotification(notice, type, true);
}

void FlowMeterPlugin::writeUSRUnlockRegister(bool unlock)
{
    if (!m_modbusConnection)
        return;
    // A single-register write queued at Highest priority; a null transaction means nothing was
    // sent and nothing is stamped.
    IModbusTransaction* transaction = m_modbusConnection->writeMultipleRegisters(
        kUserUnlockRegister, {quint16(unlock ? kUnlockWord : 0)}, m_modbusSettings, IModbusTransaction::Highest);
    if (!transaction)
        return;
    // Stamped before it is queued, so onWriteUSRUnlockRegister can tell an unlock from a lock.
    transaction->setProperty(kUnlockProperty, unlock);
    connect(transaction, qOverload<bool>(&IModbusTransaction::transactionExecutionEnded), this,
            &FlowMeterPlugin::onWriteUSRUnlockRegister);
    m_modbusConnection->addTransactionExec(transaction);
}

void FlowMeterPlugin::writeCLBUnlockRegister(bool unlock)
{
    if (!m_modbusConnection)
        return;
    IModbusTransaction* transaction = m_modbusConnection->writeMultipleRegisters(
        kFactoryUnlockRegister, {quint16(unlock ? kUnlockWord : 0)}, m_modbusSettings, IModbusTransaction::Highest);
    if (!transaction)
        return;
    transaction->setProperty(kUnlockProperty, unlock);
    connect(transaction, qOverload<bool>(&IModbusTransaction::transactionExecutionEnded), this,
            &FlowMeterPlugin::onWriteCLBUnlockRegister);
    m_modbusConnection->addTransactionExec(transaction);
}

void FlowMeterPlugin::onWriteUSRUnlockRegister(bool isOk)
{
    const bool unlock = wasUnlockRequest(sender());
    if (isOk) {
        // The flag changes only on success: a failed lock leaves m_writeUnlocked true.
        m_writeUnlocked = unlock;
        notify(unlock ? tr("User settings are unlocked for recording!") : tr("User settings are locked."),
               OSDNotification::OSDNotificationPlugin::Success);
        emit changeUnlockWrite(m_writeUnlocked);
    } else if (unlock) {
        notify(tr("Error unlocking user settings for recording!"), OSDNotification::OSDNotificationPlugin::Failure, reasonOf(sender()));
        // After a failed unlock, the padlock icon and the viewer are shown locked again.
        m_toolBar->unlockWriteAction()->setIcon(QIcon(QStringLiteral(":/flowmeter/icons/lock.png")));
        if (m_dataViewerPlugin && m_dataViewerPlugin->dataViewerWidget())
            m_dataViewerPlugin->dataViewerWidget()->setUnlockWrite(false);
    } else {
        // The device may still take writes: say so rather than show it locked.
        notify(tr("Error locking user settings: %1").arg(reasonOf(sender())), OSDNotification::OSDNotificationPlugin::Failure,
               reasonOf(sender()));
    }
    // The write-protect timer runs only while user settings are unlocked; the isActive check keeps
    // an unlock from restarting its interval.
    if (m_timerWriteProtected) {
        if (m_writeUnlocked && !m_timerWriteProtected->isActive())
            m_timerWriteProtected->start();
        else if (!m_writeUnlocked)
            m_timerWriteProtected->stop();
    }
    updateRestartWatch();
    release(sender());
}

void FlowMeterPlugin::updateUnlockAction()
{
    // The toolbar's lock is the factory-settings unlock: offered above the "user" level once a device is read.
    QAction* unlock = m_toolBar->unlockWriteAction();
    auto* access = AccessLevel::AccessLevelPlugin::instance();
    // Example: after disableDevicePages run/stop is disabled, so the padlock is hidden, disabled
    // and, if it was checked, unchecked.
    const bool offered = m_toolBar->runStopUpdateAction()->isEnabled() && access &&
                         access->currentAccessLevel() != QLatin1String("user");
    unlock->setVisible(offered);
    unlock->setEnabled(offered);
    if (!offered && unlock->isChecked()) {
        unlock->setChecked(false);
        unlock->setIcon(QIcon(QStringLiteral(":/flowmeter/icons/lock.png")));
    }
}

void FlowMeterPlugin::onWriteCLBUnlockRegister(bool isOk)
{
    const bool unlock = wasUnlockRequest(sender());
    QAction* action = m_toolBar->unlockWriteAction();
    if (isOk) {
        // As with user settings, only a successful write changes the flag; a failed lock keeps the
        // padlock open.
        m_factoryUnlocked = unlock;
        notify(unlock ? tr("Factory settings are unlocked for recording!") : tr("Factory settings are locked."),
               OSDNotification::OSDNotificationPlugin::Success);
    } else if (unlock) {
        notify(tr("Error unlocking factory settings for recording!"), OSDNotification::OSDNotificationPlugin::Failure, reasonOf(sender()));
        if (m_dataViewerPlugin && m_dataViewerPlugin->dataViewerWidget())
            m_dataViewerPlugin->dataViewerWidget()->setUnlockWrite(false);
    } else {
        notify(tr("Error locking factory settings: %1").arg(reasonOf(sender())), OSDNotification::OSDNotificationPlugin::Failure,
               reasonOf(sender()));
    }
    // The padlock shows what the device was last told successfully.
    action->setChecked(m_factoryUnlocked);
    action->setIcon(QIcon(m_factoryUnlocked ? QStringLiteral(":/flowmeter/icons/unlock.png")
                                            : QStringLiteral(":/flowmeter/icons/lock.png")));
    updateRestartWatch();
    release(sender());
}

void FlowMeterPlugin::onUnlockWrite(bool value)
{
    Q_UNUSED(value)
}

void FlowMeterPlugin::onTimerWriteProtected() {}

// A restart locks the device again; the counter is watched only while something is unlocked.
void FlowMeterPlugin::updateRestartWatch()
{
    if (!m_timerCheckRestart)
        return;
    if (!m_writeUnlocked && !m_factoryUnlocked)
        m_timerCheckRestart->stop();
    else if (!m_timerCheckRestart->isActive())
        m_timerCheckRestart->start();
}

// The device is locked (restarted, left or forgotten): the toolbar, the viewer and the timers follow.
void FlowMeterPlugin::forgetUnlock()
{
    // changeUnlockWrite(false) is emitted only if something was unlocked, so repeated calls do not
    // send it again.
    const bool wasUnlocked = m_writeUnlocked || m_factoryUnlocked;
    m_writeUnlocked = false;
    m_factoryUnlocked = false;
    QAction* action = m_toolBar->unlockWriteAction();
    action->setChecked(false);
    action->setIcon(QIcon(QStringLiteral(":/flowmeter/icons/lock.png")));
    if (m_dataViewerPlugin && m_dataViewerPlugin->dataViewerWidget())
        m_dataViewerPlugin->dataViewerWidget()->setUnlockWrite(false);
    if (m_timerWriteProtected)
        m_timerWriteProtected->stop();
    updateRestartWatch();
    if (wasUnlocked)
        emit changeUnlockWrite(false);
}

void FlowMeterPlugin::lockBeforeLeaving()
{
    // Relies on the caller having checked m_modbusConnection; one write is queued for each
    // unlocked register, so with only factory settings unlocked the count is 1.
    m_pendingLocks = 0;
    const QList<QPair<quint16, bool>> locks = {{kUserUnlockRegister, m_writeUnlocked},
                                               {kFactoryUnlockRegister, m_factoryUnlocked}};
    for (const auto& lock : locks) {
        if (!lock.second)
            continue;
        IModbusTransaction* transaction = m_modbusConnection->writeMultipleRegisters(
            lock.first, {quint16(0)}, m_modbusSettings, IModbusTransaction::Highest);
        if (!transaction)
            continue;
        const bool user = lock.first == kUserUnlockRegister;
        ++m_pendingLocks;
        connect(transaction, qOverload<bool>(&IModbusTransaction::transactionExecutionEnded), this,
                [this, transaction, user](bool isOk) {
                    if (isOk)
                        notify(user ? tr("User settings are locked.") : tr("Factory settings are locked."),
                               OSDNotification::OSDNotificationPlugin::Success);
                    else
                        notify((user ? tr("Error locking user settings: %1") : tr("Error locking factory settings: %1"))
                                   .arg(transaction->errorString()),
                               OSDNotification::OSDNotificationPlugin::Failure, transaction->errorString());
                    transaction->setStatus(IModbusTransaction::Released);
                    // The port is closed from the event loop, not inside the connection's own signal.
                    if (--m_pendingLocks == 0)
                        QTimer::singleShot(0, this, &FlowMeterPlugin::finishLeaving);
                });
        m_modbusConnection->addTransactionExec(transaction);
    }
    // If no write could be queued, leaving still finishes from the event loop.
    if (m_pendingLocks == 0)
        QTimer::singleShot(0, this, &FlowMeterPlugin::finishLeaving);
}

// Continues the choice that waited for the lock: first the deselection, as the device list sends it.
void FlowMeterPlugin::finishLeaving()
{
    // m_leaving is cleared first so that the calls below are handled, not queued again; the unlock
    // is forgotten whatever the lock writes returned.
    m_leaving = false;
    forgetUnlock();
    const DataViewer::InformationDevice next = m_nextDevice;
    // Cleared so a finished choice is never replayed later.
    m_nextDevice.clear();
    // With the flags already cleared, this deselection closes the port and disables the pages; the
    // next call then finds no current device and opens the new one.
    changeCurrentDevice(DataViewer::InformationDevice());
    if (next.isValid())
        changeCurrentDevice(next);
}

void FlowMeterPlugin::onTimerCheckRestart()
{
    if (!m_modbusConnection)
        return;
    IModbusTransaction* transaction =
        m_modbusConnection->readHoldings(kRestartCounterRegister, 2, m_modbusSettings, IModbusTransaction::High);
    if (!transaction)
        return;
    transaction->setProperty(kSessionProperty, m_deviceSession);
    connect(transaction, qOverload<bool, QVector<quint16>>(&IModbusTransaction::transactionExecutionEnded), this,
            &FlowMeterPlugin::onTimerCheckRestartresult);
    m_modbusConnection->addTransactionExec(transaction);
    // The timer stays stopped until the reply; updateRestartWatch restarts it, so only one read is
    // outstanding at a time.
    if (m_timerCheckRestart)
        m_timerCheckRestart->stop();
}

void FlowMeterPlugin::onTimerCheckRestartresult(bool isOk, QVector<quint16> data)
{
    QObject* transaction = sender();
    // A reply from the device chosen before is not this device's counter.
    const bool thisDevice = !transaction || transaction->property(kSessionProperty).toInt() == m_deviceSession;
    if (thisDevice && isOk && data.size() == 2) {
        // The high word comes first: data {1, 5} gives 65541.
        const quint32 counter = (quint32(data.at(0)) << 16) + data.at(1);
        // A counter that went down means a restart: last 65541, now 12.
        const bool restarted = m_lastRestartCounter > counter;
        m_lastRestartCounter = counter;
        if (restarted) {
            forgetUnlock();
            notify(tr("The BIV restarted: its settings are locked again."),
                   OSDNotification::OSDNotificationPlugin::Failure);
        }
    }
    // A reply from an older session leaves the timer as it is; the current session's own watch
    // decides.
    if (thisDevice)
        updateRestartWatch();
    release(transaction);
}

void FlowMeterPlugin::onClickedDebugPortEnable(bool checked)
{
    if (!m_modbusConnection)
        return;
    // The connection is told first; only with the debug-port command enabled is the write also
    // sent.
    m_modbusConnection->enableDebugPort(checked);
    if (checked && m_modbusSettings && m_modbusSettings->enableDebugPortCommand()) {
        // The window stays disabled until onEnableDebugPort re-enables it; the message flag marks
        // this as a user click.
        if (m_mainWindow)
            m_mainWindow->setEnabled(false);
        setProperty("enablePortMessage", true);
        // The write is sent 500 ms after the click.
        QTimer::singleShot(500, this, &FlowMeterPlugin::enableDebugPort);
    }
}

void FlowMeterPlugin::enableDebugPort()
{
    if (!m_modbusConnection)
        return;
    IModbusTransaction* transaction =
        m_modbusConnection->writeSingleRegister(kProcessPortRegister, 1, m_modbusSettings, IModbusTransaction::Highest);
    if (!transaction)
        return;
    connect(transaction, qOverload<bool>(&IModbusTransaction::transactionExecutionEnded), this,
            &FlowMeterPlugin::onEnableDebugPort);
    m_modbusConnection->addTransactionExec(transaction);
}

void FlowMeterPlugin::onEnableDebugPort(bool isOk)
{
    QObject* transaction = sender();
    // The device needs a pause after a failed switch; wait on a timer, never by blocking the window.
    QTimer::singleShot(isOk ? 0 : kProcessPortRecoveryMs, this, [this, transaction] {
        // Only a switch that began with a button click shows the message; the flag is then cleared
        // so the next automatic switch stays silent.
        if (property("enablePortMessage").toBool())
            Core::tell(m_mainWindow, tr("Information"), tr("The process port is activated!"));
        setProperty("enablePortMessage", false);
        if (m_mainWindow)
            m_mainWindow->setEnabled(true);
        release(transaction);
    });
}

} // namespace FlowMeter
