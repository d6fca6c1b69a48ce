/*
 * A device page with two tabs. The Flow tab holds the graduation widget beside a column with the
 * rig's synchronisation settings and a live monitor; the other tab holds the scale amplifier. The
 * port combo and the line and polarity radio buttons configure a SyncWatcher, which is opened on
 * demand and queried for the level. The LiveMonitor reads through the page's connection, settings
 * and tag base, and reports into two labels. updateData takes the BIV's identity from fresh
 * holding-register tags and presets the amplifier's test points from the unit's range. Viewport
 * resize events re-lay out both tabs to fit narrow screens.
 */
#include "calibrationwidget.h"

#include "graduationwidget.h"
#include "livemonitor.h"
#include "scaleamplifierwidget.h"
#include "syncwatcher.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTime>
#include <QVBoxLayout>
#include <flowmeter/common/portlist.h>
#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tag.h>

namespace FlowMeter {

CalibrationWidget::CalibrationWidget(QWidget* parent)
    : DevicePage(parent)
{
    setObjectName(QStringLiteral("CalibrationWidget"));
    // Created with null lines here; setSyncLines later deletes this watcher and builds another, so
    // a pointer taken from syncWatcher() before that call no longer points to a live object.
    m_syncWatcher = new SyncWatcher(nullptr, this);
    m_liveMonitor = new LiveMonitor(this);
    connect(m_liveMonitor, &LiveMonitor::measured, this, &CalibrationWidget::showMeasurement);
    connect(m_liveMonitor, &LiveMonitor::readFailed, this, &CalibrationWidget::showMeasurementFailed);

    auto* side = new QWidget(this);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(createSyncBox());
    sideLayout->addWidget(createMonitorBox());
    sideLayout->addStretch();

    m_graduation = new GraduationWidget(this);
    connect(m_graduation, &GraduationWidget::launched, this, &CalibrationWidget::launched);
    connect(m_graduation, &GraduationWidget::stopped, this, &CalibrationWidget::stopped);
    connect(m_graduation, &GraduationWidget::clearGraphicalData, this, &CalibrationWidget::clearGraphicalData);

    auto* flow = new QWidget(this);
    // The layout and the side column are kept in members so eventFilter can flip the direction and
    // measure the column's size hint.
    m_flowLayout = new QBoxLayout(QBoxLayout::LeftToRight, flow);
    m_flowLayout->addWidget(m_graduation, 1);
    m_flowLayout->addWidget(side);
    m_flowSide = side;

    // On a laptop screen the table, plot and rig controls scroll rather than push the window past the screen.
    auto* flowScroll = new QScrollArea(this);
    flowScroll->setWidgetResizable(true);
    flowScroll->setFrameShape(QFrame::NoFrame);
    flowScroll->setWidget(flow);
    m_flowViewport = flowScroll->viewport();
    // The filter watches the viewport rather than the scroll area, because the viewport's width is
    // the room the content really gets.
    m_flowViewport->installEventFilter(this);

    m_scaleAmplifier = new ScaleAmplifierWidget(this);
    auto* saScroll = new QScrollArea(this);
    saScroll->setWidgetResizable(true);
    saScroll->setFrameShape(QFrame::NoFrame);
    saScroll->setWidget(m_scaleAmplifier);
    m_saViewport = saScroll->viewport();
    // The amplifier is told this viewport's width on each resize through fitWidth.
    m_saViewport->installEventFilter(this);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidgetCalibration"));
    m_tabs->addTab(flowScroll, tr("Flow"));
    m_tabs->addTab(saScroll, tr("Scale amplifier"));
    // A tab change can trigger the amplifier's first read for the current device.
    connect(m_tabs, &QTabWidget::currentChanged, this, &CalibrationWidget::onCurrentTabChanged);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
    // The port list is filled at once, so setPortSyncSignal can find a stored port among the
    // listed entries.
    on_pushButtonUpdatePortList_clicked();
}

// On a narrow screen the rig controls go below the table, and the amplifier's live values below its parameters,
// instead of being cut off at the right.
bool CalibrationWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_flowViewport && event->type() == QEvent::Resize) {
        // The width needed to keep both parts side by side: the graduation's minimum width, the
        // spacing, the column's preferred width and both margins. For example, 600 + 6 + 250 + 9 +
        // 9 = 874, so a viewport 870 wide stacks the column below the table.
        const int sideBySide = m_graduation->minimumSizeHint().width() + m_flowLayout->spacing() +
                               m_flowSide->sizeHint().width() + m_flowLayout->contentsMargins().left() +
                               m_flowLayout->contentsMargins().right();
        const auto direction =
            m_flowViewport->width() >= sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        // The direction is set only when it differs, so an ordinary resize does not force a
        // relayout.
        if (m_flowLayout->direction() != direction)
            m_flowLayout->setDirection(direction);
    }
    if (watched == m_saViewport && event->type() == QEvent::Resize)
        m_scaleAmplifier->fitWidth(m_saViewport->width());
    // Events are passed on to DevicePage, so its own filtering still runs for these and other
    // objects.
    return DevicePage::eventFilter(watched, event);
}

QGroupBox* CalibrationWidget::createSyncBox()
{
    m_groupBoxSyncSignal = new QGroupBox(tr("Synchronization with PU (KLAV-05/UD)"), this);
    m_groupBoxSyncSignal->setObjectName(QStringLiteral("groupBoxSyncSignal"));
    m_groupBoxSyncSignal->setCheckable(true);
    m_comboBoxPortName = new QComboBox(m_groupBoxSyncSignal);
    m_comboBoxPortName->setObjectName(QStringLiteral("comboBoxPortName"));
    // Editable, so a port that is not listed, such as a pseudo-terminal path, can be typed in or
    // restored.
    m_comboBoxPortName->setEditable(true);

    auto* lineBox = new QGroupBox(tr("Signal line"), m_groupBoxSyncSignal);
    m_radioButtonCTS = new QRadioButton(QStringLiteral("CTS"), lineBox);
    m_radioButtonCTS->setObjectName(QStringLiteral("radioButtonCTS"));
    m_radioButtonDSR = new QRadioButton(QStringLiteral("DSR"), lineBox);
    m_radioButtonDSR->setObjectName(QStringLiteral("radioButtonDSR"));
    m_radioButtonDI = new QRadioButton(QStringLiteral("DI"), lineBox);
    m_radioButtonDI->setObjectName(QStringLiteral("radioButtonDI"));
    // The defaults are the CTS line and high polarity, so syncSignal() always finds a line and a
    // level checked unless settings change them.
    m_radioButtonCTS->setChecked(true);
    auto* lineLayout = new QHBoxLayout(lineBox);
    lineLayout->addWidget(m_radioButtonCTS);
    lineLayout->addWidget(m_radioButtonDSR);
    lineLayout->addWidget(m_radioButtonDI);

    auto* polarityBox = new QGroupBox(tr("Polarity"), m_groupBoxSyncSignal);
    m_radioButtonHI = new QRadioButton(tr("High level"), polarityBox);
    m_radioButtonHI->setObjectName(QStringLiteral("radioButtonHI"));
    m_radioButtonLO = new QRadioButton(tr("Low level"), polarityBox);
    m_radioButtonLO->setObjectName(QStringLiteral("radioButtonLO"));
    m_radioButtonHI->setChecked(true);
    auto* polarityLayout = new QHBoxLayout(polarityBox);
    polarityLayout->addWidget(m_radioButtonHI);
    polarityLayout->addWidget(m_radioButtonLO);

    auto* updatePortList = new QPushButton(tr("Update the port list"), m_groupBoxSyncSignal);
    updatePortList->setObjectName(QStringLiteral("pushButtonUpdatePortList"));
    connect(updatePortList, &QPushButton::clicked, this, &CalibrationWidget::on_pushButtonUpdatePortList_clicked);

    auto* syncLayout = new QGridLayout(m_groupBoxSyncSignal);
    syncLayout->addWidget(new QLabel(tr("Port:"), m_groupBoxSyncSignal), 0, 0);
    syncLayout->addWidget(m_comboBoxPortName, 0, 1);
    syncLayout->addWidget(updatePortList, 1, 1);
    syncLayout->addWidget(lineBox, 2, 0, 1, 2);
    syncLayout->addWidget(polarityBox, 3, 0, 1, 2);

    return m_groupBoxSyncSignal;
}

QGroupBox* CalibrationWidget::createMonitorBox()
{
    auto* box = new QGroupBox(tr("Current measurements"), this);
    m_pushButtonMonitorStart = new QPushButton(tr("Start"), box);
    m_pushButtonMonitorStart->setObjectName(QStringLiteral("pushButtonMonitorStart"));
    m_pushButtonMonitorStop = new QPushButton(tr("Stop"), box);
    m_pushButtonMonitorStop->setObjectName(QStringLiteral("pushButtonMonitorStop"));
    m_pushButtonMonitorStop->setEnabled(false);
    m_labelAmplitudeValue = new QLabel(box);
    m_labelAmplitudeValue->setObjectName(QStringLiteral("labelAmplitudeValue"));
    m_labelFrequencyValue = new QLabel(box);
    m_labelFrequencyValue->setObjectName(QStringLiteral("labelFrequencyValue"));
    connect(m_pushButtonMonitorStart, &QPushButton::clicked, this,
            &CalibrationWidget::on_pushButtonMonitorStart_clicked);
    connect(m_pushButtonMonitorStop, &QPushButton::clicked, this, &CalibrationWidget::on_pushButtonMonitorStop_clicked);

    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(tr("U, mV"), box), 0, 0);
    grid->addWidget(m_labelAmplitudeValue, 0, 1);
    grid->addWidget(new QLabel(tr("Frequency, Hz"), box), 1, 0);
    grid->addWidget(m_labelFrequencyValue, 1, 1);
    grid->addWidget(m_pushButtonMonitorStart, 2, 0);
    grid->addWidget(m_pushButtonMonitorStop, 2, 1);
    return box;
}

bool CalibrationWidget::openPortSyncSignal()
{
    const QString port = m_comboBoxPortName->currentText().trimmed();
    // An empty or blank entry never reaches the watcher; the error text tells the user what to do
    // instead.
    if (port.isEmpty()) {
        m_syncPortError = tr("No port is chosen for the synchronisation with the PU: choose the port the rig is "
                             "connected to under \"Port:\" and start again.");
        return false;
    }
    // A success clears any earlier error; a failure stores the watcher's own reason for
    // syncPortErrorString().
    if (m_syncWatcher->open(port)) {
        m_syncPortError.clear();
        return true;
    }
    m_syncPortError = m_syncWatcher->errorString();
    return false;
}

// A stored port the system does not have (the old default "COM1" on Linux, an adapter since unplugged) gives way
// to the first port listed; a path that exists but is not listed (a pseudo-terminal) stays.
void CalibrationWidget::setPortSyncSignal(const QString& port)
{
    // An empty port skips the search and falls through. For example, "COM1" on Linux is neither
    // listed nor an existing file, so the first listed port is chosen. An existing "/dev/pts/3" is
    // kept as typed text. With no ports listed, the combo ends up blank.
    const int index = port.isEmpty() ? -1 : m_comboBoxPortName->findText(port);
    if (index >= 0)
        m_comboBoxPortName->setCurrentIndex(index);
    else if (!port.isEmpty() && QFileInfo::exists(port))
        m_comboBoxPortName->setCurrentText(port);
    else if (m_comboBoxPortName->count() > 0)
        m_comboBoxPortName->setCurrentIndex(0);
    else
        m_comboBoxPortName->setCurrentText(QString());
}

void CalibrationWidget::closePortSyncSignal()
{
    m_syncWatcher->close();
}

QString CalibrationWidget::syncPortErrorString() const
{
    return m_syncPortError;
}

SyncSignal CalibrationWidget::syncSignal() const
{
    // NoLine remains when no line button is checked.
    int type = SyncSignal::NoLine;
    if (m_radioButtonCTS->isChecked())
        type = SyncSignal::Cts;
    else if (m_radioButtonDSR->isChecked())
        type = SyncSignal::Dsr;
    else if (m_radioButtonDI->isChecked())
        type = SyncSignal::Di;
    // The polarity is high unless Low level is checked, so a state with neither polarity checked
    // counts as high.
    return SyncSignal(type, !m_radioButtonLO->isChecked());
}

bool CalibrationWidget::isSyncLevelActive()
{
    // The current radio choice is pushed into the watcher on every query, so a change made between
    // runs takes effect without reopening the port.
    m_syncWatcher->setSignal(syncSignal());
    return m_syncWatcher->isLevelActive();
}

void CalibrationWidget::on_pushButtonUpdatePortList_clicked()
{
    // Clearing drops the current choice; the first port added becomes current, so a stored port
    // must be chosen again through setPortSyncSignal.
    m_comboBoxPortName->clear();
    for (const PortListEntry& port : PortList::available())
        m_comboBoxPortName->addItem(port.name);
}

void CalibrationWidget::on_pushButtonMonitorStart_clicked()
{
    // The connection, settings and base are handed over at each start, since any of them may have
    // changed since the last run. The buttons swap only when start() succeeds.
    m_liveMonitor->setConnection(modbusConnection());
    m_liveMonitor->setModbusSettings(modbusSettings());
    m_liveMonitor->setBaseTag(tagBase());
    if (!m_liveMonitor->start())
        return;
    m_pushButtonMonitorStart->setEnabled(false);
    m_pushButtonMonitorStop->setEnabled(true);
}

void CalibrationWidget::on_pushButtonMonitorStop_clicked()
{
    m_liveMonitor->stop();
    // Start is re-enabled whatever state the monitor was in.
    m_pushButtonMonitorStart->setEnabled(true);
    m_pushButtonMonitorStop->setEnabled(false);
}

void CalibrationWidget::showMeasurement(float frequency, float amplitude)
{
    m_labelAmplitudeValue->setText(QString::number(amplitude, 'f', 3));
    m_labelFrequencyValue->setText(QString::number(frequency, 'f', 3));
    // Enabling undoes the greying left by an earlier failed read.
    for (QLabel* label : {m_labelAmplitudeValue, m_labelFrequencyValue}) {
        label->setEnabled(true);
        // The tooltip records the time the values arrived, in HH:mm:ss form.
        label->setToolTip(tr("Read at %1").arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))));
    }
}

// The last values stay for comparison but greyed, so they are never taken for the present signal.
void CalibrationWidget::showMeasurementFailed(const QString& reason)
{
    for (QLabel* label : {m_labelAmplitudeValue, m_labelFrequencyValue}) {
        label->setEnabled(false);
        label->setToolTip(tr("Not read: %1").arg(reason));
    }
}

// The monitor reads through the current base; the previous one is gone after a device is chosen again.
void CalibrationWidget::tagBaseChanged()
{
    m_liveMonitor->setBaseTag(tagBase());
    // The amplifier must read again for the new base. If its tab is already showing, no tab change
    // will come, so the read starts here.
    m_scaleAmplifier->forgetFirstRead();
    if (m_tabs->currentWidget() && m_tabs->currentWidget()->isAncestorOf(m_scaleAmplifier))
        m_scaleAmplifier->readOnFirstShow();
}

// The amplifier's stored coefficients and window are read the first time its tab is shown for a device.
void CalibrationWidget::onCurrentTabChanged(int index)
{
    // The tab page is the scroll area, which holds the amplifier inside its viewport; that is why
    // ancestry is tested rather than equality.
    if (QWidget* tab = m_tabs->widget(index); tab && tab->isAncestorOf(m_scaleAmplifier))
        m_scaleAmplifier->readOnFirstShow();
}

double CalibrationWidget::scaleAmplifierFirstPoint() const
{
    return m_scaleAmplifier->doubleSpinBoxFirstPoint()->value();
}

double CalibrationWidget::scaleAmplifierSecondPoint() const
{
    return m_scaleAmplifier->doubleSpinBoxSecondPoint()->value();
}

// A new connection gets the calibration tables at once, so the first query never meets a missing table.
void CalibrationWidget::setDataBaseConnection(DataBaseDriver::Internal::DataBaseConnection* connection)
{
    // The same pointer is ignored, so the graduation widget is not reset for a connection it
    // already has.
    if (connection == m_dataBase)
        return;
    m_dataBase = connection;
    m_graduation->setDataBaseConnection(connection);
}

void CalibrationWidget::setSyncLines(std::unique_ptr<SyncLines> lines)
{
    // The old watcher is closed before it is deleted. The new one owns the given lines.
    m_syncWatcher->close();
    delete m_syncWatcher;
    m_syncWatcher = new SyncWatcher(std::move(lines), this);
}

void CalibrationWidget::changeCurrentDevice(DataViewer::InformationDevice informationDevice)
{
    m_device = informationDevice;
    // Only a valid device replaces the serial number; the current DN and environment code are
    // kept.
    if (informationDevice.isValid())
        m_graduation->setIdentity(informationDevice.serialNumber(), m_graduation->dnText(),
                                  m_graduation->environmentCode());
}

void CalibrationWidget::setBaseTag(TagBaseManager::BaseTag* base)
{
    setTagBase(base);
}

QString CalibrationWidget::serialNumber() const
{
    return m_graduation->serialNumber();
}

QString CalibrationWidget::dnText() const
{
    return m_graduation->dnText();
}

QString CalibrationWidget::environmentCode() const
{
    return m_graduation->environmentCode();
}

// Takes the identity only from values this read brought: a stale value would put a result under the
// wrong BIV.
void CalibrationWidget::updateData(bool update)
{
    DevicePage::updateData(update);
    // Nothing is taken over unless this call brought a read and a base is set.
    if (!update || !tagBase())
        return;
    const auto hr = tagBase()->tagHash(TagBaseManager::Tag::HR);
    auto fresh = [&hr](const char* id) -> const TagBaseManager::Tag* {
        const TagBaseManager::Tag* tag = hr.value(QLatin1String(id));
        // A tag counts only when it exists, is not stale and holds raw data.
        return tag && !tag->isStale() && !tag->rawData().isEmpty() ? tag : nullptr;
    };
    // The current identity is the starting point, so a tag that is missing or stale leaves its
    // part unchanged.
    QString serial = m_graduation->serialNumber();
    QString dn = m_graduation->dnText();
    QString environment = m_graduation->environmentCode();
    if (const auto* tag = fresh("tavo::SystemVariables::serialNumber"))
        serial = tag->value().toString();
    if (const auto* tag = fresh("tavo::ConfigurationParametersCommon::lineSize"))
        dn = tag->value().toString();
    if (const auto* tag = fresh("tavo::ConfigurationParametersCommon::processFluid")) {
        static const QStringList codes = {QStringLiteral("В"), QStringLiteral("Г"), QStringLiteral("П"),
                                          QStringLiteral("К"), QStringLiteral("ТЖ")};
        const int code = tag->value().toInt();
        // The fluid code indexes the list; for example, code 4 gives "ТЖ". A code outside 0–4
        // keeps the previous environment code.
        if (code >= 0 && code < codes.size())
            environment = codes.at(code);
    }
    m_graduation->setIdentity(serial, dn, environment);
    const auto* firmware = fresh("tavo::SystemVariables::firmwareVer");
    const auto* hardware = fresh("tavo::SystemVariables::hardwareVer");
    // The firmware value's second byte must reach 51. For example, 0x3300 shifted right by 8 and
    // masked gives 0x33, which is 51 and passes, while 0x3200 gives 50 and returns. On this
    // return, m_rangeText and the amplifier points stay as they were.
    if (!firmware || ((firmware->value().toUInt() >> 8) & 0xFF) < 51 || !hardware)
        return;
    // The hardware value's low byte picks the range: 1 sets "ВЧ" with points 1000 and 1 mV, 0 sets
    // "НЧ" with 1000 and 10 mV. Any other byte returns without a change.
    switch (hardware->value().toUInt() & 0xFF) {
    case 1:
        m_rangeText = QStringLiteral("ВЧ");
        m_scaleAmplifier->setPoints(1000.0, 1.0);
        break;
    case 0:
        m_rangeText = QStringLiteral("НЧ");
        m_scaleAmplifier->setPoints(1000.0, 10.0);
        break;
    default: return;
    }
}

} // namespace FlowMeter
