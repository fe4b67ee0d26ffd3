#pragma once

#include <QString>
#include <QStringView>
#include <QUrl>

namespace wuge {

// Pages of the publisher's web site, opened in the user's browser.
inline constexpr QStringView kFortuneTellingPage = u"/suanming/index.asp";
inline constexpr QStringView kSummaryPage = u"/suanming/sm/index.asp";

QUrl pageAddress(const QString& host, QStringView path);

// Hands the page to the desktop, which opens it in the default browser. Whether a browser
// opens is not checked: the window carries on either way.
void openPage(const QString& host, QStringView path);

} // namespace wuge
