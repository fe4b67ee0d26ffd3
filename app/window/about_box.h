#pragma once

#include <QString>

namespace wuge {

// The About box's text: two lines joined by CR LF, the second naming the author's e-mail address.
QString aboutText(const QString& authorEmail);

// Shows the modal About box (question-mark icon, one OK button) until the user closes it.
void showAboutBox(const QString& authorEmail);

} // namespace wuge
