#include "gbk_text.h"

#include "code_page_pieces.h"
#include "converted_text_cache.h"
#include "error.h"
#include "utf8_text.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <utility>
#include <vector>

namespace wuge {

namespace {

constexpr unsigned char kLastControlByte = 32;

bool isControlByte(char c) {
    return static_cast<unsigned char>(c) <= kLastControlByte;
}

// Sequences the input need not hand to iconv, because they are known to fail. Tried at the start
// of each piece that iconv is given, and told of each sequence that iconv refused.
struct NothingKnownBad {
    bool isKnownBad(std::string_view /*in*/, std::size_t /*position*/) const { return false; }
    void learnBad(std::string_view /*in*/, std::size_t /*position*/) {}
};

// In UTF-8: bytes that start no valid sequence, and the characters that iconv has refused
// before (it refuses a character always or never).
class Utf8KnownBad {
public:
    bool isKnownBad(std::string_view in, std::size_t position) const {
        const auto [length, codePoint] = decodeUtf8(in, position);
        return length == 0 || (codePoint < refused_.size() && refused_[codePoint]);
    }
    void learnBad(std::string_view in, std::size_t position) {
        const auto [length, codePoint] = decodeUtf8(in, position);
        if (length == 0) {
            return;
        }
        if (refused_.empty()) {
            refused_.resize(kCodePoints);
        }
        refused_[codePoint] = true;
    }

private:
    static constexpr std::size_t kCodePoints = 0x110000;
    std::vector<bool> refused_; // by code point, made at the first refusal
};

// Converts a text, calling back at each sequence that cannot be converted. One per direction
// and thread: preparing a conversion costs far more than a lookup.
class Converter {
public:
    explicit Converter(CodePageDirection direction) : pieces_(direction) {}

    // Converts `in`; at each sequence it cannot convert it calls `onBad(position)`, which either
    // throws or returns the replacement to write and the number of input bytes to skip.
    //
    // iconv starts every call by converting ahead into a buffer of its own, and a call that
    // fails at once has paid for that all the same: text that fails character after character
    // would cost thousands of times its length. So the whole text goes to iconv only until the
    // first failure; after it, pieces that start small and double while they convert, and
    // sequences already known to fail are replaced without asking iconv again.
    template <typename OnBad, typename KnownBad>
    std::string convert(std::string_view in, OnBad onBad, KnownBad& knownBad) {
        constexpr std::size_t kFirstPiece = 16; // longer than any character in either encoding
        pieces_.reset();
        std::string out;
        out.reserve(in.size() * 2 + kRoomForACharacter);
        std::size_t position = 0;
        std::size_t piece = in.size();
        const auto replaceBadAt = [&](std::size_t bad) {
            const auto [replacement, skip] = onBad(bad);
            out += replacement;
            position = bad + skip;
            piece = kFirstPiece;
        };
        while (position < in.size()) {
            if (knownBad.isKnownBad(in, position)) {
                replaceBadAt(position);
                continue;
            }
            const std::size_t end = position + std::min(piece, in.size() - position);
            const auto [stop, error] = pieces_.convert(in.substr(position, end - position), out);
            const std::size_t stopped = position + stop;
            if (stopped == end) {
                position = end;
                piece = std::min(piece * 2, in.size());
            } else if (error == EINVAL && end < in.size()) {
                position = stopped; // a character cut by the piece's end, not by the text's
                piece = std::max(piece, kFirstPiece);
            } else {
                // EILSEQ (not convertible) or EINVAL (cut off at the end): both are bad input.
                knownBad.learnBad(in, stopped);
                replaceBadAt(stopped);
            }
        }
        return out;
    }

private:
    static constexpr std::size_t kRoomForACharacter = 16;

    CodePagePieces pieces_;
};

// UTF-8 to GBK, with what it has learnt to refuse.
template <typename OnBad> GbkString convertUtf8ToGbk(std::string_view utf8, OnBad onBad) {
    thread_local Converter converter(CodePageDirection::Utf8ToGbk);
    thread_local Utf8KnownBad knownBad;
    return converter.convert(utf8, onBad, knownBad);
}

template <typename OnBad> std::string convertGbkToUtf8(std::string_view gbk, OnBad onBad) {
    thread_local Converter converter(CodePageDirection::GbkToUtf8);
    NothingKnownBad knownBad;
    return converter.convert(gbk, onBad, knownBad);
}

// The system's own texts are written in UTF-8 in the sources; this turns them into GBK.
GbkString messageText(std::string_view utf8) {
    return utf8ToGbk(utf8, Unconvertible::Replace);
}

} // namespace

GbkString trimControls(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isControlByte(text[begin])) {
        ++begin;
    }
    while (end > begin && isControlByte(text[end - 1])) {
        --end;
    }
    return GbkString(text.substr(begin, end - begin));
}

bool isValidUtf8(std::string_view bytes) {
    for (std::size_t position = 0; position < bytes.size();) {
        const std::size_t length = decodeUtf8(bytes, position).first;
        if (length == 0) {
            return false;
        }
        position += length;
    }
    return true;
}

namespace {

// The converted form of each character of a fixed set, asked of iconv once each: a text of a
// few characters (a name) costs iconv far more than its length, and neither encoding has shift
// states, so a character converts alike wherever it stands. Forms longer than kLongest bytes
// are not kept; the caller converts those the general way.
template <std::size_t kLongest> class CharacterForms {
public:
    explicit CharacterForms(std::size_t characters) : entries_(characters) {}

    // The form of character `index`, from `convert` (an optional string) at the first call;
    // empty when the character has none.
    template <typename Convert> std::string_view formOf(std::size_t index, const Convert& convert) {
        Entry& entry = entries_[index];
        if (entry.size == kUnknown) {
            const std::optional<std::string> form = convert();
            entry.size = form && !form->empty() && form->size() <= kLongest
                             ? static_cast<unsigned char>(form->size())
                             : kInvalid;
            if (entry.size != kInvalid) {
                std::copy(form->begin(), form->end(), entry.bytes.begin());
            }
        }
        return entry.size == kInvalid ? std::string_view()
                                      : std::string_view(entry.bytes.data(), entry.size);
    }

private:
    static constexpr unsigned char kUnknown = 0;
    static constexpr unsigned char kInvalid = 0xFF;
    struct Entry {
        std::array<char, kLongest> bytes{};
        unsigned char size = kUnknown;
    };
    std::vector<Entry> entries_;
};

// The characters of the Basic Multilingual Plane, whose GBK forms take two bytes at most.
constexpr char32_t kPlaneCodePoints = 0x10000;

// The two directions, for convertedWhole().
constexpr auto kUtf8ToGbk = [](std::string_view text, auto onBad) {
    return convertUtf8ToGbk(text, onBad);
};
constexpr auto kGbkToUtf8 = [](std::string_view text, auto onBad) {
    return convertGbkToUtf8(text, onBad);
};

// The whole text converted, or nothing when any of it cannot be.
template <typename ConvertText>
std::optional<std::string> convertedWhole(std::string_view text, const ConvertText& convertText) {
    bool valid = true;
    std::string converted = convertText(text, [&](std::size_t position) {
        valid = false;
        return std::pair<std::string, std::size_t>{"", text.size() - position}; // stop here
    });
    return valid ? std::optional<std::string>(std::move(converted)) : std::nullopt;
}

} // namespace

GbkString utf8ToGbk(std::string_view utf8, Unconvertible policy) {
    // Short texts a character at a time; anything the table cannot answer goes the general way,
    // which also gives the messages.
    constexpr std::size_t kShortText = 64;
    if (utf8.size() <= kShortText) {
        thread_local CharacterForms<2> characters(kPlaneCodePoints);
        GbkString gbk;
        std::size_t position = 0;
        while (position < utf8.size()) {
            const auto [length, codePoint] = decodeUtf8(utf8, position);
            if (length == 0 || codePoint >= kPlaneCodePoints) {
                break;
            }
            const std::string_view whole = utf8.substr(position, length);
            const std::string_view character =
                codePoint < 0x80 ? whole : characters.formOf(codePoint, [whole] {
                    return convertedWhole(whole, kUtf8ToGbk);
                });
            if (character.empty()) {
                break;
            }
            gbk += character;
            position += length;
        }
        if (position == utf8.size()) {
            return gbk;
        }
    }
    return convertUtf8ToGbk(utf8, [&](std::size_t position) {
        const auto [length, codePoint] = decodeUtf8(utf8, position);
        if (length == 0) {
            throw Error(messageText("文本不是有效的 UTF-8（第 " + std::to_string(position + 1) +
                                    " 字节）"));
        }
        if (policy == Unconvertible::Fail) {
            throw Error(
                messageText("字符 " + codePointName(codePoint) + " 没有 GBK 编码，无法使用"));
        }
        return std::pair<std::string, std::size_t>{"?", length};
    });
}

GbkString utf8ToGbkForDisplay(std::string_view bytes) {
    return convertUtf8ToGbk(bytes, [&](std::size_t position) {
        const std::size_t length = decodeUtf8(bytes, position).first;
        return std::pair<std::string, std::size_t>{"?", length == 0 ? 1 : length};
    });
}

std::string gbkToUtf8(std::string_view gbk, Unconvertible policy) {
    return convertGbkToUtf8(gbk, [&](std::size_t position) {
        if (policy == Unconvertible::Fail) {
            throw Error(
                messageText("文本不是有效的 GBK（第 " + std::to_string(position + 1) + " 字节）"));
        }
        return std::pair<std::string, std::size_t>{"\xEF\xBF\xBD", 1};
    });
}

namespace {

// Double-byte GBK characters by their lead and trail bytes; their UTF-8 forms take four bytes at
// most.
constexpr unsigned char kFirstLead = 0x81;
constexpr unsigned char kLastByte = 0xFF;
constexpr std::size_t kTrails = 256;

bool isLeadByte(unsigned char byte) {
    return byte >= kFirstLead && byte != kLastByte;
}

} // namespace

const std::string& keptUtf8(std::string_view gbk) {
    constexpr std::size_t kMaxTexts = 4096;
    constexpr std::size_t kMaxTextBytes = 1024;
    thread_local ConvertedTextCache<> texts(kMaxTexts, kMaxTextBytes);
    return texts.get(gbk, [](std::string_view text) { return gbkToUtf8(text); });
}

std::optional<std::string> gbkToUtf8IfValid(std::string_view gbk) {
    // Short texts of ASCII and whole double-byte characters, a character at a time.
    constexpr std::size_t kShortText = 64;
    if (gbk.size() <= kShortText) {
        thread_local CharacterForms<4> characters((kLastByte - kFirstLead) * kTrails);
        std::string utf8;
        std::size_t i = 0;
        for (; i < gbk.size(); ++i) {
            const auto byte = static_cast<unsigned char>(gbk[i]);
            if (byte < 0x80) {
                utf8 += static_cast<char>(byte); // the same in both
            } else if (!isLeadByte(byte) || i + 1 == gbk.size()) {
                break; // the general way decides
            } else {
                const auto trail = static_cast<unsigned char>(gbk[i + 1]);
                const std::string_view character =
                    characters.formOf((byte - kFirstLead) * kTrails + trail,
                                      [&] { return convertedWhole(gbk.substr(i, 2), kGbkToUtf8); });
                if (character.empty()) {
                    break;
                }
                utf8 += character;
                ++i;
            }
        }
        if (i == gbk.size()) {
            return utf8;
        }
    }
    return convertedWhole(gbk, kGbkToUtf8);
}

bool isValidGbk(std::string_view gbk) {
    return gbkToUtf8IfValid(gbk).has_value();
}

bool isOneDoubleByteCharacter(std::string_view utf8) {
    const std::string character = trimControls(utf8);
    const auto startsACharacter = [](char byte) { return (byte & 0xC0) != 0x80; };
    if (character.size() < 2 ||
        std::count_if(character.begin(), character.end(), startsACharacter) != 1) {
        return false;
    }
    return isValidUtf8(character) && utf8ToGbk(character, Unconvertible::Replace).size() == 2;
}

} // namespace wuge
