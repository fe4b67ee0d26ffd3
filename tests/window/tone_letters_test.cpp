#include "app/window/application.h"
#include "app/window/compare_window.h"
#include "app/window/main_window.h"
#include "app/window/name_suggestions_window.h"
#include "app/window/shortlist.h"
#include "app/window/tone_mark_fonts.h"
#include "own_test_home.h"

#include <QGlyphRun>
#include <QLabel>
#include <QPainterPath>
#include <QRawFont>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextLayout>

namespace wuge::testing {

using namespace Qt::Literals::StringLiterals;

namespace {

// The pinyin of a name in every tone, the third among them, and every tone letter besides.
const QString kPinyin = u"lǐ xiǎo yǔ wáng sī hǒu lǜ ǚ "_s + kToneLetters;

// The characters of `text` that `font` draws as nothing, each laid out as Qt lays it out for
// the screen and for print, with the fonts it falls back on.
QString blankCharacters(const QString& text, const QFont& font) {
    QString blank;
    for (const QChar character : text) {
        if (character.isSpace()) {
            continue;
        }
        QTextLayout layout(QString(character), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        bool drawn = false;
        for (const QGlyphRun& run : layout.glyphRuns()) {
            for (const quint32 glyph : run.glyphIndexes()) {
                drawn = drawn || (glyph != 0 && !run.rawFont().pathForGlyph(glyph).isEmpty());
            }
        }
        if (!drawn) {
            blank += character;
        }
    }
    return blank;
}

} // namespace

// Run under zh_CN.UTF-8, where a Chinese face is fontconfig's first choice for Latin letters
// too, and under C.UTF-8: every letter of pinyin is drawn wherever the program shows it.
class ToneLettersTest : public QObject {
    Q_OBJECT

private slots:
    void drawnEverywhere_data() {
        QTest::addColumn<QFont>("font");
        // The 起名 window's list and detail pane, the comparison and the PDF take the
        // application's font; the main window has fonts of its own design.
        QTest::newRow("application (list, PDF)") << QGuiApplication::font();
        Shortlist shortlist{QString()}; // no file: the fonts are what is looked at
        const NameSuggestionsWindow suggestions(ConnectionSettings{"/nonexistent/wugeshu.dat", ""},
                                                GridRules::Standard, shortlist);
        QTest::newRow("list") << suggestions.findChild<QTableView*>(u"suggestionTable"_s)->font();
        QTest::newRow("detail pane") << suggestions.findChild<QLabel*>(u"detailLabel"_s)->font();
        const CompareWindow compare(nullptr);
        QTest::newRow("comparison") << compare.findChild<QTableWidget*>(u"compareTable"_s)->font();
        const TForm1 form(Settings{}, "/nonexistent/wugeshu.dat");
        for (const char* control : {"FlatEdit1", "FlatEdit2", "FlatMemo1", "FlatPanel7"}) {
            QTest::newRow(control)
                << form.findChild<QWidget*>(QString::fromLatin1(control))->font();
        }
    }
    void drawnEverywhere() {
        QFETCH(QFont, font);
        QCOMPARE(blankCharacters(kPinyin, font), QString());
    }

    // The check itself sees a blank glyph: WenQuanYi Micro Hei, where the machine has it,
    // maps ǎ, ǐ and ǔ to empty ones.
    void blankGlyphsAreSeen() {
        QFont chinese(u"WenQuanYi Micro Hei"_s);
        if (QRawFont::fromFont(chinese).familyName() != u"WenQuanYi Micro Hei"_s) {
            QSKIP("WenQuanYi Micro Hei is not installed");
        }
        QVERIFY(!blankCharacters(u"ǎǐǔ"_s, chinese).isEmpty());
        QVERIFY(!faceDrawsEvery(chinese, kToneLetters));
        QVERIFY(faceDrawsEvery(withToneLetters(chinese), kToneLetters));
    }
};

} // namespace wuge::testing

int main(int argc, char* argv[]) {
    // The 起名 window reads the shortlist and keeps its choices.
    const wuge::testing::OwnTestHome home;
    wuge::Application application(argc, argv);
    wuge::testing::ToneLettersTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tone_letters_test.moc"
