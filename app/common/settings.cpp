#include "settings.h"

#include "reading/error.h"
#include "reading/gbk_text.h"
#include "refdata/connection_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

namespace wuge {

namespace {

const auto kDefaultWebHost = QStringLiteral("wuge.example.org");
const auto kDefaultAuthorEmail = QStringLiteral("author@wuge.example.org");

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

Settings loadSettings(const QString& directory) {
    const QString path = QDir(directory).filePath(QString::fromLatin1(kSettingsFileName));
    Settings settings = defaultSettings();
    const QFileInfo info(path);
    if (!info.exists()) {
        return settings;
    }
    if (!info.isFile() || !info.isReadable()) {
        fail(path, QStringLiteral("无法读取"));
    }
    const QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError) {
        fail(path, QStringLiteral("格式有误，无法解析"));
    }
    settings.databasePassword =
        file.value(QStringLiteral("database/password"), settings.databasePassword).toString();
    settings.webHost = file.value(QStringLiteral("web/host"), settings.webHost).toString();
    settings.authorEmail =
        file.value(QStringLiteral("about/email"), settings.authorEmail).toString();
    if (!isPlainHost(settings.webHost)) {
        fail(path, QStringLiteral("中的网站主机名 [web] host 无效"));
    }
    const QVariant rules = file.value(QStringLiteral("reading/rules"));
    if (rules.isValid()) {
        const auto parsed = parseGridRules(rules.toString().toStdString());
        if (!parsed) {
            fail(path,
                 QStringLiteral("中的格数规则 [reading] rules 无效，应为 program 或 standard"));
        }
        settings.gridRules = *parsed;
    }
    return settings;
}

Settings loadApplicationSettings() {
    return loadSettings(QCoreApplication::applicationDirPath());
}

} // namespace wuge
