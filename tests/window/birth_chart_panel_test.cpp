#include "app/window/birth_chart_panel.h"
#include "app/window/name_facts_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

namespace wuge::testing {

using namespace Qt::Literals::StringLiterals;

// 起名's birth date: off, it favours nothing; on, it draws the chart of the date and 时辰 and
// gives the chart's favourable elements, three pillars when the 时辰 is not known. And the
// characters' elements in a name's details.
class BirthChartPanelTest : public QObject {
    Q_OBJECT

private slots:
    void favoursNothingUntilTicked() {
        BirthChartPanel panel;
        QVERIFY(panel.favourableElements().empty());
        QVERIFY(!panel.findChild<QDateEdit*>()->isEnabled());
    }

    void drawsTheChartOfTheDateAndHour() {
        BirthChartPanel panel;
        QSignalSpy changed(&panel, &BirthChartPanel::changed);
        panel.findChild<QDateEdit*>()->setDate(QDate(2000, 1, 1));
        panel.findChild<QComboBox*>()->setCurrentIndex(7); // 午时
        panel.findChild<QCheckBox*>()->setChecked(true);
        QVERIFY(changed.count() >= 1);
        const auto* pillars = panel.findChild<QTableWidget*>();
        QCOMPARE(pillars->item(0, 0)->text(), u"己土"_s);
        QCOMPARE(pillars->item(1, 1)->text(), u"子水"_s);
        QCOMPARE(pillars->item(0, 3)->text(), u"戊土"_s);
        QCOMPARE(pillars->item(1, 3)->text(), u"午火"_s);
        QCOMPARE(panel.favourableElements(), (std::vector<std::string>{"金", "水"}));
        QVERIFY(panel.findChild<QLabel*>()->text().contains(u"喜用神：金水"_s));

        panel.findChild<QComboBox*>()->setCurrentIndex(0); // 时辰不详
        QCOMPARE(pillars->item(0, 3)->text(), u"不详"_s);
        QVERIFY(!panel.favourableElements().empty());

        panel.findChild<QCheckBox*>()->setChecked(false);
        QVERIFY(panel.favourableElements().empty());
    }

    void detailsNameEachCharactersElement() {
        NameDescription name;
        name.surname = "李";
        name.givenName = "小龙";
        name.elements = {"", "土"};
        QCOMPARE(factValue(factLines(name), u"五行"_s), u"小：?；龙：土"_s);
        // A file without elements shows no line for them.
        name.elements = {"", ""};
        QCOMPARE(factValue(factLines(name), u"五行"_s), QString());
    }
};

} // namespace wuge::testing

QTEST_MAIN(wuge::testing::BirthChartPanelTest)
#include "birth_chart_panel_test.moc"
