#pragma once

#include <QWidget>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QTableWidget;

namespace wuge {

// 起名's birth date: a date and a 时辰 (不详 allowed), the chart drawn from them as a small table
// of pillars with their elements, the counts of the five elements and the favourable elements
// that the list then prefers. Off until its box is ticked; the birth is kept only while the
// program runs, never in the settings.
class BirthChartPanel : public QWidget {
    Q_OBJECT

public:
    explicit BirthChartPanel(QWidget* parent = nullptr);

    // The chart's favourable elements (UTF-8 木…水), or none while the panel is off.
    std::vector<std::string> favourableElements() const;

signals:
    void changed();

private:
    void redraw();

    QCheckBox* use_;
    QDateEdit* date_;
    QComboBox* hour_;
    QTableWidget* pillars_;
    QLabel* counts_;
    std::vector<std::string> favourable_;
};

} // namespace wuge
