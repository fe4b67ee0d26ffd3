#pragma once

#include <QByteArray>
#include <QString>

namespace wuge {

// What a full disk stopped, in the words of the messages.
inline constexpr char16_t kFullDiskProblem[] = u"磁盘已满，文件没有写成";

// Replaces the file at `path` with `bytes`. They go to a new file beside it, renamed over the
// old one only once every byte is written, so that a full disk or a folder that refuses leaves
// the old file whole and no half-written one. Returns what went wrong, in words for the user;
// empty when the file is saved.
QString saveWholeFile(const QString& path, const QByteArray& bytes);

} // namespace wuge
