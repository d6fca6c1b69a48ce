#pragma once

#include "constantsenums.h"
#include "profiledata.h"

#include <flowmeter/journal/writediffdialog.h>
#include <flowmeter/widgets/devicepage.h>
#include <tagbasemanager/writeverifier.h>

#include <QDir>
#include <QHash>
#include <QList>
#include <QMessageBox>
#include <QSet>
#include <QVector>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace FlowMeter {

class MeterReader;
class ProfileRead;
class ProfileTreeWidget;
class ProfileWrite;

// Moves a device configuration between the connected BIV and configuration files and archives.
class ProfileManagement : public DevicePage {
    Q_OBJECT
public:
    explicit ProfileManagement(QWidget* parent = nullptr);

    ProfileTreeWidget* tree() const { return m_tree; }
    ProfileData profileData() const { return m_profileData; }
    ConstantsEnums::ItemDataRole selectedRole() const { return m_itemDataRole; }
    QString serialNumber() const { return m_serialNumber; }
    QString fluid() const { return m_fluid; }
    // Writes not yet ended, their read-back included.
    int pendingWrites() const { return m_transactionIds.size() + (m_verifier && m_verifier->isBusy() ? 1 : 0); }

    // Visible profile parameters that the user may write.
    static bool isProfileParameter(const TagBaseManager::Tag* tag);

signals:
    void fileRead();
    void deviceRead();
    void updateInfoFile();

public slots:
    void updateData(bool update) override;
    void selectFile(FlowMeter::ConstantsEnums::ItemDataRole itemDataRole, bool select);
    void readFileWriteDevice();
    void readDeviceWriteFile();
    void onReadDeviceWriteFile();
    void readFile();
    void writeFile();
    void readDevice();
    void writeDevice();
    void deviceDataReady();
    bool importConfigurationFile(bool* isOk);
    void onImportConfigurationFile();
    bool checkingConfigurationFile(QDir* dirConfigFile, QString* configFileName);
    bool onCheckingConfigurationFile();
    void onPushCheckingConfigurationFile();
    bool switchConfiguration();
    void onSwitchConfiguration();
    ProfileData parseDataWriteFile(TagBaseManager::Tag::RegisterType registerType,
                                   const QHash<QString, TagBaseManager::Tag*>& hash) const;
    void createSortList(const ProfileData& data, QList<TagBaseManager::Tag*>* tagListHR,
                        QList<TagBaseManager::Tag*>* tagListCO) const;
    // False when nothing was started (write protection). The meter is read first and the
    // differences shown; the user writes all, only what differs, or nothing.
    bool writeDeviceProcess(const ProfileData& data);
    // Shows how the selected file differs from the meter; writes nothing.
    void compareWithDevice();
    void onWriteData(bool isOk, int id);
    TagBaseManager::Tag* searchTag(const QString& tagId) const;

protected:
    void versionChanged() override;
    void tagBaseChanged() override;

private:
    void createWidgets();
    void connectWidgets();
    void setTransferEnabled(bool enabled);
    bool importName(const QString& name);
    bool readSelection();
    bool matchesSelection();
    QMessageBox::StandardButton question(const QString& text, bool okCancel);
    void notify(const QString& text, int type, const QString& reason = QString());
    void finishWrite();
    QVector<TagBaseManager::WrittenParameter> writtenBlock(quint16 address, const QVector<quint16>& registers) const;
    void onWriteVerified(const TagBaseManager::VerifyReport& report);
    QString selectedUserFile() const;
    // Names of the profile parameters whose last read failed (or that were never read).
    QStringList unreadParameters() const;
    static QString unreadNotice(const QStringList& unread);
    void writeProfile(const QString& path);
    bool readMeterBeforeWrite(const ProfileData& data, WriteDiffDialog::Mode mode);
    void onMeterRead();
    void sendBlocks(const QList<TagBaseManager::Tag*>& tags, const ProfileData& data);

    ProfileTreeWidget* m_tree = nullptr;
    ProfileRead* m_reader = nullptr;
    ProfileWrite* m_writer = nullptr;
    MeterReader* m_meterReader = nullptr;
    // What the running comparison is about.
    ProfileData m_diffData;
    WriteDiffDialog::Mode m_diffMode = WriteDiffDialog::Write;
    // The medium a switch writes; it becomes the page's medium once the write has started.
    QString m_switchFluid;
    ProfileData m_profileData;
    QString m_recordPath;
    ConstantsEnums::ItemDataRole m_itemDataRole = ConstantsEnums::UserItemRole;
    QSet<int> m_transactionIds;
    int m_failedWrites = 0;
    int m_skippedTags = 0;
    // What the BIV acknowledged, read back when the last block has ended.
    QVector<TagBaseManager::WrittenParameter> m_written;
    // The registers the diff read from the meter just before the write, by address.
    QHash<int, quint16> m_meterBefore;
    TagBaseManager::WriteVerifier* m_verifier = nullptr;
    QString m_serialNumber;
    QString m_versionSoftware;
    QString m_dn;
    QString m_fluid;

    QLabel* m_labelStatus = nullptr;
    QComboBox* m_comboBoxFluid = nullptr;
    QPushButton* m_pushButtonSwitch = nullptr;
    QPushButton* m_pushButtonImport = nullptr;
    QPushButton* m_pushButtonCheckFile = nullptr;
    QPushButton* m_pushButtonReadFileWriteDevice = nullptr;
    QPushButton* m_pushButtonReadDeviceWriteFile = nullptr;
    QPushButton* m_pushButtonCompare = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QLineEdit* m_lineEditSearch = nullptr;
};

} // namespace FlowMeter
