/*
 * Qt Test cases for the core library. They cover typing either decimal point into spin boxes,
 * settings that outlive a reopen, a corrupt settings file being moved aside, a configuration
 * install that keeps user edits and restores deleted files, status bar widgets, and the order of
 * menu groups. Each case makes its own temporary folders, widgets or manager, so its checks depend
 * only on what it sets up itself.
 */
#include <core/actionmanager.h>
#include <core/configinstaller.h>
#include <core/decimalpointfilter.h>
#include <core/mainwindow.h>
#include <core/settingsdatabase.h>

#include <QAction>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

using Core::ConfigInstaller;
using Core::SettingsDatabase;

namespace {
void writeFile(const QString& path, const QByteArray& data)
{
    // Parent folders are made first, so nested paths such as "flowmeter/order.xml" can be written
    // into an empty folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed QVERIFY here returns from this helper only, and the test case goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // An unreadable file gives an empty array, so the comparison that uses it fails instead of the
    // test stopping.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestCore : public QObject {
    Q_OBJECT
private slots:
    // Either decimal point is typed as the spin box's own; whole-number boxes are left alone.
    void decimalPointEitherWay_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
        // Both separators are tried under a comma locale and a point locale, each expecting 2.75.
        QTest::newRow("ru, point") << "ru_RU" << "2.75" << 2.75;
        QTest::newRow("ru, comma") << "ru_RU" << "2,75" << 2.75;
        QTest::newRow("en, comma") << "en_US" << "2,75" << 2.75;
        QTest::newRow("en, point") << "en_US" << "2.75" << 2.75;
    }
    void decimalPointEitherWay()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(double, value);
        // The filter is installed before typing so that it sees the key presses.
        Core::DecimalPointFilter::install();
        QDoubleSpinBox box;
        box.setLocale(QLocale(locale));
        box.setDecimals(3);
        box.setRange(0, 100);
        box.show();
        // Selecting all makes the typed text replace the box's initial value.
        box.findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(&box, typed);
        QCOMPARE(box.value(), value);
        QSpinBox whole;
        whole.setLocale(QLocale(locale));
        whole.show();
        whole.findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(&whole, QStringLiteral("1.5"));
        // In the whole-number box the point is dropped and the digits stay, so "1.5" gives 15.
        QCOMPARE(whole.value(), 15);
    }
    void settingsSurviveReopen()
    {
        QTemporaryDir dir;
        {
            SettingsDatabase settings(dir.path(), QStringLiteral("app"));
            settings.beginTransaction();
            settings.beginGroup(QStringLiteral("FlowMeter"));
            // A non-ASCII path checks that text comes back unchanged.
            settings.setValue(QStringLiteral("exportPath"), QStringLiteral("/tmp/экспорт"));
            settings.setValue(QStringLiteral("FMBTimeout"), 750);
            settings.setValue(QStringLiteral("FMB_RTSEnable"), false);
            settings.endGroup();
            // Written after endGroup, so it sits at the top level; the zero byte checks that
            // binary values come back intact.
            settings.setValue(QStringLiteral("top"), QByteArray("\x00\x01", 2));
            settings.endTransaction();
        }
        SettingsDatabase settings(dir.path(), QStringLiteral("app"));
        // A readable store is reopened as it is, with nothing moved aside.
        QVERIFY(settings.movedAsideFile().isEmpty());
        settings.beginGroup(QStringLiteral("FlowMeter"));
        QCOMPARE(settings.value(QStringLiteral("exportPath")).toString(), QStringLiteral("/tmp/экспорт"));
        QCOMPARE(settings.value(QStringLiteral("FMBTimeout")).toInt(), 750);
        // The default of true differs from the stored false, so a pass proves the stored value was
        // read.
        QCOMPARE(settings.value(QStringLiteral("FMB_RTSEnable"), true).toBool(), false);
        QCOMPARE(settings.value(QStringLiteral("missing"), 42).toInt(), 42);
        const QStringList keys = settings.childKeys();
        // Compared as sets, since the order of childKeys() is not checked.
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()),
                 QSet<QString>({"exportPath", "FMBTimeout", "FMB_RTSEnable"}));
        settings.remove(QStringLiteral("FMBTimeout"));
        QVERIFY(!settings.contains(QStringLiteral("FMBTimeout")));
        settings.endGroup();
        QCOMPARE(settings.value(QStringLiteral("top")).toByteArray(), QByteArray("\x00\x01", 2));
        // A slash path from the top level reaches the key written inside the group.
        QVERIFY(settings.contains(QStringLiteral("FlowMeter/exportPath")));
    }

    void unreadableStoreIsMovedAside()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("app.db"));
        // 4096 'x' bytes stand for a store that cannot be read.
        const QByteArray garbage(4096, 'x');
        writeFile(file, garbage);
        SettingsDatabase settings(dir.path(), QStringLiteral("app"));
        QVERIFY(!settings.movedAsideFile().isEmpty());
        // The moved-aside file keeps the original bytes.
        QCOMPARE(readFile(settings.movedAsideFile()), garbage);
        QVERIFY(!settings.contains(QStringLiteral("anything")));
        // After moving the bad file aside, the store still accepts and returns values.
        settings.setValue(QStringLiteral("k"), 1);
        QCOMPARE(settings.value(QStringLiteral("k")).toInt(), 1);
    }

    void configurationSetKeepsUserChanges()
    {
        QTemporaryDir source;
        QTemporaryDir target;
        writeFile(source.filePath("tagbasemanager/base_v1.xml"), "v1");
        writeFile(source.filePath("flowmeter/order.xml"), "order-1");
        writeFile(source.filePath("flowmeter/dn.xml"), "dn-1");

        ConfigInstaller first(source.path(), target.path());
        QVERIFY(first.install());
        QCOMPARE(first.installed().size(), 3);
        QCOMPARE(readFile(target.filePath("flowmeter/order.xml")), QByteArray("order-1"));

        // The user edits one file; a newer program ships new versions of two files.
        writeFile(target.filePath("flowmeter/order.xml"), "edited by the user");
        writeFile(source.filePath("flowmeter/order.xml"), "order-2");
        writeFile(source.filePath("flowmeter/dn.xml"), "dn-2");
        ConfigInstaller second(source.path(), target.path());
        QVERIFY(second.install());
        // The user's edit wins over the new shipped version, while the unedited dn.xml takes the
        // new version.
        QCOMPARE(readFile(target.filePath("flowmeter/order.xml")), QByteArray("edited by the user"));
        QCOMPARE(readFile(target.filePath("flowmeter/dn.xml")), QByteArray("dn-2"));
        // kept() lists only the file left alone, by its path relative to the folder.
        QCOMPARE(second.kept(), QStringList({"flowmeter/order.xml"}));

        // A deleted file comes back.
        QFile::remove(target.filePath("tagbasemanager/base_v1.xml"));
        // A fresh installer on the same folders puts a deleted file back.
        QVERIFY(ConfigInstaller(source.path(), target.path()).install());
        QCOMPARE(readFile(target.filePath("tagbasemanager/base_v1.xml")), QByteArray("v1"));
    }

    void statusWidgetsStayVisible()
    {
        Core::ActionManager manager;
        Core::Internal::MainWindow window;
        auto* link = new QLabel(QStringLiteral("Polling"));
        window.addStatusWidget(link);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The widget is reparented into the window's status bar.
        QCOMPARE(link->parentWidget(), window.statusBar());
        QVERIFY(link->isVisible());
        // Menu hints and other messages go over the bar's left side, never over the link's state.
        window.statusBar()->showMessage(QStringLiteral("Open a configuration file"));
        QVERIFY(link->isVisible());
    }

    void menuGroupsKeepTheirOrder()
    {
        Core::ActionManager manager;
        QMenu menu;
        Core::ActionContainer* file = Core::ActionManager::createMenu("App.Menu.File", &menu);
        file->appendGroup("Open");
        file->appendGroup("Save");
        file->appendGroup("Exit");
        QAction exit(QStringLiteral("exit"));
        QAction save1(QStringLiteral("save1"));
        QAction open(QStringLiteral("open"));
        QAction save2(QStringLiteral("save2"));
        // Actions are added in reverse group order, each naming the group it belongs to.
        file->addAction(&exit, "Exit");
        file->addAction(&save1, "Save");
        file->addAction(&open, "Open");
        // The action is registered under an id first, and the same action is then added to the
        // menu.
        file->addAction(Core::ActionManager::registerAction(&save2, "App.Save2"), "Save");
        QStringList texts;
        for (QAction* a : menu.actions())
            texts << a->text();
        // The menu follows the group order Open, Save, Exit; within Save, actions keep the order
        // they were added.
        QCOMPARE(texts, QStringList({"open", "save1", "save2", "exit"}));
        // Lookups by id return the registered action and the menu's container.
        QCOMPARE(Core::ActionManager::command("App.Save2")->action(), &save2);
        QCOMPARE(Core::ActionManager::actionContainer("App.Menu.File"), file);
    }
};

QTEST_MAIN(TestCore)
#include "tst_core.moc"
