// The parameter viewer without a device: tree, values, polled rows, group gating, device list, charts.
#include <core/icore.h>
#include <dataviewer/dataviewerplugin.h>
#include <dataviewer/dataviewerwidget.h>
#include <dataviewer/parametertree.h>
#include <dataviewer/viewerdescription.h>
#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tagbase.h>
#include <tagbasemanager/tagbaseloader.h>
#include <tagbasemanager/tagbasemanagerplugin.h>

#include <scriptedprompter.h>
#include <testenv.h>

#include <QColorDialog>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace DataViewer;
using TagBaseManager::BaseTag;
using TagBaseManager::Tag;

namespace {

const QString kFlow = QStringLiteral("tavo::MeasuredValuesCommon::izmFlowV");
const QString kSpectrum = QStringLiteral("tavo::DigitizedProcessedData::originalSpectrum");

QString baseFile()
{
    // The path is built from the test source directory, so the base loads the same way whatever
    // directory the test runs from. init() loads a fresh copy for every test function.
    return TestEnv::sourceDir() + QStringLiteral("/data/TV19Vort_Config/configmodules/tagbasemanager/base_v19.19.xml");
}

// Flattens tag pointers into their ids in the same order, so polled lists can be searched and
// compared as plain string lists.
QStringList ids(const QVector<Tag*>& tags)
{
    QStringList out;
    for (const Tag* tag : tags)
        out << tag->Id();
    return out;
}

// Builds expected lists from the base itself. A tag counts only when its group string equals the
// given one exactly and it is visible, so tags of a sub-group such as
// "IndividualVariables::ScalableAmplifier" are not counted for "IndividualVariables". The order
// follows allTags().
QStringList visibleIdsOfGroup(const BaseTag& base, const QString& group)
{
    QStringList out;
    for (const Tag* tag : base.allTags()) {
        if (tag->group() == group && tag->visible())
            out << tag->Id();
    }
    return out;
}

// Makes a minimal tag with only an id, a name, a register type and a start address, for bases that
// have no group definitions. The name is the last "::" section, so "tavo::Pump::Motor::speed" is
// named "speed".
Tag* addTag(BaseTag* base, const QString& id, Tag::RegisterType type, quint16 address)
{
    auto* tag = new Tag;
    tag->setId(id);
    tag->setName(id.section(QStringLiteral("::"), -1));
    tag->setRegisterType(type);
    tag->setStartAddress(address);
    base->addTag(tag);
    return tag;
}

// Device records differ only in serial number and TCP port, so the tests can tell which device a
// signal carried by reading its serial.
DataViewer::InformationDevice device(const QString& serial, int port)
{
    DataViewer::InformationDevice d;
    d.setNameModel(QStringLiteral("KORVAT-RV"));
    d.setSerialNumber(serial);
    d.setSoftwareVersion(QStringLiteral("19.19"));
    ModbusDriver::ModbusDriverCore::QModbusSettings settings;
    settings.setTypeModbusClient(ModbusDriver::ModbusDriverCore::QModbusSettings::TCP);
    settings.setNetworkPort(port);
    d.setModbusSettings(settings);
    return d;
}

} // namespace

// init() gives every test function a newly loaded base and a new widget, so visibility, raw
// values, gates and unlock state set in one test never reach the next.
class TestDataViewerWidget : public QObject {
    Q_OBJECT
private slots:
    // QVector<Tag*> must be a registered metatype before QSignalSpy can store updateTagData
    // arguments and value<>() can read them back.
    void initTestCase() { qRegisterMetaType<QVector<Tag*>>(); }
    void init();
    void cleanup();
    void treeFollowsGroups();
    void treeFromIdsWithoutGroups();
    void valuesWithPrecision();
    void staleValuesGreyed();
    void hiddenTagsAbsent();
    void polledTagsFollowOpenGroups();
    void runStartNarrowsPolling();
    void groupGates_data();
    void groupGates();
    void gateBeforeBaseIsKept();
    void chartCheckAndColour();
    void editRefusedWhileLocked();
    void deviceList();
    void descriptionFile_data();
    void descriptionFile();
    void pluginWiring();

private:
    ParameterTree* tree() const { return m_widget->parameterTree(); }
    // Opens or closes a group row by id. If the group has no row, a failure is recorded, naming
    // the group.
    void expand(const QString& group, bool open);

    std::unique_ptr<BaseTag> m_base;
    std::unique_ptr<DataViewerWidget> m_widget;
};

void TestDataViewerWidget::init()
{
    QString error;
    // loadFile returns null and fills the error text on failure. QVERIFY2 then stops init, so the
    // test function body does not run against a missing base.
    m_base.reset(TagBaseManager::TagBaseLoader::loadFile(baseFile(), &error));
    QVERIFY2(m_base, qPrintable(error));
    m_widget.reset(new DataViewerWidget);
    // The built-in description decides group titles, which groups start open and how gates apply.
    // Tests that expect MeasuredValuesCommon and Totalizers polled without expanding anything
    // depend on it.
    m_widget->setDescription(ViewerDescription::builtIn());
}

void TestDataViewerWidget::cleanup()
{
    // The widget is destroyed before the base because its rows and polled lists hold Tag pointers
    // owned by the base.
    m_widget.reset();
    m_base.reset();
}

void TestDataViewerWidget::expand(const QString& group, bool open)
{
    // groupItem takes the group id, not its shown title, and returns null for a group with no row,
    // for example one whose tags are all hidden.
    QTreeWidgetItem* item = tree()->groupItem(group);
    QVERIFY2(item, qPrintable(group));
    item->setExpanded(open);
}

void TestDataViewerWidget::treeFollowsGroups()
{
    m_widget->setTagBase(m_base.get());
    QStringList titles;
    for (int i = 0; i < tree()->topLevelItemCount(); ++i)
        titles << tree()->topLevelItem(i)->text(ParameterTree::NameColumn);
    QStringList expected;
    // Expected titles come from the base's group list in its own order: group.first is the id and
    // group.second the title. Only groups with an empty parent are top-level rows.
    for (const auto& group : m_base->groups()) {
        if (m_base->parentGroup(group.first).isEmpty())
            expected << group.second;
    }
    QCOMPARE(titles, expected);
    // Sub-groups nest under their parent, after its own tags.
    QTreeWidgetItem* amplifier = tree()->groupItem(QStringLiteral("IndividualVariables::ScalableAmplifier"));
    QVERIFY(amplifier);
    QTreeWidgetItem* individual = tree()->groupItem(QStringLiteral("IndividualVariables"));
    QCOMPARE(amplifier->parent(), individual);
    // The last child index, childCount() - 1, shows that the sub-group row comes after every tag
    // row of its parent.
    QCOMPARE(individual->indexOfChild(amplifier), individual->childCount() - 1);
    // Group membership comes from the base, not from the id: the table lives in its own group.
    QTreeWidgetItem* point = tree()->tagItem(QStringLiteral("tavo::IndividualVariables::TPFF::PFF::frequency_1"));
    QVERIFY(point);
    QCOMPARE(point->parent(), tree()->groupItem(QStringLiteral("TablesPointFrequencyFlowrate")));
    // Every tag of the loaded base has a row, including tags of closed groups. Nothing is hidden
    // at this point.
    for (const Tag* tag : m_base->allTags())
        QVERIFY2(tree()->tagItem(tag->Id()), qPrintable(tag->Id()));
    QTreeWidgetItem* flow = tree()->tagItem(kFlow);
    QCOMPARE(flow->text(ParameterTree::NameColumn), QStringLiteral("Volume flow rate"));
    QCOMPARE(flow->text(ParameterTree::UnitColumn), QStringLiteral("m³/h"));
}

// With no group definitions, the tree is derived from the id sections between the "tavo" prefix
// and the tag name. For example, "tavo::Pump::Motor::speed" lands in group "Pump::Motor", titled
// "Motor" and nested under "Pump". This gives two top-level rows, Pump and Valve.
void TestDataViewerWidget::treeFromIdsWithoutGroups()
{
    BaseTag base;
    addTag(&base, QStringLiteral("tavo::Pump::Motor::speed"), Tag::HR, 10);
    addTag(&base, QStringLiteral("tavo::Pump::state"), Tag::HR, 5);
    addTag(&base, QStringLiteral("tavo::Valve::open"), Tag::CO, 0);
    m_widget->setTagBase(&base);
    QCOMPARE(tree()->topLevelItemCount(), 2);
    QTreeWidgetItem* pump = tree()->groupItem(QStringLiteral("Pump"));
    QTreeWidgetItem* motor = tree()->groupItem(QStringLiteral("Pump::Motor"));
    QVERIFY(pump && motor);
    QCOMPARE(pump->text(ParameterTree::NameColumn), QStringLiteral("Pump"));
    QCOMPARE(motor->text(ParameterTree::NameColumn), QStringLiteral("Motor"));
    QCOMPARE(motor->parent(), pump);
    QCOMPARE(tree()->tagItem(QStringLiteral("tavo::Pump::state"))->parent(), pump);
    QCOMPARE(tree()->tagItem(QStringLiteral("tavo::Pump::Motor::speed"))->parent(), motor);
    QCOMPARE(tree()->tagItem(QStringLiteral("tavo::Valve::open"))->parent(),
             tree()->groupItem(QStringLiteral("Valve")));
}

void TestDataViewerWidget::valuesWithPrecision()
{
    Tag* flow = m_base->findTag(kFlow);
    Tag* lineSize = m_base->findTag(QStringLiteral("tavo::ConfigurationParametersCommon::lineSize"));
    // The expected texts below depend on this precision: 12.5 shows as "12.500".
    QCOMPARE(flow->precision(), 3);
    m_widget->setTagBase(m_base.get());
    // encode turns a number into the tag's register words. setRawData stores them as if they had
    // just been read from the device.
    flow->setRawData(flow->encode(12.5));
    lineSize->setRawData(lineSize->encode(80));
    // updateValues refreshes only rows whose tag has the given register type and whose group is
    // open. At this point only the measured values are open.
    m_widget->updateValues(Tag::HR);
    QCOMPARE(tree()->itemOf(flow)->text(ParameterTree::ValueColumn), QStringLiteral("12.500"));
    // Rows of a closed group are refreshed only when it opens.
    QCOMPARE(tree()->itemOf(lineSize)->text(ParameterTree::ValueColumn), QString());
    expand(QStringLiteral("ConfigurationParametersCommon"), true);
    QCOMPARE(tree()->itemOf(lineSize)->text(ParameterTree::ValueColumn), QStringLiteral("80"));
    // Only the refreshed register type changes.
    flow->setRawData(flow->encode(0.1));
    // An input-register refresh leaves this holding-register row as it was, even though the tag
    // now holds 0.1.
    m_widget->updateValues(Tag::IR);
    QCOMPARE(tree()->itemOf(flow)->text(ParameterTree::ValueColumn), QStringLiteral("12.500"));
    // updateFromFile refreshes rows without filtering by register type, so the new 0.1 shows as
    // "0.100".
    m_widget->updateFromFile();
    QCOMPARE(tree()->itemOf(flow)->text(ParameterTree::ValueColumn), QStringLiteral("0.100"));
    // Long arrays show their first elements.
    Tag* spectrum = m_base->findTag(kSpectrum);
    // Every register of the array is set to 7. The row text is then checked only for the trailing
    // "7 7 7 ...", which marks the shortened display.
    spectrum->setRawData(QVector<quint16>(spectrum->sizeRegisters(), 7));
    expand(QStringLiteral("DigitizedProcessedData"), true);
    QVERIFY(tree()->itemOf(spectrum)->text(ParameterTree::ValueColumn).endsWith(QLatin1String("7 7 7 ...")));
}

void TestDataViewerWidget::staleValuesGreyed()
{
    Tag* flow = m_base->findTag(kFlow);
    Tag* totals = m_base->findTag(QStringLiteral("tavo::Totalizers::totalV"));
    m_widget->setTagBase(m_base.get());
    QTreeWidgetItem* row = tree()->itemOf(flow);
    QTreeWidgetItem* neverRead = tree()->itemOf(totals);
    QVERIFY(row && neverRead);
    // The normal brush is captured before any stale state is shown, so the test can later check
    // that a fresh read restores exactly this colour.
    const QBrush normal = row->foreground(ParameterTree::ValueColumn);

    flow->setRawData(flow->encode(12.5));
    // A successful read result stamps lastReadTime. The tooltip shows it as hh:mm:ss.
    flow->setReadResult(true);
    const QString readAt = flow->lastReadTime().toString(QStringLiteral("hh:mm:ss"));
    m_widget->updateValues(Tag::HR);
    QVERIFY(!ParameterTree::isShownStale(row));
    QCOMPARE(row->toolTip(ParameterTree::ValueColumn), QStringLiteral("Read at ") + readAt);

    // A failed read: the old number stays, greyed, with the time it was read; not a fresh value.
    flow->setReadResult(false);
    // totals has never had a successful read, so it has no read time to show.
    totals->setReadResult(false);
    m_widget->updateValues(Tag::HR);
    QVERIFY(ParameterTree::isShownStale(row));
    QCOMPARE(row->text(ParameterTree::ValueColumn), QStringLiteral("12.500"));
    QVERIFY(row->foreground(ParameterTree::ValueColumn) != normal);
    QVERIFY(row->font(ParameterTree::ValueColumn).italic());
    QCOMPARE(row->toolTip(ParameterTree::ValueColumn),
             QStringLiteral("Not read in the last poll; last read at ") + readAt);
    // A tag that was never read is also shown stale, but its tooltip cannot give a time.
    QVERIFY(ParameterTree::isShownStale(neverRead));
    QCOMPARE(neverRead->toolTip(ParameterTree::ValueColumn), QStringLiteral("Not read yet"));

    // Read again: normal at once.
    flow->setRawData(flow->encode(13.0));
    flow->setReadResult(true);
    m_widget->updateValues(Tag::HR);
    QVERIFY(!ParameterTree::isShownStale(row));
    QCOMPARE(row->text(ParameterTree::ValueColumn), QStringLiteral("13.000"));
    QCOMPARE(row->foreground(ParameterTree::ValueColumn), normal);
    QVERIFY(!row->font(ParameterTree::ValueColumn).italic());

    // A row of a closed group shows its state when the group opens.
    Tag* lineSize = m_base->findTag(QStringLiteral("tavo::ConfigurationParametersCommon::lineSize"));
    // The failed read is recorded while the group is closed. The row takes the stale look only
    // when expanding the group refreshes it.
    lineSize->setReadResult(false);
    m_widget->updateValues(Tag::HR);
    QVERIFY(!ParameterTree::isShownStale(tree()->itemOf(lineSize)));
    expand(QStringLiteral("ConfigurationParametersCommon"), true);
    QVERIFY(ParameterTree::isShownStale(tree()->itemOf(lineSize)));
}

void TestDataViewerWidget::hiddenTagsAbsent()
{
    // All visible tags of ServiceVariables are hidden, so the group row itself must disappear.
    const QStringList service = visibleIdsOfGroup(*m_base, QStringLiteral("ServiceVariables"));
    QVERIFY(!service.isEmpty());
    for (const QString& id : service)
        m_base->findTag(id)->setVisible(false);
    // kFlow is hidden although its group is open and it has a row elsewhere in other tests, so its
    // absence below comes from visibility alone.
    m_base->findTag(kFlow)->setVisible(false);
    // The spy is attached before setTagBase, because building the tree emits the first polled
    // list.
    QSignalSpy polled(m_widget.get(), &DataViewerWidget::updateTagData);
    m_widget->setTagBase(m_base.get());
    QVERIFY(!tree()->tagItem(kFlow));
    QVERIFY(!tree()->groupItem(QStringLiteral("ServiceVariables")));
    // A sibling in the same group keeps its row, so only the hidden tag is dropped, not its group.
    QVERIFY(tree()->tagItem(QStringLiteral("tavo::MeasuredValuesCommon::izmFlowVStd")));
    // Hidden is never polled, not even a charted tag.
    QVERIFY(!polled.isEmpty());
    QVERIFY(!ids(polled.last().first().value<QVector<Tag*>>()).contains(kFlow));
}

void TestDataViewerWidget::polledTagsFollowOpenGroups()
{
    QSignalSpy polled(m_widget.get(), &DataViewerWidget::updateTagData);
    m_widget->setTagBase(m_base.get());
    // Building the tree emits the polled list exactly once.
    QCOMPARE(polled.size(), 1);
    QStringList shown = ids(polled.last().first().value<QVector<Tag*>>());
    // The built-in description opens the measured values and totals; the charted spectrum is polled too.
    QStringList expected = visibleIdsOfGroup(*m_base, QStringLiteral("MeasuredValuesCommon"))
        + visibleIdsOfGroup(*m_base, QStringLiteral("Totalizers"));
    // Besides the two open groups, the two spectrum tags are polled because they are shown on a
    // chart in the loaded base.
    expected << kSpectrum << QStringLiteral("tavo::DigitizedProcessedData::samplesSigSenVor");
    // Both lists are sorted, so only membership is compared, not the emission order.
    std::sort(shown.begin(), shown.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(shown, expected);

    expand(QStringLiteral("Units"), true);
    // Opening a group re-emits the full polled list, with the new group's visible tags added.
    QCOMPARE(polled.size(), 2);
    shown = ids(polled.last().first().value<QVector<Tag*>>());
    for (const QString& id : visibleIdsOfGroup(*m_base, QStringLiteral("Units")))
        QVERIFY2(shown.contains(id), qPrintable(id));

    // A sub-group counts only while its parent is open too.
    expand(QStringLiteral("IndividualVariables::ScalableAmplifier"), true);
    // The sub-group is open but its parent is closed. shownTags() is queried directly, because
    // this check concerns only the list's content.
    const QString coefficient =
        visibleIdsOfGroup(*m_base, QStringLiteral("IndividualVariables::ScalableAmplifier")).first();
    QVERIFY(!ids(m_widget->shownTags()).contains(coefficient));
    expand(QStringLiteral("IndividualVariables"), true);
    QVERIFY(ids(m_widget->shownTags()).contains(coefficient));

    // Closing a group also re-emits the list, with that group's tags removed.
    const int before = polled.size();
    expand(QStringLiteral("Units"), false);
    QCOMPARE(polled.size(), before + 1);
    shown = ids(polled.last().first().value<QVector<Tag*>>());
    for (const QString& id : visibleIdsOfGroup(*m_base, QStringLiteral("Units")))
        QVERIFY2(!shown.contains(id), qPrintable(id));
}

void TestDataViewerWidget::runStartNarrowsPolling()
{
    m_widget->setTagBase(m_base.get());
    QSignalSpy polled(m_widget.get(), &DataViewerWidget::updateTagData);
    // Starting a run emits the currently shown tags once. Stopping emits nothing.
    m_widget->setRunStopUpdate(true);
    QCOMPARE(polled.size(), 1);
    QCOMPARE(polled.first().first().value<QVector<Tag*>>(), m_widget->shownTags());
    m_widget->setRunStopUpdate(false);
    QCOMPARE(polled.size(), 1);
}

void TestDataViewerWidget::groupGates_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<bool>("enabled");
    // The two groups read the flag in opposite senses: true disables the table group but enables
    // the pressure sensor group.
    QTest::newRow("table locked for the user") << "TablesPointFrequencyFlowrate" << true << false;
    QTest::newRow("table open above the user") << "TablesPointFrequencyFlowrate" << false << true;
    QTest::newRow("pressure sensor on") << "SensorIzmPressure" << true << true;
    QTest::newRow("pressure sensor off") << "SensorIzmPressure" << false << false;
}

void TestDataViewerWidget::groupGates()
{
    QFETCH(QString, group);
    QFETCH(bool, flag);
    QFETCH(bool, enabled);
    m_widget->setTagBase(m_base.get());
    // The group is opened first, so its first member is in the shown list before the gate arrives.
    expand(group, true);
    const QString member = visibleIdsOfGroup(*m_base, group).first();
    QVERIFY(ids(m_widget->shownTags()).contains(member));

    // The spy starts after expanding, so it sees only emissions caused by the gate.
    QSignalSpy polled(m_widget.get(), &DataViewerWidget::updateTagData);
    emit m_widget->enableGroupParameters(group, flag);
    QTreeWidgetItem* item = tree()->groupItem(group);
    QCOMPARE(!item->isDisabled(), enabled);
    QCOMPARE(ids(m_widget->shownTags()).contains(member), enabled);
    // Only a disabling gate changes the polled list. An enabling one leaves it as it was and emits
    // nothing.
    QCOMPARE(polled.isEmpty(), enabled);
    // A disabled group cannot be opened; an enabled one opens again as it was.
    item->setExpanded(true);
    QCOMPARE(item->isExpanded(), enabled);
    QCOMPARE(tree()->itemOf(m_base->findTag(member))->isDisabled(), !enabled);
}

// The gating arrives before the tree is built; it holds for the tree built afterwards.
void TestDataViewerWidget::gateBeforeBaseIsKept()
{
    // The gate is stored by the widget before any tree exists. Each later setTagBase rebuild
    // applies the stored state, as the second rebuild with the flag reversed shows.
    emit m_widget->enableGroupParameters(QStringLiteral("TablesPointFrequencyFlowrate"), true);
    m_widget->setTagBase(m_base.get());
    QVERIFY(tree()->groupItem(QStringLiteral("TablesPointFrequencyFlowrate"))->isDisabled());
    emit m_widget->enableGroupParameters(QStringLiteral("TablesPointFrequencyFlowrate"), false);
    m_widget->setTagBase(m_base.get());
    QVERIFY(!tree()->groupItem(QStringLiteral("TablesPointFrequencyFlowrate"))->isDisabled());
}

void TestDataViewerWidget::chartCheckAndColour()
{
    Tag* tag = m_base->findTag(QStringLiteral("tavo::IndividualMeasurementVariables::vortex_freq_cap"));
    // The tag has a chart type but is not yet on a chart, so its row starts unchecked in the chart
    // column.
    QVERIFY(tag && !tag->typeChart().isEmpty() && !tag->visibleChart());
    m_widget->setTagBase(m_base.get());
    QTreeWidgetItem* item = tree()->itemOf(tag);
    QCOMPARE(item->checkState(ParameterTree::ChartColumn), Qt::Unchecked);
    QTreeWidgetItem* serial = tree()->tagItem(QStringLiteral("tavo::SystemVariables::serialNumber"));
    // A tag with no chart type, such as the serial number, gets no check box at all.
    QVERIFY(!(serial->flags() & Qt::ItemIsUserCheckable));

    QSignalSpy shown(m_widget.get(), &DataViewerWidget::visibleChart);
    QSignalSpy polled(m_widget.get(), &DataViewerWidget::updateTagData);
    // Checking the row emits visibleChart with the id and true, and sets the tag's own chart flag.
    // It also re-emits the polled list, which now includes the tag even though its group is
    // closed.
    item->setCheckState(ParameterTree::ChartColumn, Qt::Checked);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first(), QVariantList({tag->Id(), true}));
    QVERIFY(tag->visibleChart());
    // On a chart, the tag is polled although its group is closed.
    QCOMPARE(polled.size(), 1);
    QVERIFY(ids(polled.first().first().value<QVector<Tag*>>()).contains(tag->Id()));

    // The prompter answers the modal QColorDialog with the scripted lambda, which picks the colour
    // and accepts. Any mismatch it notes in problems() fails the test.
    ScriptedPrompter prompter;
    QSignalSpy recoloured(m_widget.get(), &DataViewerWidget::changedColorChart);
    prompter.expectDialog(QStringLiteral("QColorDialog"), [](QDialog* dialog) {
        qobject_cast<QColorDialog*>(dialog)->setCurrentColor(QColor(200, 10, 20));
        return int(QDialog::Accepted);
    });
    // A double-click on the chart column opens the colour dialog. The picked colour is emitted and
    // stored on the tag.
    emit tree()->itemDoubleClicked(item, ParameterTree::ChartColumn);
    QVERIFY2(prompter.problems().isEmpty(), qPrintable(prompter.problems()));
    QCOMPARE(recoloured.size(), 1);
    QCOMPARE(recoloured.first(), QVariantList({tag->Id(), QColor(200, 10, 20)}));
    QCOMPARE(tag->colorChart(), QColor(200, 10, 20));
}

void TestDataViewerWidget::editRefusedWhileLocked()
{
    Tag* size = m_base->findTag(QStringLiteral("tavo::ConfigurationParametersCommon::lineSize"));
    m_widget->setTagBase(m_base.get());
    expand(QStringLiteral("ConfigurationParametersCommon"), true);
    QTreeWidgetItem* item = tree()->itemOf(size);
    // A writable configuration tag is editable, while the measured flow is read-only.
    QVERIFY(item->flags() & Qt::ItemIsEditable);
    QVERIFY(!(tree()->itemOf(m_base->findTag(kFlow))->flags() & Qt::ItemIsEditable));
    // The unlock button stays disabled until the host offers unlocking through
    // setUnlockWrite(true).
    QVERIFY(!m_widget->unlockButton()->isEnabled());

    // While locked, a double-click opens no editor, the status line says "locked", and writeValue
    // refuses.
    emit tree()->itemDoubleClicked(item, ParameterTree::ValueColumn);
    QVERIFY(!tree()->findChild<QWidget*>(QStringLiteral("valueEditor")));
    QVERIFY(m_widget->statusText().contains(QLatin1String("locked")));
    QVERIFY(!m_widget->writeValue(size, QStringLiteral("100")));

    // Offered, then unlocked by the user: the editor opens.
    m_widget->setUnlockWrite(true);
    m_widget->unlockButton()->click();
    QVERIFY(m_widget->isWriteUnlocked());
    emit tree()->itemDoubleClicked(item, ParameterTree::ValueColumn);
    QVERIFY(tree()->findChild<QWidget*>(QStringLiteral("valueEditor")));
    // The host reports a refused unlock: locked again, the control stays for another try.
    m_widget->setUnlockWrite(false);
    QVERIFY(!m_widget->isWriteUnlocked());
    QVERIFY(m_widget->unlockButton()->isEnabled());
    // A new device session starts locked.
    m_widget->unlockButton()->click();
    BaseTag other;
    m_widget->setTagBase(&other);
    QVERIFY(!m_widget->isWriteUnlocked());
}

void TestDataViewerWidget::deviceList()
{
    QSignalSpy chosen(m_widget.get(), &DataViewerWidget::currentDeviceChanged);
    // The second call does not shrink the list: both devices remain. Filling the list never emits
    // currentDeviceChanged.
    m_widget->setInformationDevices({device("190001", 1502), device("190002", 1503)});
    m_widget->setInformationDevices({device("190001", 1502)});
    QCOMPARE(m_widget->devices().size(), 2);
    QVERIFY(chosen.isEmpty());

    auto serialOf = [&](int i) { return chosen.at(i).first().value<InformationDevice>().serialNumber(); };
    m_widget->selectDevice(0);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(serialOf(0), QStringLiteral("190001"));
    // Another device: the first session ends before the next begins.
    m_widget->selectDevice(1);
    QCOMPARE(chosen.size(), 3);
    QVERIFY(!chosen.at(1).first().value<InformationDevice>().isValid());
    QCOMPARE(serialOf(2), QStringLiteral("190002"));
    QCOMPARE(m_widget->currentDevice().serialNumber(), QStringLiteral("190002"));

    m_widget->setTagBase(m_base.get());
    QVERIFY(tree()->topLevelItemCount() > 0);
    // Disconnecting emits an invalid device and empties the tree, so nothing is shown or polled.
    m_widget->findChild<QPushButton*>(QStringLiteral("pushButtonDisconnect"))->click();
    QCOMPARE(chosen.size(), 4);
    QVERIFY(!chosen.last().first().value<InformationDevice>().isValid());
    // Without a device there are no parameters to show.
    QCOMPARE(tree()->topLevelItemCount(), 0);
    QVERIFY(m_widget->shownTags().isEmpty());

    // Clearing with no current device emits nothing.
    m_widget->clearListDevices();
    QCOMPARE(chosen.size(), 4);
    m_widget->setInformationDevices({device("190003", 1504)});
    m_widget->selectDevice(0);
    // Clearing while a device is selected first ends that session with an invalid device, giving
    // six signals in total.
    m_widget->clearListDevices();
    QCOMPARE(chosen.size(), 6);
    QVERIFY(!chosen.last().first().value<InformationDevice>().isValid());
    QVERIFY(m_widget->devices().isEmpty());
}

void TestDataViewerWidget::descriptionFile_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("valid");
    // The rows cover the accepted file forms and the rejected ones: a version that does not match,
    // a gate or flag word outside the accepted set, a repeated group id, a group without an id, a
    // wrong root element and unfinished XML.
    QTest::newRow("titles and gates")
        << R"(<dataviewer version="19.19"><group id="Units" title="Einheiten" expanded="1" gate="lock"/></dataviewer>)"
        << true;
    QTest::newRow("any version") << R"(<dataviewer><group id="Units" title="Einheiten"/></dataviewer>)" << true;
    QTest::newRow("other version") << R"(<dataviewer version="51.2"><group id="Units"/></dataviewer>)" << false;
    QTest::newRow("bad gate") << R"(<dataviewer><group id="Units" gate="maybe"/></dataviewer>)" << false;
    QTest::newRow("bad flag") << R"(<dataviewer><group id="Units" expanded="yes"/></dataviewer>)" << false;
    QTest::newRow("twice") << R"(<dataviewer><group id="Units"/><group id="Units"/></dataviewer>)" << false;
    QTest::newRow("no id") << R"(<dataviewer><group title="x"/></dataviewer>)" << false;
    QTest::newRow("other root") << R"(<tagbase/>)" << false;
    QTest::newRow("broken xml") << R"(<dataviewer><group id="Units">)" << false;
}

// The version's file replaces the built-in description; a faulty one is passed over with a reason.
void TestDataViewerWidget::descriptionFile()
{
    QFETCH(QString, content);
    QFETCH(bool, valid);
    QTemporaryDir dir;
    // fileName maps a software version to the description file name that forVersion looks for in
    // the directory.
    QFile file(dir.filePath(ViewerDescription::fileName(QStringLiteral("19.19"))));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content.toUtf8());
    file.close();
    QString warning;
    // The warning stays empty only when the file was read and accepted. Otherwise the built-in
    // description is returned.
    const ViewerDescription description = ViewerDescription::forVersion(dir.path(), QStringLiteral("19.19"), &warning);
    QCOMPARE(warning.isEmpty(), valid);
    // An accepted file replaces the built-in description entirely: the Units title comes from the
    // file, and MeasuredValuesCommon, which the file does not mention, is no longer expanded. A
    // rejected file keeps the built-in, which expands it.
    QCOMPARE(description.group(QStringLiteral("Units")).title == QLatin1String("Einheiten"), valid);
    QCOMPARE(description.group(QStringLiteral("MeasuredValuesCommon")).expanded, !valid);
    if (!valid)
        return;
    m_widget->setDescription(description);
    m_widget->setTagBase(m_base.get());
    QCOMPARE(tree()->groupItem(QStringLiteral("Units"))->text(ParameterTree::NameColumn), QStringLiteral("Einheiten"));
    // A version that could name another path never reads a file.
    QVERIFY(ViewerDescription::forVersion(dir.path(), QStringLiteral("../19.19"), &warning)
                .group(QStringLiteral("MeasuredValuesCommon"))
                .expanded);
}

// The plug-in as the host sees it: description per version, values from the poller, forwarded signals.
void TestDataViewerWidget::pluginWiring()
{
    // TestEnv provides the settings and work paths that ICore needs before either plug-in is
    // initialized.
    TestEnv env;
    Core::ICore core(env.settingsPath(), env.workPath());
    QString error;
    TagBaseManager::TagBaseManagerPlugin manager;
    QVERIFY(manager.initialize({}, &error));
    DataViewerPlugin plugin;
    QVERIFY(plugin.initialize({}, &error));
    DataViewerWidget* widget = plugin.dataViewerWidget();
    // The description for the version is written where the plug-in looks for it, before the
    // version is set.
    QVERIFY(QDir().mkpath(DataViewerPlugin::descriptionDirectory()));
    QFile file(DataViewerPlugin::descriptionDirectory() + ViewerDescription::fileName(QStringLiteral("19.19")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"(<dataviewer version="19.19"><group id="Units" title="Einheiten" expanded="1"/></dataviewer>)");
    file.close();

    QSignalSpy loaded(&plugin, &DataViewerPlugin::baseDataViewerLoaded);
    // Loading the description is asynchronous: nothing is emitted at once, and the signal carrying
    // the version arrives within two seconds.
    plugin.setVersion(QStringLiteral("19.19"));
    QVERIFY(loaded.isEmpty());
    QVERIFY(loaded.wait(2000));
    QCOMPARE(loaded.first().first().toString(), QStringLiteral("19.19"));

    QSignalSpy polled(&plugin, &DataViewerPlugin::updateTagData);
    // The Units title and open state below come from the written file, not from the built-in
    // description.
    plugin.setTagBase(m_base.get());
    QTreeWidgetItem* units = widget->parameterTree()->groupItem(QStringLiteral("Units"));
    QCOMPARE(units->text(ParameterTree::NameColumn), QStringLiteral("Einheiten"));
    QVERIFY(units->isExpanded());
    QCOMPARE(polled.size(), 1);

    Tag* unit = m_base->findTag(visibleIdsOfGroup(*m_base, QStringLiteral("Units")).first());
    unit->setRawData({4});
    // An updateHR signal from the manager's tag base refreshes the widget's rows, as the value 4
    // showing in the open Units group proves.
    emit manager.tagBase()->updateHR();
    QCOMPARE(widget->parameterTree()->itemOf(unit)->text(ParameterTree::ValueColumn), QStringLiteral("4"));
    // updateAllBaseFirst and the run start each add one polled-list emission to the one from
    // setTagBase, giving three.
    plugin.updateAllBaseFirst();
    plugin.onRunStopUpdate(true);
    QCOMPARE(polled.size(), 3);

    QSignalSpy chosen(&plugin, &DataViewerPlugin::changeCurrentDevice);
    plugin.setInformationDevices({device("190001", 1502)});
    widget->selectDevice(0);
    // The plug-in forwards both the selection and the invalid device that clearing emits, giving
    // two signals.
    plugin.clearListDevices();
    QCOMPARE(chosen.size(), 2);
    QVERIFY(!chosen.last().first().value<InformationDevice>().isValid());
    // A port error passed through the plug-in appears in the widget's status line with the word
    // "denied".
    plugin.setPortError(2);
    QVERIFY(widget->statusText().contains(QLatin1String("denied")));
}

QTEST_MAIN(TestDataViewerWidget)
#include "tst_dataviewerwidget.moc"
