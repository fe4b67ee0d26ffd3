#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace wuge {

enum class CodePageDirection { Utf8ToGbk, GbkToUtf8 };

// Converts text between UTF-8 and code page 936 (GBK) a piece at a time, as glibc's iconv does
// it for "CP936": the native build asks iconv itself, the WebAssembly build a table (its C
// library decodes GBK but cannot encode to it). Not safe to share between threads.
class CodePagePieces {
public:
    explicit CodePagePieces(CodePageDirection direction);
    ~CodePagePieces();
    CodePagePieces(const CodePagePieces&) = delete;
    CodePagePieces& operator=(const CodePagePieces&) = delete;

    // Forgets any state left by the last text.
    void reset();

    // Converts as much of `in` as it can, appending to `out`. Returns how many bytes it
    // converted, and where it stopped short, why: EILSEQ for a sequence that cannot be converted,
    // EINVAL for one cut off by the end of `in`; 0 when it converted everything.
    std::pair<std::size_t, int> convert(std::string_view in, std::string& out);

private:
    struct State; // each build's own
    std::unique_ptr<State> state_;
};

} // namespace wuge
