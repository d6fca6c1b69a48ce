/*
 * Declares the module toolbar, a Core::IToolBar whose actions, buttons and LCD are each exposed
 * through a getter that is both a read-only Q_PROPERTY and Q_INVOKABLE, so code can reach them
 * through the meta-object system by name. There are no setters, so each pointer is fixed once the
 * constructor has run. The two private slots only update the toolbar's own look, and any other
 * response to the controls is left to code that connects to the exposed objects.
 */
#pragma once

#include <core/itoolbar.h>

#include <QAction>
#include <QLCDNumber>
#include <QPushButton>

namespace FlowMeter {

// The module's toolbar: access level, device search, write unlock, polling, settings, process port.
class FlowMeterToolBar : public Core::IToolBar {
    Q_OBJECT
    Q_PROPERTY(QAction* accessLevel READ accessLevel)
    Q_PROPERTY(QAction* actionSearchDevice READ actionSearchDevice)
    Q_PROPERTY(QAction* unlockWriteAction READ unlockWriteAction)
    Q_PROPERTY(QPushButton* runStopUpdateAction READ runStopUpdateAction)
    Q_PROPERTY(QPushButton* updateSettingsAction READ updateSettingsAction)
    Q_PROPERTY(QPushButton* debugPortEnable READ debugPortEnable)
    Q_PROPERTY(QLCDNumber* lcdNumber READ lcdNumber)
public:
    FlowMeterToolBar(const QString& title, QWidget* parent = nullptr);

    Q_INVOKABLE QAction* accessLevel() const { return m_accessLevel; }
    Q_INVOKABLE QAction* actionSearchDevice() const { return m_actionSearchDevice; }
    Q_INVOKABLE QAction* unlockWriteAction() const { return m_unlockWriteAction; }
    Q_INVOKABLE QPushButton* runStopUpdateAction() const { return m_runStopUpdateAction; }
    Q_INVOKABLE QPushButton* updateSettingsAction() const { return m_updateSettingsAction; }
    Q_INVOKABLE QPushButton* debugPortEnable() const { return m_debugPortEnable; }
    Q_INVOKABLE QLCDNumber* lcdNumber() const { return m_lcdNumber; }

private slots:
    // Connected to the run/stop button's clicked signal, and receives its checked state.
    void clickedRunStop(bool checked);
    void clickedDebugPortEnable(bool checked);

private:
    QPushButton* makeButton(const QString& icon, const QString& toolTip, const QString& text, bool checkable);
    // Static because it reads only the given sequence and no toolbar state.
    static QString shortcutText(const QKeySequence& shortcut);

    QAction* m_accessLevel = nullptr;
    QAction* m_actionSearchDevice = nullptr;
    QAction* m_unlockWriteAction = nullptr;
    QPushButton* m_runStopUpdateAction = nullptr;
    QPushButton* m_updateSettingsAction = nullptr;
    QPushButton* m_debugPortEnable = nullptr;
    QLCDNumber* m_lcdNumber = nullptr;
};

} // namespace FlowMeter
