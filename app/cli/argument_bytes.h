#pragma once

#include <QString>
#include <string>

namespace wuge {

// wuge-cli hands its arguments to the parser one character per byte (Latin-1), so that nothing
// is lost: a path need not be UTF-8. This gives an argument's bytes back.
inline std::string bytesOf(const QString& latin1) {
    return latin1.toLatin1().toStdString();
}

} // namespace wuge
