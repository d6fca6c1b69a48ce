/*
 * Drives the flowmeter plugin's EEPROM page against a simulated BIV and checks the page's table,
 * its file tree and the simulator's own memory dump against each other. Each test builds a
 * Session, connects (device read, then the layout file), and clicks the page's buttons by object
 * name. The scripted prompter answers the message boxes, dialogs and file choosers in the order
 * they are expected. Transfers are awaited through the notice count and the page's pending
 * transactions. Each test ends by checking that the prompter recorded no problems.
 */
#include "bivsimprocess.h"
#include "devicesession.h"
#include "pluginfixture.h"
#include "scriptedprompter.h"

#include <dataviewer/dataviewerplugin.h>
#include <flowmeter/eeprom/eepromcrc.h>
#include <flowmeter/eeprom/eepromwidget.h>
#include <flowmeter/journal/writediffdialog.h>
#include <flowmeter/flowmeterplugin/flowmeterplugin.h>
#include <flowmeter/widgets/flowmetertoolbar.h>
#include <flowmeter/widgets/lightboxwidget.h>
#include <modbusdriver/qmodbussettings.h>
#include <osdnotification/osdnotificationplugin.h>
#include <xlsx/document.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using FlowMeter::EEPROMWidget;
using ModbusDriver::ModbusDriverCore::QModbusSettings;

namespace {

// The user writes everything the comparison before a write lists.
int writeAll(QDialog*)
{
    return FlowMeter::WriteDiffDialog::WriteAll;
}
// Milliseconds each transfer may take before qWaitFor gives up.
const int kTimeout = 20000;
// Background the comparison gives to registers, and to tree values, that differ between the two
// copies of a file.
const QColor kErrorColor(255, 76, 91, 150);

// One simulated BIV on a pseudo-terminal, read whole once, and the EEPROM page with its layout.
class Session : public DeviceSession {
public:
    // Short-circuits, so the page's file layout is only loaded once the device has been chosen and
    // read.
    bool connect() { return chooseAndRead() && page()->readFileConfiguration(); }
    EEPROMWidget* page() const { return fixture->plugin()->eepromWidget(); }
    // Widgets are found by object name; findChild returns null if a name no longer matches, and
    // the callers dereference the result directly.
    QTableWidget* table() const { return page()->findChild<QTableWidget*>(QStringLiteral("tableWidgetEEPROM")); }
    QTreeWidget* tree() const { return page()->findChild<QTreeWidget*>(QStringLiteral("treeWidgetFiles")); }
    QTabWidget* tabs() const { return page()->findChild<QTabWidget*>(QStringLiteral("tabWidgetEEPROM")); }
    QPushButton* button(const char* name) const { return page()->findChild<QPushButton*>(QLatin1String(name)); }
    // Clicks a transfer button and waits for the notice that ends it.
    bool transfer(const char* name, const QString& notice)
    {
        // Counting notices before the click keeps an older notice from ending the wait.
        const int before = notices();
        button(name)->click();
        // Both a new notice and an idle transaction queue are required; a timeout or a notice with
        // other text yields false.
        return QTest::qWaitFor([&] { return notices() > before && page()->pendingTransactions() == 0; }, kTimeout) &&
               lastNotice() == notice;
    }
    bool readAll()
    {
        // On the table tab the read button fetches the whole image, while on the file tab it reads
        // only the selected file.
        tabs()->setCurrentIndex(0);
        return transfer("pushButtonRead", QStringLiteral("Data read successfully!"));
    }
    QVector<quint16> dump()
    {
        // The control reply's first word is dropped and the rest are parsed as hex words; a word
        // that fails to parse becomes 0.
        const QStringList words = sim.control(QStringLiteral("dump-eeprom")).split(QLatin1Char(' ')).mid(1);
        QVector<quint16> image;
        for (const QString& word : words)
            image.append(quint16(word.toUInt(nullptr, 16)));
        return image;
    }
    QVector<quint16> shown() const
    {
        QVector<quint16> image;
        // Rows are read left to right, top to bottom, so list index = row × 16 + column, the same
        // order as the dump.
        for (int r = 0; r < table()->rowCount(); ++r) {
            for (int c = 0; c < table()->columnCount(); ++c)
                image.append(quint16(table()->item(r, c)->text().toUInt(nullptr, 16)));
        }
        return image;
    }
    QTreeWidgetItem* tagItem(const QString& file, const QString& id) const
    {
        return page()->searchTreeItemTag(page()->searchTreeItemFile(file), id);
    }
    QTableWidgetItem* cell(int index) const { return page()->searchItemTable(index); }
};

// The register of the display contrast inside the copy that starts at `start`.
int contrastIndex(EEPROMWidget* page, int start)
{
    // The tag's register index is the copy start plus the register counts of all tags before it in
    // the file; for example, preceding tags holding 1, 2 and 1 registers and a copy at 512 give
    // 516.
    QTreeWidgetItem* item =
        page->searchTreeItemTag(page->searchTreeItemFile(QStringLiteral("Communication and display")),
                                QStringLiteral("tavo::SystemVariables::displayContrast"));
    int offset = 0;
    for (int i = 0; i < item->parent()->indexOfChild(item); ++i)
        offset += item->parent()->child(i)->data(1, EEPROMWidget::RegistersRole).value<QVector<quint16>>().size();
    return start + offset;
}
} // namespace

class TestEEPROM : public QObject {
    Q_OBJECT
private slots:
    void readGivesTheImageWithValidCrcs()
    {
        Session s;
        QVERIFY(s.started);
        QVERIFY(s.connect());
        // 64 rows of 16 registers hold the 1024 registers that the dump returns.
        QCOMPARE(s.table()->rowCount(), 64);
        QCOMPARE(s.table()->columnCount(), 16);
        // Headers show byte addresses in hex: column 15 is 15 × 2 = 30 = 0x1E, and row 2 is 2 × 16
        // × 2 = 64 = 0x40.
        QCOMPARE(s.table()->horizontalHeaderItem(15)->text(), QStringLiteral("01E"));
        QCOMPARE(s.table()->verticalHeaderItem(2)->text(), QStringLiteral("40"));
        QVERIFY(!s.page()->isImageRead());
        QVERIFY(s.readAll());
        QVERIFY(s.page()->isImageRead());
        // The same colour marks cells again after a file load and after a clean comparison.
        QCOMPARE(s.cell(0)->background().color(), QColor(189, 183, 107, 150));
        const QVector<quint16> image = s.dump();
        QCOMPARE(image.size(), 1024);
        QCOMPARE(s.shown(), image);
        for (const FlowMeter::EEPROMCopy& copy : s.page()->layout().copies()) {
            // Copy sizes are in bytes; the last of the n registers holds the CRC of the n − 1
            // before it.
            const int n = copy.size / 2;
            QCOMPARE(FlowMeter::registersCRC16(image.mid(copy.startAddress, n - 1)),
                     image.at(copy.startAddress + n - 1));
            // The CRC cell's tooltip names its file, with "Copy - " in front for the second copy.
            QCOMPARE(s.cell(copy.startAddress + n - 1)->toolTip(),
                     copy.second ? QStringLiteral("Copy - %1 CRC").arg(copy.fileName)
                                 : QStringLiteral("%1 CRC").arg(copy.fileName));
        }
        QTreeWidgetItem* identification = s.page()->searchTreeItemFile(QStringLiteral("Identification"));
        QTreeWidgetItem* serial =
            s.tagItem(QStringLiteral("Identification"), QStringLiteral("tavo::SystemVariables::serialNumber"));
        // Column 1 shows the value from the first copy and column 2 the value from the second;
        // after a read both hold the same serial.
        QCOMPARE(serial->text(1), QStringLiteral("190001"));
        QCOMPARE(serial->text(2), QStringLiteral("190001"));
        QCOMPARE(s.tagItem(QStringLiteral("Identification"), QStringLiteral("tavo::SystemVariables::productionDate"))
                     ->text(1),
                 QStringLiteral("05.03.2021"));
        // The CRC the page computes from the tree is the one the BIV stored.
        QTreeWidgetItem* crc = identification->child(identification->childCount() - 1);
        const QString stored = crc->text(1);
        // The CRC is computed from column 1 of the file's tree items and compared as uppercase hex
        // with the CRC row's text.
        QCOMPARE(QString::number(s.page()->calcCRC(identification, 1), 16).toUpper(), stored);

        // The search box keeps the rows whose cells name what is searched for.
        auto* searchBox = s.page()->findChild<QLineEdit*>(QStringLiteral("lineEditSearch"));
        // Searching for a tooltip text leaves only the row holding that CRC cell: (512 + 30 − 1) /
        // 16 = 33.
        searchBox->setText(QStringLiteral("Copy - Identification CRC"));
        int visible = 0;
        for (int r = 0; r < s.table()->rowCount(); ++r)
            visible += s.table()->isRowHidden(r) ? 0 : 1;
        QCOMPARE(visible, 1);
        QVERIFY(!s.table()->isRowHidden((512 + 30 - 1) / 16));
        searchBox->clear();
        QVERIFY(!s.table()->isRowHidden(0));

        // A cell edited in the second copy shows in the tree's "Copy" and gets its copy a new CRC.
        const FlowMeter::EEPROMFile file = s.page()->layout().files().at(1);
        // Register indexes of the contrast tag and of the CRC in the second copy of the file at
        // position 1 of the layout.
        const int second = contrastIndex(s.page(), file.startAddressSecond);
        const int crcSecond = file.startAddressSecond + file.size / 2 - 1;
        // Hex 5A is 90, which the tree shows in column 2, the second copy.
        s.cell(second)->setText(QStringLiteral("5A"));
        QTreeWidgetItem* contrast = s.tagItem(file.name, QStringLiteral("tavo::SystemVariables::displayContrast"));
        QCOMPARE(contrast->text(2), QStringLiteral("90"));
        // The edited cell and the CRC cell that was recomputed for it get their own colours.
        QCOMPARE(s.cell(second)->background().color(), QColor(255, 255, 185, 255));
        QCOMPARE(s.cell(crcSecond)->background().color(), QColor(133, 194, 248, 150));
        QVector<quint16> edited = s.shown();
        // The table's new CRC covers the second copy as it is now shown.
        QCOMPARE(FlowMeter::registersCRC16(edited.mid(file.startAddressSecond, file.size / 2 - 1)),
                 edited.at(crcSecond));
        QVERIFY(edited.at(crcSecond) != image.at(crcSecond));
        QVERIFY(s.prompter.problems().isEmpty());
    }

    void fileReadNeedsTheImageAndAFile()
    {
        Session s;
        QVERIFY(s.started);
        QVERIFY(s.connect());
        // An empty table is never written into the BIV.
        const QVector<quint16> before = s.dump();
        s.prompter.expectMessage(QStringLiteral("Write data to an EEPROM?"), QMessageBox::Yes);
        s.prompter.expectMessage(QStringLiteral("The table holds no data"), QMessageBox::Ok);
        s.tabs()->setCurrentIndex(0);
        s.button("pushButtonWrite")->click();
        QCOMPARE(s.page()->pendingTransactions(), 0);
        QCOMPARE(s.dump(), before);

        // A file read before the whole image tells the user what to do first.
        s.tabs()->setCurrentIndex(1);
        // Top-level item 1 is a file; reading it before the whole image only shows an instruction
        // and sends nothing.
        s.tree()->setCurrentItem(s.tree()->topLevelItem(1));
        s.prompter.expectMessage(QStringLiteral("Read the whole EEPROM on the \"Table\" tab first"), QMessageBox::Ok);
        s.button("pushButtonRead")->click();
        QCOMPARE(s.page()->pendingTransactions(), 0);
        QCOMPARE(s.prompter.pending(), 0);
        QVERIFY(s.readAll());
        s.tabs()->setCurrentIndex(1);
        // A tag under a file is not a file, so the read asks for a file name instead.
        s.tree()->setCurrentItem(s.tree()->topLevelItem(0)->child(0));
        s.prompter.expectMessage(QStringLiteral("Specify the file name to read!"), QMessageBox::Ok);
        s.button("pushButtonRead")->click();
        QCOMPARE(s.page()->pendingTransactions(), 0);
        // A top-level file selected after the image read is read from the BIV.
        s.tree()->setCurrentItem(s.tree()->topLevelItem(1));
        QVERIFY(s.transfer("pushButtonRead", QStringLiteral("Data read successfully!")));
        QVERIFY(s.prompter.problems().isEmpty());
    }

    // An edit in the tree goes into the table with a new CRC, reaches the BIV and reads back; the
    // second copy left as it was is then found different by the comparison.
    void writeReachesTheSimulatorAndCompareFindsTheDifference()
    {
        Session s;
        QVERIFY(s.started);
        QVERIFY(s.connect());
        QVERIFY(s.readAll());

        // A comparison straight after a read paints no register as differing.
        s.prompter.expectMessage(QStringLiteral("The comparison is complete!"), QMessageBox::Ok);
        s.button("pushButtonCompare")->click();
        for (int i = 0; i < 1024; ++i)
            QVERIFY(s.cell(i)->background().color() != kErrorColor);

        const FlowMeter::EEPROMFile file = s.page()->layout().files().at(1);
        const int first = contrastIndex(s.page(), file.startAddressFirst);
        const int second = contrastIndex(s.page(), file.startAddressSecond);
        const int crcFirst = file.startAddressFirst + file.size / 2 - 1;
        QTreeWidgetItem* contrast = s.tagItem(file.name, QStringLiteral("tavo::SystemVariables::displayContrast"));
        // Text that is no number is taken back.
        const QString shownBefore = contrast->text(1);
        // Editing the tree with non-numeric text restores the previous value.
        contrast->setText(1, QStringLiteral("many"));
        QCOMPARE(contrast->text(1), shownBefore);
        // 77 decimal goes into the first copy's cell as hex 4D.
        contrast->setText(1, QStringLiteral("77"));
        QCOMPARE(s.cell(first)->text(), QStringLiteral("4D"));

        // Prompts come in this order: confirm the write, the diff dialog, then a declined
        // read-back.
        s.prompter.expectMessage(QStringLiteral("Write data to an EEPROM?"), QMessageBox::Yes);
        s.prompter.expectDialog(QStringLiteral("WriteDiffDialog"), writeAll);
        s.prompter.expectMessage(QStringLiteral("Read data from EEPROM?"), QMessageBox::No);
        s.tabs()->setCurrentIndex(0);
        QVERIFY(s.transfer("pushButtonWrite", QStringLiteral("Data recorded successfully!")));
        const QVector<quint16> image = s.dump();
        // The simulator holds the new value, and the first copy's CRC matches it.
        QCOMPARE(image.at(first), quint16(77));
        QCOMPARE(FlowMeter::registersCRC16(image.mid(file.startAddressFirst, file.size / 2 - 1)), image.at(crcFirst));
        QCOMPARE(s.shown(), image);

        QVERIFY(s.readAll());
        QCOMPARE(s.cell(first)->text(), QStringLiteral("4D"));
        s.prompter.expectMessage(QStringLiteral("The comparison is complete!"), QMessageBox::Ok);
        s.button("pushButtonCompare")->click();
        QList<int> painted;
        for (int i = 0; i < 1024; ++i) {
            if (s.cell(i)->background().color() == kErrorColor)
                painted.append(i);
        }
        const int crcSecond = file.startAddressSecond + file.size / 2 - 1;
        // Only the edited register and the CRC of each copy differ; the loop collects them in
        // ascending index order.
        QCOMPARE(painted, (QList<int>{first, crcFirst, second, crcSecond}));
        // Made equal again, the copies compare clean: the marks of the last comparison go.
        s.cell(second)->setText(s.cell(first)->text());
        QCOMPARE(s.cell(crcSecond)->text(), s.cell(crcFirst)->text());
        s.prompter.expectMessage(QStringLiteral("The comparison is complete!"), QMessageBox::Ok);
        s.button("pushButtonCompare")->click();
        for (int i = 0; i < 1024; ++i)
            QVERIFY2(s.cell(i)->background().color() != kErrorColor, qPrintable(QString::number(i)));
        // A clean comparison gives back the colour a read cell has, in place of the error mark.
        QCOMPARE(s.cell(first)->background().color(), QColor(189, 183, 107, 150));
        // Puts the second copy back to the value the simulator held, so the copies differ again.
        s.cell(second)->setText(QString::number(image.at(second), 16).toUpper());
        s.prompter.expectMessage(QStringLiteral("The comparison is complete!"), QMessageBox::Ok);
        s.button("pushButtonCompare")->click();

        // On the tree tab the comparison marks the tag's column 1 and shows the second copy's
        // value in column 2.
        s.tabs()->setCurrentIndex(1);
        s.prompter.expectMessage(QStringLiteral("The comparison is complete!"), QMessageBox::Ok);
        s.button("pushButtonCompare")->click();
        contrast = s.tagItem(file.name, QStringLiteral("tavo::SystemVariables::displayContrast"));
        QCOMPARE(contrast->background(1).color(), kErrorColor);
        QCOMPARE(contrast->text(2), QString::number(image.at(second)));
        QVERIFY(s.prompter.problems().isEmpty());
    }

    void spreadsheetRoundTrip()
    {
        Session s;
        QVERIFY(s.started);
        QVERIFY(s.connect());
        QVERIFY(s.readAll());
        const QVector<quint16> image = s.shown();
        QTemporaryDir dir;
        s.page()->setPathFileEEPROM(dir.path());
        // The proposed name is the chosen directory followed by a name that contains the serial
        // 190001 and ends in groups of eight and six digits.
        QVERIFY2(QRegularExpression(QRegularExpression::escape(dir.path()) +
                                    QStringLiteral("/DN50_190001_В_D\\d{8}_\\d{6}$"))
                     .match(s.page()->proposedFileName())
                     .hasMatch(),
                 qPrintable(s.page()->proposedFileName()));
        // A name typed without a suffix gets the one the read dialog lists.
        const QString path = dir.filePath(QStringLiteral("image.xlsx"));
        // A name typed without a suffix is saved as image.xlsx, and it is the only file created in
        // the directory.
        s.prompter.expectSaveFile(QStringLiteral("Open file..."), dir.filePath(QStringLiteral("image")));
        s.button("pushButtonWriteFile")->click();
        QCOMPARE(s.lastNotice(), QStringLiteral("The data was successfully saved to a file!"));
        // The save button is enabled again once saving ends.
        QVERIFY(s.button("pushButtonWriteFile")->isEnabled());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("image.xlsx")});

        // A workbook without the sheet leaves the table as it is.
        const QString other = dir.filePath(QStringLiteral("other.xlsx"));
        // A workbook whose only content is one cell on the default sheet.
        QXlsx::Document document;
        QVERIFY(document.write(2, 2, QStringLiteral("1234")));
        QVERIFY(document.saveAs(other));
        s.prompter.expectOpenFile(QStringLiteral("Open file..."), other);
        s.button("pushButtonReadFile")->click();
        // Loading it changes no register, and the load button is enabled again.
        QCOMPARE(s.shown(), image);
        QVERIFY(s.button("pushButtonReadFile")->isEnabled());

        // Clearing empties both the table and the tree values.
        s.button("pushButtonClear")->click();
        QCOMPARE(s.table()->item(0, 0)->text(), QString());
        QCOMPARE(
            s.tagItem(QStringLiteral("Identification"), QStringLiteral("tavo::SystemVariables::serialNumber"))->text(1),
            QString());
        // Loading the saved workbook restores the image, the tree values and the read colour.
        s.prompter.expectOpenFile(QStringLiteral("Open file..."), path);
        s.button("pushButtonReadFile")->click();
        QCOMPARE(s.lastNotice(), QStringLiteral("Data read successfully!"));
        QCOMPARE(s.shown(), image);
        QCOMPARE(
            s.tagItem(QStringLiteral("Identification"), QStringLiteral("tavo::SystemVariables::serialNumber"))->text(1),
            QStringLiteral("190001"));
        QCOMPARE(s.cell(0)->background().color(), QColor(189, 183, 107, 150));
        QVERIFY(s.prompter.problems().isEmpty());
    }

    void failedReadIsNoImage()
    {
        Session s;
        QVERIFY(s.started);
        QVERIFY(s.connect());
        // The simulator is told to answer with exceptions until "fault none" is sent.
        QCOMPARE(s.sim.control(QStringLiteral("fault exception")).left(2), QStringLiteral("ok"));
        s.tabs()->setCurrentIndex(0);
        // A failed read leaves no image read, and the read button is enabled again.
        QVERIFY(s.transfer("pushButtonRead", QStringLiteral("Data reading error!")));
        QVERIFY(!s.page()->isImageRead());
        QVERIFY(s.button("pushButtonRead")->isEnabled());
        QCOMPARE(s.sim.control(QStringLiteral("fault none")).left(2), QStringLiteral("ok"));
        QVERIFY(s.readAll());
        QVERIFY(s.page()->isImageRead());
        QVERIFY(s.prompter.problems().isEmpty());
    }

    void writeToAProtectedBivReportsAnError()
    {
        Session s;
        QVERIFY(s.started);
        QVERIFY(s.connect());
        QVERIFY(s.readAll());
        // With protection on, the simulator rejects the write.
        QCOMPARE(s.sim.control(QStringLiteral("protect on")).left(2), QStringLiteral("ok"));
        s.prompter.expectMessage(QStringLiteral("Write data to an EEPROM?"), QMessageBox::Yes);
        s.prompter.expectDialog(QStringLiteral("WriteDiffDialog"), writeAll);
        // Only the confirmation and the diff dialog are scripted here, whereas the successful
        // write also answers the read-back question.
        QVERIFY(s.transfer("pushButtonWrite", QStringLiteral("Data recording error!")));
        QVERIFY(s.prompter.problems().isEmpty());
    }
};

// The page is a widget, so the test needs a full application object.
QTEST_MAIN(TestEEPROM)
#include "tst_eeprom.moc"
