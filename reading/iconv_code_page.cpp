#include "code_page_pieces.h"
#include "error.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace wuge {

struct CodePagePieces::State {
    iconv_t handle;
};

namespace {

constexpr std::size_t kRoomForACharacter = 16;
constexpr std::size_t kMostRoom = std::size_t{1} << 20; // made ready at a time

iconv_t openIconv(CodePageDirection direction) {
    const bool toGbk = direction == CodePageDirection::Utf8ToGbk;
    const char* to = toGbk ? "CP936" : "UTF-8";
    const char* from = toGbk ? "UTF-8" : "CP936";
    iconv_t handle = iconv_open(to, from);
    // iconv_open reports failure as (iconv_t)-1.
    if (handle == reinterpret_cast<iconv_t>(-1)) { // NOLINT(performance-no-int-to-ptr)
        throw Error(std::string("iconv cannot convert from ") + from + " to " + to);
    }
    return handle;
}

} // namespace

CodePagePieces::CodePagePieces(CodePageDirection direction)
    : state_(std::make_unique<State>(State{openIconv(direction)})) {}

CodePagePieces::~CodePagePieces() {
    iconv_close(state_->handle);
}

void CodePagePieces::reset() {
    iconv(state_->handle, nullptr, nullptr, nullptr, nullptr);
}

// iconv writes straight into `out`: a call that fills a small buffer of ours would convert ahead
// and then again.
std::pair<std::size_t, int> CodePagePieces::convert(std::string_view in, std::string& out) {
    // iconv's interface takes a non-const input pointer but never writes through it.
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    std::size_t written = out.size();
    for (;;) {
        out.resize(written + std::min(inLeft * 2, kMostRoom) + kRoomForACharacter);
        char* outPtr = out.data() + written;
        std::size_t outLeft = out.size() - written;
        const std::size_t result = iconv(state_->handle, &inPtr, &inLeft, &outPtr, &outLeft);
        const int error = errno;
        written = static_cast<std::size_t>(outPtr - out.data());
        if (result != static_cast<std::size_t>(-1) || error != E2BIG) {
            out.resize(written);
            return {in.size() - inLeft, result == static_cast<std::size_t>(-1) ? error : 0};
        }
    }
}

} // namespace wuge
