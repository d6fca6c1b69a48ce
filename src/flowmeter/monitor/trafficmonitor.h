#pragma once

#include <modbusdriver/modbustraffic.h>

#include <QAbstractTableModel>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QSortFilterProxyModel;
class QSpinBox;
class QTableView;
class QTimer;

namespace ModbusDriver {
namespace ModbusDriverCore {
class ModbusConnection;
}
} // namespace ModbusDriver

namespace FlowMeter {

// The captured frames as table rows, oldest first.
class TrafficModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The bytes come last: they are the longest and the least read.
    enum Column {
        TimeColumn,
        DirectionColumn,
        AddressColumn,
        FunctionColumn,
        SummaryColumn,
        ReplyTimeColumn,
        BytesColumn,
        ColumnCount
    };
    enum Role { FunctionRole = Qt::UserRole + 1, ErrorRole };

    explicit TrafficModel(ModbusDriver::ModbusDriverCore::ModbusTrafficLog* log, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Takes in what the log received since the last call; false when nothing changed.
    bool refresh();
    // The frame of a row, null when the log has dropped it since the last refresh.
    const ModbusDriver::ModbusDriverCore::ModbusFrame* frame(int row) const;

private:
    ModbusDriver::ModbusDriverCore::ModbusTrafficLog* m_log;
    quint64 m_seen = 0;
    // Rows are frames by their number in the log's whole history: the log keeps taking frames and
    // dropping old ones between two refreshes, and a row must not turn into another frame meanwhile.
    quint64 m_firstFrame = 0;
    int m_rows = 0;
};

// The Modbus traffic of the shared connection, for a dock. It captures only while it is shown and not
// paused: closed, the connection has no tap and pays nothing for it.
class TrafficMonitor : public QWidget {
    Q_OBJECT
public:
    enum Filter { AllFrames = -2, ErrorsOnly = -1 };

    explicit TrafficMonitor(QWidget* parent = nullptr);
    ~TrafficMonitor() override;

    void setModbusConnection(ModbusDriver::ModbusDriverCore::ModbusConnection* connection);
    bool isCapturing() const;
    bool isPaused() const;
    void setPaused(bool paused);
    // AllFrames, ErrorsOnly or a function code.
    void setFilter(int filter);
    void setCaptureLimit(int frames);
    const ModbusDriver::ModbusDriverCore::ModbusTrafficLog& log() const { return m_log; }
    QTableView* view() const { return m_view; }
    QSortFilterProxyModel* shownRows() const { return m_proxy; }
    // The rows the filter lets through, as text.
    QString shownText() const;

public slots:
    void refresh();
    void save();
    void clear();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void updateTap();

    ModbusDriver::ModbusDriverCore::ModbusTrafficLog m_log;
    QPointer<ModbusDriver::ModbusDriverCore::ModbusConnection> m_connection;
    bool m_shown = false;
    TrafficModel* m_model;
    QSortFilterProxyModel* m_proxy;
    QTableView* m_view;
    QCheckBox* m_pause;
    QComboBox* m_filter;
    QSpinBox* m_limit;
    QLabel* m_status;
    QTimer* m_timer;
};

} // namespace FlowMeter
