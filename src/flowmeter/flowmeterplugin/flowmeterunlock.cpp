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
#include <QPushButton>
#include <QTimer>

namespace FlowMeter {

using ModbusDriver::ModbusDriverCore::IModbusTransaction;

namespace {
const quint16 kUserUnlockRegister = 1278;
const quint16 kFactoryUnlockRegister = 1279;
const quint16 kRestartCounterRegister = 1050;
const quint16 kProcessPortRegister = 4352;
const quint16 kUnlockWord = 0x6B2D;
// After a failed process-port write the device needs this long before it answers again.
const int kProcessPortRecoveryMs = 2000;

void release(QObject* sender)
{
    if (auto* transaction = qobject_cast<IModbusTransaction*>(sender))
        transaction->setStatus(IModbusTransaction::Released);
}
} // namespace

void FlowMeterPlugin::notify(const QString& text, int type)
{
    auto* osd = OSDNotification::OSDNotificationPlugin::instance();
    if (!osd)
        return;
    osd->addNotification(new OSDNotification::QOSDNotification(tr("Flowmeter plugin"), text, 2000), type, true);
}

void FlowMeterPlugin::writeUSRUnlockRegister(bool unlock)
{
    if (!m_modbusConnection)
        return;
    IModbusTransaction* transaction = m_modbusConnection->writeMultipleRegisters(
        kUserUnlockRegister, {quint16(unlock ? kUnlockWord : 0)}, m_modbusSettings, IModbusTransaction::Highest);
    if (!transaction)
        return;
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
    connect(transaction, qOverload<bool>(&IModbusTransaction::transactionExecutionEnded), this,
            &FlowMeterPlugin::onWriteCLBUnlockRegister);
    m_modbusConnection->addTransactionExec(transaction);
}

void FlowMeterPlugin::onWriteUSRUnlockRegister(bool isOk)
{
    if (isOk) {
        notify(tr("User settings are unlocked for recording!"), OSDNotification::OSDNotificationPlugin::Success);
        emit changeUnlockWrite(m_writeUnlocked);
    } else {
        notify(tr("Error unlocking user settings for recording!"), OSDNotification::OSDNotificationPlugin::Failure);
        m_toolBar->unlockWriteAction()->setIcon(QIcon(QStringLiteral(":/flowmeter/icons/lock.png")));
        if (m_dataViewerPlugin && m_dataViewerPlugin->dataViewerWidget())
            m_dataViewerPlugin->dataViewerWidget()->setUnlockWrite(false);
    }
    for (QTimer* timer : {m_timerWriteProtected, m_timerCheckRestart}) {
        if (!timer)
            continue;
        if (m_writeUnlocked && !timer->isActive())
            timer->start();
        else if (!m_writeUnlocked && timer->isActive())
            timer->stop();
    }
    release(sender());
}

void FlowMeterPlugin::updateUnlockAction()
{
    // The toolbar's lock is the factory-settings unlock: offered above the "user" level once a device is read.
    QAction* unlock = m_toolBar->unlockWriteAction();
    auto* access = AccessLevel::AccessLevelPlugin::instance();
    const bool offered = m_toolBar->runStopUpdateAction()->isEnabled() && access
        && access->currentAccessLevel() != QLatin1String("user");
    unlock->setVisible(offered);
    unlock->setEnabled(offered);
    if (!offered && unlock->isChecked()) {
        unlock->setChecked(false);
        unlock->setIcon(QIcon(QStringLiteral(":/flowmeter/icons/lock.png")));
    }
}

void FlowMeterPlugin::onWriteCLBUnlockRegister(bool isOk)
{
    QAction* unlock = m_toolBar->unlockWriteAction();
    if (isOk) {
        notify(tr("Factory settings are unlocked for recording!"), OSDNotification::OSDNotificationPlugin::Success);
        unlock->setIcon(QIcon(unlock->isChecked() ? QStringLiteral(":/flowmeter/icons/unlock.png")
                                                  : QStringLiteral(":/flowmeter/icons/lock.png")));
        // A restart locks the device again; watch for it while the lock is open.
        if (unlock->isChecked() && m_timerCheckRestart && !m_timerCheckRestart->isActive())
            m_timerCheckRestart->start();
    } else {
        unlock->setChecked(false);
        notify(tr("Error unlocking factory settings for recording!"), OSDNotification::OSDNotificationPlugin::Failure);
        m_toolBar->unlockWriteAction()->setIcon(QIcon(QStringLiteral(":/flowmeter/icons/lock.png")));
        if (m_dataViewerPlugin && m_dataViewerPlugin->dataViewerWidget())
            m_dataViewerPlugin->dataViewerWidget()->setUnlockWrite(false);
    }
    release(sender());
}

void FlowMeterPlugin::onUnlockWrite(bool value) { Q_UNUSED(value) }

void FlowMeterPlugin::onTimerWriteProtected() {}

void FlowMeterPlugin::onTimerCheckRestart()
{
    if (!m_modbusConnection)
        return;
    IModbusTransaction* transaction =
        m_modbusConnection->readHoldings(kRestartCounterRegister, 2, m_modbusSettings, IModbusTransaction::High);
    if (!transaction)
        return;
    connect(transaction, qOverload<bool, QVector<quint16>>(&IModbusTransaction::transactionExecutionEnded), this,
            &FlowMeterPlugin::onTimerCheckRestartresult);
    m_modbusConnection->addTransactionExec(transaction);
    if (m_timerCheckRestart)
        m_timerCheckRestart->stop();
}

void FlowMeterPlugin::onTimerCheckRestartresult(bool isOk, QVector<quint16> data)
{
    if (isOk && data.size() == 2) {
        const quint32 counter = (quint32(data.at(0)) << 16) + data.at(1);
        if (m_lastRestartCounter > counter) {
            m_toolBar->unlockWriteAction()->setChecked(false);
            m_toolBar->unlockWriteAction()->setIcon(QIcon(QStringLiteral(":/flowmeter/icons/lock.png")));
        }
        else if (m_timerCheckRestart)
            m_timerCheckRestart->start();
        m_lastRestartCounter = counter;
    } else if (m_timerCheckRestart) {
        m_timerCheckRestart->start();
    }
    release(sender());
}

void FlowMeterPlugin::onClickedDebugPortEnable(bool checked)
{
    if (!m_modbusConnection)
        return;
    m_modbusConnection->enableDebugPort(checked);
    if (checked && m_modbusSettings && m_modbusSettings->enableDebugPortCommand()) {
        if (m_mainWindow)
            m_mainWindow->setEnabled(false);
        setProperty("enablePortMessage", true);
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
        if (property("enablePortMessage").toBool())
            Core::tell(m_mainWindow, tr("Information"), tr("The process port is activated!"));
        setProperty("enablePortMessage", false);
        if (m_mainWindow)
            m_mainWindow->setEnabled(true);
        release(transaction);
    });
}

} // namespace FlowMeter
