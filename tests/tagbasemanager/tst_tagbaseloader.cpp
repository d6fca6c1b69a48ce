/*
 * Checks the tag base loader and the access level loader against XML written into a fresh
 * QTemporaryDir. Each test builds its text with base() or as raw XML, writes it with writeFile,
 * and loads it through TagBaseLoader::loadFile or BaseAccessLevel::loadFile. It then checks either
 * the tags and groups that were read, or that loading failed with a message containing a given
 * fragment. The data-driven pairs (a *_data slot plus its test slot) run one checking body over
 * many malformed inputs. Other slots cover files found by version name through setDirectory,
 * refusal of versions that could leave that directory, and the plugin that loads a version and
 * announces it.
 */
#include <accesslevel/baseaccesslevel.h>
#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tagbase.h>
#include <tagbasemanager/tagbaseloader.h>
#include <tagbasemanager/tagbasemanagerplugin.h>
#include <tagbasemanager/xmllimits.h>

#include <memorylimit.h>

#include <QtTest>

using namespace TagBaseManager;

namespace {

// Writes text as UTF-8 under name in dir and returns the full path. A failed open or write aborts
// the run through qFatal, so a loader test can never fail because its input file was not written.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QString& text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Groups nested `depth` deep, each with its own id.
QString nestedGroups(int depth)
{
    QString text;
    // All opening tags come first, then the same number of closing ones. Depth 3 gives <group
    // id="g0"><group id="g1"><group id="g2"></group></group></group>, so the innermost id is
    // g(depth - 1).
    for (int i = 0; i < depth; ++i)
        text += QStringLiteral("<group id=\"g%1\">").arg(i);
    return text + QStringLiteral("</group>").repeated(depth);
}

QString base(const QString& version, const QString& body)
{
    // Wraps body in an XML declaration and a tagbase root carrying version as its attribute. Both
    // placeholders are filled in one arg() call, so text in version is not scanned for %2 again.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tagbase version=\"%1\">\n%2\n</tagbase>\n")
        .arg(version, body);
}

// Holds a group nested in another (Measured::Flags inside Measured), a tag with every optional
// attribute set, a masked tag and a coil outside any group. Address and mask are written in hex on
// some tags and in decimal on others, so both number forms go through the loader.
const char* const kSample = R"(
<group id="Measured" title="Measured values">
  <tag id="tavo::Measured::flow" name="Flow" unit="m³/h" register="HR" address="0x64" type="9" size="2"
       byteOrder="1032" precision="3" access="R" kind="value" profile="0" visible="0" update="0"
       chart="plot" chartVisible="1" chartColor="#ff0000" damping="1" dampingFactor="0.25" default="12.5"
       description="Volume flow" samplingFrequency="tavo::Measured::fs" pointsFFT="tavo::Measured::n"/>
  <group id="Measured::Flags" title="Flags">
    <tag id="tavo::Measured::status::protect" name="Protection" register="HR" address="102" mask="0x0004"/>
  </group>
</group>
<tag id="tavo::Switches::on" name="On" register="CO" address="3" access="RW" kind="parameter" profile="1"/>
)";

} // namespace

// Each private slot is a QtTest case; a slot named X_data supplies the rows that slot X runs once
// per row.
class TstTagBaseLoader : public QObject {
    Q_OBJECT
private slots:
    void readsEveryAttribute();
    void defaultsFollowTheDataType();
    void rejectsBadFiles_data();
    void rejectsBadFiles();
    void depthAndSizeLimits();
    void loadsByVersion();
    void refusesVersionsThatAreNotNames_data();
    void refusesVersionsThatAreNotNames();
    void pluginLoadsAndAnnounces();
    void accessTablePerLevel();
    void accessTableErrors_data();
    void accessTableErrors();
};

void TstTagBaseLoader::readsEveryAttribute()
{
    QTemporaryDir dir;
    QString error;
    // loadFile returns the parsed base or null and fills error on failure; the unique_ptr owns the
    // result and frees it when the slot returns.
    std::unique_ptr<BaseTag> tags(TagBaseLoader::loadFile(writeFile(dir, "b.xml", base("7.1", kSample)), &error));
    QVERIFY2(tags, qPrintable(error));
    QCOMPARE(tags->version(), QStringLiteral("7.1"));
    // groups() gives (id, title) pairs with the nested group included, and parentGroup returns an
    // empty string for a top-level group.
    QCOMPARE(tags->groups(),
             (QList<QPair<QString, QString>>{{"Measured", "Measured values"}, {"Measured::Flags", "Flags"}}));
    QCOMPARE(tags->parentGroup("Measured::Flags"), QStringLiteral("Measured"));
    QCOMPARE(tags->parentGroup("Measured"), QString());

    // address="0x64" is read as 100, and type 9 is Float32 in the two registers set by size.
    Tag* flow = tags->tagHash(Tag::HR).value("tavo::Measured::flow");
    QVERIFY(flow);
    QCOMPARE(flow->name(), QStringLiteral("Flow"));
    QCOMPARE(flow->unit(), QStringLiteral("m³/h"));
    QCOMPARE(flow->description(), QStringLiteral("Volume flow"));
    QCOMPARE(flow->group(), QStringLiteral("Measured"));
    QCOMPARE(flow->startAddress(), quint16(100));
    QCOMPARE(flow->dataType(), int(Tag::Float32));
    QCOMPARE(flow->sizeRegisters(), quint16(2));
    // The file sets only byteOrder, which becomes the input order; the output order reads back as
    // 0123.
    QCOMPARE(Tag::byteOrderToString(flow->byteOrderInput()), QStringLiteral("1032"));
    QCOMPARE(Tag::byteOrderToString(flow->byteOrderOutput()), QStringLiteral("0123"));
    QCOMPARE(flow->precision(), 3);
    QCOMPARE(flow->access(), QStringLiteral("R"));
    QCOMPARE(flow->typeTag(), QStringLiteral("value"));
    // profile, visible and update written as 0 switch those flags off, while chartVisible and
    // damping written as 1 switch them on.
    QVERIFY(!flow->profileParameter());
    QVERIFY(!flow->visible());
    QVERIFY(!flow->isUpdate());
    QCOMPARE(flow->typeChart(), QStringLiteral("plot"));
    QVERIFY(flow->visibleChart());
    QCOMPARE(flow->colorChart(), QColor(Qt::red));
    QVERIFY(flow->enableDamping());
    QCOMPARE(flow->dampingFactor(), 0.25);
    QCOMPARE(flow->defaultValue(), QStringLiteral("12.5"));
    // samplingFrequency and pointsFFT have no getters here; they are read through
    // QObject::property and keep the ids of other tags as plain text.
    QCOMPARE(flow->property("samplingFrequency").toString(), QStringLiteral("tavo::Measured::fs"));
    QCOMPARE(flow->property("pointsFFT").toString(), QStringLiteral("tavo::Measured::n"));
    // Encoding the default 12.5 as Float32 gives the IEEE 754 single 0x41480000; with output order
    // 0123 the low word 0x0000 is stored first and 0x4148 second.
    flow->setRawData(flow->encode(flow->defaultValue()));
    QCOMPARE(flow->rawData(), (QVector<quint16>{0x0000, 0x4148}));

    Tag* flag = tags->findTag("tavo::Measured::status::protect");
    QVERIFY(flag);
    QCOMPARE(flag->group(), QStringLiteral("Measured::Flags"));
    // mask="0x0004" reads back as 4; the tag also inherits Measured::Flags as its group from the
    // enclosing element.
    QCOMPARE(flag->mask(), quint64(4));

    Tag* coil = tags->findTag("tavo::Switches::on");
    QVERIFY(coil);
    QCOMPARE(coil->registerType(), Tag::CO);
    // A tag written outside any group element has an empty group.
    QCOMPARE(coil->group(), QString());
    QVERIFY(coil->profileParameter());
    QCOMPARE(Tag::stringToTypeTag(coil->typeTag()), int(Tag::Parameter));
    QCOMPARE(Tag::stringToTypeAccess(coil->access()), int(Tag::ReadWrite));
    // allTags counts the three tags of kSample and starts with flow, the first one written.
    QCOMPARE(tags->allTags().size(), 3);
    QCOMPARE(tags->allTags().first(), flow);
}

void TstTagBaseLoader::defaultsFollowTheDataType()
{
    QTemporaryDir dir;
    // Only the required attributes are given, plus type 10 on b, so every other value comes from
    // the loader's defaults for the register and data type.
    const QString body = R"(<tag id="a" register="HR" address="1"/><tag id="b" register="IR" address="1" type="10"/>
                            <tag id="c" register="DI" address="0"/>)";
    QString error;
    std::unique_ptr<BaseTag> tags(TagBaseLoader::loadFile(writeFile(dir, "b.xml", base("1", body)), &error));
    QVERIFY2(tags, qPrintable(error));
    Tag* a = tags->findTag("a");
    // A holding register with no type becomes UInt16 in one register with the two-byte order 10,
    // read-only, visible, marked for update and readable.
    QCOMPARE(a->dataType(), int(Tag::UInt16));
    QCOMPARE(a->sizeRegisters(), quint16(1));
    QCOMPARE(Tag::byteOrderToString(a->byteOrderInput()), QStringLiteral("10"));
    QCOMPARE(a->access(), QStringLiteral("R"));
    QVERIFY(a->visible() && a->isUpdate() && a->isReadable());
    Tag* b = tags->findTag("b");
    // Type 10 spans four registers, and its default order names eight bytes.
    QCOMPARE(b->sizeRegisters(), quint16(4));
    QCOMPARE(Tag::byteOrderToString(b->byteOrderInput()), QStringLiteral("76543210"));
    Tag* c = tags->findTag("c");
    // A discrete input with no type becomes UInt8 in one register.
    QCOMPARE(c->dataType(), int(Tag::UInt8));
    QCOMPARE(c->sizeRegisters(), quint16(1));
}

void TstTagBaseLoader::rejectsBadFiles_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    // Each row pairs an XML text with a fragment the error message must contain; ok is one valid
    // tag, reused for the duplicate row.
    const QString ok = R"(<tag id="a" register="HR" address="1"/>)";
    // The root element must be tagbase; a file rooted in base fails before any tag is read.
    QTest::newRow("root") << "<base version=\"1\"/>"
                          << "root element";
    // An unclosed tag is a parse error, reported with its line.
    QTest::newRow("malformed") << base("1", "<tag id=\"a\" register=\"HR\" address=\"1\">") << "line";
    // ok + ok declares tag a twice, which is refused.
    QTest::newRow("twice") << base("1", ok + ok) << "appears twice";
    QTest::newRow("register") << base("1", R"(<tag id="a" register="XX" address="1"/>)") << "register";
    QTest::newRow("no address") << base("1", R"(<tag id="a" register="HR"/>)") << "address";
    QTest::newRow("no id") << base("1", R"(<tag register="HR" address="1"/>)") << "without id";
    // type 11 is refused, while types 9 and 10 load in the tests above.
    QTest::newRow("type") << base("1", R"(<tag id="a" register="HR" address="1" type="11"/>)") << "\"type\"";
    // Type 5 is refused both at size 1 and at size 3.
    QTest::newRow("u32 in one word") << base("1", R"(<tag id="a" register="HR" address="1" type="5" size="1"/>)")
                                     << "size";
    QTest::newRow("u32 in three words") << base("1", R"(<tag id="a" register="HR" address="1" type="5" size="3"/>)")
                                        << "size";
    // Type 5 needs more than the single register left at address 65535, so the tag would run past
    // the end of the address range.
    QTest::newRow("past 65535") << base("1", R"(<tag id="a" register="HR" address="65535" type="5"/>)") << "past";
    // A default UInt16 holds two bytes, so the four-digit order 3210 has the wrong width, and 1x
    // is not an order at all.
    QTest::newRow("order width") << base("1", R"(<tag id="a" register="HR" address="1" byteOrder="3210"/>)")
                                 << "byte order";
    QTest::newRow("unknown order") << base("1", R"(<tag id="a" register="HR" address="1" byteOrder="1x"/>)")
                                   << "byte order";
    // A flag written as yes is refused, and the message quotes the attribute's name.
    QTest::newRow("flag") << base("1", R"(<tag id="a" register="HR" address="1" visible="yes"/>)") << "\"visible\"";
    QTest::newRow("access") << base("1", R"(<tag id="a" register="HR" address="1" access="RX"/>)") << "\"access\"";
    // A mask is refused both on a three-register tag and on a coil.
    QTest::newRow("masked array") << base("1", R"(<tag id="a" register="HR" address="1" size="3" mask="1"/>)")
                                  << "mask";
    QTest::newRow("masked bit") << base("1", R"(<tag id="a" register="CO" address="1" mask="1"/>)") << "mask";
    // Two groups with the same id are refused, as two tags with the same id are.
    QTest::newRow("group twice") << base("1", R"(<group id="g"/><group id="g"/>)") << "group";
    // 30000 nested groups are refused with the nesting limit named in the message.
    QTest::newRow("groups 30000 deep") << base("1", nestedGroups(30000)) << "nested more than 256 deep";
    // dampingFactor 2 is refused, while 0.25 loads in readsEveryAttribute.
    QTest::newRow("damping factor") << base("1", R"(<tag id="a" register="HR" address="1" dampingFactor="2"/>)")
                                    << "dampingFactor";
}

void TstTagBaseLoader::rejectsBadFiles()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QString message;
    // Every row must fail: no base is returned, and the message, printed if the check fails, must
    // contain the row's fragment.
    std::unique_ptr<BaseTag> tags(TagBaseLoader::loadFile(writeFile(dir, "b.xml", text), &message));
    QVERIFY(!tags);
    QVERIFY2(message.contains(error), qPrintable(message));
}

void TstTagBaseLoader::depthAndSizeLimits()
{
    QTemporaryDir dir;
    QString message;
    // As deep as the limit allows still loads.
    std::unique_ptr<BaseTag> deep(TagBaseLoader::loadFile(
        writeFile(dir, "deep.xml", base("1", nestedGroups(XmlLimits::MaxDepth - 1))), &message));
    // MaxDepth - 1 groups inside the tagbase root make MaxDepth levels of nesting counting the
    // root, and that still loads.
    QVERIFY2(deep, qPrintable(message));
    // groupTitle is null for an unknown id, so a non-null title shows that group g254 was read.
    QVERIFY(!deep->groupTitle(QStringLiteral("g254")).isNull());

    // A file past the size limit is refused before it is read (a sparse file: no disk is used).
    const QString path = writeFile(dir, "big.xml", base("1", QString()));
    // resize grows a valid empty base to one byte past MaxFileBytes.
    QVERIFY(QFile::resize(path, XmlLimits::MaxFileBytes + 1));
    // The MemoryLimit of 256 << 20 bytes, that is 256 MiB, stays in force from here to the end of
    // the slot, across the loadFile call.
    const MemoryLimit cap(256 << 20);
    std::unique_ptr<BaseTag> big(TagBaseLoader::loadFile(path, &message));
    QVERIFY(!big);
    QVERIFY2(message.contains(QLatin1String("larger than 16 MiB")), qPrintable(message));
}

void TstTagBaseLoader::loadsByVersion()
{
    QTemporaryDir dir;
    // base_v3.4.xml carries version 9.9 inside, so its name and its content disagree.
    writeFile(dir, "base_v1.2.xml", base("1.2", kSample));
    writeFile(dir, "base_v3.4.xml", base("9.9", kSample));
    TagBaseLoader loader;
    loader.setDirectory(dir.path());
    // fileName builds base_v<version>.xml, the name load looks for in the directory.
    QCOMPARE(TagBaseLoader::fileName("1.2"), QStringLiteral("base_v1.2.xml"));
    QVERIFY2(loader.load("1.2"), qPrintable(loader.errorString()));
    QPointer<BaseTag> first = loader.base();
    QCOMPARE(first->version(), QStringLiteral("1.2"));
    // Loading the same version again builds a new BaseTag; the QPointer differs from the new
    // pointer whether or not the old object was deleted.
    QVERIFY(loader.load("1.2"));
    QVERIFY(loader.base() != first);
    // Loading 3.4 fails on the version mismatch, names the 9.9 it found, and leaves no base
    // loaded, not even the earlier 1.2.
    QVERIFY(!loader.load("3.4"));
    QVERIFY(loader.errorString().contains("9.9"));
    QVERIFY(!loader.base());
    // A version with no file fails with the file name in the message.
    QVERIFY(!loader.load("5.6"));
    QVERIFY(loader.errorString().contains("base_v5.6.xml"));
}

void TstTagBaseLoader::refusesVersionsThatAreNotNames_data()
{
    QTest::addColumn<QString>("version");
    // Every row is empty or holds a slash, only dots, or a space.
    QTest::newRow("empty") << "";
    QTest::newRow("parent folder") << "../1.2";
    QTest::newRow("slash") << "1/2";
    QTest::newRow("dots only") << "..";
    QTest::newRow("space") << "1 2";
}

void TstTagBaseLoader::refusesVersionsThatAreNotNames()
{
    QFETCH(QString, version);
    QTemporaryDir dir;
    // The loader looks in sub while base_v1.2.xml sits one level up, so ../1.2 would reach that
    // file if it were taken as a name.
    QDir(dir.path()).mkdir("sub");
    writeFile(dir, "base_v1.2.xml", base(version, kSample));
    TagBaseLoader loader;
    loader.setDirectory(dir.filePath("sub"));
    QVERIFY(!TagBaseLoader::isValidVersion(version));
    QVERIFY(!loader.load(version));
    // A plain dotted number such as 51.2 stays valid.
    QVERIFY(TagBaseLoader::isValidVersion("51.2"));
}

void TstTagBaseLoader::pluginLoadsAndAnnounces()
{
    QTemporaryDir dir;
    writeFile(dir, "base_v1.2.xml", base("1.2", kSample));
    TagBaseManagerPlugin plugin;
    // instance() returns the plugin just constructed.
    QCOMPARE(TagBaseManagerPlugin::instance(), &plugin);
    // Before setBaseDirectory the loader points at a configuration folder ending in
    // configmodules/tagbasemanager/.
    QVERIFY(plugin.tagBaseLoader()->directory().endsWith("/TV19Vort_Config/configmodules/tagbasemanager/"));
    plugin.setBaseDirectory(dir.path());
    // baseLoaded carries the requested version as its first argument and fires once per setVersion
    // call.
    QSignalSpy loaded(&plugin, &TagBaseManagerPlugin::baseLoaded);
    plugin.setVersion("1.2");
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(loaded.first().first().toString(), QStringLiteral("1.2"));
    BaseTag* tags = plugin.tagBaseLoader()->base();
    QVERIFY(tags);
    // The plugin's tag base works on the same BaseTag the loader holds.
    QCOMPARE(plugin.tagBase()->base(), tags);
    for (Tag* tag : tags->allTags())
        tag->setUpdate(false);
    // clearStatusUpdate turns update back on for every tag, undoing the setUpdate(false) loop
    // above.
    plugin.clearStatusUpdate();
    for (Tag* tag : tags->allTags())
        QVERIFY(tag->isUpdate());

    // A version with no file logs a warning naming base_v4.0.xml; ignoreMessage expects it, so the
    // warning does not fail the test.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("base_v4.0.xml"));
    plugin.setVersion("4.0");
    // baseLoaded still fires, with 4.0, and both the loader and the tag base are left without a
    // base.
    QCOMPARE(loaded.count(), 2);
    QCOMPARE(loaded.last().first().toString(), QStringLiteral("4.0"));
    QVERIFY(!plugin.tagBaseLoader()->base());
    QVERIFY(!plugin.tagBase()->base());
}

void TstTagBaseLoader::accessTablePerLevel()
{
    QTemporaryDir dir;
    // The service level lists tag a twice, once under HR and once under CO, which is accepted
    // because the register differs.
    const QString path = writeFile(dir, "access_v1.2.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<accesslevel version="1.2">
  <level id="user" title="User">
    <tag id="a" register="HR" update="1" visible="0"/>
  </level>
  <level id="service" title="Service engineer">
    <tag id="a" register="HR" update="0" visible="1"/>
    <tag id="a" register="CO" update="1" visible="1"/>
  </level>
</accesslevel>
)");
    using AccessLevel::BaseAccessLevel;
    // fileName builds access_v<version>.xml.
    QCOMPARE(BaseAccessLevel::fileName("1.2"), QStringLiteral("access_v1.2.xml"));
    // levels() returns the level ids in the order they are written.
    QCOMPARE(BaseAccessLevel::levels(path), (QStringList{"user", "service"}));
    QString error;
    // loadFile takes the expected version and one level id, and only that level's entries are
    // loaded.
    std::unique_ptr<BaseAccessLevel> user(BaseAccessLevel::loadFile(path, "1.2", "user", &error));
    QVERIFY2(user, qPrintable(error));
    // user has a single holding-register entry for a, with update 1 and visible 0, and the
    // register-4 table is empty.
    QCOMPARE(user->tagHash(AccessLevel::AccessLevelTag::HR).size(), 1);
    QVERIFY(user->tag(2, "a")->update());
    QVERIFY(!user->tag(2, "a")->visible());
    QVERIFY(user->tagHash(4).isEmpty());
    // A null expected version is accepted, and version() still reports the file's 1.2.
    std::unique_ptr<BaseAccessLevel> service(BaseAccessLevel::loadFile(path, QString(), "service", &error));
    QVERIFY2(service, qPrintable(error));
    QCOMPARE(service->level(), QStringLiteral("service"));
    QCOMPARE(service->levelTitle(), QStringLiteral("Service engineer"));
    QCOMPARE(service->version(), QStringLiteral("1.2"));
    // The service level gets its own values for a, not those of user.
    QVERIFY(!service->tag(2, "a")->update());
    QVERIFY(service->tag(4, "a")->visible());
}

void TstTagBaseLoader::accessTableErrors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("error");
    // head opens level user of version 1.2 and tail closes it, so head + tail is an empty but
    // valid level.
    const QString head = R"(<accesslevel version="1.2"><level id="user">)";
    const QString tail = "</level></accesslevel>";
    // Level ids are matched with case: User does not find user.
    QTest::newRow("level differs in case") << head + tail << "User"
                                           << "no access level";
    // The file's version must equal the 1.2 the test passes, and the message names the version
    // found.
    QTest::newRow("other version") << R"(<accesslevel version="1.3"/>)"
                                   << "user"
                                   << "version 1.3";
    QTest::newRow("root") << R"(<access version="1.2"/>)"
                          << "user"
                          << "root element";
    // The same id under the same register twice in one level is refused.
    QTest::newRow("repeated entry")
        << head +
               R"(<tag id="a" register="HR" update="1" visible="1"/><tag id="a" register="HR" update="0" visible="0"/>)" +
               tail
        << "user"
        << "repeated";
    // A flag written as yes and an unknown register are both reported as bad.
    QTest::newRow("bad flag") << head + R"(<tag id="a" register="HR" update="yes" visible="1"/>)" + tail << "user"
                              << "bad";
    QTest::newRow("bad register") << head + R"(<tag id="a" register="AA" update="1" visible="1"/>)" + tail << "user"
                                  << "bad";
    // head alone leaves its elements open, a parse error reported with its line.
    QTest::newRow("malformed") << head << "user"
                               << "line";
}

void TstTagBaseLoader::accessTableErrors()
{
    QFETCH(QString, text);
    QFETCH(QString, level);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QString message;
    std::unique_ptr<AccessLevel::BaseAccessLevel> table(
        AccessLevel::BaseAccessLevel::loadFile(writeFile(dir, "a.xml", text), "1.2", level, &message));
    QVERIFY(!table);
    QVERIFY2(message.contains(error), qPrintable(message));
    // A file that does not exist fails too, and the message names it.
    QVERIFY(!AccessLevel::BaseAccessLevel::loadFile(dir.filePath("missing.xml"), "1.2", "user", &message));
    QVERIFY(message.contains("missing.xml"));
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TstTagBaseLoader)
#include "tst_tagbaseloader.moc"
