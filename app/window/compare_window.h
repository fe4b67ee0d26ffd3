#pragma once

#include "naming/name_description.h"

#include <QWidget>
#include <vector>

class QTableWidget;

namespace wuge {

// Names side by side: a column each, a row for each line of their facts.
class CompareWindow : public QWidget {
    Q_OBJECT

public:
    explicit CompareWindow(QWidget* parent);

    // Shows these names in place of any before.
    void showNames(const std::vector<NameDescription>& names);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QTableWidget* table_;
};

} // namespace wuge
