#pragma once

#include <array>
#include <cstddef>
#include <streambuf>

namespace wuge {

// An output stream buffer on a file descriptor, with room for many batch lines: the standard
// one writes every line longer than a kilobyte with a system call of its own. A write that
// fails makes the stream report failure; nothing is retried.
class OutputBuffer final : public std::streambuf {
public:
    explicit OutputBuffer(int fileDescriptor);
    ~OutputBuffer() override;
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char_type* s, std::streamsize count) override;
    int sync() override;

private:
    bool writeBuffered();
    bool writeAll(const char* bytes, std::size_t count) const;

    static constexpr std::size_t kBufferSize = std::size_t{64} * 1024;

    int fileDescriptor_;
    std::array<char, kBufferSize> buffer_{};
};

} // namespace wuge
