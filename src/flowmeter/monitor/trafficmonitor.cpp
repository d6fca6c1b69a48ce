/*
 * Shows the Modbus frames that a connection copies into a bounded traffic log, as a filterable
 * table with pause, size limit, clear and save controls. TrafficModel maps table rows onto the log
 * by each frame's running number in the log's history, and FrameFilter narrows the rows by
 * function code or by error. TrafficMonitor sets its log as the connection's traffic tap only
 * while it is shown and not paused. A 250 ms timer calls refresh(), which resets the model when
 * the log has changed and keeps the view at the bottom if it was already there.
 */
#include "trafficmonitor.h"

#include <core/atomicwrite.h>
#include <core/prompter.h>
#include <modbusdriver/modbusconnection.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>

namespace FlowMeter {

using ModbusDriver::ModbusDriverCore::ModbusConnection;
using ModbusDriver::ModbusDriverCore::ModbusFrame;
using ModbusDriver::ModbusDriverCore::ModbusTrafficLog;

namespace {

// The number of frames kept before the oldest are dropped; it is also the starting value of the
// limit spin box.
const int kDefaultLimit = 10000;

// Lets through the frames of one function, or only the failed attempts and exceptions.
class FrameFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void setFilter(int filter)
    {
        m_filter = filter;
        invalidateFilter();
    }

protected:
    // AllFrames and ErrorsOnly are negative, so they cannot clash with a function code. Any other
    // value passes only rows whose function equals it; for example, 3 keeps only frames of
    // function 3. Column 0 is used because these roles do not depend on the column.
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        if (m_filter == TrafficMonitor::AllFrames)
            return true;
        const QModelIndex index = sourceModel()->index(row, 0, parent);
        if (m_filter == TrafficMonitor::ErrorsOnly)
            return index.data(TrafficModel::ErrorRole).toBool();
        return index.data(TrafficModel::FunctionRole).toInt() == m_filter;
    }

private:
    int m_filter = TrafficMonitor::AllFrames;
};

} // namespace

TrafficModel::TrafficModel(ModbusTrafficLog* log, QObject* parent)
    : QAbstractTableModel(parent)
    , m_log(log)
{
}

int TrafficModel::rowCount(const QModelIndex& parent) const
{
    // The model is a flat table, so a valid parent has no children.
    return parent.isValid() ? 0 : m_rows;
}

int TrafficModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TrafficModel::data(const QModelIndex& index, int role) const
{
    // frame() gives null for a row whose frame was dropped since the last refresh, so that row
    // shows empty instead of showing a different frame.
    const ModbusFrame* shown = index.isValid() ? frame(index.row()) : nullptr;
    if (!shown)
        return QVariant();
    const ModbusFrame& frame = *shown;
    const bool failed = frame.isError();
    switch (role) {
    case FunctionRole: return frame.function();
    case ErrorRole: return failed;
    // A failed frame is red in every column, because the colour depends only on the frame.
    case Qt::ForegroundRole: return failed ? QVariant(QColor(200, 0, 0)) : QVariant();
    case Qt::ToolTipRole:
        // Only the two long columns get a tooltip, and it repeats their display text so that
        // clipped text can be read on hover.
        return index.column() == SummaryColumn || index.column() == BytesColumn ? QVariant(index.data().toString())
                                                                                : QVariant();
    case Qt::DisplayRole: break;
    default: return QVariant();
    }
    switch (index.column()) {
    case TimeColumn: return QDateTime::fromMSecsSinceEpoch(frame.time).toString(QStringLiteral("hh:mm:ss.zzz"));
    case DirectionColumn: return frame.direction == ModbusFrame::Request ? tr("\u2192 request") : tr("\u2190 reply");
    case AddressColumn: return frame.unit;
    // A function of zero shows an empty cell rather than a name.
    case FunctionColumn: return frame.function() ? ModbusFrame::functionName(frame.function()) : QString();
    case SummaryColumn: return frame.summary();
    case BytesColumn: return frame.hex();
    // A negative reply time means there is none and shows blank; 12.34 shows as "12.3 ms".
    case ReplyTimeColumn: return frame.replyMs >= 0 ? tr("%1 ms").arg(frame.replyMs, 0, 'f', 1) : QString();
    default: return QVariant();
    }
}

QVariant TrafficModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case TimeColumn: return tr("Time");
    case DirectionColumn: return tr("Direction");
    case AddressColumn: return tr("Address");
    case FunctionColumn: return tr("Function");
    case SummaryColumn: return tr("Summary");
    case BytesColumn: return tr("Bytes (hex)");
    case ReplyTimeColumn: return tr("Reply time");
    default: return QVariant();
    }
}

// The log holds its size() newest frames out of received() taken in all, so the oldest kept has
// number received() - size(). For example, with 150 received and 100 kept, the oldest is 50. With
// m_firstFrame at 40, row 5 wants frame 45, which is gone, so the result is null; row 20 wants
// frame 60 and reads at(10).
const ModbusFrame* TrafficModel::frame(int row) const
{
    if (row < 0 || row >= m_rows)
        return nullptr;
    const quint64 oldestKept = m_log->received() - quint64(m_log->size());
    const quint64 wanted = m_firstFrame + quint64(row);
    if (wanted < oldestKept || wanted >= m_log->received())
        return nullptr;
    return &m_log->at(int(wanted - oldestKept));
}

bool TrafficModel::refresh()
{
    // Both counts are compared because, once the log is full, its size stays at the limit while
    // received() still grows with each new frame.
    if (m_log->received() == m_seen && m_log->size() == m_rows)
        return false;
    // The log drops its oldest frames as new ones come: rows shift, so the table is taken anew.
    beginResetModel();
    m_seen = m_log->received();
    m_rows = m_log->size();
    // Pins row 0 to the number of the oldest frame kept now; frame() uses this until the next
    // refresh.
    m_firstFrame = m_seen - quint64(m_rows);
    endResetModel();
    return true;
}

TrafficMonitor::TrafficMonitor(QWidget* parent)
    : QWidget(parent)
    , m_log(kDefaultLimit)
    , m_model(new TrafficModel(&m_log, this))
    , m_proxy(new FrameFilter(this))
    , m_view(new QTableView(this))
    , m_pause(new QCheckBox(tr("Pause"), this))
    , m_filter(new QComboBox(this))
    , m_limit(new QSpinBox(this))
    , m_status(new QLabel(this))
    , m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("trafficMonitor"));
    m_proxy->setSourceModel(m_model);
    m_view->setModel(m_proxy);
    m_view->setObjectName(QStringLiteral("trafficView"));
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setWordWrap(false);
    m_view->verticalHeader()->hide();
    // Word wrap is off, so each row needs only one text line plus a small margin.
    m_view->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    m_view->horizontalHeader()->setStretchLastSection(true);
    // Each column is sized to a sample of its widest usual text plus 16 pixels of padding.
    const auto width = [this](const QString& text) { return fontMetrics().horizontalAdvance(text) + 16; };
    m_view->setColumnWidth(TrafficModel::TimeColumn, width(QStringLiteral("00:00:00.000")));
    m_view->setColumnWidth(TrafficModel::DirectionColumn, width(tr("\u2192 request")));
    m_view->setColumnWidth(TrafficModel::AddressColumn, width(tr("Address")));
    m_view->setColumnWidth(TrafficModel::FunctionColumn, width(tr("Read holding registers")));
    m_view->setColumnWidth(TrafficModel::SummaryColumn, width(QStringLiteral("Read holding registers 1050, count 20")));
    m_view->setColumnWidth(TrafficModel::ReplyTimeColumn, width(tr("Reply time")));

    m_pause->setObjectName(QStringLiteral("trafficPause"));
    m_pause->setToolTip(tr("Stop capturing; the frames so far stay"));
    m_filter->setObjectName(QStringLiteral("trafficFilter"));
    m_filter->addItem(tr("All frames"), int(AllFrames));
    m_filter->addItem(tr("Errors only"), int(ErrorsOnly));
    // Each function code is stored as the item data, so setFilter() finds it by code and the proxy
    // compares against the code itself.
    for (int function : {1, 2, 3, 4, 5, 6, 15, 16, 17, 20, 21})
        m_filter->addItem(ModbusFrame::functionName(function), function);
    m_limit->setObjectName(QStringLiteral("trafficLimit"));
    m_limit->setRange(100, 1000000);
    m_limit->setSingleStep(1000);
    m_limit->setValue(kDefaultLimit);
    m_limit->setPrefix(tr("Keep "));
    m_limit->setSuffix(tr(" frames"));
    m_limit->setToolTip(tr("The oldest frames are dropped beyond this number"));
    auto* save = new QPushButton(tr("Save..."), this);
    save->setObjectName(QStringLiteral("trafficSave"));
    auto* clearButton = new QPushButton(tr("Clear"), this);

    auto* bar = new QHBoxLayout;
    bar->addWidget(m_pause);
    bar->addWidget(m_filter);
    bar->addWidget(m_limit);
    bar->addWidget(clearButton);
    bar->addWidget(save);
    bar->addWidget(m_status, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(bar);
    layout->addWidget(m_view);

    // Pausing goes through updateTap(), so the tap is removed or set again at once.
    connect(m_pause, &QCheckBox::toggled, this, [this] { updateTap(); });
    connect(m_filter, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { static_cast<FrameFilter*>(m_proxy)->setFilter(m_filter->currentData().toInt()); });
    connect(m_limit, qOverload<int>(&QSpinBox::valueChanged), this, [this](int frames) {
        // The new limit goes to the log first; refresh() then picks up any frames the log dropped.
        m_log.setLimit(frames);
        refresh();
    });
    connect(clearButton, &QPushButton::clicked, this, &TrafficMonitor::clear);
    connect(save, &QPushButton::clicked, this, &TrafficMonitor::save);
    // The table follows the line a few times a second, not frame by frame: a fast poll stays cheap.
    m_timer->setInterval(250);
    connect(m_timer, &QTimer::timeout, this, &TrafficMonitor::refresh);
    // The first refresh fills the status label before the widget is ever shown.
    refresh();
}

TrafficMonitor::~TrafficMonitor()
{
    // The tap is removed only while it still points at this log, so a tap set by other code is
    // left alone; m_connection is a QPointer and becomes null once the connection is destroyed.
    if (m_connection && m_connection->trafficTap() == &m_log)
        m_connection->setTrafficTap(nullptr);
}

void TrafficMonitor::setModbusConnection(ModbusConnection* connection)
{
    // The old connection loses the tap before the new one is taken, and updateTap() sets it on the
    // new one only when capturing.
    if (m_connection && m_connection->trafficTap() == &m_log)
        m_connection->setTrafficTap(nullptr);
    m_connection = connection;
    updateTap();
}

bool TrafficMonitor::isCapturing() const
{
    return m_connection && m_connection->trafficTap() == &m_log;
}

bool TrafficMonitor::isPaused() const
{
    return m_pause->isChecked();
}

void TrafficMonitor::setPaused(bool paused)
{
    m_pause->setChecked(paused);
}

void TrafficMonitor::setFilter(int filter)
{
    // An unknown value makes findData() return -1, which leaves the current filter unchanged.
    const int index = m_filter->findData(filter);
    if (index >= 0)
        m_filter->setCurrentIndex(index);
}

void TrafficMonitor::setCaptureLimit(int frames)
{
    // Setting the value goes through the spin box, so its valueChanged handler applies the limit
    // to the log; the range 100 to 1000000 clamps the value, so 50 becomes 100.
    m_limit->setValue(frames);
}

void TrafficMonitor::updateTap()
{
    // Capturing needs the widget to be both shown and not paused, but the timer runs whenever it
    // is shown, so a paused monitor still updates its status.
    const bool capture = m_shown && !m_pause->isChecked();
    if (m_connection) {
        if (capture)
            m_connection->setTrafficTap(&m_log);
        else if (m_connection->trafficTap() == &m_log)
            m_connection->setTrafficTap(nullptr);
    }
    if (m_shown)
        m_timer->start();
    else
        m_timer->stop();
    refresh();
}

void TrafficMonitor::refresh()
{
    QScrollBar* scroll = m_view->verticalScrollBar();
    // The position is taken before the model refresh, because the reset changes the scroll range;
    // only a view that was already at the bottom follows new frames.
    const bool atEnd = scroll->value() >= scroll->maximum();
    if (m_model->refresh() && atEnd)
        m_view->scrollToBottom();
    QString state = tr("%1 frames").arg(m_log.size());
    if (m_log.dropped() > 0)
        state += tr(", %1 older dropped").arg(m_log.dropped());
    if (!m_connection)
        state += tr(", no connection");
    else if (m_pause->isChecked())
        state += tr(", paused");
    m_status->setText(state);
}

QString TrafficMonitor::shownText() const
{
    QString out = tr("Time\tDirection\tAddress\tFunction\tSummary\tBytes\tReply time") + QLatin1Char('\n');
    for (int row = 0; row < m_proxy->rowCount(); ++row) {
        // Rows are taken in the proxy's order and mapped back to source rows; a frame dropped
        // since the last refresh gives null and is left out of the text.
        if (const ModbusFrame* frame = m_model->frame(m_proxy->mapToSource(m_proxy->index(row, 0)).row()))
            out += frame->line() + QLatin1Char('\n');
    }
    return out;
}

void TrafficMonitor::save()
{
    // Refreshing first makes the saved rows match the frames that frame() can still return now.
    refresh();
    const QString name = QStringLiteral("modbus-traffic-%1.txt")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss")));
    const QString path = Core::Prompter::instance()->saveFileName(
        this, tr("Save the Modbus traffic"), QDir::home().filePath(name), tr("Text files (*.txt);;All files (*)"));
    if (path.isEmpty())
        return;
    QString error;
    // Text from the filtered rows is encoded as UTF-8; if the write fails, the user is told the
    // path and the error text.
    if (!Core::writeFileAtomically(path, shownText().toUtf8(), &error))
        Core::tell(this, tr("Warning"), tr("The traffic could not be saved to %1: %2").arg(path, error),
                   QMessageBox::Warning);
}

void TrafficMonitor::clear()
{
    m_log.clear();
    // After clear() the log's size changes, so this refresh resets the model to the empty log.
    refresh();
}

void TrafficMonitor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // m_shown is set before updateTap(), which reads it to decide on the tap and the timer.
    m_shown = true;
    updateTap();
}

void TrafficMonitor::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A minimised window keeps its monitor going; a closed dock stops it.
    if (event->spontaneous())
        return;
    // Only a hide that comes from the application, not from the window system, stops capture and
    // the timer.
    m_shown = false;
    updateTap();
}

} // namespace FlowMeter
