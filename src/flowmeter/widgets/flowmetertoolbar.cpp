/*
 * Builds the module toolbar in a fixed left-to-right order: the access-level and search actions
 * with their shortcuts, a hidden and disabled write-unlock action, a hidden four-digit LCD, flat
 * push buttons for polling and settings, an expanding spacer, and the process-port button at the
 * far right. makeButton creates every push button disabled, and nothing here enables them. The
 * run/stop handler locks the other controls while polling is checked and swaps the icon and
 * tooltip. The process-port handler only swaps its icon.
 */
#include "flowmetertoolbar.h"

#include <QAction>
#include <QKeySequence>
#include <QLCDNumber>
#include <QPushButton>

namespace FlowMeter {

FlowMeterToolBar::FlowMeterToolBar(const QString& title, QWidget* parent)
    : Core::IToolBar(title, parent)
{
    setIconSize(QSize(24, 24));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    addSeparator();
    m_accessLevel = addAction(QIcon(QStringLiteral(":/flowmeter/icons/accesslevel.png")), tr("Access level"));
    m_accessLevel->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_L));
    // The shortcut is shown in the platform's native notation, so the same Ctrl+L sequence reads
    // differently on each platform.
    m_accessLevel->setToolTip(tr("Access level (%1)").arg(shortcutText(m_accessLevel->shortcut())));
    addSeparator();
    m_actionSearchDevice = addAction(QIcon(QStringLiteral(":/flowmeter/icons/search.png")), tr("Search device"));
    // A standard key, so the actual keys depend on the platform.
    m_actionSearchDevice->setShortcut(QKeySequence::Find);
    m_actionSearchDevice->setToolTip(tr("Search device (%1)").arg(shortcutText(m_actionSearchDevice->shortcut())));
    addSeparator();
    m_unlockWriteAction = addAction(QIcon(QStringLiteral(":/flowmeter/icons/lock.png")),
                                    tr("To allow the entry of parameters"));
    m_unlockWriteAction->setCheckable(true);
    m_unlockWriteAction->setChecked(false);
    // Disabled and invisible from the start; nothing in this class changes that.
    m_unlockWriteAction->setEnabled(false);
    m_unlockWriteAction->setVisible(false);
    m_unlockWriteAction->setToolTip(tr("To allow the entry of parameters"));

    // The 4 sets the number of digits the display shows.
    m_lcdNumber = new QLCDNumber(4, this);
    m_lcdNumber->setToolTip(tr("Time to end recording settings(seconds)."));
    // Widgets in a toolbar are shown and hidden through the action that addWidget returns, so the
    // LCD is hidden through that action.
    addWidget(m_lcdNumber)->setVisible(false);

    m_runStopUpdateAction = makeButton(QStringLiteral(":/flowmeter/icons/run.png"), tr("Start updating data"),
                                       tr("Data transmission"), true);
    // clicked(bool) carries the button's new checked state into clickedRunStop.
    connect(m_runStopUpdateAction, &QPushButton::clicked, this, &FlowMeterToolBar::clickedRunStop);
    // F9 fires the button only while it is enabled, so it does nothing until the button is
    // enabled.
    m_runStopUpdateAction->setShortcut(QKeySequence(Qt::Key_F9));
    m_updateSettingsAction = makeButton(QStringLiteral(":/flowmeter/icons/tools.png"), tr("Data update settings"),
                                        tr("Settings"), false);
    addSeparator();
    // The expanding size policy takes up the free space, which pushes the process-port button to
    // the far end of the toolbar.
    auto* spacer = new QWidget(this);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    addWidget(spacer);
    m_debugPortEnable = makeButton(QStringLiteral(":/flowmeter/icons/connect_no.png"), tr("Technological connector"),
                                   tr("Technological connector"), true);
    connect(m_debugPortEnable, &QPushButton::clicked, this, &FlowMeterToolBar::clickedDebugPortEnable);
}

QPushButton* FlowMeterToolBar::makeButton(const QString& icon, const QString& toolTip, const QString& text,
                                          bool checkable)
{
    auto* button = new QPushButton(QIcon(icon), text, this);
    button->setIconSize(QSize(24, 24));
    button->setToolTip(toolTip);
    button->setFlat(true);
    button->setCheckable(checkable);
    // Every button starts disabled, so each stays unusable until code outside this class enables
    // it.
    button->setEnabled(false);
    addWidget(button);
    return button;
}

QString FlowMeterToolBar::shortcutText(const QKeySequence& shortcut)
{
    return shortcut.toString(QKeySequence::NativeText);
}

void FlowMeterToolBar::clickedRunStop(bool checked)
{
    // While polling is checked, access level, device search and the process port are all disabled,
    // and unchecking enables all three again.
    m_accessLevel->setEnabled(!checked);
    m_actionSearchDevice->setEnabled(!checked);
    m_debugPortEnable->setEnabled(!checked);
    m_runStopUpdateAction->setIcon(QIcon(checked ? QStringLiteral(":/flowmeter/icons/stop.png")
                                                 : QStringLiteral(":/flowmeter/icons/run.png")));
    m_runStopUpdateAction->setToolTip(checked ? tr("Stop updating data") : tr("Start updating data"));
}

void FlowMeterToolBar::clickedDebugPortEnable(bool checked)
{
    // Only the icon changes here; the checked state and any connection work are handled by whoever
    // listens to the button.
    m_debugPortEnable->setIcon(QIcon(checked ? QStringLiteral(":/flowmeter/icons/connect_creating.png")
                                             : QStringLiteral(":/flowmeter/icons/connect_no.png")));
}

} // namespace FlowMeter
