#pragma once

#include "eepromlayout.h"

#include <flowmeter/widgets/devicepage.h>
#include <tagbasemanager/writeverifier.h>

#include <QBrush>
#include <QDomElement>
#include <QHash>
#include <QList>
#include <QMap>
#include <QVector>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QTreeWidget;
class QTreeWidgetItem;

namespace ModbusDriver {
namespace ModbusDriverCore {
class IModbusTransaction;
}
} // namespace ModbusDriver

namespace FlowMeter {

class MeterReader;

class TreeWidgetDelegate;

// The BIV's EEPROM image as a register table and a tree of files: read and written by file
// records, CRCs placed, the two copies of each file compared, the table kept in spreadsheets.
class EEPROMWidget : public DevicePage {
    Q_OBJECT
public:
    // File number of a transfer: 0 the whole image, 1 to 12 the file copies.
    using TypeFile = int;
    // Item data of the tree: the registers behind columns "Value" and "Copy", and the CRC item's flag.
    static const int RegistersRole = Qt::UserRole + 1;
    static const int CrcItemRole = Qt::UserRole + 5;

    explicit EEPROMWidget(QWidget* parent = nullptr);

    QString pathFileEEPROM() const { return m_pathFile; }
    void setPathFileEEPROM(const QString& path) { m_pathFile = path; }

    static QString configurationFolder();
    bool isLoaded() const { return m_loaded; }
    const EEPROMLayout& layout() const { return m_layout; }
    // Transfers not yet ended: the reading of the BIV before a write and the read-back after it count as one each.
    int pendingTransactions() const
    {
        return m_pending.size() + (m_comparing ? 1 : 0) + (m_verifier && m_verifier->isBusy() ? 1 : 0);
    }
    bool isImageRead() const { return m_imageRead; }
    QString serialNumber() const { return m_serialNumber; }
    QString lineSize() const { return m_lineSize; }
    QString fluidLetter() const { return m_fluidLetter; }

    void updateData(bool update) override;
    // The spreadsheet name offered for the table: folder/DN<lineSize>_<serial>_<fluid>_D<date_time>.
    QString proposedFileName() const;

public slots:
    void onReadFileRecord(bool result, QVector<quint16> data, int id);
    void onWriteFileRecord(bool result, int id);
    void search(const QString& string);
    void onItemTableChanged(QTableWidgetItem* item);
    void onItemTreeClicked(QTreeWidgetItem* item, int column);
    void onItemTreeChanged(QTreeWidgetItem* item, int column);
    QTableWidgetItem* searchItemTable(int recordNumber) const;
    QList<QTableWidgetItem*> searchFileItem(int startAddress, int size) const;
    QTreeWidgetItem* searchTreeItemFile(const QString& fileName) const;
    QTreeWidgetItem* searchTreeItemTag(QTreeWidgetItem* itemFile, const QString& tagID) const;
    void setItemTreeValue(QTreeWidgetItem* item, const QVector<quint16>& value, int column);
    QVector<quint16> getItemTreeValue(QTreeWidgetItem* item, int column) const;
    void readEEPROM(TypeFile typeFile);
    void writeEEPROM(TypeFile typeFile);
    void compareFile();
    bool readFileConfiguration();
    void readConfigureEEPROM(const QDomElement& root);
    void initTable();
    void clearTree();
    void clearTable();
    void on_pushButtonRead_clicked();
    void on_pushButtonWrite_clicked();
    void on_pushButtonClear_clicked();
    void on_pushButtonReadFile_clicked();
    void on_pushButtonWriteFile_clicked();
    void parseTableFilePosition();
    void parseTableFileValues();
    void parseTreeFileValues(QTreeWidgetItem* itemFile, QTreeWidgetItem* itemTag);
    quint16 calcCRC(QTreeWidgetItem* itemFile, int column);
    void on_lineEditSearch_textChanged(const QString& arg1);
    void on_pushButtonCompare_clicked();

protected:
    void showEvent(QShowEvent* event) override;
    void versionChanged() override;
    void tagBaseChanged() override;
    void changeEvent(QEvent* event) override;

private:
    void buildForm();
    void fitTableColumns();
    QPushButton* button(const char* name) const;
    // Serial number, DN and fluid letter as the tag base holds them; a field without its tag is kept.
    void readIdentity(QString* serialNumber, QString* lineSize, QString* fluidLetter) const;
    QString fileFolder() const;
    QWidget* buildLegend();
    void addFileItem(const EEPROMFile& file);
    const EEPROMFile* fileOf(QTreeWidgetItem* itemFile) const;
    // Register index of a tag item inside its file copy (the tags lie one after the other).
    int tagOffset(QTreeWidgetItem* itemTag) const;
    QVector<quint16> tableRegisters(int startAddress, int count, bool* ok) const;
    void setTableRegister(int index, quint16 value);
    void placeCRC(QTreeWidgetItem* itemFile, int column);
    QTreeWidgetItem* fileItemOfRegister(int index, int* column) const;
    void finishTransfer(bool read);
    void onWriteVerified(const TagBaseManager::VerifyReport& report);
    // The cells of the image a file-record write covered, named as the register table names them;
    // `before` holds what the image had there when it was read just before the write (empty: unknown).
    QVector<TagBaseManager::WrittenParameter>
    writtenCells(int typeFile, int recordNumber, const QVector<quint16>& words, const QVector<quint16>& before) const;
    void setControlsEnabled(bool enabled);
    void notify(const QString& text, int type, const QString& reason = QString());
    void startTransfer(const QList<ModbusDriver::ModbusDriverCore::IModbusTransaction*>& transactions);
    bool tableHoldsData() const;
    QString spreadsheetPath(const QString& chosen);
    // Reads what the parts of `typeFiles` hold in the BIV, then shows the differences before writing.
    void compareBeforeWrite(const QVector<int>& typeFiles);
    void onMeterRead();
    void writeWords(int typeFile, int recordNumber, const QVector<quint16>& words, const QVector<quint16>& before = {});
    void clearCompareMarks();
    void markCompareCell(int index);

    QTabWidget* m_tabs = nullptr;
    QTableWidget* m_table = nullptr;
    QTreeWidget* m_tree = nullptr;
    TreeWidgetDelegate* m_treeDelegate = nullptr;
    QLineEdit* m_search = nullptr;
    QProgressBar* m_progress = nullptr;
    QList<QPushButton*> m_buttons;

    QString m_pathFile;
    EEPROMLayout m_layout;
    QHash<QString, EEPROMTag> m_tagParameters;
    bool m_loaded = false;
    bool m_updating = false;
    bool m_imageRead = false;
    bool m_transferFailed = false;
    // What the BIV acknowledged, read back from its image when the last write has ended.
    QVector<TagBaseManager::WrittenParameter> m_written;
    TagBaseManager::WriteVerifier* m_verifier = nullptr;
    QList<ModbusDriver::ModbusDriverCore::IModbusTransaction*> m_pending;
    QMap<int, TypeFile> m_transactionFile;
    // One part about to be written: its first record (bytes) and the table's words for it.
    struct WritePart {
        int typeFile = 0;
        int recordNumber = 0;
        QVector<quint16> words;
    };
    QVector<WritePart> m_writeParts;
    MeterReader* m_meterReader = nullptr;
    bool m_comparing = false;
    // Backgrounds the last comparison painted over: by register index, and by (file, child) of the tree.
    QHash<int, QBrush> m_comparedCells;
    QHash<QPair<int, int>, QPair<QBrush, QBrush>> m_comparedItems;
    QString m_serialNumber;
    QString m_lineSize;
    QString m_fluidLetter;
};

} // namespace FlowMeter
