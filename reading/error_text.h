#pragma once

#include "gbk_text.h"

#include <exception>

namespace wuge {

// An error's message as the error box shows it: with a period appended when its last character
// sorts after "." (a letter, a digit or a Chinese character), unchanged otherwise.
GbkString errorBoxText(const GbkString& message);

// The message of any failure, for the user: an Error's own; running out of memory said in so
// many words; the text of any other exception as its library wrote it, with what is not UTF-8
// shown as '?'.
GbkString failureMessage(const std::exception& failure);

} // namespace wuge
