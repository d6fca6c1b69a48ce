/*
 * Shows the notification history as a table with an outcome filter and a text filter. The model
 * caches only the row count and reads each cell from the plugin's history on demand; it resets
 * itself whenever historyChanged is emitted. A proxy between the model and the view drops rows by
 * outcome and by case-insensitive text, driven by the combo box and the line edit. Save writes the
 * rows currently shown, tab-separated, to a chosen file, and Clear asks the plugin to empty its
 * history.
 */
#include "messagelog.h"
#include "osdnotificationplugin.h"

#include <core/atomicwrite.h>
#include <core/prompter.h>
#include <core/tabchain.h>

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>

namespace OSDNotification {

namespace {

// Lets through one outcome and the rows holding a text in any column.
class NoticeFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // Takes an outcome value or AllNotices. invalidateFilter makes the proxy run filterAcceptsRow
    // again over every source row.
    void setOutcome(int outcome)
    {
        m_outcome = outcome;
        invalidateFilter();
    }
    void setText(const QString& text)
    {
        m_text = text;
        invalidateFilter();
    }

protected:
    // The outcome test on column 0's TypeRole runs first, so a row of the wrong type is dropped
    // before any text search. An empty text then accepts every row that passed.
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const QAbstractItemModel* model = sourceModel();
        if (m_outcome != MessageLog::AllNotices &&
            model->index(row, 0, parent).data(MessageLogModel::TypeRole).toInt() != m_outcome)
            return false;
        if (m_text.isEmpty())
            return true;
        // Searches the display text of each column, including the formatted time and the
        // translated outcome. For example, "Port" matches a reason reading "serial port lost"
        // because case is ignored.
        for (int column = 0; column < model->columnCount(parent); ++column) {
            if (model->index(row, column, parent).data().toString().contains(m_text, Qt::CaseInsensitive))
                return true;
        }
        return false;
    }

private:
    int m_outcome = MessageLog::AllNotices;
    QString m_text;
};

// Uses a fixed format independent of the locale, the same shape as the sample used to size the
// time column.
QString timeText(const QDateTime& time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace

// With a null plugin the model stays empty and has nothing to connect to.
MessageLogModel::MessageLogModel(OSDNotificationPlugin* notices, QObject* parent)
    : QAbstractTableModel(parent)
    , m_notices(notices)
{
    if (m_notices)
        connect(m_notices, &OSDNotificationPlugin::historyChanged, this, &MessageLogModel::reload);
    reload();
}

void MessageLogModel::reload()
{
    // Notices come seldom; the oldest may have gone beyond the limit, so the rows are taken anew.
    beginResetModel();
    // Only the count is kept. Cell contents come from the history each time data() is called.
    m_rows = m_notices ? m_notices->history().size() : 0;
    endResetModel();
}

int MessageLogModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows or columns.
    return parent.isValid() ? 0 : m_rows;
}

int MessageLogModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant MessageLogModel::data(const QModelIndex& index, int role) const
{
    // Checks the row against the live history as well as m_rows, so an index beyond a history that
    // has since shrunk yields an empty value.
    if (!m_notices || !index.isValid() || index.row() >= m_notices->history().size())
        return QVariant();
    const OSDNotificationPlugin::Record& record = m_notices->history().at(index.row());
    const bool failure = record.type == OSDNotificationPlugin::Failure;
    switch (role) {
    // The raw type is returned so NoticeFilter can compare it with the selected outcome.
    case TypeRole: return record.type;
    case Qt::ForegroundRole: return failure ? QVariant(QColor(200, 0, 0)) : QVariant();
    // Repeats the display text of the two long columns as a tooltip, since word wrap is off and
    // the cells may be cut.
    case Qt::ToolTipRole:
        return index.column() == TextColumn || index.column() == ReasonColumn ? index.data() : QVariant();
    // Display requests fall through to the column switch below.
    case Qt::DisplayRole: break;
    default: return QVariant();
    }
    switch (index.column()) {
    case TimeColumn: return timeText(record.time);
    case TitleColumn: return record.title;
    case OutcomeColumn: return failure ? tr("Failure") : tr("Success");
    case TextColumn: return record.body;
    case ReasonColumn: return record.reason;
    default: return QVariant();
    }
}

QVariant MessageLogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case TimeColumn: return tr("Time");
    case TitleColumn: return tr("Page");
    case OutcomeColumn: return tr("Outcome");
    case TextColumn: return tr("Message");
    case ReasonColumn: return tr("Reason");
    default: return QVariant();
    }
}

MessageLog::MessageLog(OSDNotificationPlugin* notices, QWidget* parent)
    : QWidget(parent)
    , m_notices(notices)
    , m_model(new MessageLogModel(notices, this))
    , m_proxy(new NoticeFilter(this))
    , m_view(new QTableView(this))
    , m_outcome(new QComboBox(this))
    , m_text(new QLineEdit(this))
{
    setObjectName(QStringLiteral("messageLog"));
    m_proxy->setSourceModel(m_model);
    m_view->setModel(m_proxy);
    m_view->setObjectName(QStringLiteral("messageLogView"));
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setWordWrap(false);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // The reason comes last and takes the rest: it is the longest text, and the one looked for after a failure.
    m_view->horizontalHeader()->setStretchLastSection(true);
    // Width is the text's advance plus 16 px of padding, so each column fits its widest expected
    // value.
    const auto width = [this](const QString& text) { return fontMetrics().horizontalAdvance(text) + 16; };
    m_view->setColumnWidth(MessageLogModel::TimeColumn, width(QStringLiteral("0000-00-00 00:00:00")));
    m_view->setColumnWidth(MessageLogModel::TitleColumn, width(QStringLiteral("Flowmeter plugin")));
    m_view->setColumnWidth(MessageLogModel::OutcomeColumn, width(tr("Outcome")));
    m_view->setColumnWidth(MessageLogModel::TextColumn, width(QString(44, QLatin1Char('x'))));

    m_outcome->setObjectName(QStringLiteral("messageLogOutcome"));
    // Each item carries its filter value as data, which setOutcomeFilter finds with findData and
    // the filter reads back with currentData.
    m_outcome->addItem(tr("All messages"), int(AllNotices));
    m_outcome->addItem(tr("Failures"), int(FailuresOnly));
    m_outcome->addItem(tr("Successes"), int(SuccessesOnly));
    m_text->setObjectName(QStringLiteral("messageLogFilter"));
    m_text->setPlaceholderText(tr("Filter"));
    m_text->setClearButtonEnabled(true);
    auto* save = new QPushButton(tr("Save..."), this);
    save->setObjectName(QStringLiteral("messageLogSave"));
    auto* clear = new QPushButton(tr("Clear"), this);

    // The filter has a row of its own: beside the buttons a narrow dock left it too short to read.
    auto* bar = new QHBoxLayout;
    bar->addWidget(m_outcome);
    bar->addStretch();
    bar->addWidget(clear);
    bar->addWidget(save);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(bar);
    layout->addWidget(m_text);
    layout->addWidget(m_view);
    Core::setTabChain({m_outcome, clear, save, m_text, m_view});

    // The cast holds because m_proxy is constructed as a NoticeFilter.
    connect(m_outcome, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { static_cast<NoticeFilter*>(m_proxy)->setOutcome(m_outcome->currentData().toInt()); });
    connect(m_text, &QLineEdit::textChanged, this,
            [this](const QString& text) { static_cast<NoticeFilter*>(m_proxy)->setText(text); });
    connect(clear, &QPushButton::clicked, this, [this] {
        if (m_notices)
            m_notices->clearHistory();
    });
    connect(save, &QPushButton::clicked, this, &MessageLog::save);
    // After every reload the view scrolls to the last row.
    connect(m_model, &QAbstractItemModel::modelReset, m_view, &QTableView::scrollToBottom);
}

void MessageLog::setOutcomeFilter(int outcome)
{
    // A value with no matching item leaves the current selection unchanged.
    const int index = m_outcome->findData(outcome);
    if (index >= 0)
        m_outcome->setCurrentIndex(index);
}

void MessageLog::setTextFilter(const QString& text)
{
    // Setting the text emits textChanged, which updates the proxy through the connection in the
    // constructor.
    m_text->setText(text);
}

QString MessageLog::shownText() const
{
    QString out;
    // Walks the proxy rather than the model, so only rows passing the current filters are written,
    // in the order shown.
    for (int row = 0; row < m_proxy->rowCount(); ++row) {
        QStringList fields;
        for (int column = 0; column < MessageLogModel::ColumnCount; ++column)
            fields << m_proxy->index(row, column).data().toString().replace(QLatin1Char('\t'), QLatin1Char(' '));
        out += fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return out;
}

void MessageLog::save()
{
    const QString name =
        QStringLiteral("messages-%1.txt").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss")));
    const QString path = Core::Prompter::instance()->saveFileName(
        this, tr("Save the message log"), QDir::home().filePath(name), tr("Text files (*.txt);;All files (*)"));
    // An empty path means the dialog was cancelled, so nothing is written.
    if (path.isEmpty())
        return;
    QString error;
    // The file is written atomically; on failure a warning names the path and the error, and
    // nothing else happens.
    if (!Core::writeFileAtomically(path, shownText().toUtf8(), &error))
        Core::tell(this, tr("Warning"), tr("The message log could not be saved to %1: %2").arg(path, error),
                   QMessageBox::Warning);
}

} // namespace OSDNotification
