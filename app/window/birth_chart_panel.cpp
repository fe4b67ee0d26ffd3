#include "birth_chart_panel.h"

#include "birthchart/birth_chart.h"
#include "birthchart/birth_input_error.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>
#include <optional>

namespace wuge {

namespace {

using namespace Qt::Literals::StringLiterals;

QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The 时辰 in order; a chosen one is drawn at its middle hour, 子 at midnight.
constexpr std::array<const char16_t*, 12> kHours = {
    u"子时 23–01", u"丑时 01–03", u"寅时 03–05", u"卯时 05–07", u"辰时 07–09", u"巳时 09–11",
    u"午时 11–13", u"未时 13–15", u"申时 15–17", u"酉时 17–19", u"戌时 19–21", u"亥时 21–23"};

QString pillarCell(int stem, int branch, bool top) {
    return top ? text(stemName(stem)) + text(elementName(stemElement(stem)))
               : text(branchName(branch)) + text(elementName(branchElement(branch)));
}

} // namespace

BirthChartPanel::BirthChartPanel(QWidget* parent)
    : QWidget(parent), use_(new QCheckBox(u"按生辰八字（喜用神）排序"_s)), date_(new QDateEdit),
      hour_(new QComboBox), pillars_(new QTableWidget(2, 4)), counts_(new QLabel) {
    setObjectName(u"birthChartPanel"_s);
    date_->setDisplayFormat(u"yyyy-MM-dd"_s);
    date_->setCalendarPopup(true);
    date_->setDateRange(QDate(1900, 1, 1), QDate(2100, 12, 31));
    date_->setDate(QDate(2024, 1, 1));
    hour_->addItem(u"时辰不详"_s);
    for (const char16_t* hour : kHours) {
        hour_->addItem(QString::fromUtf16(hour));
    }
    hour_->setToolTip(u"按北京时间（标准时间，不计夏令时）的时辰"_s);
    pillars_->setHorizontalHeaderLabels({u"年柱"_s, u"月柱"_s, u"日柱"_s, u"时柱"_s});
    pillars_->setVerticalHeaderLabels({u"天干"_s, u"地支"_s});
    pillars_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pillars_->setFocusPolicy(Qt::NoFocus);
    pillars_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    pillars_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pillars_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pillars_->setFixedHeight(pillars_->horizontalHeader()->sizeHint().height() +
                             2 * pillars_->verticalHeader()->defaultSectionSize() + 4);
    counts_->setTextFormat(Qt::PlainText);
    counts_->setWordWrap(true);

    auto* inputs = new QHBoxLayout;
    inputs->setContentsMargins(0, 0, 0, 0);
    inputs->addWidget(use_);
    inputs->addWidget(date_);
    inputs->addWidget(hour_);
    inputs->addStretch(1);
    auto* chart = new QHBoxLayout;
    chart->setContentsMargins(0, 0, 0, 0);
    chart->addWidget(pillars_);
    chart->addWidget(counts_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(inputs);
    layout->addLayout(chart);

    connect(use_, &QCheckBox::toggled, this, &BirthChartPanel::redraw);
    connect(date_, &QDateEdit::dateChanged, this, &BirthChartPanel::redraw);
    connect(hour_, &QComboBox::currentIndexChanged, this, &BirthChartPanel::redraw);
    redraw();
}

std::vector<std::string> BirthChartPanel::favourableElements() const {
    return favourable_;
}

void BirthChartPanel::redraw() {
    const bool on = use_->isChecked();
    date_->setEnabled(on);
    hour_->setEnabled(on);
    pillars_->setVisible(on);
    counts_->setVisible(on);
    favourable_.clear();
    if (on) {
        BirthInput input;
        input.year = date_->date().year();
        input.month = date_->date().month();
        input.day = date_->date().day();
        if (hour_->currentIndex() > 0) {
            input.hour = ((hour_->currentIndex() - 1) * 2) % 24;
            input.clockIsStandard = true;
        }
        try {
            const BirthChart chart = makeBirthChart(input);
            const std::array<std::optional<Pillar>, 4> pillars = {chart.year, chart.month,
                                                                  chart.day, chart.hour};
            for (int column = 0; column < 4; ++column) {
                const auto& pillar = pillars[static_cast<std::size_t>(column)];
                for (int row = 0; row < 2; ++row) {
                    pillars_->setItem(row, column,
                                      new QTableWidgetItem(
                                          pillar
                                              ? pillarCell(pillar->stem, pillar->branch, row == 0)
                                              : u"不详"_s));
                }
            }
            QString summary = u"五行："_s;
            for (int e = 0; e < kElementCount; ++e) {
                summary += text(elementName(static_cast<Element>(e))) + u' ' +
                           QString::number(chart.visibleCounts[static_cast<std::size_t>(e)]) +
                           u"  "_s;
            }
            summary += u"\n日主："_s + text(stemName(chart.dayMaster)) +
                       text(elementName(stemElement(chart.dayMaster))) +
                       (chart.strength == Strength::strong ? u"，身强"_s : u"，身弱"_s) +
                       u"\n喜用神："_s;
            for (const Element element : chart.favourable) {
                summary += text(elementName(element));
                favourable_.emplace_back(elementName(element));
            }
            counts_->setText(summary);
        } catch (const BirthInputError& error) {
            pillars_->clearContents();
            counts_->setText(QString::fromUtf8(error.what()));
        }
    }
    emit changed();
}

} // namespace wuge
