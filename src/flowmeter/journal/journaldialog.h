#pragma once

#include <flowmeter/calibration/calibrationdatabase.h>

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace FlowMeter {

// The journal of device writes: filtered by meter, page and time, and exported to a spreadsheet.
class JournalDialog : public QDialog {
    Q_OBJECT
public:
    explicit JournalDialog(CalibrationDataBase::Connection* connection, QWidget* parent = nullptr);

    QTableWidget* table() const { return m_table; }
    QVector<JournalEntry> entries() const { return m_entries; }
    CalibrationDataBase::JournalFilter filter() const;

    // The entries as a one-sheet workbook, written atomically; false with the reason.
    static bool exportEntries(const QString& path, const QVector<JournalEntry>& entries, QString* error);
    static QStringList headers();

signals:
    // The rows of the last request are shown (or the request failed).
    void refreshed(bool ok);

public slots:
    void refresh();
    void exportToFile();

private:
    void onSelected(bool ok, const QVector<QVector<QVariant>>& rows);
    void buildFilters(QGridLayout* layout);

    CalibrationDataBase m_database;
    QVector<JournalEntry> m_entries;
    QLineEdit* m_serial = nullptr;
    QComboBox* m_page = nullptr;
    QCheckBox* m_useFrom = nullptr;
    QCheckBox* m_useTo = nullptr;
    QDateTimeEdit* m_from = nullptr;
    QDateTimeEdit* m_to = nullptr;
    QTableWidget* m_table = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_export = nullptr;
};

} // namespace FlowMeter
