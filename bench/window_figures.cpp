// The 起名 window's figures on the built reference database, as a user meets them: the time to
// open it, from a surname typed to its list on screen (the deliberate wait included, and again
// with the whole list sorted by pinyin; with the processor time the program took for it), the
// memory with both windows open and 100 names kept, and the time to compare four kept names and to
// write the PDF of twenty. Not a Google Benchmark: each figure is an event-loop round trip.
// Settings and the shortlist go to QStandardPaths' test folder, never to the user's own.
#include "app/common/settings.h"
#include "app/common/shortlist_store.h"
#include "app/window/application.h"
#include "app/window/main_window.h"
#include "app/window/name_suggestions_window.h"
#include "app/window/save_file_chooser.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace Qt::Literals::StringLiterals;

template <typename T> T& find(const QObject& parent, const QString& name) {
    auto* found = parent.findChild<T*>(name);
    if (found == nullptr) {
        qFatal("no control %s", qPrintable(name));
    }
    return *found;
}

QWidget& topLevel(const char* className) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits(className) || widget->objectName() == QLatin1StringView(className)) {
            return *widget;
        }
    }
    qFatal("no window %s", className);
}

// The process's resident memory now and at its peak, in MB.
std::pair<double, double> residentMegabytes() {
    std::ifstream status("/proc/self/status");
    double now = 0;
    double peak = 0;
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) {
            now = std::stod(line.substr(6)) / 1024;
        } else if (line.starts_with("VmHWM:")) {
            peak = std::stod(line.substr(6)) / 1024;
        }
    }
    return {now, peak};
}

void selectRows(QAbstractItemView& view, int first, int count) {
    view.clearSelection();
    view.setCurrentIndex(view.model()->index(first, 1));
    for (int row = first; row < first + count; ++row) {
        view.selectionModel()->select(view.model()->index(row, 1),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void require(bool done, const char* what) {
    if (!done) {
        qFatal("%s", what);
    }
}

// The processor time the program has used, in ms: on a machine that other work shares, the
// time on the clock says more of the others than of the window.
double processorMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    QStandardPaths::setTestModeEnabled(true);
    wuge::Application application(argc, argv);
    QSettings().clear();
    QFile::remove(wuge::shortlistPath());

    wuge::TForm1 form(wuge::loadSettings(QStringLiteral(WUGE_BIN_DIR)),
                      WUGE_BIN_DIR "/wugeshu.dat");
    form.show();
    require(QTest::qWaitForWindowExposed(&form), "the main window was not shown");
    find<QLineEdit>(form, u"FlatEdit1"_s).setText(u"李"_s);
    QElapsedTimer opening;
    opening.start();
    find<QAction>(form, u"N2"_s).trigger();
    QWidget& window = topLevel("wuge::NameSuggestionsWindow");
    require(QTest::qWaitForWindowExposed(&window), "the 起名 window was not shown");
    std::printf("opening 起名 for 李, the data loaded and the first list painted: %.0f ms\n",
                static_cast<double>(opening.nsecsElapsed()) / 1e6);
    auto& surname = find<QLineEdit>(window, u"surnameEdit"_s);
    auto& count = find<QLabel>(window, u"countLabel"_s);
    auto& table = find<QTableView>(window, u"suggestionTable"_s);

    // From the text committed to the list painted: the wait of 100 ms, the ranking, the table.
    const auto typeSurnames = [&](const char* sort) {
        std::printf("typing a surname, until its list is painted, %s (5 runs each):\n", sort);
        for (const QString& name : {u"李"_s, u"王"_s, u"张"_s, u"欧阳"_s, u"司马"_s}) {
            std::vector<double> times;
            std::vector<double> processor;
            for (int run = 0; run < 5; ++run) {
                surname.clear();
                QTest::qWait(300);
                QInputMethodEvent event;
                event.setCommitString(name);
                QElapsedTimer timer;
                timer.start();
                const double processorBefore = processorMs();
                QApplication::sendEvent(&surname, &event);
                require(QTest::qWaitFor([&] { return count.text().startsWith(u"共 "_s); }, 5000),
                        "no list");
                table.viewport()->repaint();
                times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
                processor.push_back(processorMs() - processorBefore);
            }
            std::printf("  %-6s %-34s median %.0f ms, most %.0f ms; processor median %.0f ms, "
                        "most %.0f ms\n",
                        qPrintable(name), qPrintable(count.text()), median(times),
                        *std::ranges::max_element(times), median(processor),
                        *std::ranges::max_element(processor));
        }
    };
    typeSurnames("ranked");
    table.sortByColumn(2, Qt::AscendingOrder); // 拼音
    typeSurnames("sorted by pinyin");
    table.sortByColumn(3, Qt::DescendingOrder); // 得分, the ranked order again

    surname.setText(u"李"_s);
    require(QTest::qWaitFor([&] { return count.text().startsWith(u"共 "_s); }, 5000), "no list");
    table.setFocus();
    selectRows(table, 0, 100);
    find<QAction>(table, u"starAction"_s).trigger();
    QTest::mouseClick(&find<QPushButton>(window, u"shortlistButton"_s), Qt::LeftButton);
    QWidget& shortlist = topLevel("shortlistWindow");
    require(QTest::qWaitForWindowExposed(&shortlist), "the shortlist was not shown");
    QTest::qWait(200);
    const auto [now, peak] = residentMegabytes();
    std::printf("memory, both windows and the shortlist open, %zu names kept: %.1f MB resident, "
                "%.1f MB at most\n",
                wuge::readShortlist(wuge::shortlistPath()).size(), now, peak);

    auto& kept = find<QTableWidget>(shortlist, u"shortlistTable"_s);
    selectRows(kept, 0, 4);
    QElapsedTimer compare;
    compare.start();
    QTest::mouseClick(&find<QPushButton>(shortlist, u"compareButton"_s), Qt::LeftButton);
    QWidget& compared = topLevel("compareWindow");
    require(QTest::qWaitForWindowExposed(&compared), "the comparison was not shown");
    compared.repaint();
    std::printf("comparison of four kept names, until painted: %.0f ms\n",
                static_cast<double>(compare.nsecsElapsed()) / 1e6);

    QTemporaryDir folder;
    const QString pdf = folder.filePath(u"names.pdf"_s);
    table.setFocus();
    selectRows(table, 0, 20);
    wuge::answerNextSaveFile(pdf);
    QElapsedTimer sheet;
    sheet.start();
    find<QAction>(table, u"pdfAction"_s).trigger();
    std::printf("PDF of twenty names: %.0f ms, %lld bytes\n",
                static_cast<double>(sheet.nsecsElapsed()) / 1e6, QFileInfo(pdf).size());

    QSettings().clear();
    QFile::remove(wuge::shortlistPath());
    return 0;
}
