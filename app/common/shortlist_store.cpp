#include "shortlist_store.h"

#include "reading/error.h"
#include "reading/gbk_text.h"
#include "whole_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStorageInfo>
#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

namespace wuge {

using namespace Qt::Literals::StringLiterals;

namespace {

const auto kFormat = u"wuge-shortlist"_s;
constexpr int kVersion = 1;
// Far above any list a parent keeps (a name takes about 120 bytes, so this holds some 35,000),
// far below what would strain the memory of either program. The writer refuses what the reader
// would refuse.
constexpr qint64 kLargestFile = 4 << 20;
// The names taken from a damaged file: no more than a file could hold.
constexpr qsizetype kMostRecovered = kLargestFile / 64;
// The longest piece of a damaged file taken for one name: a name's object is far shorter.
constexpr qsizetype kLongestPiece = 4096;
// Another window holds the lock for the few milliseconds of one change.
constexpr int kLockWaitMs = 3000;
// A surname has at most four characters and a given name at most two; a little room besides.
constexpr qsizetype kLongestName = 8;

[[noreturn]] void fail(const QString& path, const QString& problem) {
    const QString message = u"收藏文件 %1 %2"_s.arg(QDir::toNativeSeparators(path), problem);
    throw Error(utf8ToGbk(message.toStdString(), Unconvertible::Replace));
}

bool isName(const QString& text) {
    return !text.isEmpty() && text.size() <= kLongestName &&
           std::ranges::none_of(text, [](QChar c) { return c.unicode() < u' ' || c.isSpace(); });
}

bool isGender(const QString& text) {
    return std::ranges::any_of(kShortlistGenders,
                               [&](const char16_t* gender) { return text == QStringView(gender); });
}

std::optional<ShortlistEntry> entryOf(const QJsonObject& name) {
    ShortlistEntry entry{name.value(u"surname"_s).toString(), name.value(u"givenName"_s).toString(),
                         name.value(u"gender"_s).toString()};
    if (!isName(entry.surname) || !isName(entry.givenName) || !isGender(entry.gender)) {
        return std::nullopt;
    }
    return entry;
}

std::vector<ShortlistEntry> entriesOf(const QString& path, const QByteArray& bytes) {
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        fail(path, u"已损坏：在第 %1 个字节处不是有效的 JSON"_s.arg(parseError.offset + 1));
    }
    const QJsonObject root = document.object();
    if (root.value(u"format"_s).toString() != kFormat) {
        fail(path, u"已损坏：不是本程序的收藏文件"_s);
    }
    if (const QJsonValue version = root.value(u"version"_s);
        version.isDouble() && version.toDouble() > kVersion) {
        const QString message =
            u"收藏文件 %1 是本程序的新版本写的，这一版读不了；文件保持原样。"_s.arg(
                QDir::toNativeSeparators(path));
        throw NewerShortlistError(utf8ToGbk(message.toStdString(), Unconvertible::Replace));
    }
    if (root.value(u"version"_s).toInt() != kVersion) {
        fail(path, u"已损坏：格式版本有误"_s);
    }
    if (!root.value(u"names"_s).isArray()) {
        fail(path, u"已损坏：没有名字的列表"_s);
    }
    std::vector<ShortlistEntry> entries;
    const QJsonArray names = root.value(u"names"_s).toArray();
    for (qsizetype i = 0; i < names.size(); ++i) {
        std::optional<ShortlistEntry> entry = entryOf(names[i].toObject());
        if (!entry) {
            fail(path, u"已损坏：第 %1 个名字不完整或有误"_s.arg(i + 1));
        }
        entries.push_back(std::move(*entry));
    }
    return entries;
}

// Reads a damaged file a piece at a time, so that its size costs no memory: the part before
// the list of names, then each piece that begins with "{" and ends with "}" or where the next
// piece, or the file, begins or ends.
class PieceReader {
public:
    explicit PieceReader(QFile& file) : file_(file) {}

    // Up to "names"; none when the file has no such key.
    std::optional<QByteArray> headBeforeNames() {
        qsizetype list = -1;
        while ((list = text_.indexOf("\"names\"")) < 0) {
            if (text_.size() > kLargestFile || !readMore(0)) {
                return std::nullopt;
            }
        }
        position_ = list;
        return text_.left(list);
    }

    std::optional<QByteArray> nextPiece() {
        qsizetype start = text_.indexOf('{', position_);
        while (start < 0) {
            if (!readMore(text_.size())) {
                return std::nullopt;
            }
            start = text_.indexOf('{', position_);
        }
        qsizetype end = braceAfter(start);
        while (end < 0 && text_.size() - start <= kLongestPiece) {
            const qsizetype kept = start;
            if (!readMore(kept)) {
                break;
            }
            start -= kept;
            end = braceAfter(start);
        }
        if (end < 0) {
            end = std::min(text_.size(), start + kLongestPiece);
        } else if (text_[end] == '}') {
            ++end;
        }
        position_ = end;
        return text_.mid(start, end - start);
    }

private:
    qsizetype braceAfter(qsizetype start) const {
        for (qsizetype i = start + 1; i < text_.size(); ++i) {
            if (text_[i] == '{' || text_[i] == '}') {
                return i;
            }
        }
        return -1;
    }

    // Drops the bytes before `keepFrom` and appends the next chunk; false at the file's end.
    bool readMore(qsizetype keepFrom) {
        const QByteArray chunk = file_.read(kChunk);
        if (chunk.isEmpty()) {
            return false;
        }
        text_.remove(0, keepFrom);
        position_ = std::max<qsizetype>(0, position_ - keepFrom);
        text_ += chunk;
        return true;
    }

    static constexpr qint64 kChunk = 1 << 20;
    QFile& file_;
    QByteArray text_;
    qsizetype position_ = 0;
};

} // namespace

QString shortlistPath() {
    // The user's data folder as the environment names it, in bytes: a QString holds only what
    // is UTF-8. Qt's own answer serves its test mode and a user without HOME.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string folder;
    if (dataHome != nullptr && dataHome[0] == '/') {
        folder = dataHome;
    } else if (home != nullptr && home[0] == '/') {
        folder = std::string(home) + "/.local/share";
    }
    if (QStandardPaths::isTestModeEnabled() || folder.empty()) {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
               u"/wuge/shortlist.json"_s;
    }
    if (isValidUtf8(folder)) {
        return QString::fromStdString(folder) + u"/wuge/shortlist.json"_s;
    }
    // Other bytes are reached through the folder opened once, by a path that is ASCII: a
    // mangled name would read and write another folder. It is made if missing, as Qt would.
    static const int descriptor = [&] {
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        return ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }();
    if (descriptor < 0) {
        fail(QString::fromStdString(folder), u"无法打开：这个数据文件夹不存在或读不了"_s);
    }
    return u"/proc/self/fd/%1/wuge/shortlist.json"_s.arg(descriptor);
}

std::vector<ShortlistEntry> readShortlist(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        return {};
    }
    // A pipe would never end and a device (a link to /dev/zero) never stop giving bytes.
    if (!info.isFile()) {
        fail(path, u"不是普通文件，无法读取"_s);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(path, u"无法读取：%1"_s.arg(file.errorString()));
    }
    // No more than the largest list, whatever the file says its size is.
    const QByteArray bytes = file.read(kLargestFile + 1);
    if (file.error() != QFileDevice::NoError) {
        fail(path, u"无法读取：%1"_s.arg(file.errorString()));
    }
    if (bytes.size() > kLargestFile) {
        fail(path, u"已损坏：文件大得不像收藏"_s);
    }
    return entriesOf(path, bytes);
}

RecoveredShortlist recoverShortlist(const QString& path) {
    // Only a regular file holds names to recover; a pipe would block the read for ever.
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        return {};
    }
    PieceReader reader(file);
    const std::optional<QByteArray> head = reader.headBeforeNames();
    if (!head || !head->contains('"' + kFormat.toUtf8() + '"')) {
        return {}; // not ours, or no list: what looks like a name there is none
    }
    static const QRegularExpression countPattern(uR"("count"\s*:\s*(\d{1,9}))"_s);
    const QRegularExpressionMatch count = countPattern.match(QString::fromLatin1(*head));
    // Each name is a flat object of its own after "names"; one that was cut short or spoilt
    // is counted as lost.
    RecoveredShortlist recovered;
    qsizetype spoilt = 0;
    for (std::optional<QByteArray> piece = reader.nextPiece(); piece; piece = reader.nextPiece()) {
        const QJsonDocument document = QJsonDocument::fromJson(*piece);
        std::optional<ShortlistEntry> entry =
            document.isObject() ? entryOf(document.object()) : std::nullopt;
        if (entry && std::ssize(recovered.entries) < kMostRecovered) {
            recovered.entries.push_back(std::move(*entry));
        } else {
            ++spoilt;
        }
    }
    const qsizetype missing =
        count.hasMatch() ? count.captured(1).toLongLong() - std::ssize(recovered.entries) : -1;
    recovered.lostExact = missing >= spoilt;
    recovered.lost = std::max(missing, spoilt);
    return recovered;
}

void writeShortlist(const QString& path, const std::vector<ShortlistEntry>& entries) {
    QJsonArray names;
    for (const ShortlistEntry& entry : entries) {
        names.append(QJsonObject{{u"surname"_s, entry.surname},
                                 {u"givenName"_s, entry.givenName},
                                 {u"gender"_s, entry.gender}});
    }
    // The count lets a file cut short say how many names it lost.
    const QJsonObject root{{u"format"_s, kFormat},
                           {u"version"_s, kVersion},
                           {u"count"_s, static_cast<qint64>(entries.size())},
                           {u"names"_s, names}};
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
    if (bytes.size() > kLargestFile) {
        fail(path,
             u"无法写入：%1 个名字超出了收藏文件的上限（%2 MB），读不回来"_s.arg(entries.size())
                 .arg(kLargestFile >> 20));
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        fail(path, u"无法写入：建不了所在的文件夹"_s);
    }
    if (const QString problem = saveWholeFile(path, bytes); !problem.isEmpty()) {
        fail(path, u"无法写入：%1"_s.arg(problem));
    }
}

std::vector<ShortlistEntry>
changeShortlist(const QString& path,
                const std::function<void(std::vector<ShortlistEntry>&)>& change) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        fail(path, u"无法写入：建不了所在的文件夹"_s);
    }
    // QLockFile takes over a lock whose process has ended, so a crash never blocks the list.
    QLockFile lock(path + u".lock"_s);
    if (!lock.tryLock(kLockWaitMs)) {
        if (lock.error() == QLockFile::LockFailedError) {
            fail(path, u"正被另一个 wuge 窗口写入，请稍后再试"_s);
        }
        // The lock is a file too: on a full disk it is the first write to fail.
        const bool full = QStorageInfo(QFileInfo(path).absolutePath()).bytesAvailable() <= 0;
        fail(path, u"无法写入：%1"_s.arg(full ? QString::fromUtf16(kFullDiskProblem)
                                              : u"建不了旁边的锁文件"_s));
    }
    std::vector<ShortlistEntry> entries = readShortlist(path);
    change(entries);
    writeShortlist(path, entries);
    return entries;
}

QString setAsideDamagedFile(const QString& path) {
    const QString stamp = QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"_s);
    QString aside = u"%1.damaged-%2"_s.arg(path, stamp);
    for (int n = 2; QFileInfo::exists(aside); ++n) {
        aside = u"%1.damaged-%2-%3"_s.arg(path, stamp).arg(n);
    }
    if (!QFile::rename(path, aside)) {
        fail(path, u"已损坏，也无法改名移开"_s);
    }
    return aside;
}

} // namespace wuge
