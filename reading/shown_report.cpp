#include "shown_report.h"

#include "converted_text_cache.h"
#include "json_text.h"
#include "report.h"
#include "utf8_text.h"

#include <array>

namespace wuge {

namespace {

// The text box shows CR LF and LF alike as one line break.
std::string withLfLineEnds(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::size_t read = 0;
    for (std::size_t crlf = text.find("\r\n"); crlf != std::string_view::npos;
         crlf = text.find("\r\n", crlf + 2)) {
        result.append(text, read, crlf - read);
        read = crlf + 1; // the LF starts the next piece
    }
    result.append(text, read);
    return result;
}

std::string shownLine(std::string_view gbk, ShownForm form) {
    return shownPiece(gbkToUtf8(gbk) + "\r\n", form);
}

} // namespace

std::string shownPiece(std::string_view utf8, ShownForm form) {
    std::string shown = withLfLineEnds(withBreaks(utf8));
    // JSON escapes control characters; a terminal would act on them.
    return form == ShownForm::Json ? jsonEscaped(shown) : withoutControls(shown, LineFeeds::Keep);
}

const std::string& shownReportLine(std::string_view gbk, ShownForm form) {
    constexpr std::size_t kMaxLines = 4096;
    constexpr std::size_t kMaxLineBytes = std::size_t{16} * 1024;
    thread_local std::array<ConvertedTextCache<>, 2> linesByForm{
        ConvertedTextCache<>(kMaxLines, kMaxLineBytes),
        ConvertedTextCache<>(kMaxLines, kMaxLineBytes)};
    return linesByForm[form == ShownForm::Json ? 1 : 0].get(
        gbk, [form](std::string_view text) { return shownLine(text, form); });
}

void appendShownReport(std::string& report, const TNameReading& reading,
                       const std::optional<std::string>& utf8Name, ShownForm form) {
    const std::string shownName = utf8Name ? shownPiece(*utf8Name, form) : std::string{};
    const std::string emptyLine = shownReportLine({}, form); // nine in every report
    forEachReportLine(reading.fullName, reading.readings,
                      [&](std::string_view name, std::string_view rest) {
                          if (!name.empty() && !utf8Name) {
                              report += shownLine(GbkString(name) + GbkString(rest), form);
                              return;
                          }
                          if (!name.empty()) {
                              report += shownName;
                          }
                          report += rest.empty() ? emptyLine : shownReportLine(rest, form);
                      });
}

} // namespace wuge
