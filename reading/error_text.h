#pragma once

#include "gbk_text.h"

namespace wuge {

// An error's message as the error box shows it: with a period appended when its last character
// sorts after "." (a letter, a digit or a Chinese character), unchanged otherwise.
GbkString errorBoxText(const GbkString& message);

} // namespace wuge
