#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <string>

namespace wuge {

// The lines of a batch's input. It reads on by itself only what has already arrived, so that the
// caller hears of every read that may have to wait before it is made. A line longer than
// `longestLine` bytes is given cut to that length as soon as that much of it has arrived, and
// the rest of it is passed over unread, so that no input (one endless line) holds more.
class BatchInput {
public:
    BatchInput(std::istream& in, std::size_t longestLine) : in_(in), longestLine_(longestLine) {}

    // The next line, without its '\n' (the last line needs none); false at the end of the input.
    // Calls `beforeWaiting` whenever the line is not all there yet and reading on may wait.
    bool nextLine(std::string& line, const std::function<void()>& beforeWaiting);

    // Whether the line last given was cut.
    bool lineWasCut() const { return cut_; }

    // Whether reading the input failed (it is a folder, say), rather than came to its end.
    bool failed() const { return in_.bad(); }

private:
    bool readArrived();

    std::istream& in_;
    const std::size_t longestLine_;
    bool cut_ = false;      // the line last given was cut
    bool skipping_ = false; // the rest of a cut line is being passed over
    std::string buffer_;
    std::size_t lineStart_ = 0; // where the next line starts in buffer_
    std::size_t searched_ = 0;  // bytes from lineStart_ on known to hold no '\n'
};

} // namespace wuge
