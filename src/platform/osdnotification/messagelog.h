#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QSortFilterProxyModel;
class QTableView;

namespace OSDNotification {

class OSDNotificationPlugin;

// The notices kept by the plug-in, as table rows: time, title, outcome, text and reason.
class MessageLogModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { TimeColumn, TitleColumn, OutcomeColumn, TextColumn, ReasonColumn, ColumnCount };
    enum Role { TypeRole = Qt::UserRole + 1 };

    explicit MessageLogModel(OSDNotificationPlugin* notices, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void reload();

    QPointer<OSDNotificationPlugin> m_notices;
    int m_rows = 0;
};

// The message log dock's content: every notice with its reason, filtered by outcome and text, saved as text.
class MessageLog : public QWidget {
    Q_OBJECT
public:
    enum Outcome { AllNotices = -1, SuccessesOnly = 0, FailuresOnly = 1 };

    explicit MessageLog(OSDNotificationPlugin* notices, QWidget* parent = nullptr);

    void setOutcomeFilter(int outcome);
    void setTextFilter(const QString& text);
    QTableView* view() const { return m_view; }
    QSortFilterProxyModel* shownRows() const { return m_proxy; }
    // The rows the filters let through, one notice a line, fields separated by tabs.
    QString shownText() const;

public slots:
    void save();

private:
    QPointer<OSDNotificationPlugin> m_notices;
    MessageLogModel* m_model;
    QSortFilterProxyModel* m_proxy;
    QTableView* m_view;
    QComboBox* m_outcome;
    QLineEdit* m_text;
};

} // namespace OSDNotification
