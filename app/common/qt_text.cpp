#include "qt_text.h"

namespace wuge {

GbkString toGbk(const QString& text) {
    return utf8ToGbk(text.toStdString());
}

QString fromGbk(const GbkString& text) {
    return QString::fromStdString(gbkToUtf8(text));
}

} // namespace wuge
