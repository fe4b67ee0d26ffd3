#pragma once

#include <QString>
#include <exception>
#include <utility>

namespace wuge {

// The application's error box: how every failure of an event handler reaches the user.

// The box's title: the executable's file name without its directory and without everything
// from its first "." on, the first character as it is and the rest in lower case.
QString errorBoxTitle(const QString& executablePath);

// Shows the modal error box for `error` (error icon, one OK button) and returns once the user
// has closed it. The message gets a period when it ends in a letter, digit or Chinese character.
// A `hint` in plain words, when there is one, stands beneath the message: the message itself is
// the one the command-line tool prints too, and says little to a user.
void showErrorBox(const std::exception_ptr& error, const QString& hint = {});

// Shows a modal box titled 注意 with the warning icon and one OK button: for what the user must
// know although nothing failed, such as a damaged file that was set aside.
void showWarningBox(const QString& text);

// Wraps an event handler for a signal connection. Exceptions must not unwind through Qt's own
// frames, so the handler's failure is caught here, at its boundary, and shown in the error box;
// the event loop then goes on. Handlers themselves catch nothing.
// `hint` is asked, only after a failure, for the plain line beneath the message; it must not
// throw.
template <typename Handler, typename Hint> auto guarded(Handler handler, Hint hint) {
    return [handler = std::move(handler), hint = std::move(hint)]() {
        try {
            handler();
        } catch (...) {
            showErrorBox(std::current_exception(), hint());
        }
    };
}

template <typename Handler> auto guarded(Handler handler) {
    return guarded(std::move(handler), [] { return QString(); });
}

} // namespace wuge
