#include "quoted_text.h"

namespace wuge {

namespace {

constexpr char16_t kOpening = u'“';
constexpr char16_t kClosing = u'”';

QString cut(QStringView text) {
    qsizetype end = 0;
    for (qsizetype n = 0; n < kQuotedCharacters && end < text.size(); ++n) {
        const bool pair =
            text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate();
        end += pair ? 2 : 1;
    }
    return end < text.size() ? text.left(end).toString() + u'…' : text.toString();
}

} // namespace

QString quoted(const QString& text) {
    return QChar(kOpening) + cut(text) + QChar(kClosing);
}

QString withShortQuotes(const QString& message) {
    QString shortened;
    qsizetype from = 0;
    while (from < message.size()) {
        const qsizetype open = message.indexOf(kOpening, from);
        const qsizetype close = open < 0 ? -1 : message.indexOf(kClosing, open + 1);
        if (close < 0) {
            break;
        }
        shortened += QStringView(message).sliced(from, open - from);
        shortened += quoted(message.sliced(open + 1, close - open - 1));
        from = close + 1;
    }
    return shortened + message.sliced(from);
}

} // namespace wuge
