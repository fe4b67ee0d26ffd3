#include "grid_json_pieces.h"

#include "json_text.h"
#include "report.h"
#include "shown_report.h"

#include <array>
#include <unordered_map>
#include <utility>

namespace wuge {

const GridJsonPieces& gridJsonPieces(Grid grid, std::int32_t number,
                                     const TNumberReading& reading) {
    // Bounded like the other caches: a damaged table may give any number.
    constexpr std::size_t kMaxNumbers = 1024;
    thread_local std::array<std::unordered_map<std::int32_t, GridJsonPieces>, 5> piecesByGrid;
    auto& pieces = piecesByGrid[gridIndex(grid)];
    const auto found = pieces.find(number);
    if (found != pieces.end() && found->second.madeFrom.JX == reading.JX &&
        found->second.madeFrom.wuxing == reading.wuxing &&
        found->second.madeFrom.content == reading.content) {
        return found->second;
    }
    if (found == pieces.end() && pieces.size() >= kMaxNumbers) {
        pieces.clear();
    }
    GridJsonPieces made{
        reading, jsonEscaped(keptUtf8(reading.wuxing)), jsonEscaped(keptUtf8(reading.JX)), {}};
    forEachGridReportLine(grid, reading, [&](std::string_view rest) {
        made.reportPart += shownReportLine(rest, ShownForm::Json);
    });
    return pieces[number] = std::move(made);
}

} // namespace wuge
