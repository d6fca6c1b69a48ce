/*
 * Tests the two item delegates that edit EEPROM values in a tree. HexSpinBoxDelegate edits a hex
 * cell through a HexSpinBox. TreeWidgetDelegate picks an editor widget for each tag from a
 * parameters table keyed by the tag id. Each test builds a one-row model with Row and asks a
 * delegate for an editor on the value cell. It then drives the usual createEditor, setEditorData,
 * setModelData sequence, checking how the widget is set up and what text lands back in the model.
 */
#include <flowmeter/eeprom/hexspinboxdelegate.h>
#include <flowmeter/eeprom/treewidgetdelegate.h>
#include <flowmeter/widgets/hexspinbox.h>

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

using namespace FlowMeter;

namespace {
// A one-row model: the tag id in column 0, the shown value in column 1.
struct Row {
    // The tag id goes under Qt::UserRole on the column-0 item, not into its text;
    // TreeWidgetDelegate chooses the editor for the column-1 cell by this tag, so both must sit on
    // the same row.
    Row(const QString& tag, const QString& value)
    {
        model.appendRow({new QStandardItem, new QStandardItem(value)});
        model.item(0, 0)->setData(tag, Qt::UserRole);
    }
    // Index of the value cell, row 0 column 1, which every test hands to the delegates.
    QModelIndex value() const { return model.index(0, 1); }
    QStandardItemModel model;
};

// Each entry maps a tag id to an editor class name and ordered name/value pairs: for the combo box
// they are item text and item data, for the other editors they are settings such as limits,
// decimals, input mask and maximum length, as the checks below show.
TreeWidgetDelegate::Parameters parameters()
{
    TreeWidgetDelegate::Parameters p;
    p.insert(QStringLiteral("switch"), {QStringLiteral("QComboBox"), {{"Off", "0"}, {"On", "1"}}});
    p.insert(QStringLiteral("date"), {QStringLiteral("QDateEdit"), {{"day", "0"}, {"month", "1"}, {"year", "2"}}});
    p.insert(QStringLiteral("diameter"),
             {QStringLiteral("QDoubleSpinBox"), {{"minimum", "-10"}, {"maximum", "500"}, {"decimals", "3"}}});
    p.insert(QStringLiteral("count"), {QStringLiteral("QSpinBox"), {{"minimum", "0"}, {"maximum", "255"}}});
    p.insert(QStringLiteral("version"), {QStringLiteral("QLineEdit"), {{"inputMask", "009.009"}, {"size", "7"}}});
    return p;
}
} // namespace

class TestEEPROMEditors : public QObject {
    Q_OBJECT
private slots:
    void hexCellRoundTrip()
    {
        // The hex delegate is given no tag id; it builds the same editor without one.
        Row row(QString(), QStringLiteral("2E71"));
        HexSpinBoxDelegate delegate;
        QWidget parent;
        // An empty style option is enough; the editor is a child of the local parent, and the
        // unique_ptr, declared later, deletes it first, which also detaches it from the parent.
        std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, {}, row.value()));
        auto* spin = qobject_cast<HexSpinBox*>(editor.get());
        QVERIFY(spin);
        // The range covers one full 16-bit register.
        QCOMPARE(spin->maximum(), 0xFFFF);
        // The model text "2E71" is read as hex, so the editor holds 0x2E71 and not a decimal
        // value.
        delegate.setEditorData(spin, row.value());
        QCOMPARE(spin->hexValue(), 0x2E71);
        // A second fill (a view refresh) keeps what the user typed.
        spin->setHexValue(0xBEEF);
        delegate.setEditorData(spin, row.value());
        // setModelData writes upper-case hex without a prefix, so 0xBEEF is stored as "BEEF".
        delegate.setModelData(spin, &row.model, row.value());
        QCOMPARE(row.value().data().toString(), QStringLiteral("BEEF"));
    }
    // Digits typed into the cell editor stay in the order typed.
    void typedDigitsKeepTheirOrder_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("digits") << "AB12"
                                << "0xAB12"
                                << "AB12";
        QTest::newRow("lower case") << "beef"
                                    << "0xBEEF"
                                    << "BEEF";
        // The editor shows all four typed digits, 0x00FF, but the stored text drops the leading
        // zeros and becomes "FF".
        QTest::newRow("leading zeros") << "00fF"
                                       << "0x00FF"
                                       << "FF";
    }
    void typedDigitsKeepTheirOrder()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        Row row(QString(), QStringLiteral("0"));
        HexSpinBoxDelegate delegate;
        QWidget parent;
        std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, {}, row.value()));
        auto* spin = qobject_cast<HexSpinBox*>(editor.get());
        QVERIFY(spin);
        delegate.setEditorData(spin, row.value());
        // Selecting all first makes the typed digits replace the initial 0 instead of landing
        // beside it.
        spin->selectAll();
        QTest::keyClicks(spin, typed);
        // The shown text has a 0x prefix and upper-case digits: typing "beef" shows "0xBEEF".
        QCOMPARE(spin->text(), shown);
        delegate.setModelData(spin, &row.model, row.value());
        QCOMPARE(row.value().data().toString(), stored);
    }
    void comboOffersTheLayoutsItems()
    {
        // The model holds the item text "On", not its data "1".
        Row row(QStringLiteral("switch"), QStringLiteral("On"));
        TreeWidgetDelegate delegate;
        delegate.setHashWidgetTagParameters(parameters());
        QWidget parent;
        std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, {}, row.value()));
        auto* combo = qobject_cast<QComboBox*>(editor.get());
        QVERIFY(combo);
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(0), QStringLiteral("Off"));
        QCOMPARE(combo->itemData(1).toString(), QStringLiteral("1"));
        delegate.setEditorData(combo, row.value());
        // The model's "On" selects index 1.
        QCOMPARE(combo->currentIndex(), 1);
        combo->setCurrentIndex(0);
        delegate.setModelData(combo, &row.model, row.value());
        // setModelData writes the chosen item's text, not its data, so index 0 stores "Off".
        QCOMPARE(row.value().data().toString(), QStringLiteral("Off"));
    }
    void editorsByType()
    {
        TreeWidgetDelegate delegate;
        delegate.setHashWidgetTagParameters(parameters());
        QWidget parent;

        Row date(QStringLiteral("date"), QStringLiteral("05.03.2021"));
        std::unique_ptr<QWidget> dateEditor(delegate.createEditor(&parent, {}, date.value()));
        auto* dateEdit = qobject_cast<QDateEdit*>(dateEditor.get());
        // The date editor opens with a calendar popup.
        QVERIFY(dateEdit && dateEdit->calendarPopup());
        // The day, month and year pairs become dynamic string properties on the editor, so "year"
        // reads back as "2".
        QCOMPARE(dateEdit->property("year").toString(), QStringLiteral("2"));
        delegate.setEditorData(dateEdit, date.value());
        // The model text "05.03.2021" is read as day.month.year.
        QCOMPARE(dateEdit->date(), QDate(2021, 3, 5));
        dateEdit->setDate(QDate(2024, 12, 31));
        delegate.setModelData(dateEdit, &date.model, date.value());
        // The date is written back in the same day.month.year form: 31 December 2024 gives
        // "31.12.2024".
        QCOMPARE(date.value().data().toString(), QStringLiteral("31.12.2024"));

        Row diameter(QStringLiteral("diameter"), QStringLiteral("52.5"));
        std::unique_ptr<QWidget> spinEditor(delegate.createEditor(&parent, {}, diameter.value()));
        auto* spin = qobject_cast<QDoubleSpinBox*>(spinEditor.get());
        QVERIFY(spin);
        // The string pairs "3", "-10" and "500" are turned into numeric settings.
        QCOMPARE(spin->decimals(), 3);
        QCOMPARE(spin->minimum(), -10.0);
        QCOMPARE(spin->maximum(), 500.0);

        Row count(QStringLiteral("count"), QStringLiteral("7"));
        std::unique_ptr<QWidget> countEditor(delegate.createEditor(&parent, {}, count.value()));
        QCOMPARE(qobject_cast<QSpinBox*>(countEditor.get())->maximum(), 255);

        Row version(QStringLiteral("version"), QStringLiteral("2.3"));
        std::unique_ptr<QWidget> lineEditor(delegate.createEditor(&parent, {}, version.value()));
        auto* line = qobject_cast<QLineEdit*>(lineEditor.get());
        QVERIFY(line);
        QCOMPARE(line->inputMask(), QStringLiteral("009.009"));
        // The "size" pair sets the line edit's maximum length.
        QCOMPARE(line->maxLength(), 7);

        // Only the two value columns are edited, and a tag without a layout entry is not.
        QVERIFY(!delegate.createEditor(&parent, {}, count.model.index(0, 0)));
        Row unknown(QStringLiteral("unknown"), QStringLiteral("1"));
        QVERIFY(!delegate.createEditor(&parent, {}, unknown.value()));
    }
};

// QTEST_MAIN provides the QApplication that the editor widgets need.
QTEST_MAIN(TestEEPROMEditors)
#include "tst_eepromeditors.moc"
