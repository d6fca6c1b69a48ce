/*
 * Builds a dialog that lists the parameters whose meter value differs from the value about to be
 * written, or from the value in a file, and turns the pressed button into a result code. The
 * constructor picks the title, column header and buttons by mode, and fill() puts one table row
 * per difference. ask() runs the dialog through the prompter and narrows the exec() result to a
 * Choice.
 */
#include "writediffdialog.h"

#include <core/prompter.h>

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace FlowMeter {

WriteDiffDialog::WriteDiffDialog(const QVector<WriteDiff::Difference>& differences, int parameters, Mode mode,
                                 QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("WriteDiffDialog"));
    setWindowTitle(mode == Write ? tr("Differences before writing") : tr("Compare with meter"));
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("labelSummary"));
    m_summary->setWordWrap(true);
    // %n follows the total parameter count, while %1 is the number of differing rows; for example,
    // 3 differences among 40 parameters reads "3 of 40 parameter(s) differ".
    if (differences.isEmpty())
        m_summary->setText(tr("The meter already holds all %n parameter(s).", nullptr, parameters));
    else
        m_summary->setText(
            tr("%1 of %n parameter(s) differ from the meter or could not be read from it.", nullptr, parameters)
                .arg(differences.size()));
    m_table = new QTableWidget(0, 4, this);
    m_table->setObjectName(QStringLiteral("tableWidgetDifferences"));
    m_table->setHorizontalHeaderLabels(
        {tr("Parameter"), tr("Unit"), tr("In the meter"), mode == Write ? tr("To be written") : tr("In the file")});
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    fill(differences);

    auto* buttons = new QDialogButtonBox(this);
    if (mode == Write) {
        QPushButton* all = buttons->addButton(tr("Write all"), QDialogButtonBox::AcceptRole);
        all->setObjectName(QStringLiteral("pushButtonWriteAll"));
        // Both write buttons share AcceptRole, so the custom codes 2 and 3 passed to done() are
        // what tell them apart in the exec() result.
        connect(all, &QPushButton::clicked, this, [this] { done(WriteAll); });
        QPushButton* only = buttons->addButton(tr("Write only what differs"), QDialogButtonBox::AcceptRole);
        only->setObjectName(QStringLiteral("pushButtonWriteDifferences"));
        // Writing only what differs is the default button, so Enter takes the narrower write.
        only->setDefault(true);
        connect(only, &QPushButton::clicked, this, [this] { done(WriteDifferences); });
        buttons->addButton(QDialogButtonBox::Cancel);
    } else {
        buttons->addButton(QDialogButtonBox::Close);
    }
    // Cancel and Close both carry the reject role, so either ends exec() with Rejected, which
    // equals Cancel.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_table, 1);
    layout->addWidget(buttons);
    resize(720, 420);
}

// Rows follow the order of the vector, and the parameter id is kept only as the tooltip of the
// first cell.
void WriteDiffDialog::fill(const QVector<WriteDiff::Difference>& differences)
{
    m_table->setRowCount(differences.size());
    for (int row = 0; row < differences.size(); ++row) {
        const WriteDiff::Difference& d = differences.at(row);
        auto* parameter = new QTableWidgetItem(d.parameter);
        parameter->setToolTip(d.id);
        m_table->setItem(row, 0, parameter);
        m_table->setItem(row, 1, new QTableWidgetItem(d.unit));
        // A value that could not be read shows as grey italic "not read", so it is not taken for
        // an empty value in the meter.
        auto* inMeter = new QTableWidgetItem(d.read ? d.inMeter : tr("not read"));
        if (!d.read) {
            QFont font = inMeter->font();
            font.setItalic(true);
            inMeter->setFont(font);
            inMeter->setForeground(Qt::gray);
        }
        m_table->setItem(row, 2, inMeter);
        m_table->setItem(row, 3, new QTableWidgetItem(d.toWrite));
    }
    m_table->resizeColumnsToContents();
    // The stretch mode is set again after sizing, so the parameter column still takes the spare
    // width.
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
}

QString WriteDiffDialog::summary() const
{
    return m_summary->text();
}

WriteDiffDialog::Choice WriteDiffDialog::ask(QWidget* parent, const QVector<WriteDiff::Difference>& differences,
                                             int parameters, Mode mode)
{
    WriteDiffDialog dialog(differences, parameters, mode, parent);
    const int result = Core::Prompter::instance()->exec(&dialog);
    // Any other result, Rejected included, becomes Cancel, so a caller writes only when one of the
    // two write buttons ended the dialog.
    return result == WriteAll || result == WriteDifferences ? Choice(result) : Cancel;
}

} // namespace FlowMeter
