#include "fuzz_fields.h"
#include "reading/report.h"

#include <cstdint>
#include <cstdlib>

namespace {

using namespace wuge;

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

std::size_t countOf(const GbkString& text, std::string_view piece) {
    std::size_t count = 0;
    for (auto at = text.find(piece); at != GbkString::npos; at = text.find(piece, at + 1)) {
        ++count;
    }
    return count;
}

} // namespace

// Fields: the full name, then verdict and content of each grid in order. Whatever they hold,
// the report has its 19 lines and its text keeps no "<BR>": each marker became one LF, next
// to the one LF that ends every line.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto fields = fuzzing::splitFields(data, size, 11);
    FiveReadings readings;
    for (std::size_t grid = 0; grid < readings.size(); ++grid) {
        readings[grid].JX = fields[1 + 2 * grid];
        readings[grid].content = fields[2 + 2 * grid];
    }
    const auto lines = reportLines(fields[0], readings);
    require(lines.size() == 19);

    std::size_t breaks = lines.size();
    for (const auto& line : lines) {
        breaks += countOf(line, "<BR>") + countOf(line, "\n");
    }
    const GbkString text = reportText(lines);
    require(countOf(text, "<BR>") == 0);
    require(countOf(text, "\n") == breaks);

    for (const Grid grid : kGridOrder) {
        require(gridCaption(grid, readings[gridIndex(grid)].JX).ends_with(')'));
    }
    return 0;
}
