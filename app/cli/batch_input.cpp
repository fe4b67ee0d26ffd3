#include "batch_input.h"

#include <array>

namespace wuge {

bool BatchInput::nextLine(std::string& line, const std::function<void()>& beforeWaiting) {
    for (;;) {
        const std::size_t end = buffer_.find('\n', lineStart_ + searched_);
        if (end != std::string::npos) {
            line.assign(buffer_, lineStart_, end - lineStart_);
            lineStart_ = end + 1;
            searched_ = 0;
            return true;
        }
        // Only the unfinished line is kept, and searched only where it has grown.
        buffer_.erase(0, lineStart_);
        lineStart_ = 0;
        searched_ = buffer_.size();
        if (readArrived()) {
            continue;
        }
        beforeWaiting();
        if (in_.peek() == std::istream::traits_type::eof()) {
            if (buffer_.empty()) {
                return false;
            }
            line.swap(buffer_);
            buffer_.clear();
            searched_ = 0;
            return true;
        }
    }
}

// Takes what the stream holds or the system has for it, without waiting; false when that is
// nothing.
bool BatchInput::readArrived() {
    std::array<char, std::size_t{64} * 1024> chunk;
    const std::streamsize count = in_.readsome(chunk.data(), chunk.size());
    buffer_.append(chunk.data(), static_cast<std::size_t>(count));
    return count > 0;
}

} // namespace wuge
