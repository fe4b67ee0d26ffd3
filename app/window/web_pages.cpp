#include "web_pages.h"

#include <QDesktopServices>

namespace wuge {

using namespace Qt::Literals::StringLiterals;

QUrl pageAddress(const QString& host, QStringView path) {
    return QUrl(u"http://"_s + host + path.toString(), QUrl::StrictMode);
}

void openPage(const QString& host, QStringView path) {
    QDesktopServices::openUrl(pageAddress(host, path));
}

} // namespace wuge
