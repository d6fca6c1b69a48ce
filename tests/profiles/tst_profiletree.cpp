/*
 * Tests the profile tree widget against a real profile folder laid out on disk. The widget is
 * given a fixed device identity, and the user folders and encrypted zip archives it then shows are
 * checked. The tests cover which context actions each kind of item enables, search filtering, and
 * folder, file and archive creation, import and export. Every dialog goes through a scripted
 * prompter that is told in advance which prompt comes next and what answer to give. Each slot gets
 * a fresh environment, core and widget from init(), and cleanup() fails the slot if the prompter
 * recorded a problem.
 */
#include <flowmeter/profiles/profilearchive.h>
#include <flowmeter/profiles/profilestorage.h>
#include <flowmeter/profiles/profiletreewidget.h>

#include <core/icore.h>
#include <filesizelimit.h>
#include <scriptedprompter.h>
#include <testenv.h>

#include <QAction>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QtTest>

using namespace FlowMeter;
using namespace FlowMeter::ConstantsEnums;

// Lets ItemDataRole values be wrapped in QVariant, so selectFile arguments can be compared against
// QVariant::fromValue(UserItemRole) and similar values.
Q_DECLARE_METATYPE(FlowMeter::ConstantsEnums::ItemDataRole)

namespace {

// Two names that follow the device naming pattern for serial 111, DN 32 and version 19_19; they
// differ only in the fluid letter.
const QString kLiquid = QStringLiteral("KORVAT-RV_DN32_N111_Ж_19_19.xml");
const QString kGas = QStringLiteral("KORVAT-RV_DN32_N111_Г_19_19.xml");

// Creates any missing parent folders, then writes the bytes, which default to a small XML body.
// Any failure stops the whole test run through qFatal rather than failing one check. The path is
// returned so a caller can keep it in the same statement.
QString writeFile(const QString& path, const QByteArray& bytes = "<base version=\"19.19\"><hr/><co/></base>\n")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // An unreadable or missing file reads as an empty array rather than failing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Names and contents of everything under `path`, hidden entries included: equal sums, equal folders.
QByteArray folderSum(const QString& path)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QStringList names;
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        names.append(it.next());
    // Sorting keeps the hash independent of the order in which the iterator returns entries.
    names.sort();
    for (const QString& name : names) {
        hash.addData(name.toUtf8());
        hash.addData(readFile(name));
    }
    return hash.result();
}

QStringList texts(const QTreeWidgetItem* parent)
{
    QStringList items;
    for (int i = 0; i < parent->childCount(); ++i)
        items.append(parent->child(i)->text(0));
    return items;
}

QStringList topLevelTexts(const QTreeWidget& tree)
{
    return texts(tree.invisibleRootItem());
}

// Searches every level for an exact text match. When the same name appears in several places, the
// first item findItems returns is used; when nothing matches, the result is null.
QTreeWidgetItem* find(const QTreeWidget& tree, const QString& text)
{
    const auto items = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return items.isEmpty() ? nullptr : items.first();
}

} // namespace

// Each slot runs between init() and cleanup(), so no files, settings or widget state carry over
// from one slot to the next.
class TstProfileTree : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void loadsArchivesAndUserFolders();
    void noArchivesNoNode();
    void selection();
    void menuFollowsItemKind_data();
    void menuFollowsItemKind();
    void searchShowsMatchesWithAncestors();
    void createFolderAndFile();
    void createFolderNeedsSerialNumber();
    void archiveCreateAndAppend();
    void importedArchiveMustMatchDevice();
    void copyingOntoItselfKeepsTheSource();
    void failedReplacementKeepsTheOld_data();
    void failedReplacementKeepsTheOld();
    void replacementSwapsInTheNew();

private:
    QString root() const { return ProfileStorage::rootPath(); }
    void fillRoot();

    // All four are built in init() and released in cleanup() in reverse order: the widget goes
    // first, then the prompter, then the core, then the environment it was built on.
    QScopedPointer<TestEnv> m_env;
    QScopedPointer<Core::ICore> m_core;
    QScopedPointer<ScriptedPrompter> m_prompter;
    QScopedPointer<ProfileTreeWidget> m_tree;
};

void TstProfileTree::init()
{
    // QSignalSpy can only record ItemDataRole arguments of selectFile once the type is registered
    // at run time.
    qRegisterMetaType<ItemDataRole>();
    m_env.reset(new TestEnv);
    m_core.reset(new Core::ICore(m_env->settingsPath(), m_env->workPath()));
    m_prompter.reset(new ScriptedPrompter);
    m_tree.reset(new ProfileTreeWidget);
    // This identity matches the KORVAT-RV_DN32_N111 archive and file names used below; a DN50 file
    // is rejected later as not matching the device.
    m_tree->setSerialNumber(QStringLiteral("111"));
    m_tree->setDiameterNumber(QStringLiteral("32"));
    m_tree->setFluid(QStringLiteral("Ж"));
    m_tree->setVersionSoftware(QStringLiteral("19_19"));
}

void TstProfileTree::cleanup()
{
    // Checked before the objects are torn down, so any problem the prompter recorded during the
    // slot fails it with that text as the message.
    QVERIFY2(m_prompter->problems().isEmpty(), qPrintable(m_prompter->problems()));
    m_tree.reset();
    m_prompter.reset();
    m_core.reset();
    m_env.reset();
}

// Builds the shared layout. "B folder" holds both profiles, a text file, and an Inner subfolder.
// "A folder" holds other.xml. loose.xml and other.ZIP sit in the root. The DN32 archive holds
// kLiquid. other.ZIP only carries XML bytes.
void TstProfileTree::fillRoot()
{
    QVERIFY(ProfileStorage::ensureRoot());
    const QString liquid = writeFile(root() + QStringLiteral("/B folder/") + kLiquid);
    writeFile(root() + QStringLiteral("/B folder/") + kGas);
    writeFile(root() + QStringLiteral("/B folder/notes.txt"));
    writeFile(root() + QStringLiteral("/B folder/Inner/KORVAT-RV_DN32_N111_Ж_51_2.xml"));
    writeFile(root() + QStringLiteral("/A folder/other.xml"));
    writeFile(root() + QStringLiteral("/loose.xml"));
    QCOMPARE(ProfileArchive::addFile(root() + QStringLiteral("/KORVAT-RV_DN32_N111.zip"), liquid, QuaZip::mdCreate,
                                     ProfileArchive::password()),
             ProfileArchive::Added);
    writeFile(root() + QStringLiteral("/other.ZIP"));
}

void TstProfileTree::loadsArchivesAndUserFolders()
{
    fillRoot();
    // One updateDataProfile signal is expected for each updateData call.
    QSignalSpy updated(m_tree.data(), &ProfileTreeWidget::updateDataProfile);
    m_tree->updateData(false);
    QCOMPARE(updated.count(), 1);
    // "Configuration files" is the archive node and is listed first. loose.xml and other.ZIP in
    // the root do not become top-level items.
    QCOMPARE(topLevelTexts(*m_tree), (QStringList{QStringLiteral("Configuration files"), QStringLiteral("A folder"),
                                                  QStringLiteral("B folder")}));
    QTreeWidgetItem* node = m_tree->factoryNode();
    QCOMPARE(texts(node), QStringList{QStringLiteral("KORVAT-RV_DN32_N111")});
    QCOMPARE(texts(node->child(0)), QStringList{kLiquid});
    QVERIFY(!node->child(0)->child(0)->text(3).isEmpty());
    QTreeWidgetItem* folder = find(*m_tree, QStringLiteral("B folder"));
    // Files are listed before the Inner subfolder, and notes.txt is not listed at all.
    QCOMPARE(texts(folder), (QStringList{kGas, kLiquid, QStringLiteral("Inner")}));
    QCOMPARE(folder->toolTip(0), root() + QStringLiteral("/B folder"));
    QCOMPARE(folder->child(0)->data(0, FilePathRole).toString(), root() + QStringLiteral("/B folder/") + kGas);

    // A second reload replaces the items instead of adding to them, so there are still three
    // top-level rows.
    m_tree->updateData(false);
    QCOMPARE(topLevelTexts(*m_tree).size(), 3);
}

void TstProfileTree::noArchivesNoNode()
{
    // The root is never ensured here; writeFile creates it while making the folder path.
    writeFile(ProfileStorage::rootPath() + QStringLiteral("/folder/") + kLiquid);
    m_tree->updateData(false);
    // Without any archive in the root, factoryNode() is null and no "Configuration files" row
    // appears.
    QVERIFY(!m_tree->factoryNode());
    QCOMPARE(topLevelTexts(*m_tree), QStringList{QStringLiteral("folder")});
}

void TstProfileTree::selection()
{
    fillRoot();
    m_tree->updateData(false);
    QSignalSpy changed(m_tree.data(), &ProfileTreeWidget::changeFile);
    QSignalSpy selected(m_tree.data(), &ProfileTreeWidget::selectFile);

    QTreeWidgetItem* file = find(*m_tree, kGas);
    m_tree->setCurrentItem(file);
    // The click handler is called directly after setting the current item, so the signals are
    // checked without any mouse input.
    m_tree->onItemClicked(file, 0);
    QCOMPARE(changed.takeFirst().at(0).toString(), root() + QStringLiteral("/B folder/") + kGas);
    // selectFile carries the item role and whether a file, as opposed to a folder, was picked.
    QCOMPARE(selected.takeFirst(), (QVariantList{QVariant::fromValue(UserItemRole), true}));
    QCOMPARE(m_tree->currentFilePath(), root() + QStringLiteral("/B folder/") + kGas);
    QCOMPARE(m_tree->currentFileName(), kGas);

    QTreeWidgetItem* entry = m_tree->factoryNode()->child(0)->child(0);
    m_tree->setCurrentItem(entry);
    m_tree->onItemClicked(entry, 0);
    QCOMPARE(selected.takeFirst(), (QVariantList{QVariant::fromValue(FactoryItemRole), true}));
    // For an archive entry, the current path is the zip that holds it and the current name is the
    // entry inside it.
    QCOMPARE(m_tree->currentFilePath(), root() + QStringLiteral("/KORVAT-RV_DN32_N111.zip"));
    QCOMPARE(m_tree->currentFileName(), kLiquid);

    QTreeWidgetItem* folder = find(*m_tree, QStringLiteral("A folder"));
    m_tree->setCurrentItem(folder);
    m_tree->onItemClicked(folder, 0);
    QCOMPARE(selected.takeFirst(), (QVariantList{QVariant::fromValue(UserItemRole), false}));
    QVERIFY(m_tree->currentFilePath().isEmpty());
    // Only the user file emitted changeFile. Clicking the archive entry or the folder does not
    // emit it.
    QCOMPARE(changed.count(), 1);
}

void TstProfileTree::menuFollowsItemKind_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("enabled");
    // Create archive, append, create folder, create file, delete folder, delete file, save folder,
    // save file, import folder, import file, import archive.
    QTest::newRow("none") << ""
                          << "00100000101";
    // A user folder enables create folder, create file, delete folder, save folder, import folder
    // and import file.
    QTest::newRow("user folder") << "A folder"
                                 << "00111010110";
    QTest::newRow("archive node") << "Configuration files"
                                  << "00000000001";
    QTest::newRow("user file") << "other.xml"
                               << "11000101000";
    QTest::newRow("archive entry") << "KORVAT-RV_DN32_N111_Ж_19_19.xml"
                                   << "00000000000";
    QTest::newRow("archive") << "KORVAT-RV_DN32_N111"
                             << "00000101000";
}

void TstProfileTree::menuFollowsItemKind()
{
    QFETCH(QString, item);
    QFETCH(QString, enabled);
    fillRoot();
    m_tree->updateData(false);
    QTreeWidgetItem* target = nullptr;
    if (!item.isEmpty()) {
        const auto items = m_tree->findItems(item, Qt::MatchExactly | Qt::MatchRecursive);
        // The archive entry is taken by position, because its name also appears in "B folder" and
        // findItems would return whichever comes first. The archive row "KORVAT-RV_DN32_N111"
        // lacks the trailing underscore, so it is found by text.
        target = item.startsWith(QLatin1String("KORVAT-RV_DN32_N111_")) ? m_tree->factoryNode()->child(0)->child(0)
                                                                        : items.first();
    }
    m_tree->enableActions(target);
    QString flags;
    // This loop needs the action enum values to run without gaps from CreateArchiveAction to
    // ImportArchiveAction in the same order as the flag string.
    for (int a = ProfileTreeWidget::CreateArchiveAction; a <= ProfileTreeWidget::ImportArchiveAction; ++a)
        flags += m_tree->action(ProfileTreeWidget::Action(a))->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(flags, enabled);
    // Update and resize are expected to stay enabled whatever the target.
    QVERIFY(m_tree->action(ProfileTreeWidget::UpdateAction)->isEnabled());
    QVERIFY(m_tree->action(ProfileTreeWidget::ResizeAction)->isEnabled());
}

void TstProfileTree::searchShowsMatchesWithAncestors()
{
    fillRoot();
    const QString old = root() + QStringLiteral("/B folder/Inner/KORVAT-RV_DN32_N111_Ж_51_2.xml");
    QFile file(old);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Only this file gets the fixed modification time; the others keep the time they were written,
    // so the date query below matches this file alone.
    QVERIFY(file.setFileTime(QDateTime(QDate(2019, 11, 5), QTime(10, 0)), QFileDevice::FileModificationTime));
    file.close();
    m_tree->updateData(false);

    m_tree->search(QStringLiteral("2019.11"));
    QTreeWidgetItem* match = find(*m_tree, QStringLiteral("KORVAT-RV_DN32_N111_Ж_51_2.xml"));
    // Every ancestor of the match, up to the top-level folder, has to stay visible so the match
    // can be reached.
    for (QTreeWidgetItem* item = match; item; item = item->parent())
        QVERIFY(!item->isHidden());
    QVERIFY(find(*m_tree, QStringLiteral("A folder"))->isHidden());
    QVERIFY(find(*m_tree, kGas)->isHidden());

    // The query is lower case while the item text is upper case, so name matching ignores case,
    // including for the Cyrillic letter.
    m_tree->search(QStringLiteral("korvat-rv_dn32_n111_г"));
    QVERIFY(!find(*m_tree, kGas)->isHidden());
    QVERIFY(find(*m_tree, QStringLiteral("KORVAT-RV_DN32_N111_Ж_51_2.xml"))->isHidden());

    // An empty query shows every item again.
    m_tree->search(QString());
    QVERIFY(!find(*m_tree, QStringLiteral("A folder"))->isHidden());
}

void TstProfileTree::createFolderAndFile()
{
    QVERIFY(ProfileStorage::ensureRoot());
    m_tree->updateData(false);
    QSignalSpy readDevice(m_tree.data(), &ProfileTreeWidget::readFileWriteBIV);

    m_prompter->expectText(QStringLiteral("Create folder"), QStringLiteral("Top"));
    m_tree->createFolder();
    QVERIFY(QFileInfo(root() + QStringLiteral("/Top")).isDir());
    QTreeWidgetItem* top = find(*m_tree, QStringLiteral("Top"));
    // A newly created folder becomes the current item.
    QCOMPARE(m_tree->currentItem(), top);

    m_tree->setCurrentItem(nullptr);
    m_prompter->expectText(QStringLiteral("Create folder"), QStringLiteral("Top"));
    m_prompter->expectMessage(QStringLiteral("Folder already exists!"), QMessageBox::Ok);
    m_tree->createFolder();
    // A duplicate name shows the message and adds no second row.
    QCOMPARE(topLevelTexts(*m_tree), QStringList{QStringLiteral("Top")});

    m_tree->setCurrentItem(top);
    m_prompter->expectText(QStringLiteral("Create folder"), QStringLiteral("Sub"));
    m_prompter->expectMessage(QStringLiteral("Create a file?"), QMessageBox::Yes);
    m_prompter->expectText(QStringLiteral("File Name format"), QStringLiteral("name.xml"));
    // The widget appends .xml to the typed name, so "name.xml" turns into name.xml.xml, and the
    // confirmation quotes that name.
    m_prompter->expectMessage(QStringLiteral("Write data from BMW to a file name.xml.xml?"), QMessageBox::Yes);
    m_tree->createFolder();
    QVERIFY(QFileInfo(root() + QStringLiteral("/Top/Sub/name.xml.xml")).isFile());
    QCOMPARE(m_tree->currentFilePath(), root() + QStringLiteral("/Top/Sub/name.xml.xml"));
    // Agreeing to write from the device emits readFileWriteBIV once.
    QCOMPARE(readDevice.count(), 1);

    m_tree->setCurrentItem(find(*m_tree, QStringLiteral("Sub")));
    m_prompter->expectText(QStringLiteral("File Name format"), QStringLiteral("name.xml"));
    // Creating the same name again under Sub leaves Sub with a single file.
    m_tree->createFile();
    QCOMPARE(texts(find(*m_tree, QStringLiteral("Sub"))), QStringList{QStringLiteral("name.xml.xml")});
}

void TstProfileTree::createFolderNeedsSerialNumber()
{
    // A serial number of "0" counts as none. The message is shown and no folder is created in the
    // root.
    m_tree->setSerialNumber(QStringLiteral("0"));
    m_prompter->expectMessage(QStringLiteral("No serial number is specified."), QMessageBox::Ok);
    m_tree->createFolder();
    QVERIFY(QDir(root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

void TstProfileTree::archiveCreateAndAppend()
{
    fillRoot();
    // The archive is removed so the first create starts from nothing. The DN50 file is added so
    // that the device check has a file to refuse.
    QFile::remove(root() + QStringLiteral("/KORVAT-RV_DN32_N111.zip"));
    writeFile(root() + QStringLiteral("/B folder/KORVAT-RV_DN50_N111_Ж_19_19.xml"));
    m_tree->updateData(false);
    QSignalSpy notices(m_tree.data(), &ProfileTreeWidget::notification);

    find(*m_tree, kLiquid)->setSelected(true);
    m_prompter->expectText(QStringLiteral("Create a flow meter configuration file"),
                           QStringLiteral("KORVAT-RV_DN32_N111"));
    m_tree->createFactoryProfile();
    const QString archive = root() + QStringLiteral("/KORVAT-RV_DN32_N111.zip");
    QCOMPARE(ProfileArchive::entryNames(archive), QStringList{kLiquid});
    QCOMPARE(texts(m_tree->factoryNode()->child(0)), QStringList{kLiquid});
    // The second argument of notification is 0 after a success here and 1 after the failures at
    // the end.
    QCOMPARE(notices.takeLast().at(1).toInt(), 0);

    m_tree->setCurrentItem(find(*m_tree, kGas));
    m_tree->appendFactoryProfile();
    QCOMPARE(ProfileArchive::entryNames(archive), (QStringList{kLiquid, kGas}));
    // Appending adds an entry to the existing archive row instead of creating a second one.
    QCOMPARE(texts(m_tree->factoryNode()), QStringList{QStringLiteral("KORVAT-RV_DN32_N111")});
    QCOMPARE(texts(m_tree->factoryNode()->child(0)), (QStringList{kLiquid, kGas}));

    const QByteArray before = readFile(archive);
    // Appending kGas a second time is refused as a duplicate entry.
    m_prompter->expectMessage(QStringLiteral("The file already exists!"), QMessageBox::Ok);
    m_tree->appendFactoryProfile();
    m_tree->setCurrentItem(find(*m_tree, QStringLiteral("KORVAT-RV_DN50_N111_Ж_19_19.xml")));
    m_prompter->expectMessage(QStringLiteral("The file does not match the connected BIV!"), QMessageBox::Ok);
    m_tree->appendFactoryProfile();
    // Neither refused append changes a single byte of the archive.
    QCOMPARE(readFile(archive), before);
    QCOMPARE(notices.takeLast().at(1).toInt(), 1);
}

void TstProfileTree::importedArchiveMustMatchDevice()
{
    QVERIFY(ProfileStorage::ensureRoot());
    const QString liquid = writeFile(m_env->workPath() + QStringLiteral("/out/") + kLiquid);
    const QString source = m_env->workPath() + QStringLiteral("/out/KORVAT-RV_DN32_N111.zip");
    QCOMPARE(ProfileArchive::addFile(source, liquid, QuaZip::mdCreate, ProfileArchive::password()),
             ProfileArchive::Added);
    const QString foreign = m_env->workPath() + QStringLiteral("/out/KORVAT-RV_DN50_N111.zip");
    // The copy has the same content under a DN50 name. The import below refuses it with "invalid
    // DN", so the name alone decides the device check.
    QVERIFY(QFile::copy(source, foreign));

    m_prompter->expectOpenFile(QStringLiteral("Open file..."), foreign);
    m_prompter->expectMessage(QStringLiteral("Error: invalid DN"), QMessageBox::Ok);
    m_tree->importFactoryProfile();
    // After the refused import, nothing was copied into storage.
    QVERIFY(ProfileStorage::archiveNames().isEmpty());

    m_prompter->expectOpenFile(QStringLiteral("Open file..."), source);
    m_tree->importFactoryProfile();
    QCOMPARE(ProfileStorage::archiveNames(), QStringList{QStringLiteral("KORVAT-RV_DN32_N111.zip")});
    QCOMPARE(texts(m_tree->factoryNode()->child(0)), QStringList{kLiquid});
}

void TstProfileTree::copyingOntoItselfKeepsTheSource()
{
    fillRoot();
    m_tree->updateData(false);
    const QString folder = root() + QStringLiteral("/B folder");
    const QString file = folder + QLatin1Char('/') + kGas;
    const QByteArray content = readFile(file);

    m_tree->setCurrentItem(find(*m_tree, QStringLiteral("B folder")));
    m_prompter->expectOpenFile(QStringLiteral("Open file..."), file);
    // Importing a file into the folder that already holds it leaves its content untouched.
    m_tree->importFile();
    QCOMPARE(readFile(file), content);

    m_prompter->expectDirectory(QStringLiteral("Save as folder..."), folder);
    m_tree->saveAsFolder();
    // Saving a folder into itself does not create a nested copy of it.
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/B folder")));

    m_prompter->expectDirectory(QStringLiteral("Open folder..."), folder);
    m_tree->importFolder();
    QCOMPARE(readFile(file), content);

    m_tree->setCurrentItem(find(*m_tree, kGas));
    m_prompter->expectSaveFile(QStringLiteral("Save as file..."), file);
    m_tree->saveAsFile();
    QCOMPARE(readFile(file), content);

    const QString copies = m_env->workPath() + QStringLiteral("/copies");
    QVERIFY(QDir().mkpath(copies));
    m_tree->setCurrentItem(find(*m_tree, QStringLiteral("B folder")));
    m_prompter->expectDirectory(QStringLiteral("Save as folder..."), copies);
    // A real export to another folder copies the whole tree, including the Inner subfolder.
    m_tree->saveAsFolder();
    QCOMPARE(readFile(copies + QStringLiteral("/B folder/") + kGas), content);
    QVERIFY(QFileInfo(copies + QStringLiteral("/B folder/Inner/KORVAT-RV_DN32_N111_Ж_51_2.xml")).isFile());
}

namespace {
// Selects the branch of failedReplacementKeepsTheOld that each data row exercises.
enum Replacement { ImportArchive, ReplaceArchive, ImportFolder, ImportFile, SaveFile };
}

void TstProfileTree::failedReplacementKeepsTheOld_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("notice");
    QTest::newRow("import archive, disk full") << int(ImportArchive) << "Error importing the configuration file!";
    QTest::newRow("replace archive, a file of another device")
        << int(ReplaceArchive) << "Error creating the flowmeter configuration file!";
    QTest::newRow("import folder, disk full") << int(ImportFolder) << "Imported error!";
    QTest::newRow("import file, disk full") << int(ImportFile) << "Imported error!";
    QTest::newRow("save file as, disk full") << int(SaveFile) << "Copy error!";
}

// Whatever replaces a file, folder or archive is made whole beside it first: when that fails the old one stays
// as it was, the user is told, and nothing half-made is left behind.
void TstProfileTree::failedReplacementKeepsTheOld()
{
    QFETCH(int, operation);
    QFETCH(QString, notice);
    fillRoot();
    const QString archive = root() + QStringLiteral("/KORVAT-RV_DN32_N111.zip");
    const QString folder = root() + QStringLiteral("/B folder");
    // Sources too big for the lowered file size limit; what they would replace is small.
    const QByteArray big(64 * 1024, 'x');
    const QString outside = m_env->workPath() + QStringLiteral("/outside");
    const QString bigArchive = writeFile(outside + QStringLiteral("/KORVAT-RV_DN32_N111.zip"), big);
    writeFile(outside + QStringLiteral("/B folder/a.xml"));
    // The outside folder holds one small and one big file, so an import of it fails partway
    // through the folder.
    writeFile(outside + QStringLiteral("/B folder/big.xml"), big);
    const QString bigFile = writeFile(outside + QLatin1Char('/') + kGas, big);
    // The stored kGas is made big so that saving it as saved.xml fails.
    writeFile(folder + QLatin1Char('/') + kGas, big);
    const QString saved = writeFile(outside + QStringLiteral("/saved.xml"));
    // In the ReplaceArchive row, the DN50 file is selected together with kGas, and the device
    // check refuses it.
    writeFile(folder + QStringLiteral("/KORVAT-RV_DN50_N111_Ж_19_19.xml"));
    m_tree->updateData(false);
    // The hash is taken after all setup writes and before the operation; the same hash is expected
    // afterwards.
    const QByteArray before = folderSum(m_env->workPath());
    QSignalSpy notices(m_tree.data(), &ProfileTreeWidget::notification);
    // Built only after the setup writes, so the lowered limit affects only the operation under
    // test.
    FileSizeLimit limit(16 * 1024);

    switch (operation) {
    case ImportArchive:
        m_prompter->expectOpenFile(QStringLiteral("Open file..."), bigArchive);
        m_prompter->expectMessage(QStringLiteral("The file already exists! Import?"), QMessageBox::Yes);
        m_tree->importFactoryProfile();
        break;
    case ReplaceArchive:
        find(*m_tree, kGas)->setSelected(true);
        find(*m_tree, QStringLiteral("KORVAT-RV_DN50_N111_Ж_19_19.xml"))->setSelected(true);
        m_prompter->expectText(QStringLiteral("Create a flow meter configuration file"),
                               QStringLiteral("KORVAT-RV_DN32_N111"));
        m_prompter->expectMessage(QStringLiteral("The file already exists, replace?"), QMessageBox::Ok);
        m_prompter->expectMessage(QStringLiteral("The file does not match the connected BIV!"), QMessageBox::Ok);
        m_tree->createFactoryProfile();
        break;
    case ImportFolder:
        m_prompter->expectDirectory(QStringLiteral("Open folder..."), outside + QStringLiteral("/B folder"));
        m_prompter->expectMessage(QStringLiteral("The folder already exists! Import?"), QMessageBox::Yes);
        m_tree->importFolder();
        break;
    case ImportFile:
        m_tree->setCurrentItem(find(*m_tree, QStringLiteral("B folder")));
        m_prompter->expectOpenFile(QStringLiteral("Open file..."), bigFile);
        m_prompter->expectMessage(QStringLiteral("The file already exists! Import?"), QMessageBox::Yes);
        m_tree->importFile();
        break;
    case SaveFile:
        m_tree->setCurrentItem(find(*m_tree, kGas));
        m_prompter->expectSaveFile(QStringLiteral("Save as file..."), saved);
        m_tree->saveAsFile();
        break;
    }
    QCOMPARE(folderSum(m_env->workPath()), before);
    QVERIFY(!notices.isEmpty());
    QCOMPARE(notices.last(), (QVariantList{notice, 1}));
    // The archive row, its single kLiquid entry and the kGas file must all still be present after
    // the failure.
    QCOMPARE(texts(m_tree->factoryNode()->child(0)), QStringList{kLiquid});
    QVERIFY(find(*m_tree, kGas));
    QCOMPARE(ProfileArchive::entryNames(archive), QStringList{kLiquid});
}

void TstProfileTree::replacementSwapsInTheNew()
{
    fillRoot();
    const QString outside = m_env->workPath() + QStringLiteral("/outside");
    writeFile(outside + QStringLiteral("/B folder/new.xml"), "new");
    m_tree->updateData(false);

    m_prompter->expectDirectory(QStringLiteral("Open folder..."), outside + QStringLiteral("/B folder"));
    m_prompter->expectMessage(QStringLiteral("The folder already exists! Import?"), QMessageBox::Yes);
    m_tree->importFolder();
    // The import replaces the folder rather than merging into it: only new.xml is left, and the
    // old profiles and Inner are gone.
    QCOMPARE(
        QDir(root() + QStringLiteral("/B folder")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{QStringLiteral("new.xml")});
    QCOMPARE(texts(find(*m_tree, QStringLiteral("B folder"))), QStringList{QStringLiteral("new.xml")});

    writeFile(root() + QStringLiteral("/A folder/") + kGas);
    m_tree->updateData(false);
    find(*m_tree, kGas)->setSelected(true);
    m_prompter->expectText(QStringLiteral("Create a flow meter configuration file"),
                           QStringLiteral("KORVAT-RV_DN32_N111"));
    m_prompter->expectMessage(QStringLiteral("The file already exists, replace?"), QMessageBox::Ok);
    m_tree->createFactoryProfile();
    const QString archive = root() + QStringLiteral("/KORVAT-RV_DN32_N111.zip");
    // The replacement archive holds only the new selection; the old kLiquid entry is not carried
    // over.
    QCOMPARE(ProfileArchive::entryNames(archive), QStringList{kGas});
    QCOMPARE(texts(m_tree->factoryNode()), QStringList{QStringLiteral("KORVAT-RV_DN32_N111")});
    QCOMPARE(texts(m_tree->factoryNode()->child(0)), QStringList{kGas});
    // No work folder is left beside what was replaced.
    QCOMPARE(
        QDir(root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        (QStringList{QStringLiteral("A folder"), QStringLiteral("B folder"), QStringLiteral("KORVAT-RV_DN32_N111.zip"),
                     QStringLiteral("loose.xml"), QStringLiteral("other.ZIP")}));
}

QTEST_MAIN(TstProfileTree)
#include "tst_profiletree.moc"
