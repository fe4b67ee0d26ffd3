#pragma once

#include "app/common/shortlist_store.h"
#include "naming/name_description.h"

#include <QObject>
#include <functional>
#include <vector>

class QLabel;
class QWidget;

namespace wuge {

class CompareWindow;

// What can be done with names chosen in the 起名 list or in the shortlist: compare them side
// by side, or export them to CSV or PDF. Failures throw Error for the caller's guard to show.
class NameActions : public QObject {
    Q_OBJECT

public:
    // The facts of names, which need the reference data; throws Error when it cannot be read.
    using Describe =
        std::function<std::vector<NameDescription>(const std::vector<ShortlistEntry>&)>;

    static constexpr std::size_t kFewestCompared = 2;
    static constexpr std::size_t kMostCompared = 4;
    static bool canCompare(std::size_t names) {
        return names >= kFewestCompared && names <= kMostCompared;
    }

    NameActions(Describe describe, QWidget& window);

    void compare(const std::vector<ShortlistEntry>& names);
    // Each asks for a file and returns the path saved, empty when the user chose none.
    QString exportCsv(const std::vector<ShortlistEntry>& names);
    QString exportPdf(const std::vector<ShortlistEntry>& names);

    // The line beneath a window that says where the last export went, hidden until then. It
    // wraps a long path rather than widen the window.
    static QLabel* makeSavedLine(QWidget& parent);
    // Shows on `line` where a file was saved; a path empty leaves the line as it is.
    static void showSaved(QLabel& line, const QString& path);

private:
    Describe describe_;
    QWidget& window_;
    CompareWindow* compare_ = nullptr; // made when first asked for
};

} // namespace wuge
