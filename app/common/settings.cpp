#include "settings.h"

#include "reading/error.h"
#include "reading/gbk_text.h"
#include "refdata/connection_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace wuge {

namespace {

const auto kDefaultWebHost = QStringLiteral("wuge.example.org");
const auto kDefaultAuthorEmail = QStringLiteral("author@wuge.example.org");
constexpr qint64 kLargestSettingsFile = 64 << 10;

[[noreturn]] void fail(const QString& file, const QString& problem) {
    const QString message =
        QStringLiteral("设置文件 %1 %2").arg(QDir::toNativeSeparators(file), problem);
    throw Error(utf8ToGbk(message.toStdString(), Unconvertible::Replace));
}

// The host goes into a web address: allow a host name with an optional port and nothing that
// could change what the address points to (no path, user part or query).
bool isPlainHost(const QString& host) {
    static const QRegularExpression pattern(
        QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-"
                       "z0-9])?)*(:[0-9]{1,5})?$"));
    return pattern.match(host).hasMatch();
}

} // namespace

Settings defaultSettings() {
    return {QString::fromUtf8(kDefaultDatabasePassword), kDefaultWebHost, kDefaultAuthorEmail};
}

namespace {

// The file at `path`, named `shown` in messages.
Settings loadSettingsFile(const QString& path, const QString& shown) {
    Settings settings = defaultSettings();
    const QFileInfo info(path);
    if (!info.exists()) {
        return settings;
    }
    if (!info.isFile() || !info.isReadable()) {
        fail(shown, QStringLiteral("无法读取"));
    }
    // QSettings reads the whole file into memory; a real one is a few lines.
    if (info.size() > kLargestSettingsFile) {
        fail(shown, QStringLiteral("太大（超过 %1 KB），不像设置文件，没有读取")
                        .arg(kLargestSettingsFile >> 10));
    }
    const QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError) {
        fail(shown, QStringLiteral("格式有误，无法解析"));
    }
    settings.databasePassword =
        file.value(QStringLiteral("database/password"), settings.databasePassword).toString();
    settings.webHost = file.value(QStringLiteral("web/host"), settings.webHost).toString();
    settings.authorEmail =
        file.value(QStringLiteral("about/email"), settings.authorEmail).toString();
    if (!isPlainHost(settings.webHost)) {
        fail(shown, QStringLiteral("中的网站主机名 [web] host 无效"));
    }
    const QVariant rules = file.value(QStringLiteral("reading/rules"));
    if (rules.isValid()) {
        const auto parsed = parseGridRules(rules.toString().toStdString());
        if (!parsed) {
            fail(shown,
                 QStringLiteral("中的格数规则 [reading] rules 无效，应为 program 或 standard"));
        }
        settings.gridRules = *parsed;
    }
    return settings;
}

} // namespace

Settings loadSettings(const QString& directory) {
    const QString path = QDir(directory).filePath(QString::fromLatin1(kSettingsFileName));
    return loadSettingsFile(path, path);
}

Settings loadApplicationSettings() {
    // The program's folder as the file system names it, bytes that need not be UTF-8, which a
    // QString would lose. Qt reaches the file through the open folder's descriptor instead.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        throw Error(utf8ToGbk("找不到本程序所在的文件夹，读不了设置文件"));
    }
    const std::filesystem::path folder = program.parent_path();
    const QString shown =
        QString::fromUtf8((folder / kSettingsFileName).string()); // for messages only
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        fail(shown, QStringLiteral("无法读取：打不开所在的文件夹"));
    }
    const QString path = QStringLiteral("/proc/self/fd/%1/").arg(descriptor) +
                         QString::fromLatin1(kSettingsFileName);
    try {
        Settings settings = loadSettingsFile(path, shown);
        ::close(descriptor);
        return settings;
    } catch (...) {
        ::close(descriptor);
        throw;
    }
}

} // namespace wuge
