#include "output_buffer.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace wuge {

OutputBuffer::OutputBuffer(int fileDescriptor) : fileDescriptor_(fileDescriptor) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

OutputBuffer::~OutputBuffer() {
    writeBuffered();
}

bool OutputBuffer::writeBuffered() {
    const bool written = writeAll(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    setp(buffer_.data(), buffer_.data() + buffer_.size()); // what is lost stays lost
    return written;
}

bool OutputBuffer::writeAll(const char* bytes, std::size_t count) const {
    const char* const end = bytes + count;
    while (bytes < end) {
        const ssize_t written =
            ::write(fileDescriptor_, bytes, static_cast<std::size_t>(end - bytes));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes += written;
    }
    return true;
}

OutputBuffer::int_type OutputBuffer::overflow(int_type c) {
    if (!writeBuffered()) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize OutputBuffer::xsputn(const char_type* s, std::streamsize count) {
    // A text as long as the buffer goes out as it is, after what the buffer holds: copying it
    // first would only cost time.
    if (count >= static_cast<std::streamsize>(kBufferSize)) {
        return writeBuffered() && writeAll(s, static_cast<std::size_t>(count)) ? count : 0;
    }
    std::streamsize done = 0;
    while (done < count) {
        if (pptr() == epptr() && !writeBuffered()) {
            return done;
        }
        const std::streamsize part =
            std::min(count - done, static_cast<std::streamsize>(epptr() - pptr()));
        std::copy_n(s + done, part, pptr());
        pbump(static_cast<int>(part));
        done += part;
    }
    return done;
}

int OutputBuffer::sync() {
    return writeBuffered() ? 0 : -1;
}

} // namespace wuge
