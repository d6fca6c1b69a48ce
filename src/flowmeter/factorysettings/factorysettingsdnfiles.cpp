// The DN files: the basic parameters of one nominal diameter kept per device.
#include <flowmeter/common/configfileloader.h>
#include <flowmeter/common/fluidletter.h>
#include "factorysettings.h"
#include "factorysettingsfiles.h"
#include "ui_factorysettings.h"

#include <core/icore.h>
#include <core/prompter.h>
#include <tagbasemanager/tag.h>

#include <QDir>
#include <QFileInfo>

using TagBaseManager::Tag;

namespace FlowMeter {

// On the first call with no folder set, creates the default folder under the work path and keeps
// its cleaned path. From then on, and after a file dialog has set m_pathFile, that folder is
// returned unchanged.
QString FactorySettings::dnFolder()
{
    if (m_pathFile.isEmpty()) {
        const QString folder =
            Core::ICore::workPath() + QStringLiteral("/configmodules/flowmeter/factorysettings/");
        QDir().mkpath(folder);
        m_pathFile = QDir::cleanPath(folder);
    }
    return m_pathFile;
}

// Built from the live tags rather than the values cached by updateData.
QString FactorySettings::dnFileBase()
{
    Tag* lineSize = searchTag(QStringLiteral("tavo::ConfigurationParametersCommon::lineSize"));
    Tag* fluid = searchTag(QStringLiteral("tavo::ConfigurationParametersCommon::processFluid"));
    bool ok = false;
    // A missing fluid tag or a non-numeric value passes -1 to fluidLetter.
    const qint64 fluidCode = fluid ? fluid->value().toLongLong(&ok) : -1;
    return FactorySettingsFiles::dnBaseName(dnFolder(), lineSize ? lineSize->valueText() : QString(),
                                            FlowMeter::fluidLetter(ok ? fluidCode : -1));
}

bool FactorySettings::readFileFactorySettings(QString nameFile)
{
    // Only fills column 1 of existing rows; the tree's rows stay those of the configuration file.
    return loadFile(nameFile, QStringLiteral("factorysettings"), &FactorySettings::readFactorySettingsDN);
}

// The parameters that hold a value, read or entered; one never read stays out of the file rather
// than going in as 0.
QVector<QPair<QString, QString>> FactorySettings::dnValues() const
{
    QVector<QPair<QString, QString>> values;
    QTreeWidget* tree = ui->treeWidgetBasicParameters;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = tree->topLevelItem(i);
        // Whitespace-only counts as empty, but the value is stored untrimmed.
        if (!item->text(1).trimmed().isEmpty())
            values.append({item->data(0, Qt::UserRole).toString(), item->text(1)});
    }
    return values;
}

bool FactorySettings::writeFileFactorySettings(QString nameFile)
{
    // Cleared first, so the message shown afterwards belongs to this attempt.
    m_fileError.clear();
    const QVector<QPair<QString, QString>> values = dnValues();
    // Repeats the button's check, since this slot can also be called directly.
    if (values.isEmpty()) {
        m_fileError = tr("No parameter has a value.");
        return false;
    }
    return FactorySettingsFiles::writeDnFile(nameFile, version(), values, &m_fileError);
}

void FactorySettings::on_pushButtonReadFile_clicked()
{
    if (!Core::ask(this, tr("Information"), tr("Read parameters from a file?")))
        return;
    const QString base = dnFileBase();
    const QString proposed = base + QStringLiteral(".xml");
    QString name;
    const auto choose = [&] {
        return Core::Prompter::instance()->openFileName(this, tr("Open file..."), base, tr("File (*.xml)"));
    };
    // If the proposed file exists, the user may take it or browse; if it is missing, the user may
    // browse or stop. Declining or cancelling leaves name empty.
    if (QFileInfo::exists(proposed))
        name = Core::ask(this, tr("Information"), tr("File found, read it?")) ? proposed : choose();
    else if (Core::ask(this, tr("Information"), tr("File is missing, open another directory?")))
        name = choose();
    if (name.isEmpty())
        return;
    // Remembered, so the next dialog and dnFolder start in the folder just used.
    m_pathFile = QFileInfo(name).absolutePath();
    if (readFileFactorySettings(name))
        Core::tell(this, tr("Information"), tr("File read successfully!"));
    else
        Core::tell(this, tr("Warning"), tr("File reading error!"), QMessageBox::Warning);
}

void FactorySettings::on_pushButtonWriteFile_clicked()
{
    if (!Core::ask(this, tr("Information"), tr("Write parameters to a file?")))
        return;
    // Checked before the save dialog, so the user does not pick a file for nothing.
    if (dnValues().isEmpty()) {
        Core::tell(this, tr("Warning"),
                   tr("No parameter has a value to save: read the parameters from the BIV or from a file first!"),
                   QMessageBox::Warning);
        return;
    }
    const QString name =
        Core::Prompter::instance()->saveFileName(this, tr("Open file..."), dnFileBase(), tr("File (*.xml)"));
    if (name.isEmpty())
        return;
    m_pathFile = QFileInfo(name).absolutePath();
    // On failure the message adds m_fileError, set by writeFileFactorySettings or by writeDnFile.
    if (writeFileFactorySettings(name))
        Core::tell(this, tr("Information"), tr("File saved successfully!"));
    else
        Core::tell(this, tr("Warning"),
                   tr("Error saving the file!") + QLatin1Char('\n') + m_fileError + QLatin1Char('\n') +
                       tr("A file that was there before is unchanged."),
                   QMessageBox::Warning);
}

} // namespace FlowMeter
