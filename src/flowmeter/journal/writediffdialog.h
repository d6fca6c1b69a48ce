#pragma once

#include <flowmeter/common/writediff.h>

#include <QDialog>

class QLabel;
class QTableWidget;

namespace FlowMeter {

// The differences between the meter and what is about to be written, with the choice to write all,
// only what differs, or nothing; in comparison mode it only shows them.
class WriteDiffDialog : public QDialog {
    Q_OBJECT
public:
    enum Mode { Write, Compare };
    // Result codes of exec(); Cancel is QDialog::Rejected.
    enum Choice { Cancel = QDialog::Rejected, WriteAll = 2, WriteDifferences = 3 };

    WriteDiffDialog(const QVector<WriteDiff::Difference>& differences, int parameters, Mode mode,
                    QWidget* parent = nullptr);

    QTableWidget* table() const { return m_table; }
    QString summary() const;

    // Shows the dialog through the prompter and returns the choice.
    static Choice ask(QWidget* parent, const QVector<WriteDiff::Difference>& differences, int parameters, Mode mode);

private:
    void fill(const QVector<WriteDiff::Difference>& differences);

    QLabel* m_summary = nullptr;
    QTableWidget* m_table = nullptr;
};

} // namespace FlowMeter
