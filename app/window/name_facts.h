#pragma once

#include "naming/name_description.h"
#include "naming/name_pool.h"
#include "reading/five_grids.h"
#include "reading/grid_rules.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace wuge {

class LookupQuery;

// A line of verse that a name is taken from.
struct ClassicSource {
    QString collection; // 诗经, 楚辞, 唐诗 or 宋词
    QString title;
    QString author; // empty where unknown
    QString line;
};

// What the window tells of one name beyond the list's columns: in the detail pane, the
// comparison and the exports.
struct NameFacts {
    struct Strokes {
        QString characters; // one character, or the whole surname where a reading counts it so
        std::int32_t count = 0;
        QString countedForm; // the form counted where it is another (諳 for 谙), else empty
    };

    QString surname;
    QString givenName;
    QString gender; // 男, 女, 不限, or empty when the name was found for none
    QString pinyin;
    std::int32_t score = 0;
    TFiveGrids grids;
    std::array<QString, 5> verdicts; // in grid order
    QString sancaiKey;
    QString sancaiVerdict;
    std::vector<Strokes> strokes;  // as the reading counts them, in name order
    std::vector<QString> meanings; // 寓意 of each character of the given name; empty if unknown
    std::optional<ClassicSource> source;

    QString fullName() const { return surname + givenName; }
};

// The same facts in the describer's UTF-8, for the lines and exports that are written once for
// the window and the web page.
NameDescription plainDescription(const NameFacts& facts);

// The window's face of the describer that the web page uses too: the same facts in Qt's text.
class NameFactsReader {
public:
    // `countedForms`: the keys whose strokes are counted on another form, with that form.
    NameFactsReader(LookupQuery& lookup, const NamePool& pool,
                    const std::unordered_map<GbkString, GbkString>& countedForms, GridRules rules);

    // Throws Error, as a reading does, when the name cannot be read.
    NameFacts describe(const QString& surname, const QString& givenName, const QString& gender);

private:
    NameDescriber describer_;
};

} // namespace wuge
