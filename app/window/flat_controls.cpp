#include "flat_controls.h"

#include "vcl_colours.h"

#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

namespace wuge {

using namespace Qt::Literals::StringLiterals;

namespace {

// The border of the flat edits, the drop-down and the text box, and the frame of the flat
// group box, where the design sets no colour of its own.
QColor defaultBorder() {
    return vclColour(u"clBtnShadow");
}

// Draws a frame of one-pixel lines along the inside of `rect`, on whole device pixels. At a
// fractional scale such as 125 % a one-pixel pen straddles two device rows, and where an edge
// falls between device pixels the widget's clip cuts the line away. Here each edge is rounded
// to the device pixel where the clip begins or ends, and the lines are filled inside it. Their
// thickness is the scale rounded to whole device pixels, as Qt draws the text box's frame: 1 at
// 125 %, 2 at 150 % and 200 %.
void drawFrame(QPainter& painter, const QRect& rect, const QColor& colour) {
    const QTransform toDevice = painter.deviceTransform();
    const QRectF exact = toDevice.mapRect(QRectF(rect));
    const QRect device(QPoint(qRound(exact.left()), qRound(exact.top())),
                       QPoint(qRound(exact.right()) - 1, qRound(exact.bottom()) - 1));
    const int thickness = std::max(1, qRound(toDevice.m22()));
    const QTransform toLogical = toDevice.inverted();
    for (const QRect& line :
         {QRect(device.left(), device.top(), device.width(), thickness),
          QRect(device.left(), device.bottom() - thickness + 1, device.width(), thickness),
          QRect(device.left(), device.top(), thickness, device.height()),
          QRect(device.right() - thickness + 1, device.top(), thickness, device.height())}) {
        // Mapped back, a line's edges lie on device pixel borders, which no rounding moves.
        painter.fillRect(toLogical.mapRect(QRectF(line)), colour);
    }
}

void drawBorder(QWidget& widget, const QColor& colour) {
    QPainter painter(&widget);
    drawFrame(painter, widget.rect(), colour);
}

// Gives every row of a list the same height.
class FixedRowHeight : public QStyledItemDelegate {
public:
    FixedRowHeight(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    int height_;
};

} // namespace

FocusBackground::FocusBackground(QWidget& widget) : widget_(widget) {
    widget.installEventFilter(this);
}

bool FocusBackground::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        apply(event->type() == QEvent::FocusIn);
    }
    return QObject::eventFilter(watched, event);
}

void FocusBackground::setFlat(const QString& name) {
    flatName_ = name;
    flat_ = vclColour(name);
    apply(widget_.hasFocus());
}

void FocusBackground::setFocused(const QString& name) {
    focusedName_ = name;
    focused_ = vclColour(name);
    apply(widget_.hasFocus());
}

void FocusBackground::apply(bool focused) {
    QColor colour = focused ? focused_ : flat_;
    if (!colour.isValid() && widget_.parentWidget() != nullptr) {
        colour = widget_.parentWidget()->palette().color(QPalette::Window);
    }
    QPalette palette = widget_.palette();
    palette.setColor(QPalette::Base, colour);
    widget_.setPalette(palette);
}

TFlatEdit::TFlatEdit(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    setTextMargins(2, 0, 2, 0);
}

void TFlatEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    drawBorder(*this, defaultBorder());
}

TFlatComboBox::TFlatComboBox(QWidget* parent) : QComboBox(parent) {
    setFrame(false);
}

void TFlatComboBox::setItemHeight(int height) {
    itemHeight_ = height;
    setItemDelegate(new FixedRowHeight(height, this));
}

void TFlatComboBox::paintEvent(QPaintEvent* event) {
    QComboBox::paintEvent(event);
    drawBorder(*this, defaultBorder());
}

TFlatButton::TFlatButton(QWidget* parent) : QPushButton(parent) {}

void TFlatButton::setColorBorder(const QString& name) {
    colorBorder_ = name;
    border_ = vclColour(name);
    update();
}

void TFlatButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor face = palette().color(QPalette::Button);
    if (isDown()) {
        face = face.darker(115);
    } else if (underMouse()) {
        face = face.lighter(104);
    }
    painter.fillRect(rect(), face);
    drawFrame(painter, rect(), border_.isValid() ? border_ : defaultBorder());

    constexpr int kGap = 4; // between the picture and the caption
    const QSize picture = icon().isNull() ? QSize() : iconSize();
    const int textWidth = fontMetrics().horizontalAdvance(text());
    const int contentWidth = picture.width() + (picture.isEmpty() ? 0 : kGap) + textWidth;
    const int shift = isDown() ? 1 : 0;
    int x = (width() - contentWidth) / 2 + shift;
    if (!picture.isEmpty()) {
        icon().paint(&painter,
                     QRect(QPoint(x, (height() - picture.height()) / 2 + shift), picture));
        x += picture.width() + kGap;
    }
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(QRect(x, shift, textWidth, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     text());
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}

TFlatPanel::TFlatPanel(QWidget* parent) : QLabel(parent) {
    // Captions show names and database texts: never read them as markup.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
}

void TFlatPanel::setColorShadow(const QString& name) {
    colorShadow_ = name;
    shadow_ = vclColour(name);
    update();
}

void TFlatPanel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    drawBorder(*this, shadow_.isValid() ? shadow_ : vclColour(u"clBlack"));
}

TFlatMemo::TFlatMemo(QWidget* parent) : QPlainTextEdit(parent) {
    // A plain one-pixel box, drawn in the window-text colour of the frame's palette.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette framePalette = palette();
    framePalette.setColor(QPalette::WindowText, defaultBorder());
    setPalette(framePalette);
}

TFlatGroupBox::TFlatGroupBox(QWidget* parent) : QGroupBox(parent) {}

void TFlatGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    drawFrame(painter, rect(), defaultBorder());
}

} // namespace wuge
