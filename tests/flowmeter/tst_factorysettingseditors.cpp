/*
 * Checks the item delegates of the factory settings page. Each test builds a small two-column item
 * model, asks a delegate for an editor for each cell, and checks the editor's type, its bounds and
 * the text written back to the model. The tree and environment delegates take a limits map keyed
 * by tag name. The order form delegate takes sections read from the shipped order form file, and
 * it refuses to give an editor until the codes that editor depends on are chosen. Each refusal
 * shows a message, which the scripted prompter expects in order and answers with Ok. A code counts
 * as chosen once its id is stored under kCodeIdRole.
 */
#include "scriptedprompter.h"
#include "testenv.h"

#include <flowmeter/common/configfileloader.h>
#include <flowmeter/factorysettings/factorysettingsfiles.h>
#include <flowmeter/factorysettings/factorysettingstableenvparamsdelegate.h>
#include <flowmeter/factorysettings/factorysettingstableorderfromdelegate.h>
#include <flowmeter/factorysettings/factorysettingstreedelegate.h>

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

using namespace FlowMeter;

namespace {
// Role under which the order form delegate keeps a chosen code's id, while the display role holds
// the code's name; the DN cell shows 50 here and keeps DN50.
const int kCodeIdRole = Qt::UserRole + 1;

// A two-column model like the page's views: the tag name or section id in the user data.
QStandardItemModel* model(const QStringList& names, int keyColumn)
{
    // The caller owns the returned model, and every test wraps it in a unique_ptr. Only keyColumn
    // of each row gets user data, so the other column is left free for values.
    auto* m = new QStandardItemModel(names.size(), 2);
    for (int row = 0; row < names.size(); ++row)
        m->setData(m->index(row, keyColumn), names.at(row), Qt::UserRole);
    return m;
}

// Loads the shipped 19.19 order form from the source tree and indexes its sections by id. If an id
// were repeated, the last section read would win.
QMap<QString, OrderFormSection> shippedOrderForm()
{
    ConfigFileLoader loader;
    loader.load(TestEnv::sourceDir() +
                    QStringLiteral(
                        "/data/TV19Vort_Config/configmodules/flowmeter/factorysettings/orderform_19.19.xml"),
                QStringLiteral("orderform"), QStringLiteral("19.19"));
    QMap<QString, OrderFormSection> sections;
    for (const OrderFormSection& section : FactorySettingsFiles::readOrderForm(loader.root()))
        sections.insert(section.id, section);
    return sections;
}

// Returns the item texts of a combo box editor. For a null editor or any other widget the cast
// yields null and the list stays empty, so a comparison fails instead of crashing.
QStringList items(QWidget* editor)
{
    QStringList names;
    auto* combo = qobject_cast<QComboBox*>(editor);
    for (int i = 0; combo && i < combo->count(); ++i)
        names << combo->itemText(i);
    return names;
}
} // namespace

class TestFactorySettingsEditors : public QObject {
    Q_OBJECT
private slots:
    // The limits for tag k are default 18.46, minimum 1, maximum 100 and four decimals. The name
    // cell in column 0 gets no editor.
    void treeEditorFollowsTheLimits()
    {
        LimitsMap limits;
        limits.insert(QStringLiteral("k"), {18.46, 1, 100, 4});
        FactorySettingsTreeDelegate delegate(limits);
        std::unique_ptr<QStandardItemModel> m(model({QStringLiteral("k"), QStringLiteral("free")}, 0));
        QWidget parent;
        QVERIFY(!delegate.createEditor(&parent, {}, m->index(0, 0)));

        m->setData(m->index(0, 1), QStringLiteral("20.5"));
        auto* spin = qobject_cast<QDoubleSpinBox*>(delegate.createEditor(&parent, {}, m->index(0, 1)));
        QVERIFY(spin);
        delegate.setEditorData(spin, m->index(0, 1));
        QCOMPARE(spin->decimals(), 4);
        QCOMPARE(spin->maximum(), 100.0);
        QCOMPARE(spin->value(), 20.5);
        // A refresh of the model while the user types keeps the typed value.
        spin->setValue(42.125);
        m->setData(m->index(0, 1), QStringLiteral("30"));
        delegate.setEditorData(spin, m->index(0, 1));
        QCOMPARE(spin->value(), 42.125);
        QSignalSpy finished(&delegate, &FactorySettingsTreeDelegate::finished);
        delegate.setModelData(spin, m.get(), m->index(0, 1));
        // The value is written with the tag's four decimals, so 42.125 becomes 42.1250, and
        // finished fires once for the write.
        QCOMPARE(m->index(0, 1).data().toString(), QStringLiteral("42.1250"));
        QCOMPARE(finished.size(), 1);

        // Without limits only 0 can be entered.
        m->setData(m->index(1, 1), QStringLiteral("7"));
        // Row free has no limits entry; the model holds 7, but the range 0..0 clamps the shown
        // value to 0.
        auto* free = qobject_cast<QDoubleSpinBox*>(delegate.createEditor(&parent, {}, m->index(1, 1)));
        delegate.setEditorData(free, m->index(1, 1));
        QCOMPARE(free->minimum(), 0.0);
        QCOMPARE(free->maximum(), 0.0);
        QCOMPARE(free->value(), 0.0);
    }

    // Keys sit in column 0 here, and the limits choose the editor: zero decimals give an integer
    // spin box, one decimal gives a double spin box, and a tag with no limits entry gets no
    // editor.
    void envEditorsByParameter()
    {
        LimitsMap limits;
        limits.insert(QStringLiteral("tavo::ConfigurationParametersCommon::sensType"), {1, 0, 3, 0});
        limits.insert(QStringLiteral("tavo::IndividualVariables::specifiedDensity"), {998.2, 0.1, 2000, 1});
        FactorySettingsTableEnvParamsDelegate delegate(limits);
        std::unique_ptr<QStandardItemModel> m(
            model({QStringLiteral("tavo::ConfigurationParametersCommon::sensType"),
                   QStringLiteral("tavo::IndividualVariables::specifiedDensity"),
                   QStringLiteral("tavo::IndividualVariables::refKFactor")},
                  0));
        QWidget parent;
        auto* sensType = qobject_cast<QSpinBox*>(delegate.createEditor(&parent, {}, m->index(0, 1)));
        QVERIFY(sensType);
        QCOMPARE(sensType->maximum(), 3);
        auto* density = qobject_cast<QDoubleSpinBox*>(delegate.createEditor(&parent, {}, m->index(1, 1)));
        QVERIFY(density);
        QCOMPARE(density->decimals(), 1);
        QCOMPARE(density->minimum(), 0.1);
        QVERIFY(!delegate.createEditor(&parent, {}, m->index(2, 1)));
        // With one decimal the spin box holds 1.25 as 1.3, and that text is what reaches the
        // model.
        density->setValue(1.25);
        delegate.setModelData(density, m.get(), m->index(1, 1));
        QCOMPARE(m->index(1, 1).data().toString(), QStringLiteral("1.3"));
    }

    // Rows are 0 serialNumber, 1 productionDate, 2 FlangeType, 3 ProcessFluid, 4 DN, 5 Range and 6
    // Temperature, with keys in column 1, the edited column.
    void orderCodesDependOnTheChoicesMade()
    {
        const QMap<QString, OrderFormSection> sections = shippedOrderForm();
        FactorySettingsTableOrderFromDelegate delegate(sections);
        std::unique_ptr<QStandardItemModel> m(model(
            {"serialNumber", "productionDate", "FlangeType", "ProcessFluid", "DN", "Range", "Temperature"},
            1));
        const auto cell = [&](int row) { return m->index(row, 1); };
        QWidget parent;
        ScriptedPrompter prompter;
        // The expected messages must appear in this order. The DN editor needs a flange type, and
        // the range editor asks for the flange type first as well.
        prompter.expectMessage(QStringLiteral("Specify the type of connection to the process!"),
                               QMessageBox::Ok);
        QVERIFY(!delegate.createEditor(&parent, {}, cell(4)));
        prompter.expectMessage(QStringLiteral("Specify the type of connection to the process"),
                               QMessageBox::Ok);
        QVERIFY(!delegate.createEditor(&parent, {}, cell(5)));

        // Choosing Threaded narrows DN to the codes allowed with it, but the range still needs a
        // DN.
        m->setData(cell(2), QStringLiteral("Threaded"), kCodeIdRole);
        QWidget* dn = delegate.createEditor(&parent, {}, cell(4));
        QCOMPARE(items(dn), QStringList({"15", "25", "32", "40", "50"}));
        prompter.expectMessage(QStringLiteral("Specify the nominal diameter of the flow meter!"),
                               QMessageBox::Ok);
        QVERIFY(!delegate.createEditor(&parent, {}, cell(5)));

        // The chosen code's name is shown and its id kept for the write.
        QSignalSpy finished(&delegate, &FactorySettingsTableOrderFromDelegate::finished);
        delegate.setEditorData(dn, cell(4));
        qobject_cast<QComboBox*>(dn)->setCurrentText(QStringLiteral("50"));
        delegate.setModelData(dn, m.get(), cell(4));
        QCOMPARE(cell(4).data().toString(), QStringLiteral("50"));
        QCOMPARE(cell(4).data(kCodeIdRole).toString(), QStringLiteral("DN50"));
        QCOMPARE(finished.size(), 1);
        // With DN50 chosen, the range editor asks for the fluid next; once Gas is set, only G50 is
        // left.
        prompter.expectMessage(QStringLiteral("Specify the type of medium to be measured!"), QMessageBox::Ok);
        QVERIFY(!delegate.createEditor(&parent, {}, cell(5)));
        m->setData(cell(3), QStringLiteral("Gas"), kCodeIdRole);
        QCOMPARE(items(delegate.createEditor(&parent, {}, cell(5))), QStringList({"G50"}));
        // Temperature opens without a message and lists four codes.
        QCOMPARE(items(delegate.createEditor(&parent, {}, cell(6))).size(), 4);
        // The prompter must report no problems; if it does, its text is printed with the failure.
        QVERIFY2(prompter.problems().isEmpty(), qPrintable(prompter.problems()));
    }

    // The serial number gets an integer spin box capped at 0xFFFFFF. The date editor opens a
    // calendar popup and reads and writes day.month.year, with a two-digit day and month.
    void serialNumberAndDateEditors()
    {
        const QMap<QString, OrderFormSection> sections = shippedOrderForm();
        FactorySettingsTableOrderFromDelegate delegate(sections);
        std::unique_ptr<QStandardItemModel> m(model({"serialNumber", "productionDate"}, 1));
        QWidget parent;
        auto* serial = qobject_cast<QSpinBox*>(delegate.createEditor(&parent, {}, m->index(0, 1)));
        QVERIFY(serial);
        QCOMPARE(serial->maximum(), 0xFFFFFF);
        auto* date = qobject_cast<QDateEdit*>(delegate.createEditor(&parent, {}, m->index(1, 1)));
        QVERIFY(date && date->calendarPopup());
        m->setData(m->index(1, 1), QStringLiteral("05.03.2021"));
        delegate.setEditorData(date, m->index(1, 1));
        QCOMPARE(date->date(), QDate(2021, 3, 5));
        date->setDate(QDate(2026, 11, 17));
        delegate.setModelData(date, m.get(), m->index(1, 1));
        QCOMPARE(m->index(1, 1).data().toString(), QStringLiteral("17.11.2026"));
    }
};

// QTEST_MAIN builds a full application, which the widget editors need.
QTEST_MAIN(TestFactorySettingsEditors)
#include "tst_factorysettingseditors.moc"
