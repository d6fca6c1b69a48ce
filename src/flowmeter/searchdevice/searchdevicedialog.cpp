/*
 * Dialog that scans serial ports for devices answering a Modbus RTU Report Slave ID request. The
 * options tab picks the speeds, frame formats, address range and line settings. Search expands
 * these into a list of SearchOption combinations. A single-shot timer then runs a state machine
 * that, for each option, opens the shared connection, may write the debug-port register, asks for
 * the identity, and closes the port again. The connection's launched/stopped signals and
 * transaction completion decide the next step. Answering devices are listed in the tree, and those
 * whose firmware has a base file are also collected for getInformationDevices.
 */
#include "searchdevicedialog.h"
#include "deviceidentity.h"
#include "searchoption.h"

#include <core/icore.h>
#include <core/prompter.h>
#include <core/tabchain.h>
#include <modbusdriver/modbusconnection.h>
#include <modbusdriver/modbusdriverplugin.h>
#include <osdnotification/osdnotificationplugin.h>
#include <osdnotification/qosdnotification.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <flowmeter/common/portlist.h>

#include <algorithm>
#include <climits>

namespace FlowMeter {

using ModbusDriver::ModbusDriverCore::IModbusTransaction;
using ModbusDriver::ModbusDriverCore::ModbusConnection;
using ModbusDriver::ModbusDriverCore::QModbusSettings;

namespace {
// Register that enableDebugPort writes the value 1 to before the identity request.
const quint16 kProcessPortRegister = 0x1100;
// Pause between an opened port and the debug-port command, used only when that command is enabled.
const int kDebugPortDelayMs = 500;
// Pause between the identity answer and closing the port.
const int kAfterIdentityMs = 50;

QCheckBox* addCheck(QLayout* layout, const QString& name, const QString& text)
{
    auto* box = new QCheckBox(text);
    box->setObjectName(name);
    layout->addWidget(box);
    return box;
}

QSpinBox* spinBox(const QString& name, int minimum, int maximum, const QString& suffix = QString())
{
    auto* box = new QSpinBox;
    box->setObjectName(name);
    box->setRange(minimum, maximum);
    if (!suffix.isEmpty())
        box->setSuffix(QLatin1Char(' ') + suffix);
    return box;
}

void release(QObject* sender)
{
    // Anything that is not a transaction, including a null sender when a handler is called
    // directly, is left alone.
    if (auto* transaction = qobject_cast<IModbusTransaction*>(sender))
        transaction->setStatus(IModbusTransaction::Released);
}
} // namespace

SearchDeviceDialog::SearchDeviceDialog(ModbusConnection* connection, QModbusSettings* modbusSettings, QWidget* parent,
                                       Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , m_connection(connection)
    , m_settings(modbusSettings)
{
    // The form must exist and carry its object names before connectSlotsByName, which wires the
    // on_... slots by those names.
    buildForm();
    m_stepTimer.setSingleShot(true);
    connect(&m_stepTimer, &QTimer::timeout, this, &SearchDeviceDialog::processSearch);
    QMetaObject::connectSlotsByName(this);
    connect(m_pushButtonAppend, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pushButtonClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pushButtonResoreDefaults, &QPushButton::clicked, this, &SearchDeviceDialog::restoreDefaultsSettings);
    connect(m_tabWidget, &QTabWidget::currentChanged, this, &SearchDeviceDialog::changedPage);
    connect(m_treeWidgetResultSearch, &QTreeWidget::itemChanged, this, &SearchDeviceDialog::itemChangedResultSearch);
    m_pushButtonAppend->setEnabled(false);
    m_pushButtonResoreDefaults->setEnabled(false);
    m_pushButtonClose->setEnabled(true);
    m_pushButtonSearch->setEnabled(true);
    m_pushButtonUpdatePortName->setEnabled(true);
    m_pushButtonStopSearch->setEnabled(false);

    // The port list is filled before selectStartPort, because the selection looks entries up by
    // their item data.
    searchSerialDevice();
    selectStartPort();
    // Saved settings override the defaults that buildOptionsTab applied.
    if (m_settings) {
        m_spinBoxFrameDelay->setValue(m_settings->interFrameDelay());
        m_spinBoxRetries->setValue(m_settings->numberOfRetries());
        m_spinBoxTimeout->setValue(m_settings->timeout());
        m_spinBoxDTRDelay->setValue(m_settings->DTRDelay());
        m_checkBoxDTREnable->setChecked(m_settings->enableDTR());
        m_spinBoxDTRDelay->setEnabled(m_settings->enableDTR());
        m_groupBoxDebugPort->setChecked(m_settings->enableRTS());
        m_checkBoxModbusSendCommand->setChecked(m_settings->enableDebugPortCommand());
        (m_settings->RTSPolarity() ? m_radioButtonHighLevel : m_radioButtonlowLevel)->setChecked(true);
    }
    m_tabWidget->setCurrentIndex(0);
    m_progressBar->setValue(0);
    m_progressBar->hide();
    m_pushButtonClose->hide();
}

SearchDeviceDialog::~SearchDeviceDialog()
{
    // The run is abandoned first, which stops the timer and releases the transaction and port,
    // before the options and the current option it uses are deleted.
    abandonRun();
    qDeleteAll(m_options);
    delete m_current;
}

QVector<DataViewer::InformationDevice> SearchDeviceDialog::getInformationDevices(ModbusConnection* connection,
                                                                                 QModbusSettings* modbusSettings,
                                                                                 bool* ok, QWidget* parent,
                                                                                 Qt::WindowFlags flags)
{
    SearchDeviceDialog dialog(connection, modbusSettings, parent, flags);
    // The dialog runs modally through the prompter. Devices are returned even on reject, and ok
    // tells which way it was closed.
    const bool accepted = Core::Prompter::instance()->exec(&dialog) == QDialog::Accepted;
    if (ok)
        *ok = accepted;
    return dialog.informationDevices();
}

void SearchDeviceDialog::buildForm()
{
    setObjectName(QStringLiteral("SearchDeviceDialog"));
    setWindowTitle(tr("Search"));
    resize(793, 377);
    m_tabWidget = new QTabWidget(this);
    m_tabWidget->setObjectName(QStringLiteral("tabWidget"));
    m_tabWidget->addTab(buildSearchTab(), tr("Search"));
    m_tabWidget->addTab(buildOptionsTab(), tr("Search option"));

    m_comboBoxportName = new QComboBox(this);
    m_comboBoxportName->setObjectName(QStringLiteral("comboBoxportName"));
    m_comboBoxportName->setEditable(true);
    m_comboBoxportName->setInsertPolicy(QComboBox::NoInsert);
    m_comboBoxportName->setMinimumWidth(220);
    m_comboBoxportName->setToolTip(tr("A port of the list, or a device path such as /dev/ttyUSB0"));
    m_pushButtonUpdatePortName =
        new QPushButton(QIcon(QStringLiteral(":/flowmeter/icons/refresh.png")), QString(), this);
    m_pushButtonUpdatePortName->setObjectName(QStringLiteral("pushButtonUpdatePortName"));
    m_pushButtonUpdatePortName->setToolTip(tr("Update the list of ports"));
    m_checkBoxSearchAll = new QCheckBox(tr("Search for &all ports"), this);
    m_checkBoxSearchAll->setObjectName(QStringLiteral("checkBoxSearchAll"));
    m_pushButtonSearch = new QPushButton(QIcon(QStringLiteral(":/flowmeter/icons/search.png")), tr("&Search"), this);
    m_pushButtonSearch->setObjectName(QStringLiteral("pushButtonSearch"));
    m_pushButtonStopSearch = new QPushButton(QIcon(QStringLiteral(":/flowmeter/icons/stop.png")), tr("S&top"), this);
    m_pushButtonStopSearch->setObjectName(QStringLiteral("pushButtonStopSearch"));
    auto* portRow = new QHBoxLayout;
    auto* portLabel = new QLabel(tr("&Port:"), this);
    portLabel->setBuddy(m_comboBoxportName);
    portRow->addWidget(portLabel);
    portRow->addWidget(m_comboBoxportName);
    portRow->addWidget(m_pushButtonUpdatePortName);
    portRow->addWidget(m_checkBoxSearchAll);
    portRow->addStretch();
    portRow->addWidget(m_pushButtonSearch);
    portRow->addWidget(m_pushButtonStopSearch);

    m_pushButtonAppend = new QPushButton(tr("Appe&nd"), this);
    m_pushButtonAppend->setObjectName(QStringLiteral("pushButtonAppend"));
    m_pushButtonClose = new QPushButton(tr("&Close"), this);
    m_pushButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    m_pushButtonResoreDefaults = new QPushButton(tr("&Restore Defaults"), this);
    m_pushButtonResoreDefaults->setObjectName(QStringLiteral("pushButtonResoreDefaults"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pushButtonResoreDefaults);
    buttons->addStretch();
    buttons->addWidget(m_pushButtonAppend);
    buttons->addWidget(m_pushButtonClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabWidget);
    layout->addLayout(portRow);
    layout->addLayout(buttons);

    // Sets the keyboard focus order: port controls, then the dialog buttons, then the tabs.
    Core::setTabChain({m_comboBoxportName, m_pushButtonUpdatePortName, m_checkBoxSearchAll, m_pushButtonSearch,
                       m_pushButtonStopSearch, m_pushButtonResoreDefaults, m_pushButtonAppend, m_pushButtonClose,
                       m_tabWidget});
    // The usual next step when the dialog opens: search the port shown.
    m_pushButtonSearch->setFocus();
}

QWidget* SearchDeviceDialog::buildSearchTab()
{
    auto* page = new QWidget;
    m_treeWidgetResultSearch = new QTreeWidget(page);
    m_treeWidgetResultSearch->setObjectName(QStringLiteral("treeWidgetResultSearch"));
    m_treeWidgetResultSearch->setHeaderLabels(
        {tr("Devices"), tr("Hardware version"), tr("Firmware version"), tr("Production date")});
    m_treeWidgetResultSearch->setIconSize(QSize(24, 24));
    m_progressBar = new QProgressBar(page);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_labelResult = new QLabel(page);
    m_labelResult->setObjectName(QStringLiteral("labelResult"));
    m_labelResult->setWordWrap(true);
    m_labelResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_treeWidgetResultSearch);
    layout->addWidget(m_progressBar);
    layout->addWidget(m_labelResult);
    return page;
}

QWidget* SearchDeviceDialog::buildOptionsTab()
{
    auto* page = new QWidget;
    auto* speed = new QGroupBox(tr("Speed"), page);
    auto* speedLayout = new QGridLayout(speed);
    const QList<int> rates = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
    for (int i = 0; i < rates.size(); ++i) {
        auto* box = new QCheckBox(QString::number(rates.at(i)), speed);
        box->setObjectName(QStringLiteral("checkBox%1").arg(rates.at(i)));
        // The grid has four rows, so 1200 to 9600 fill the first column and 19200 to 115200 the
        // second.
        speedLayout->addWidget(box, i % 4, i / 4);
        // Each box is paired with its value. restoreDefaultsSettings ticks boxes by these values
        // and createVectorSearchOptions reads them back.
        m_baudRates.append({box, rates.at(i)});
    }
    auto* data = new QGroupBox(tr("Data"), page);
    auto* dataLayout = new QVBoxLayout(data);
    for (int bits = 5; bits <= 8; ++bits)
        m_dataBits.append(
            {addCheck(dataLayout, QStringLiteral("checkBox%1Data").arg(bits), QString::number(bits)), bits});
    auto* stop = new QGroupBox(tr("StopBit"), page);
    auto* stopLayout = new QVBoxLayout(stop);
    m_stopBits.append(
        {addCheck(stopLayout, QStringLiteral("checkBoxOneStop"), QStringLiteral("1")), QSerialPort::OneStop});
    m_stopBits.append({addCheck(stopLayout, QStringLiteral("checkBoxOneAndHalfStop"), QStringLiteral("1.5")),
                       QSerialPort::OneAndHalfStop});
    m_stopBits.append(
        {addCheck(stopLayout, QStringLiteral("checkBoxTwoStop"), QStringLiteral("2")), QSerialPort::TwoStop});
    auto* parity = new QGroupBox(tr("Parity"), page);
    auto* parityLayout = new QVBoxLayout(parity);
    m_parities.append(
        {addCheck(parityLayout, QStringLiteral("checkBoxNoneParity"), tr("None")), QSerialPort::NoParity});
    m_parities.append(
        {addCheck(parityLayout, QStringLiteral("checkBoxEvenParity"), tr("Even")), QSerialPort::EvenParity});
    m_parities.append({addCheck(parityLayout, QStringLiteral("checkBoxOddParity"), tr("Odd")), QSerialPort::OddParity});

    auto* rs485 = new QGroupBox(tr("RS485"), page);
    auto* rsLayout = new QGridLayout(rs485);
    m_checkBoxDTREnable = new QCheckBox(tr("&Enable DTR"), rs485);
    m_checkBoxDTREnable->setObjectName(QStringLiteral("checkBoxDTREnable"));
    m_spinBoxDTRDelay = spinBox(QStringLiteral("spinBoxDTRDelay"), 0, 100000, tr("ms"));
    rsLayout->addWidget(m_checkBoxDTREnable, 0, 0, 1, 2);
    auto* delayLabel = new QLabel(tr("Delay:"), rs485);
    delayLabel->setBuddy(m_spinBoxDTRDelay);
    rsLayout->addWidget(delayLabel, 1, 0);
    rsLayout->addWidget(m_spinBoxDTRDelay, 1, 1);

    m_groupBoxDebugPort = new QGroupBox(tr("De&bug port-polarity"), page);
    m_groupBoxDebugPort->setObjectName(QStringLiteral("groupBoxDebugPort"));
    m_groupBoxDebugPort->setCheckable(true);
    auto* debugLayout = new QVBoxLayout(m_groupBoxDebugPort);
    m_radioButtonlowLevel = new QRadioButton(tr("&Low level"), m_groupBoxDebugPort);
    m_radioButtonlowLevel->setObjectName(QStringLiteral("radioButtonlowLevel"));
    m_radioButtonHighLevel = new QRadioButton(tr("&High level"), m_groupBoxDebugPort);
    m_radioButtonHighLevel->setObjectName(QStringLiteral("radioButtonHighLevel"));
    m_checkBoxModbusSendCommand = new QCheckBox(tr("Send a &modbus command"), m_groupBoxDebugPort);
    m_checkBoxModbusSendCommand->setObjectName(QStringLiteral("checkBoxModbusSendCommand"));
    debugLayout->addWidget(m_radioButtonlowLevel);
    debugLayout->addWidget(m_radioButtonHighLevel);
    debugLayout->addWidget(m_checkBoxModbusSendCommand);

    auto* modbus = new QGroupBox(tr("Modbus settings"), page);
    auto* modbusLayout = new QGridLayout(modbus);
    // 1 to 247 is the Modbus range of individual slave addresses.
    m_spinBoxModbusFirstAddress = spinBox(QStringLiteral("spinBoxModbusFirstAddress"), 1, 247);
    m_spinBoxModbusLastAddress = spinBox(QStringLiteral("spinBoxModbusLastAddress"), 1, 247);
    m_spinBoxTimeout = spinBox(QStringLiteral("spinBoxTimeout"), 0, 999999999, tr("ms"));
    m_spinBoxRetries = spinBox(QStringLiteral("spinBoxRetries"), 0, 999999999);
    // The driver counts the frame delay in microseconds and never goes below the line's 3.5-character silence.
    m_spinBoxFrameDelay = spinBox(QStringLiteral("spinBoxFrameDelay"), 50, 1000000, tr("µs"));
    const QList<QPair<QString, QSpinBox*>> rows = {{tr("&Firts Modbus address:"), m_spinBoxModbusFirstAddress},
                                                   {tr("Last M&odbus address:"), m_spinBoxModbusLastAddress},
                                                   {tr("T&imeout:"), m_spinBoxTimeout},
                                                   {tr("Retries:"), m_spinBoxRetries},
                                                   {tr("Frame dela&y:"), m_spinBoxFrameDelay}};
    for (int i = 0; i < rows.size(); ++i) {
        auto* label = new QLabel(rows.at(i).first, modbus);
        label->setBuddy(rows.at(i).second);
        modbusLayout->addWidget(label, i, 0);
        modbusLayout->addWidget(rows.at(i).second, i, 1);
    }

    auto* layout = new QHBoxLayout(page);
    layout->addWidget(speed);
    layout->addWidget(data);
    layout->addWidget(stop);
    layout->addWidget(parity);
    auto* right = new QVBoxLayout;
    right->addWidget(rs485);
    right->addWidget(m_groupBoxDebugPort);
    layout->addLayout(right);
    layout->addWidget(modbus);
    // Defaults are applied while the tab is built. The constructor may overwrite them from saved
    // settings afterwards.
    restoreDefaultsSettings();
    return page;
}

void SearchDeviceDialog::restoreDefaultsSettings()
{
    // By default only 115200, 8 data bits, one stop bit and no parity are ticked, giving one frame
    // format per address.
    for (const auto& entry : qAsConst(m_baudRates))
        entry.first->setChecked(entry.second == 115200);
    for (const auto& entry : qAsConst(m_dataBits))
        entry.first->setChecked(entry.second == 8);
    for (const auto& entry : qAsConst(m_stopBits))
        entry.first->setChecked(entry.second == QSerialPort::OneStop);
    for (const auto& entry : qAsConst(m_parities))
        entry.first->setChecked(entry.second == QSerialPort::NoParity);
    m_checkBoxDTREnable->setChecked(false);
    m_spinBoxDTRDelay->setValue(0);
    m_spinBoxDTRDelay->setEnabled(false);
    m_groupBoxDebugPort->setChecked(false);
    m_radioButtonHighLevel->setChecked(true);
    m_checkBoxModbusSendCommand->setChecked(true);
    m_spinBoxModbusFirstAddress->setValue(1);
    m_spinBoxModbusLastAddress->setValue(1);
    m_spinBoxTimeout->setValue(500);
    m_spinBoxRetries->setValue(3);
    m_spinBoxFrameDelay->setValue(50);
}

// The port of the command line, else the last one used; a remembered port the system no longer has (or the
// default "COM1" where there are no COM ports) gives way to the first port listed.
void SearchDeviceDialog::selectStartPort()
{
    // The command-line port wins, then the saved port.
    QString port = Core::ICore::startPort();
    if (port.isEmpty() && m_settings)
        port = m_settings->portName();
    // An entry is found by its port name in the item data, not by its visible text.
    const int index = port.isEmpty() ? -1 : selectSettingItemData(m_comboBoxportName, port);
    if (index >= 0)
        m_comboBoxportName->setCurrentIndex(index);
    else if (m_comboBoxportName->count() > 0 && !QFileInfo::exists(port))
        m_comboBoxportName->setCurrentIndex(0);
    else
        m_comboBoxportName->setCurrentText(port);
}

void SearchDeviceDialog::searchSerialDevice()
{
    // An editable box keeps its last index while a path is typed over it: the text tells what the user chose.
    const int index = m_comboBoxportName->currentIndex();
    const QString text = m_comboBoxportName->currentText();
    // The choice counts as typed when no entry is current or the box text differs from the current
    // entry's text. In that case the text itself is kept; otherwise the entry's port name is.
    const bool typed = index < 0 || text != m_comboBoxportName->itemText(index);
    const QString chosen = typed ? text : m_comboBoxportName->itemData(index).toString();
    // The list is rebuilt from the system's ports, each shown with its text and storing its port
    // name as data.
    m_comboBoxportName->clear();
    for (const PortListEntry& port : PortList::available())
        m_comboBoxportName->addItem(port.text, port.name);
    // The system does not list pseudo-terminals: the one named on the command line is listed all the same.
    const QString startPort = Core::ICore::startPort();
    if (!startPort.isEmpty() && selectSettingItemData(m_comboBoxportName, startPort) < 0)
        m_comboBoxportName->addItem(startPort, startPort);
    // After the refill the same port is reselected by name. A typed path that matches no entry
    // goes back into the edit field.
    const int found = chosen.isEmpty() ? -1 : selectSettingItemData(m_comboBoxportName, chosen);
    if (found >= 0)
        m_comboBoxportName->setCurrentIndex(found);
    else if (typed)
        m_comboBoxportName->setCurrentText(text);
}

// Returns the first entry whose data equals the given name, or -1 when none does.
int SearchDeviceDialog::selectSettingItemData(QComboBox* comboBox, QString itemText)
{
    for (int i = 0; i < comboBox->count(); ++i)
        if (comboBox->itemData(i).toString() == itemText)
            return i;
    return -1;
}

// The port of a list entry, or the path typed into the box when it names no entry.
QString SearchDeviceDialog::portOf(int index) const
{
    // Any out-of-range index, including -1, falls back to the trimmed box text.
    if (index >= 0 && index < m_comboBoxportName->count())
        return m_comboBoxportName->itemData(index).toString();
    return m_comboBoxportName->currentText().trimmed();
}

void SearchDeviceDialog::createVectorSearchOptions()
{
    // m_options owns its SearchOption objects, so the ones from an earlier run are deleted first.
    qDeleteAll(m_options);
    m_options.clear();
    QStringList ports;
    if (m_checkBoxSearchAll->isChecked()) {
        // With "all ports", every listed port is searched. A typed path is added as well when it
        // matches no entry text and no listed port name.
        for (int i = 0; i < m_comboBoxportName->count(); ++i)
            ports << portOf(i);
        const QString typed = m_comboBoxportName->currentText().trimmed();
        if (!typed.isEmpty() && m_comboBoxportName->findText(typed) < 0 && !ports.contains(typed))
            ports << typed;
    } else {
        // A typed path that matches no entry text gives -1 here, so portOf returns the typed text.
        const int index = m_comboBoxportName->findText(m_comboBoxportName->currentText());
        const QString port = portOf(index);
        if (!port.isEmpty())
            ports << port;
    }
    // Nesting runs port, speed, data bits, stop bits, parity, address, with the address innermost.
    // One port, two ticked speeds, the other defaults and addresses 1 to 3 therefore give 6
    // options, all addresses at 9600 before 115200. A group with nothing ticked gives no options
    // at all.
    for (const QString& port : qAsConst(ports))
        for (const auto& baud : qAsConst(m_baudRates)) {
            if (!baud.first->isChecked())
                continue;
            for (const auto& data : qAsConst(m_dataBits)) {
                if (!data.first->isChecked())
                    continue;
                for (const auto& stop : qAsConst(m_stopBits)) {
                    if (!stop.first->isChecked())
                        continue;
                    for (const auto& parity : qAsConst(m_parities)) {
                        if (!parity.first->isChecked())
                            continue;
                        // The address spin boxes keep first ≤ last. Were first above last, this
                        // loop would add nothing.
                        for (int address = m_spinBoxModbusFirstAddress->value();
                             address <= m_spinBoxModbusLastAddress->value(); ++address) {
                            auto* option = new SearchOption;
                            option->portName = port;
                            option->baudRate = baud.second;
                            option->dataBits = data.second;
                            option->stopBits = stop.second;
                            option->parity = parity.second;
                            option->modbusAddress = address;
                            option->numberOfRetries = m_spinBoxRetries->value();
                            option->timeout = m_spinBoxTimeout->value();
                            option->interFrameDelay = m_spinBoxFrameDelay->value();
                            // The box texts are kept for triedSettingsText.
                            option->baudRateText = baud.first->text();
                            option->dataBitsText = data.first->text();
                            option->stopBitsText = stop.first->text();
                            option->parityText = parity.first->text();
                            option->addressText = QString::number(address);
                            m_options.append(option);
                        }
                    }
                }
            }
        }
}

// One step is pending at a time: a later schedule replaces an earlier one, so no stale step can run
// inside the next search.
void SearchDeviceDialog::schedule(State next, int delay)
{
    // The state is set before the timer starts. Restarting a running single-shot timer cancels its
    // pending timeout, and even a delay of 0 runs the step from the event loop after the current
    // handler returns.
    m_state = next;
    m_stepTimer.start(delay);
}

void SearchDeviceDialog::connectConnection()
{
    // UniqueConnection keeps OpenPort, which runs once per option, from connecting the same slot
    // several times. launched() carries the open result as a serial-port error, with NoError
    // meaning the port is open.
    connect(m_connection, &ModbusConnection::stopped, this, &SearchDeviceDialog::stoppedModbusDriver,
            Qt::UniqueConnection);
    connect(m_connection, &ModbusConnection::launched, this, &SearchDeviceDialog::portErrorOccurred,
            Qt::UniqueConnection);
}

void SearchDeviceDialog::disconnectConnection()
{
    // Both are dropped so that a later start or stop of the shared connection by anyone else
    // cannot drive the dialog's steps.
    disconnect(m_connection, &ModbusConnection::stopped, this, &SearchDeviceDialog::stoppedModbusDriver);
    disconnect(m_connection, &ModbusConnection::launched, this, &SearchDeviceDialog::portErrorOccurred);
}

void SearchDeviceDialog::watch(IModbusTransaction* transaction)
{
    // The transaction is remembered so that releaseTransaction can detach and release it if the
    // run is abandoned.
    m_transaction = transaction;
    m_connection->addTransactionExec(transaction);
}

void SearchDeviceDialog::releaseTransaction()
{
    if (!m_transaction)
        return;
    // The dialog disconnects first, so that no completion signal of this transaction reaches its
    // handlers after the release.
    disconnect(m_transaction, nullptr, this, nullptr);
    m_transaction->setStatus(IModbusTransaction::Released);
    m_transaction = nullptr;
}

void SearchDeviceDialog::closeOwnPort()
{
    // Only a port this dialog opened is closed. In ClosePort and Stop the stopped() connection is
    // still in place, so stoppedModbusDriver schedules the next step. In abandonRun it has already
    // been removed, so nothing follows.
    if (!m_portOpen)
        return;
    m_portOpen = false;
    if (auto* driver = ModbusDriver::Internal::ModbusDriverPlugin::instance())
        driver->disconnectDriver(m_connection);
    if (m_connection->isRun())
        m_connection->stop();
}

// Leaves at once, without a further step: nothing of this run may reach the connection afterwards.
void SearchDeviceDialog::abandonRun()
{
    // The timer is stopped even when idle, so no step can fire after this.
    m_stepTimer.stop();
    if (m_state == Idle)
        return;
    m_state = Idle;
    m_stop = true;
    if (!m_connection)
        return;
    disconnectConnection();
    releaseTransaction();
    closeOwnPort();
}

void SearchDeviceDialog::done(int result)
{
    // done() is where accept and reject end, so closing the dialog in any way cuts a running
    // search short.
    if (m_state != Idle) {
        abandonRun();
        restoreControls();
    }
    QDialog::done(result);
}

// Runs the step named by m_state. OpenPort, DebugPort and Identify schedule nothing themselves:
// the next step comes from launched(), stopped() or a transaction completion.
void SearchDeviceDialog::processSearch()
{
    switch (m_state) {
    case Idle: break;
    case Start:
        // The options tab stays disabled for the whole run, so the options cannot change under it.
        m_tabWidget->setTabEnabled(1, false);
        createVectorSearchOptions();
        // With no options, a stop request or no connection, the run goes straight to Finish, which
        // explains the outcome.
        if (!m_options.isEmpty() && !m_stop && m_connection) {
            // The range is the option count. Each option taken here, or dropped by portNotOpened,
            // advances the bar by one.
            m_progressBar->setRange(0, m_options.size());
            m_progressBar->setValue(0);
            m_progressBar->show();
            schedule(NextOption);
        } else {
            schedule(Finish);
        }
        break;
    case NextOption:
        if (!m_options.isEmpty() && !m_stop && m_connection) {
            delete m_current;
            // The previous option is deleted only now, since portNotOpened and
            // onSearchTargetDevice read m_current until the next option begins.
            m_current = m_options.takeFirst();
            m_progressBar->setValue(m_progressBar->value() + 1);
            // A port opened by someone else is not ours to reconfigure.
            if (m_connection->isRun()) {
                // The options still pending are deleted in Finish.
                schedule(Finish);
                break;
            }
            m_searchSettings = deviceSettings(*m_current);
            // The polarity is always taken from the high-level button here, false when it is not
            // ticked, unlike deviceSettings, which leaves it unset when neither button is ticked.
            m_searchSettings.setRTSPolarity(m_radioButtonHighLevel->isChecked());
            schedule(OpenPort);
        } else {
            schedule(Finish);
        }
        break;
    case OpenPort:
        // The outcome, and the reason when the port cannot be opened, arrives with launched().
        connectConnection();
        // m_portOpen is set only when start accepted the settings. The driver plugin is attached
        // then, and closeOwnPort detaches it again.
        if (m_connection->start(m_searchSettings)) {
            m_portOpen = true;
            if (auto* driver = ModbusDriver::Internal::ModbusDriverPlugin::instance())
                driver->connectDriver(m_connection);
        }
        break;
    case DebugPort: enableDebugPort(); break;
    case Identify: searchTargetDevice(); break;
    case ClosePort:
        // When the port is already stopped, no stopped() will arrive, so the next step is chosen
        // directly.
        if (m_portOpen && m_connection->isRun()) {
            closeOwnPort();
        } else {
            m_portOpen = false;
            stoppedModbusDriver();
        }
        break;
    case Finish:
        m_progressBar->setValue(m_progressBar->maximum());
        m_progressBar->hide();
        // A single answering device is ticked at once. The tick also reaches
        // itemChangedResultSearch.
        if (m_treeWidgetResultSearch->topLevelItemCount() == 1) {
            m_treeWidgetResultSearch->topLevelItem(0)->setCheckState(0, Qt::Checked);
            m_pushButtonAppend->setEnabled(true);
        }
        // Options still pending after a stop or a port in foreign use are dropped here.
        qDeleteAll(m_options);
        m_options.clear();
        restoreControls();
        // The state goes to Idle before reportOutcome, which still reads m_stop, m_tried and
        // m_unopenedPorts of this run.
        m_state = Idle;
        m_pushButtonAppend->setFocus();
        reportOutcome();
        break;
    }
}

void SearchDeviceDialog::restoreControls()
{
    m_tabWidget->setTabEnabled(0, true);
    m_tabWidget->setTabEnabled(1, true);
    m_pushButtonSearch->setEnabled(true);
    m_pushButtonStopSearch->setEnabled(false);
    // While "all ports" is ticked, the port box and refresh button stay disabled, since every
    // listed port is searched anyway.
    m_pushButtonUpdatePortName->setEnabled(!m_checkBoxSearchAll->isChecked());
    m_comboBoxportName->setEnabled(!m_checkBoxSearchAll->isChecked());
    m_checkBoxSearchAll->setEnabled(true);
}

void SearchDeviceDialog::portErrorOccurred(QSerialPort::SerialPortError error, QString errorString)
{
    // launched() outside OpenPort belongs to someone else's use of the connection and is ignored.
    if (m_state != OpenPort)
        return;
    if (error == QSerialPort::NoError) {
        // The option counts as tried as soon as its port opened, whether or not a device answers.
        if (m_current)
            m_tried.append(*m_current);
        if (m_stop)
            schedule(ClosePort);
        else if (m_groupBoxDebugPort->isChecked() && m_checkBoxModbusSendCommand->isChecked())
            schedule(DebugPort, kDebugPortDelayMs);
        else
            schedule(Identify);
        return;
    }
    // A permission error, meaning the port is held elsewhere, also gets a message box besides the
    // line in the final report.
    if (error == QSerialPort::PermissionError)
        showMessage(errorString);
    // When start had accepted the settings, the port is closed first, and stopped() then continues
    // the run.
    if (m_portOpen) {
        schedule(ClosePort);
        return;
    }
    portNotOpened(error, errorString);
}

// The port stays closed for every frame format and address, so its other options are not tried.
void SearchDeviceDialog::portNotOpened(QSerialPort::SerialPortError error, const QString& reason)
{
    // Suppose COM3 has 2 speeds × 3 addresses = 6 options. The failing one is already taken, so
    // the other 5 are removed and the bar advances by 5. Walking backwards keeps takeAt's indices
    // valid.
    disconnectConnection();
    const QString port = m_current ? m_current->portName : m_searchSettings.portName();
    m_unopenedPorts.append(PortList::openError(port, error, reason));
    for (int i = m_options.size() - 1; i >= 0; --i) {
        if (m_options.at(i)->portName == port) {
            delete m_options.takeAt(i);
            m_progressBar->setValue(m_progressBar->value() + 1);
        }
    }
    schedule(m_stop || m_options.isEmpty() ? Finish : NextOption);
}

void SearchDeviceDialog::enableDebugPort()
{
    // Writes 1 to the debug-port register at the highest priority, using this option's settings.
    IModbusTransaction* transaction =
        m_connection->writeSingleRegister(kProcessPortRegister, 1, &m_searchSettings, IModbusTransaction::Highest);
    if (!transaction) {
        // A request that could not be created is handled like a failed one.
        onEnableDebugPort(false);
        return;
    }
    // qOverload picks the transactionExecutionEnded overload that carries only the success flag.
    connect(transaction, qOverload<bool>(&IModbusTransaction::transactionExecutionEnded), this,
            &SearchDeviceDialog::onEnableDebugPort);
    watch(transaction);
}

void SearchDeviceDialog::onEnableDebugPort(bool isOk)
{
    release(sender());
    m_transaction = nullptr;
    // The identity request follows either way: at once on success, after m_debugPortRetryDelay on
    // failure. A stop request closes the port instead.
    schedule(m_stop ? ClosePort : Identify, isOk ? 0 : m_debugPortRetryDelay);
}

void SearchDeviceDialog::searchTargetDevice()
{
    // Report Slave ID goes to the address held in the option's settings.
    IModbusTransaction* transaction = m_connection->reportSlaveID(&m_searchSettings, IModbusTransaction::Highest);
    if (!transaction) {
        // A request that could not be created counts as no answer, and the port is closed.
        onSearchTargetDevice(false, {});
        return;
    }
    // This overload also carries the reply bytes that DeviceIdentity::decode reads.
    connect(transaction, qOverload<bool, QVector<quint8>>(&IModbusTransaction::transactionExecutionEnded), this,
            &SearchDeviceDialog::onSearchTargetDevice);
    watch(transaction);
}

QModbusSettings SearchDeviceDialog::deviceSettings(const SearchOption& option) const
{
    // Combines the option's port, frame format and address with the line and debug-port settings
    // currently on the options tab. The same settings are stored with every device found.
    QModbusSettings settings;
    settings.setTypeModbusClient(QModbusSettings::RTU);
    settings.setPortName(option.portName);
    settings.setPortBaudRate(option.baudRate);
    settings.setPortDataBits(option.dataBits);
    settings.setPortStopBits(option.stopBits);
    settings.setPortParity(option.parity);
    settings.setModbusAddress(option.modbusAddress);
    settings.setInterFrameDelay(option.interFrameDelay);
    settings.setNumberOfRetries(option.numberOfRetries);
    settings.setTimeout(option.timeout);
    settings.setEnableDTR(m_checkBoxDTREnable->isChecked());
    settings.setDTRDelay(m_spinBoxDTRDelay->value());
    settings.setEnableRTS(m_groupBoxDebugPort->isChecked());
    settings.setEnableDebugPortCommand(m_checkBoxModbusSendCommand->isChecked());
    // With neither polarity button ticked, the settings keep their own default.
    if (m_radioButtonHighLevel->isChecked() || m_radioButtonlowLevel->isChecked())
        settings.setRTSPolarity(m_radioButtonHighLevel->isChecked());
    return settings;
}

void SearchDeviceDialog::onSearchTargetDevice(bool isOk, QVector<quint8> value)
{
    DeviceIdentity identity;
    // A device is listed only for a successful reply of at least 17 bytes while an option is
    // current.
    if (isOk && m_current && DeviceIdentity::decode(value, &identity, tr("KORVAT-RV"))) {
        // addDevice sets the check state and texts of a new item. Without this disconnect, each
        // change would run itemChangedResultSearch.
        disconnect(m_treeWidgetResultSearch, &QTreeWidget::itemChanged, this,
                   &SearchDeviceDialog::itemChangedResultSearch);
        addDevice(identity.nameModel, identity.serialNumber, identity.hardwareVersion, identity.softwareVersion,
                  identity.productionDate, deviceSettings(*m_current));
        connect(m_treeWidgetResultSearch, &QTreeWidget::itemChanged, this,
                &SearchDeviceDialog::itemChangedResultSearch);
    }
    release(sender());
    m_transaction = nullptr;
    // The port is closed after a short pause whatever the answer was.
    schedule(ClosePort, kAfterIdentityMs);
}

void SearchDeviceDialog::stoppedModbusDriver()
{
    // stopped() means the port is closed. The run goes on with the next option, or finishes when
    // none is left or a stop was asked.
    disconnectConnection();
    m_portOpen = false;
    schedule(m_options.isEmpty() || m_stop ? Finish : NextOption);
}

void SearchDeviceDialog::addDevice(QString nameModel, quint32 serialNumber, quint32 hardwareVersion,
                                   quint32 softwareVersion, QDate productionDate, QModbusSettings modbusSettings)
{
    auto* item = new QTreeWidgetItem(m_treeWidgetResultSearch);
    item->setText(0, tr("%1 - Serial number: %2. Port: %3")
                         .arg(nameModel, QString::number(serialNumber), modbusSettings.portName()));
    item->setIcon(0, QIcon(QStringLiteral(":/flowmeter/icons/device.png")));
    item->setCheckState(0, Qt::Unchecked);
    for (int column = 0; column < 4; ++column)
        item->setTextAlignment(column, Qt::AlignCenter);
    // The hardware text is empty for firmware generation 50, and the device then gets no hardware
    // version.
    const QString hardware = DeviceIdentity::hardwareVersionText(quint16(hardwareVersion), quint16(softwareVersion));
    const QString software = DeviceIdentity::softwareVersionText(quint16(softwareVersion));
    item->setText(1, hardware);
    item->setText(2, software);
    item->setText(3, productionDate.toString(QStringLiteral("dd.MM.yyyy")));

    DataViewer::InformationDevice device;
    device.setNameModel(nameModel);
    device.setSerialNumber(QString::number(serialNumber));
    if ((softwareVersion >> 8) != 50)
        device.setHardwareVersion(hardware);
    device.setSoftwareVersion(software);
    device.setProductionDate(productionDate);
    device.setModbusSettings(modbusSettings);

    // Support means a base file named after the firmware text exists in the folder of the user
    // settings file, so firmware "19.19" needs base_v19.19.xml. Without a settings object the
    // folder is empty.
    QSettings* settings = Core::ICore::settings(QSettings::UserScope);
    const QString folder = settings ? QFileInfo(settings->fileName()).absolutePath() : QString();
    const QString base = folder + QStringLiteral("/TV19Vort_Config/configmodules/tagbasemanager/") +
                         QStringLiteral("base_v") + software + QStringLiteral(".xml");
    auto* child = new QTreeWidgetItem(item);
    if (QFileInfo::exists(base)) {
        child->setText(0, tr("Supports"));
        child->setIcon(0, QIcon(QStringLiteral(":/flowmeter/icons/check.png")));
        // Only supported devices are returned to the caller. Unsupported ones are still shown in
        // the tree.
        m_devices.append(device);
    } else {
        child->setText(0, tr("Not support"));
        child->setIcon(0, QIcon(QStringLiteral(":/flowmeter/icons/false.png")));
    }
    item->setExpanded(true);
    for (int column = 0; column < 4; ++column)
        m_treeWidgetResultSearch->resizeColumnToContents(column);
}

void SearchDeviceDialog::clearResult()
{
    // Everything from the previous search is cleared, so the report of this run covers only its
    // own ports and options.
    m_pushButtonAppend->setEnabled(false);
    m_devices.clear();
    qDeleteAll(m_options);
    m_options.clear();
    m_treeWidgetResultSearch->clear();
    m_unopenedPorts.clear();
    m_tried.clear();
    m_labelResult->clear();
}

void SearchDeviceDialog::itemChangedResultSearch(QTreeWidgetItem* item, int column)
{
    Q_UNUSED(item)
    bool anyChecked = false;
    // Append is enabled while any top-level device is ticked in the given column. The support rows
    // below them are never ticked.
    for (int i = 0; i < m_treeWidgetResultSearch->topLevelItemCount() && !anyChecked; ++i)
        anyChecked = m_treeWidgetResultSearch->topLevelItem(i)->checkState(column) != Qt::Unchecked;
    m_pushButtonAppend->setEnabled(anyChecked);
}

void SearchDeviceDialog::changedPage(int idx)
{
    // Page 0 is the search page. The options page disables the port controls and enables Restore
    // Defaults.
    const bool search = idx == 0;
    m_comboBoxportName->setEnabled(search);
    m_pushButtonUpdatePortName->setEnabled(search);
    m_checkBoxSearchAll->setEnabled(search);
    m_pushButtonSearch->setEnabled(search);
    m_pushButtonStopSearch->setEnabled(false);
    m_pushButtonResoreDefaults->setEnabled(!search);
    m_pushButtonClose->setEnabled(true);
    // A device ticked before looking at the options is still ticked when coming back.
    if (search)
        itemChangedResultSearch(nullptr, 0);
    else
        m_pushButtonAppend->setEnabled(false);
}

void SearchDeviceDialog::showMessage(QString message)
{
    // Non-modal, so the search goes on while the message is open. The box is deleted on close.
    auto* box = new QMessageBox(QMessageBox::Information, tr("Warning"), message, QMessageBox::Yes, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    connect(box, &QMessageBox::finished, this, &SearchDeviceDialog::removeMessageWidget);
    box->show();
}

void SearchDeviceDialog::removeMessageWidget(int result)
{
    Q_UNUSED(result)
    if (auto* box = qobject_cast<QMessageBox*>(sender())) {
        // The box is disconnected from the dialog so it can send nothing further before it goes.
        box->disconnect(this);
        box->deleteLater();
    }
}

void SearchDeviceDialog::notify(const QString& text, int type)
{
    // Nothing is shown when the notification plugin is not loaded.
    if (auto* osd = OSDNotification::OSDNotificationPlugin::instance())
        osd->addNotification(new OSDNotification::QOSDNotification(tr("Flowmeter plugin"), text, 2000), type, true);
}

// "speed 9600, 115200; data bits 8; ..." over every option that was asked on an open port.
QString SearchDeviceDialog::triedSettingsText() const
{
    QStringList ports, speeds, data, parities, stops, addresses;
    // Keeps values in first-seen order without repeats. Tried 9600 at address 1, 9600 at address 2
    // and 115200 at address 1 give speeds "9600, 115200" and addresses "1, 2".
    auto add = [](QStringList& list, const QString& value) {
        if (!list.contains(value))
            list.append(value);
    };
    for (const SearchOption& option : m_tried) {
        add(ports, option.portName);
        add(speeds, option.baudRateText);
        add(data, option.dataBitsText);
        add(parities, option.parityText);
        add(stops, option.stopBitsText);
        add(addresses, option.addressText);
    }
    const QString separator = QStringLiteral(", ");
    return tr("%1 (speed %2; data bits %3; parity %4; stop bits %5; address %6)")
        .arg(ports.join(separator), speeds.join(separator), data.join(separator), parities.join(separator),
             stops.join(separator), addresses.join(separator));
}

// Success only when a device answered; otherwise the notice says what was tried and why nothing was found.
void SearchDeviceDialog::reportOutcome()
{
    // The report starts from one line per port that would not open. A success line goes first, and
    // a "no answer" line goes after those errors.
    QStringList lines = m_unopenedPorts;
    bool found = m_treeWidgetResultSearch->topLevelItemCount() > 0;
    if (found)
        lines.prepend(tr("Device search completed!"));
    else if (!m_tried.isEmpty())
        lines.append(tr("No device answered on %1.").arg(triedSettingsText()));
    else if (lines.isEmpty() && m_stop)
        lines.append(tr("The search was stopped before any device was asked."));
    else if (lines.isEmpty())
        lines.append(tr("Nothing to search: tick at least one speed, data bits, stop bits and parity."));
    const QString text = lines.join(QLatin1Char('\n'));
    m_labelResult->setText(text);
    // The notice is marked as success only when a device was found.
    notify(text,
           found ? OSDNotification::OSDNotificationPlugin::Success : OSDNotification::OSDNotificationPlugin::Failure);
}

void SearchDeviceDialog::on_pushButtonUpdatePortName_clicked()
{
    searchSerialDevice();
    notify(tr("The list of ports has been successfully updated!"));
}

void SearchDeviceDialog::on_checkBoxSearchAll_clicked(bool checked)
{
    m_comboBoxportName->setEnabled(!checked);
    m_pushButtonUpdatePortName->setEnabled(!checked);
}

void SearchDeviceDialog::on_pushButtonSearch_clicked()
{
    // Start runs at once rather than through the timer, so the options are built from the form as
    // it is at the click.
    clearResult();
    m_pushButtonSearch->setEnabled(false);
    m_comboBoxportName->setEnabled(false);
    m_checkBoxSearchAll->setEnabled(false);
    m_pushButtonUpdatePortName->setEnabled(false);
    m_tabWidget->setTabEnabled(1, false);
    m_pushButtonStopSearch->setEnabled(true);
    m_stop = false;
    m_state = Start;
    // processSearch is called directly here, so the Start step runs before the click handler
    // returns.
    processSearch();
}

// The run ends once its port is closed; Search comes back with the end of the run, so that two runs
// never share the connection.
void SearchDeviceDialog::on_pushButtonStopSearch_clicked()
{
    m_pushButtonStopSearch->setEnabled(false);
    // Deleting the pending options makes the next NextOption or stoppedModbusDriver go to Finish.
    qDeleteAll(m_options);
    m_options.clear();
    m_stop = true;
    // With no run going, the controls come back at once.
    if (m_state == Idle) {
        restoreControls();
        return;
    }
    // A request waiting for its timeout is cut short: closing the port fails it and stopped() ends the run.
    if (m_portOpen && m_connection && m_connection->isRun())
        closeOwnPort();
}

void SearchDeviceDialog::on_spinBoxModbusFirstAddress_valueChanged(int arg1)
{
    // Keeps first ≤ last. With last at 5, setting first to 7 pulls it back to 5.
    if (arg1 > m_spinBoxModbusLastAddress->value())
        m_spinBoxModbusFirstAddress->setValue(m_spinBoxModbusLastAddress->value());
}

void SearchDeviceDialog::on_spinBoxModbusLastAddress_valueChanged(int arg1)
{
    // Keeps last ≥ first. With first at 5, setting last to 3 raises it to 5.
    if (arg1 < m_spinBoxModbusFirstAddress->value())
        m_spinBoxModbusLastAddress->setValue(m_spinBoxModbusFirstAddress->value());
}

void SearchDeviceDialog::on_checkBoxDTREnable_clicked(bool checked)
{
    // The DTR delay can only be edited while DTR is enabled.
    m_spinBoxDTRDelay->setEnabled(checked);
}

} // namespace FlowMeter
