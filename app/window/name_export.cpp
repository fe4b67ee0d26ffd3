#include "name_export.h"

#include "app/common/whole_file.h"
#include "name_facts_text.h"
#include "naming/name_fact_lines.h"
#include "reading/error.h"
#include "reading/gbk_text.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <algorithm>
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
    QTextLayout layout(text, font, &device);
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

// Lays the sheet out in blocks, one a name: its heading, the short lines in two columns, then
// 寓意 and 出处 across the page. A block that would not fit starts a new page.
class PdfSheet {
public:
    explicit PdfSheet(QPdfWriter& writer) : writer_(writer), painter_(&writer) {
        base_ = QGuiApplication::font();
        base_.setPointSizeF(10.5);
        heading_ = base_;
        heading_.setPointSizeF(15);
        heading_.setBold(true);
        label_ = base_;
        label_.setBold(true);
        const QRect page = writer.pageLayout().paintRectPixels(writer.resolution());
        width_ = page.width();
        bottom_ = page.height();
        labelWidth_ = width_ * 0.09;
        gap_ = writer.resolution() / 6.0; // a sixth of an inch
    }

    bool isActive() const { return painter_.isActive(); }

    void title(const QString& text) {
        y_ += paragraph(text, heading_, writer_, width_, &painter_, {0, y_}) + gap_;
    }

    void block(const NameFacts& facts) {
        if (y_ > 0 && y_ + layOut(facts, false) > bottom_) {
            writer_.newPage();
            y_ = 0;
        }
        y_ += layOut(facts, true);
    }

private:
    // The block's height; drawn at the current place when `draw`.
    qreal layOut(const NameFacts& facts, bool draw) {
        std::vector<FactLine> narrow;
        std::vector<FactLine> wide;
        for (FactLine& line : factLines(facts)) {
            if (line.label == u"姓名"_s || line.label == u"拼音"_s) {
                continue; // in the heading
            }
            (line.label == u"寓意"_s || line.label == u"出处"_s ? wide : narrow)
                .push_back(std::move(line));
        }
        QPainter* painter = draw ? &painter_ : nullptr;
        qreal y = y_;
        if (draw) {
            painter_.drawLine(QPointF(0, y), QPointF(width_, y));
        }
        y += gap_ / 2;
        y += paragraph(facts.fullName() + u"　"_s + facts.pinyin, heading_, writer_, width_,
                       painter, {0, y});
        const std::size_t half = (narrow.size() + 1) / 2;
        const qreal column = width_ / 2;
        for (std::size_t row = 0; row < half; ++row) {
            qreal height = labelled(narrow[row], 0, column, painter, y);
            if (row + half < narrow.size()) {
                height = std::max(height, labelled(narrow[row + half], column, column, painter, y));
            }
            y += height;
        }
        for (const FactLine& line : wide) {
            y += labelled(line, 0, width_, painter, y);
        }
        return y + gap_ - y_;
    }

    qreal labelled(const FactLine& line, qreal x, qreal width, QPainter* painter, qreal y) {
        paragraph(line.label, label_, writer_, labelWidth_, painter, {x, y});
        return paragraph(line.value, base_, writer_, width - labelWidth_, painter,
                         {x + labelWidth_, y});
    }

    QPdfWriter& writer_;
    QPainter painter_;
    QFont base_;
    QFont heading_;
    QFont label_;
    qreal width_ = 0;
    qreal bottom_ = 0;
    qreal labelWidth_ = 0;
    qreal gap_ = 0;
    qreal y_ = 0;
};

void save(const QString& path, const QByteArray& bytes) {
    if (const QString problem = saveWholeFile(path, bytes); !problem.isEmpty()) {
        fail(path, problem);
    }
}

} // namespace

void writeNamesCsv(const QString& path, const std::vector<NameFacts>& names) {
    std::vector<NameDescription> descriptions;
    std::ranges::transform(names, std::back_inserter(descriptions), plainDescription);
    const std::string text = namesCsv(descriptions);
    save(path, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

void writeNamesPdf(const QString& path, const std::vector<NameFacts>& names) {
    // Made in memory, then saved whole.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
        writer.setResolution(300);
        writer.setTitle(u"名字清单"_s);
        writer.setCreator(u"wuge"_s);
        PdfSheet sheet(writer);
        if (!sheet.isActive()) {
            fail(path, u"无法生成 PDF"_s);
        }
        sheet.title(u"名字清单（%1 个）"_s.arg(names.size()));
        for (const NameFacts& facts : names) {
            sheet.block(facts);
        }
    } // the painter ends and the writer finishes the file here
    save(path, pdf.data());
}

} // namespace wuge
