#include "tone_mark_fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainterPath>
#include <QRawFont>
#include <QWidget>
#include <algorithm>
#include <optional>

namespace wuge {

using namespace Qt::Literals::StringLiterals;

const QString kToneLetters = u"āáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜü"_s;

namespace {

// `required`: every character must be the face's own, not only drawn where it has one.
bool drawsEvery(const QRawFont& face, const QString& text, bool required) {
    if (!face.isValid()) {
        return false;
    }
    const QList<quint32> glyphs = face.glyphIndexesForString(text);
    return std::ranges::all_of(glyphs, [&](quint32 glyph) {
        return glyph == 0 ? !required : !face.pathForGlyph(glyph).isEmpty();
    });
}

// A scalable face that draws every tone letter, a sans-serif one first as the desktop's text
// is; empty when the machine has none.
QString faceWithToneLetters() {
    static const std::optional<QString> found = [] {
        const QStringList families = QFontDatabase::families(QFontDatabase::Latin);
        for (const bool sans : {true, false}) {
            for (const QString& family : families) {
                if (family.contains(u"Sans"_s) != sans || QFontDatabase::isFixedPitch(family) ||
                    !QFontDatabase::isSmoothlyScalable(family)) {
                    continue;
                }
                QFont font(family);
                font.setStyleStrategy(QFont::NoFontMerging);
                const QRawFont face = QRawFont::fromFont(font);
                if (QFontInfo(font).family() == family && drawsEvery(face, kToneLetters, true)) {
                    return std::optional<QString>(family);
                }
            }
        }
        return std::optional<QString>();
    }();
    return found.value_or(QString());
}

} // namespace

bool faceDrawsEvery(const QFont& font, const QString& text) {
    return drawsEvery(QRawFont::fromFont(font), text, false);
}

QFont withToneLetters(const QFont& font) {
    if (faceDrawsEvery(font, kToneLetters)) {
        return font;
    }
    const QString family = faceWithToneLetters();
    if (family.isEmpty()) {
        return font;
    }
    // The face's own families stay after it: the Chinese characters still come from them.
    QStringList families = font.families();
    if (families.isEmpty()) {
        families << font.family();
    }
    QFont withLetters = font;
    withLetters.setFamilies(QStringList{family} + families);
    return withLetters;
}

void useFontsWithToneLetters() {
    QApplication::setFont(withToneLetters(QApplication::font()));
}

void useFontsWithToneLetters(QWidget& window) {
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (QWidget* widget : widgets) {
        if (widget->testAttribute(Qt::WA_SetFont)) {
            widget->setFont(withToneLetters(widget->font()));
        }
    }
}

} // namespace wuge
