#pragma once

#include "reading/gbk_text.h"

#include <QString>

namespace wuge {

// Crossing between Qt's text and the GBK bytes of the reading core, by way of UTF-8.

// Throws Error naming the first character that has no GBK form.
GbkString toGbk(const QString& text);

// Bytes that are not valid GBK become U+FFFD.
QString fromGbk(const GbkString& text);

} // namespace wuge
