/*
 * Declares the profile tree widget, its context-menu actions indexed by the Action enum, and the
 * signals it sends to the surrounding profile page. The ProfileNaming value filled through the
 * setters supplies the names proposed when creating folders and files, and the serial number that
 * createFolder checks.
 */
#pragma once

#include "constantsenums.h"
#include "profilenaming.h"

#include <quazip.h>

#include <QTreeWidget>

class QAction;
class QMenu;

namespace FlowMeter {

// File browser of the profile page: user folders with their configuration files and, under
// "Configuration files", the archives in the profile root with their entries.
class ProfileTreeWidget : public QTreeWidget {
    Q_OBJECT
public:
    // The order must match the append order in createActions. The values index m_actions and, from
    // CreateArchiveAction to ImportArchiveAction, the per-kind enable tables.
    enum Action {
        UpdateAction,
        CreateArchiveAction,
        AppendArchiveAction,
        CreateFolderAction,
        CreateFileAction,
        RemoveFolderAction,
        RemoveFileAction,
        SaveAsFolderAction,
        SaveAsFileAction,
        ImportFolderAction,
        ImportFileAction,
        ImportArchiveAction,
        ResizeAction,
        // Equals the number of actions created, 13.
        ActionCount
    };

    explicit ProfileTreeWidget(QWidget* parent = nullptr);

    void setSerialNumber(const QString& serialNumber) { m_naming.setSerialNumber(serialNumber); }
    void setVersionSoftware(const QString& versionSoftware) { m_naming.setSoftwareVersion(versionSoftware); }
    void setDiameterNumber(const QString& dn) { m_naming.setDiameter(dn); }
    void setFluid(const QString& fluid) { m_naming.setFluid(fluid); }
    // Returns a copy, so changing it does not affect the widget.
    ProfileNaming naming() const { return m_naming; }

    QString currentFilePath() const;
    QString currentFileName() const;
    // The index must be below ActionCount.
    QAction* action(Action action) const { return m_actions.at(action); }
    // Null when the profile root has no archive, or after the tree has been cleared.
    QTreeWidgetItem* factoryNode() const { return m_factoryNode; }
    // Enables the context-menu actions for the kind of `item` (nullptr: empty space).
    void enableActions(QTreeWidgetItem* item);

signals:
    void changeFile(const QString& fileName);
    // itemDataRole is FactoryItemRole or UserItemRole; select is true when the clicked item is a
    // file.
    void selectFile(FlowMeter::ConstantsEnums::ItemDataRole itemDataRole, bool select);
    // Emitted after a new file is created and the user agrees to fill it.
    void readFileWriteBIV();
    // Emitted at the end of each updateData, once the tree is rebuilt.
    void updateDataProfile();
    // Outcome of an operation for the pop-up notices: type 0 success, 1 failure.
    void notification(const QString& text, int type);

public slots:
    // The flag lets the slot connect to a signal carrying a bool; it is ignored.
    void updateData(bool checked = false);
    void loadUserProfiles();
    void loadFactoryProfiles();
    void createFactoryProfile();
    void appendFactoryProfile();
    void createFolder();
    void removeFolder();
    void createFile();
    void removeFile();
    void saveAsFolder();
    void saveAsFile();
    void importFolder();
    void importFile();
    void importFactoryProfile();
    void search(const QString& string);
    void updateInfoFile();
    void onItemClicked(QTreeWidgetItem* item, int column);
    void onItemExpanded(QTreeWidgetItem* item);
    void onItemCollapsed(QTreeWidgetItem* item);
    void onItemSelectionChanged();
    void onCustomContextMenuRequestedTree(const QPoint& pos);
    void resizeColumnsToContentsTree();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createActions();
    void loadUserProfile(const QString& absolutePathFolder, QTreeWidgetItem* itemParent);
    QTreeWidgetItem* loadFactoryProfile(QTreeWidgetItem* itemFactory, const QString& file);
    QTreeWidgetItem* addUserFolder(const QString& path, QTreeWidgetItem* parent);
    QTreeWidgetItem* addUserFile(const QString& path, QTreeWidgetItem* parent);
    QTreeWidgetItem* ensureFactoryNode();
    bool createFileFactoryProfile(const QString& fileCompressed, const QString& file, QuaZip::Mode mode);
    bool buildArchive(const QString& archive, const QStringList& files);
    QString findFileFactoryProfile() const;
    bool copyPath(const QString& source, const QString& destination);
    QTreeWidgetItem* searchFile(QTreeWidgetItem* itemFolder, const QString& nameFile) const;
    QTreeWidgetItem* searchFactoryProfiles(const QString& nameArchive) const;
    void clearWidget();
    void clearItem(QTreeWidgetItem* item);
    bool checkSerialNumber();
    bool askFileName(QString* name);
    void createFileIn(QTreeWidgetItem* folderItem, const QString& name);
    // Static, since it only needs the item's stored file path.
    static void refreshFile(QTreeWidgetItem* item);
    void notify(const QString& text, int type = 0);
    void warn(const QString& text);

    // Device data used to propose names and to check the serial number.
    ProfileNaming m_naming;
    QMenu* m_menu = nullptr;
    // Created through m_menu and filled in the order of the Action enum.
    QVector<QAction*> m_actions;
    // Points into the tree; reset whenever the tree is cleared.
    QTreeWidgetItem* m_factoryNode = nullptr;
};

} // namespace FlowMeter
