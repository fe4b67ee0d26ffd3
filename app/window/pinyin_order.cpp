#include "pinyin_order.h"

#include <QString>

namespace wuge {

namespace {

// Decomposed, a marked vowel is its letter followed by combining marks.
int toneOfMark(char16_t mark) {
    switch (mark) {
    case u'\u0304':
        return 1;
    case u'\u0301':
        return 2;
    case u'\u030C':
        return 3;
    case u'\u0300':
        return 4;
    default:
        return 0;
    }
}

// The letters (lower case), then whether a letter carried a diaeresis or circumflex (ü, ê sort
// after u, e), then the tone of each syllable, 5 for an unmarked one: a text whose byte order is
// the group's order. Digits sort below letters, so a syllable sorts before every longer one that
// it begins (li, lin).
std::string keyOfGroup(std::string_view group) {
    const QString decomposed = QString::fromUtf8(group.data(), static_cast<qsizetype>(group.size()))
                                   .normalized(QString::NormalizationForm_D);
    std::string letters;
    std::string tones;
    bool modified = false;
    for (const QChar c : decomposed) {
        if (const int tone = toneOfMark(c.unicode())) {
            tones += static_cast<char>('0' + tone);
        } else if (c == u'\u0308' || c == u'\u0302') {
            modified = true;
        } else if (c.unicode() < 0x80) {
            letters += static_cast<char>(c.toLower().unicode());
        } else {
            letters += QString(c).toStdString();
        }
    }
    return letters + (modified ? '1' : '0') + (tones.empty() ? std::string("5") : tones);
}

} // namespace

const std::string& PinyinOrder::groupKey(std::string_view group) {
    auto found = groups_.find(group);
    if (found == groups_.end()) {
        found = groups_.emplace(std::string(group), keyOfGroup(group)).first;
    }
    return found->second;
}

PinyinOrder::Key PinyinOrder::key(std::string_view pinyin) {
    Key key;
    std::size_t group = 0;
    for (std::size_t start = 0; start <= pinyin.size() && group < kGroups;) {
        std::size_t end = pinyin.find(' ', start);
        if (end == std::string_view::npos) {
            end = pinyin.size();
        }
        if (end > start) {
            key.groups[group++] = &groupKey(pinyin.substr(start, end - start));
        }
        start = end + 1;
    }
    return key;
}

bool PinyinOrder::less(const Key& a, const Key& b) {
    for (std::size_t i = 0; i < kGroups; ++i) {
        const std::string* x = a.groups[i];
        const std::string* y = b.groups[i];
        if (x == y) {
            continue; // the same group, or both ended
        }
        if (x == nullptr || y == nullptr) {
            return x == nullptr; // fewer groups first
        }
        if (*x != *y) {
            return *x < *y;
        }
    }
    return false;
}

} // namespace wuge
