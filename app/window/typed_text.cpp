#include "typed_text.h"

namespace wuge {

QStringList charactersOf(const QString& text) {
    QStringList characters;
    for (qsizetype i = 0; i < text.size();) {
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        characters << text.sliced(i, length);
        i += length;
    }
    return characters;
}

QString trimmedAsRead(const QString& text) {
    const auto isTrimmed = [](QChar c) { return c.unicode() <= u' '; };
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && isTrimmed(text[first])) {
        ++first;
    }
    while (end > first && isTrimmed(text[end - 1])) {
        --end;
    }
    return text.sliced(first, end - first);
}

} // namespace wuge
