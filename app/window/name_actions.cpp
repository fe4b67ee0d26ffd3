#include "name_actions.h"

#include "compare_window.h"
#include "name_export.h"
#include "reading/error.h"
#include "reading/gbk_text.h"
#include "save_file_chooser.h"

#include <QDir>
#include <QLabel>

namespace wuge {

using namespace Qt::Literals::StringLiterals;

NameActions::NameActions(Describe describe, QWidget& window)
    : QObject(&window), describe_(std::move(describe)), window_(window) {}

void NameActions::compare(const std::vector<ShortlistEntry>& names) {
    if (!canCompare(names.size())) {
        throw Error(utf8ToGbk("请选两到四个名字来比较"));
    }
    const std::vector<NameDescription> described = describe_(names);
    if (compare_ == nullptr) {
        compare_ = new CompareWindow(&window_);
    }
    compare_->showNames(described);
}

QString NameActions::exportCsv(const std::vector<ShortlistEntry>& names) {
    QString path = chooseSaveFile(&window_, u"导出为 CSV"_s, u"名字.csv"_s, u"CSV 表格 (*.csv)"_s);
    if (!path.isEmpty()) {
        writeNamesCsv(path, describe_(names));
    }
    return path;
}

QString NameActions::exportPdf(const std::vector<ShortlistEntry>& names) {
    QString path = chooseSaveFile(&window_, u"导出为 PDF"_s, u"名字.pdf"_s, u"PDF 文件 (*.pdf)"_s);
    if (!path.isEmpty()) {
        writeNamesPdf(path, describe_(names));
    }
    return path;
}

QLabel* NameActions::makeSavedLine(QWidget& parent) {
    auto* line = new QLabel(&parent);
    line->setObjectName(u"savedLabel"_s);
    line->setTextFormat(Qt::PlainText);
    line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line->setWordWrap(true);
    line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    line->hide();
    return line;
}

void NameActions::showSaved(QLabel& line, const QString& path) {
    if (!path.isEmpty()) {
        line.setText(u"已保存到 %1"_s.arg(QDir::toNativeSeparators(path)));
        line.show();
    }
}

} // namespace wuge
