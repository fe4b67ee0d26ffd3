#include "name_export.h"

#include "app/common/whole_file.h"
#include "name_facts_text.h"
#include "naming/name_fact_lines.h"
#include "reading/error.h"
#include "reading/gbk_text.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <iterator>

namespace wuge {

using namespace Qt::Literals::StringLiterals;

namespace {

[[noreturn]] void fail(const QString& path, const QString& problem) {
    const QString message = u"无法写入 %1：%2"_s.arg(QDir::toNativeSeparators(path), problem);
    throw Error(utf8ToGbk(message.toStdString(), Unconvertible::Replace));
}

// Lays out a text within `width` and returns its lines' height; draws it at `at` when given a
// painter.
qreal paragraph(const QString& text, const QFont& font, QPaintDevice& device, qreal width,
                QPainter* painter = nullptr, QPointF at = {}) {
    // A line break of the text breaks the line, as it does in a table's cell on the screen.
    QTextLayout layout(QString(text).replace(u'\n', QChar::LineSeparator), font, &device);
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition({0, height});
        height += line.height();
    }
    layout.endLayout();
    if (painter != nullptr) {
        layout.draw(painter, at);
    }
    return height;
}

// The table's columns and the share of the page's width each takes: the texts that run
// longest (strokes, meanings, the line of the classics) get the most and wrap.
struct PdfColumn {
    QString label;
    qreal share;
};

const std::array<PdfColumn, 11> kPdfColumns{{{u"姓名"_s, 0.10},
                                             {u"得分"_s, 0.045},
                                             {u"天格"_s, 0.05},
                                             {u"人格"_s, 0.05},
                                             {u"地格"_s, 0.05},
                                             {u"外格"_s, 0.05},
                                             {u"总格"_s, 0.05},
                                             {u"三才"_s, 0.07},
                                             {u"笔画"_s, 0.11},
                                             {u"寓意"_s, 0.155},
                                             {u"出处"_s, 0.27}}};

// One name's cells in the columns' order: the name above its pinyin, each grid's number with
// its verdict.
std::array<QString, 11> pdfCells(const NameDescription& name) {
    const std::vector<FactLine> lines = factLines(name);
    std::array<QString, 11> cells;
    cells[0] = QString::fromStdString(name.surname + name.givenName + '\n' + name.pinyin);
    cells[1] = QString::number(name.score);
    for (const Grid grid : kGridOrder) {
        const auto i = gridIndex(grid);
        cells[2 + i] =
            u"%1 %2"_s.arg(name.grids[grid]).arg(QString::fromStdString(name.verdicts[i]));
    }
    cells[7] = QString::fromStdString(name.sancaiKey + ' ' + name.sancaiVerdict);
    for (std::size_t column = 8; column < cells.size(); ++column) {
        cells[column] = factValue(lines, kPdfColumns[column].label);
    }
    return cells;
}

// The names as a table, a row each, under a heading on the first page and the columns' labels
// on every page, with the page's number at its foot. Rows are measured first, so that each
// page knows how many pages there are.
class PdfTable {
public:
    explicit PdfTable(QPdfWriter& writer) : writer_(writer), painter_(&writer) {
        text_ = QGuiApplication::font();
        text_.setPointSizeF(9);
        bold_ = text_;
        bold_.setBold(true);
        title_ = bold_;
        title_.setPointSizeF(14);
        const QRect page = writer.pageLayout().paintRectPixels(writer.resolution());
        width_ = page.width();
        height_ = page.height();
        padding_ = writer.resolution() / 36.0; // a little more than half a millimetre
        footer_ = paragraph(u"1"_s, text_, writer_, width_) + 2 * padding_;
    }

    bool isActive() const { return painter_.isActive(); }

    void draw(const QString& title, const QString& details,
              const std::vector<NameDescription>& names) {
        std::vector<std::array<QString, 11>> rows;
        rows.reserve(names.size());
        std::ranges::transform(names, std::back_inserter(rows), pdfCells);
        std::array<QString, 11> labels;
        std::ranges::transform(kPdfColumns, labels.begin(), &PdfColumn::label);
        const qreal titleHeight = paragraph(title, title_, writer_, width_);
        const qreal detailsHeight = paragraph(details, text_, writer_, width_);
        const qreal labelsHeight = rowHeight(labels, bold_);
        // Each row's height, the first row of each page, and where the pages end.
        std::vector<qreal> heights;
        heights.reserve(rows.size());
        std::vector<std::size_t> pageStarts{0};
        qreal y = titleHeight + detailsHeight + 3 * padding_ + labelsHeight;
        for (std::size_t row = 0; row < rows.size(); ++row) {
            const qreal height = heights.emplace_back(rowHeight(rows[row], text_));
            if (y + height > height_ - footer_ && row > pageStarts.back()) {
                pageStarts.push_back(row);
                y = labelsHeight;
            }
            y += height;
        }
        const std::size_t pages = pageStarts.size();
        for (std::size_t page = 0; page < pages; ++page) {
            if (page > 0) {
                writer_.newPage();
            }
            y = 0;
            if (page == 0) {
                paragraph(title, title_, writer_, width_, &painter_, {0, y});
                y += titleHeight + padding_;
                paragraph(details, text_, writer_, width_, &painter_, {0, y});
                y += detailsHeight + 2 * padding_;
            }
            drawRow(labels, bold_, y, labelsHeight, true);
            y += labelsHeight;
            const std::size_t end = page + 1 < pages ? pageStarts[page + 1] : rows.size();
            for (std::size_t row = pageStarts[page]; row < end; ++row) {
                drawRow(rows[row], text_, y, heights[row], false);
                y += heights[row];
            }
            painter_.setPen(Qt::black);
            const QString number = u"第 %1 页，共 %2 页"_s.arg(page + 1).arg(pages);
            const qreal numberWidth = QFontMetricsF(text_, &writer_).horizontalAdvance(number);
            paragraph(number, text_, writer_, width_, &painter_,
                      {(width_ - numberWidth) / 2, height_ - footer_ + padding_});
        }
    }

private:
    qreal cellWidth(std::size_t column) const {
        return width_ * kPdfColumns[column].share - 2 * padding_;
    }

    qreal rowHeight(const std::array<QString, 11>& cells, const QFont& font) {
        qreal height = 0;
        for (std::size_t column = 0; column < cells.size(); ++column) {
            height = std::max(height, paragraph(cells[column], font, writer_, cellWidth(column)));
        }
        return height + 2 * padding_;
    }

    // Draws the row, measured as `height` by rowHeight, at `y` with a line beneath it, the
    // labels' row shaded.
    void drawRow(const std::array<QString, 11>& cells, const QFont& font, qreal y, qreal height,
                 bool shaded) {
        if (shaded) {
            painter_.fillRect(QRectF(0, y, width_, height), QColor(230, 230, 230));
        }
        painter_.setPen(Qt::black);
        qreal x = 0;
        for (std::size_t column = 0; column < cells.size(); ++column) {
            paragraph(cells[column], font, writer_, cellWidth(column), &painter_,
                      {x + padding_, y + padding_});
            x += width_ * kPdfColumns[column].share;
        }
        painter_.setPen(QPen(QColor(150, 150, 150), writer_.resolution() / 200.0));
        painter_.drawLine(QPointF(0, y + height), QPointF(width_, y + height));
    }

    QPdfWriter& writer_;
    QPainter painter_;
    QFont text_;
    QFont bold_;
    QFont title_;
    qreal width_ = 0;
    qreal height_ = 0;
    qreal padding_ = 0;
    qreal footer_ = 0;
};

void save(const QString& path, const QByteArray& bytes) {
    if (const QString problem = saveWholeFile(path, bytes); !problem.isEmpty()) {
        fail(path, problem);
    }
}

} // namespace

void writeNamesCsv(const QString& path, const std::vector<NameDescription>& names) {
    const std::string text = namesCsv(names);
    save(path, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

QString pdfDetails(const std::vector<NameDescription>& names, QDate date) {
    QStringList surnames;
    QStringList genders;
    for (const NameDescription& name : names) {
        if (const QString surname = QString::fromStdString(name.surname);
            !surnames.contains(surname)) {
            surnames << surname;
        }
        if (const QString gender = QString::fromStdString(name.gender);
            !gender.isEmpty() && !genders.contains(gender)) {
            genders << gender;
        }
    }
    QStringList parts{u"姓：%1"_s.arg(surnames.join(u"、"_s))};
    if (!genders.isEmpty()) {
        parts << u"性别：%1"_s.arg(genders.join(u"、"_s));
    }
    parts << u"日期：%1年%2月%3日"_s.arg(date.year()).arg(date.month()).arg(date.day());
    return parts.join(u"　"_s);
}

void writeNamesPdf(const QString& path, const std::vector<NameDescription>& names) {
    // Made in memory, then saved whole.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        // Across the page: the table's eleven columns need the width.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                         QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
        writer.setResolution(300);
        writer.setTitle(u"名字清单"_s);
        writer.setCreator(u"wuge"_s);
        PdfTable table(writer);
        if (!table.isActive()) {
            fail(path, u"无法生成 PDF"_s);
        }
        table.draw(u"名字清单（%1 个）"_s.arg(names.size()),
                   pdfDetails(names, QDate::currentDate()), names);
    } // the painter ends and the writer finishes the file here
    save(path, pdf.data());
}

} // namespace wuge
