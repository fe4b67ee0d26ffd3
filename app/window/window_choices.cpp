#include "window_choices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QTableView>

namespace wuge {

using namespace Qt::Literals::StringLiterals;

namespace {

// The controls that a form names itself; Qt's inner parts have no names or "qt_" ones.
template <typename Control> QList<Control*> namedControls(const QWidget& window) {
    QList<Control*> controls = window.findChildren<Control*>();
    controls.removeIf([](const Control* c) {
        return c->objectName().isEmpty() || c->objectName().startsWith(u"qt_"_s);
    });
    return controls;
}

} // namespace

void saveChoices(const QWidget& window, const QString& group) {
    QSettings settings;
    settings.beginGroup(group);
    for (const QLineEdit* edit : namedControls<QLineEdit>(window)) {
        settings.setValue(edit->objectName(), edit->text());
    }
    for (const QComboBox* box : namedControls<QComboBox>(window)) {
        settings.setValue(box->objectName(), box->currentIndex());
    }
    for (const QCheckBox* check : namedControls<QCheckBox>(window)) {
        settings.setValue(check->objectName(), check->isChecked());
    }
    for (const QTableView* table : namedControls<QTableView>(window)) {
        const QHeaderView* header = table->horizontalHeader();
        settings.setValue(table->objectName() + u"/sortColumn"_s, header->sortIndicatorSection());
        settings.setValue(table->objectName() + u"/sortOrder"_s,
                          static_cast<int>(header->sortIndicatorOrder()));
    }
    for (const QSplitter* splitter : namedControls<QSplitter>(window)) {
        settings.setValue(splitter->objectName(), splitter->saveState());
    }
    settings.setValue(u"size"_s, window.size());
}

void restoreChoices(QWidget& window, const QString& group) {
    QSettings settings;
    settings.beginGroup(group);
    const auto saved = [&settings](const QString& key) { return settings.value(key); };
    for (QLineEdit* edit : namedControls<QLineEdit>(window)) {
        if (const QVariant text = saved(edit->objectName()); text.isValid()) {
            edit->setText(text.toString());
        }
    }
    for (QComboBox* box : namedControls<QComboBox>(window)) {
        bool ok = false;
        const int index = saved(box->objectName()).toInt(&ok);
        if (ok && index >= 0 && index < box->count()) {
            box->setCurrentIndex(index);
        }
    }
    for (QCheckBox* check : namedControls<QCheckBox>(window)) {
        if (const QVariant checked = saved(check->objectName()); checked.isValid()) {
            check->setChecked(checked.toBool());
        }
    }
    for (QTableView* table : namedControls<QTableView>(window)) {
        bool columnOk = false;
        bool orderOk = false;
        const int column = saved(table->objectName() + u"/sortColumn"_s).toInt(&columnOk);
        const int order = saved(table->objectName() + u"/sortOrder"_s).toInt(&orderOk);
        if (columnOk && orderOk && column >= 0 && table->model() != nullptr &&
            column < table->model()->columnCount() &&
            (order == Qt::AscendingOrder || order == Qt::DescendingOrder)) {
            table->horizontalHeader()->setSortIndicator(column, Qt::SortOrder(order));
        }
    }
    for (QSplitter* splitter : namedControls<QSplitter>(window)) {
        splitter->restoreState(saved(splitter->objectName()).toByteArray());
    }
    // A size saved on a larger screen, or by a version whose window could grow too wide, is
    // left: the window would not fit on this screen.
    const QSize available = window.screen()->availableSize();
    if (const QSize size = saved(u"size"_s).toSize(); size.isValid() &&
                                                      size.width() <= available.width() &&
                                                      size.height() <= available.height()) {
        window.resize(size.expandedTo(window.minimumSizeHint()));
    }
}

} // namespace wuge
