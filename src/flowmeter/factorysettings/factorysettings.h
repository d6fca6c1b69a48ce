#pragma once

#include "ordercode.h"
#include "orderformrules.h"
#include "parameterlimits.h"

#include <flowmeter/widgets/devicepage.h>
#include <tagbasemanager/writeverifier.h>

#include <QDomElement>
#include <QHash>
#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QVariant>

class QAbstractItemModel;
class QTableWidgetItem;
class QTreeWidgetItem;

namespace ModbusDriver {
namespace ModbusDriverCore {
class IModbusTransaction;
}
}
namespace TagBaseManager {
class Tag;
class TagBase;
}
namespace Ui {
class FactorySettings;
}

namespace FlowMeter {

class MeterReader;

// Factory settings of the BIV: the order form, sensor and environment parameters and the basic
// parameters of the DN; read from and written to the BIV, the DN parameters also kept in files.
class FactorySettings : public DevicePage {
    Q_OBJECT
public:
    explicit FactorySettings(QWidget* parent = nullptr);
    ~FactorySettings() override;

    // Folder of the DN files (empty: the default under the work path).
    QString pathFileFactorySettings() const { return m_pathFile; }
    void setPathFileFactorySettings(const QString& path) { m_pathFile = path; }

    // Folder of the configuration files of every version.
    static QString configurationFolder();
    // The three configuration files of the current version; true when all loaded.
    bool loadConfigurationFiles();
    bool isLoaded() const { return m_loaded; }
    bool loadOrderForm();
    bool loadEnvParams();
    bool loadFactorySettings();
    // The DN files' folder, made when missing.
    QString dnFolder();

    QMap<QString, OrderFormSection> orderForm() const { return m_orderForm; }
    const LimitsMap& treeLimits() const { return m_treeLimits; }
    const LimitsMap& envLimits() const { return m_envLimits; }
    // Writes not yet ended: the reading of the meter before a write and the read-back after it count as one each.
    int pendingWrites() const
    {
        return m_pending.size() + (m_comparing ? 1 : 0) + (m_verifier && m_verifier->isBusy() ? 1 : 0);
    }
    // Identity of the device taken by updateData(true).
    QString serialNumber() const { return m_serialNumber; }
    QString lineSize() const { return m_lineSize; }
    QString fluidLetter() const { return m_fluidLetter; }

public slots:
    void updateData(bool update) override;
    void readOrderForm(QDomElement root);
    OrderCode readOrderCode(QDomElement element);
    void readFactorySettings(QDomElement root);
    void readFactorySettingsDN(QDomElement root);
    void readEnvParams(QDomElement root);
    void onTableOrderFormEditFinished(QModelIndex index);
    void onTableEnvParamsEditFinished(QModelIndex index);
    void onTreeEditFinished(QModelIndex index);
    OrderCode searchOrderCodeValue(QVector<OrderCode> ordercode, QString id);
    TagBaseManager::Tag* searchTag(QString tagId);
    bool readFileFactorySettings(QString nameFile);
    bool writeFileFactorySettings(QString nameFile);
    QVector<quint16> value16(TagBaseManager::Tag* tag, QVariant value);
    void on_pushButtonRead_clicked();
    void on_pushButtonWrite_clicked();
    void on_pushButtonReadFile_clicked();
    void on_pushButtonWriteFile_clicked();
    void on_tabWidgetOrderForm_currentChanged(int index);
    void updateAllBase();
    void onWriteData(bool isOk, int id);

protected:
    void showEvent(QShowEvent* event) override;
    void versionChanged() override;
    void tagBaseChanged() override;

private:
    // The writes of one row of a view, named for the user when they cannot all be made.
    struct RowWrites {
        QString name;
        QVector<TagWrite> writes;
    };

    bool loadFile(const QString& name, const QString& rootName, void (FactorySettings::*reader)(QDomElement));
    void setButtonsEnabled(bool enable);
    void notify(const QString& text, int type);
    QVector<RowWrites> orderFormWrites();
    QVector<RowWrites> envParamWrites();
    QVector<RowWrites> basicParameterWrites();
    bool allTagsExist(const QVector<TagWrite>& writes);
    QVector<TagWrite> writesOfCell(const QModelIndex& index, const QVector<TagWrite>& edited) const;
    // Fills in the registers of every write of the row; false (the row named as not written) when one gives none.
    bool resolveRow(RowWrites* row);
    void writeRow(const RowWrites& row);
    void onMeterRead();
    ModbusDriver::ModbusDriverCore::IModbusTransaction* writeTag(const TagWrite& write);
    void finishWrite();
    void onWriteVerified(const TagBaseManager::VerifyReport& report);
    QList<TagBaseManager::Tag*> readTagsOfCurrentTab();
    QVariantMap freshRegisters(const QStringList& tagIds, bool* stale) const;
    void showFresh(QAbstractItemModel* model, const QModelIndex& index, const QString& text,
                   const QVariantMap& registers);
    void showUnread(QAbstractItemModel* model, const QModelIndex& index, const QString& reason);
    QString shownValue(TagBaseManager::Tag* tag, const LimitsMap& limits) const;
    void showOrderFormValues();
    void showOrderCode(int row, const OrderCode& code);
    void clearCodesNoLongerOffered();
    void showEnvParamValues();
    void showBasicParameterValues();
    QVector<QPair<QString, QString>> dnValues() const;
    QString dnFileBase();
    TagBaseManager::TagBase* poller() const;

    ::Ui::FactorySettings* ui;
    QMap<QString, OrderFormSection> m_orderForm;
    LimitsMap m_treeLimits;
    LimitsMap m_envLimits;
    QList<ModbusDriver::ModbusDriverCore::IModbusTransaction*> m_pending;
    // Writes sent only when the transaction they follow has succeeded.
    QHash<ModbusDriver::ModbusDriverCore::IModbusTransaction*, QVector<TagWrite>> m_followUps;
    // Parameters of the running write that did not reach the BIV.
    QStringList m_notWritten;
    // The rows about to be written while the meter is read and the differences are shown.
    QVector<RowWrites> m_rowsToWrite;
    MeterReader* m_meterReader = nullptr;
    bool m_comparing = false;
    bool m_writeFailed = false;
    // What the BIV acknowledged, to be read back when the last write has ended.
    QVector<TagBaseManager::WrittenParameter> m_written;
    // What the meter held, by tag id, when it was read just before the write.
    QHash<QString, QVector<quint16>> m_meterBefore;
    TagBaseManager::WriteVerifier* m_verifier = nullptr;
    QString m_fileError;
    bool m_loaded = false;
    QString m_pathFile;
    QString m_serialNumber;
    QString m_lineSize;
    QString m_fluidLetter;
};

} // namespace FlowMeter
