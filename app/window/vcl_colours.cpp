#include "vcl_colours.h"

#include <QPalette>
#include <QVariant>
#include <QWidget>
#include <array>
#include <stdexcept>
#include <utility>

namespace wuge {

using namespace Qt::Literals::StringLiterals;

namespace {

const std::array<std::pair<QStringView, QColor>, 9> kColours{{
    {u"clInactiveBorder", QColor(212, 208, 200)},
    {u"clInactiveCaptionText", QColor(216, 228, 248)},
    {u"clBtnShadow", QColor(172, 168, 153)},
    {u"clWindow", QColor(255, 255, 255)},
    {u"clWindowText", QColor(0, 0, 0)},
    {u"clBlack", QColor(0, 0, 0)},
    {u"clWhite", QColor(255, 255, 255)},
    {u"clRed", QColor(255, 0, 0)},
    {u"clBlue", QColor(0, 0, 255)},
}};

void applyTo(QWidget& widget) {
    const QVariant background = widget.property("color");
    const QVariant text = widget.property("fontColor");
    if (!background.isValid() && !text.isValid()) {
        return;
    }
    QPalette palette = widget.palette();
    if (background.isValid()) {
        const QColor colour = vclColour(background.toString());
        for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
            palette.setColor(role, colour);
        }
        widget.setAutoFillBackground(true);
    }
    if (text.isValid()) {
        const QColor colour = vclColour(text.toString());
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            palette.setColor(role, colour);
        }
    }
    widget.setPalette(palette);
}

} // namespace

QColor vclColour(QStringView name) {
    for (const auto& [known, colour] : kColours) {
        if (known == name) {
            return colour;
        }
    }
    throw std::invalid_argument("unknown colour name in the window's design: " +
                                name.toString().toStdString());
}

void applyDesignColours(QWidget& root) {
    applyTo(root);
    for (QWidget* child : root.findChildren<QWidget*>()) {
        applyTo(*child);
    }
}

} // namespace wuge
