#include "batch_input.h"

#include <algorithm>
#include <array>

namespace wuge {

bool BatchInput::nextLine(std::string& line, const std::function<void()>& beforeWaiting) {
    cut_ = false;
    for (;;) {
        const std::size_t end = buffer_.find('\n', lineStart_ + searched_);
        if (end != std::string::npos) {
            if (!skipping_) {
                cut_ = end - lineStart_ > longestLine_;
                line.assign(buffer_, lineStart_, std::min(end - lineStart_, longestLine_));
            }
            const bool lineGiven = !skipping_;
            skipping_ = false;
            lineStart_ = end + 1;
            searched_ = 0;
            if (lineGiven) {
                return true;
            }
            continue;
        }
        // Only the unfinished line is kept, and searched only where it has grown; the rest of a
        // cut line is dropped.
        buffer_.erase(0, skipping_ ? buffer_.size() : lineStart_);
        lineStart_ = 0;
        if (buffer_.size() > longestLine_) {
            line.assign(buffer_, 0, longestLine_);
            buffer_.clear();
            searched_ = 0;
            skipping_ = true;
            cut_ = true;
            return true;
        }
        searched_ = buffer_.size();
        if (readArrived()) {
            continue;
        }
        beforeWaiting();
        if (in_.peek() == std::istream::traits_type::eof()) {
            if (buffer_.empty()) {
                skipping_ = false;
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
