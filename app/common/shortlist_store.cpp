#include "shortlist_store.h"

#include "reading/error.h"
#include "reading/gbk_text.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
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
// Far above any list a parent keeps (a name takes under 100 bytes), far below what would strain
// the memory of either program.
constexpr qint64 kLargestFile = 1 << 20;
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
    const QByteArray bytes = file.read(kLargestFile);
    RecoveredShortlist recovered;
    const qsizetype list = bytes.indexOf("\"names\"");
    if (!bytes.contains(kFormat.toUtf8()) || list < 0) {
        return recovered; // not ours, or no list: what looks like a name there is none
    }
    // Each name is a flat object of its own after "names"; one that was cut short or spoilt
    // is counted as lost.
    static const QRegularExpression object(u"\\{[^{}]*\\}?"_s);
    const QString text = QString::fromUtf8(bytes.mid(list));
    for (auto match = object.globalMatch(text); match.hasNext();) {
        const QJsonDocument document = QJsonDocument::fromJson(match.next().captured().toUtf8());
        if (std::optional<ShortlistEntry> entry = entryOf(document.object());
            document.isObject() && entry) {
            recovered.entries.push_back(std::move(*entry));
        } else {
            ++recovered.lost;
        }
    }
    return recovered;
}

void writeShortlist(const QString& path, const std::vector<ShortlistEntry>& entries) {
    QJsonArray names;
    for (const ShortlistEntry& entry : entries) {
        names.append(QJsonObject{{u"surname"_s, entry.surname},
                                 {u"givenName"_s, entry.givenName},
                                 {u"gender"_s, entry.gender}});
    }
    const QJsonObject root{{u"format"_s, kFormat}, {u"version"_s, kVersion}, {u"names"_s, names}};
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        fail(path, u"无法写入：建不了所在的文件夹"_s);
    }
    // QSaveFile writes a new file and renames it over the old one on commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(root).toJson(QJsonDocument::Indented)) < 0 || !file.commit()) {
        fail(path, u"无法写入：%1"_s.arg(file.errorString()));
    }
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
