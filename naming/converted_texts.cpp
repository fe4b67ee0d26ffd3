#include "converted_texts.h"

#include "reading/gbk_text.h"

#include <utility>

namespace wuge {

namespace {

constexpr std::size_t kPackedBytes = 7;
constexpr std::size_t kCharacterBytes = 2;

} // namespace

ConvertedTexts::ConvertedTexts(std::function<std::string(std::string_view)> convert)
    : convert_(std::move(convert)) {}

namespace {

// A text of up to kPackedBytes as one number: its length, then its bytes.
std::uint64_t packed(std::string_view text) {
    std::uint64_t number = text.size();
    for (const char byte : text) {
        number = (number << 8) | static_cast<unsigned char>(byte);
    }
    return number;
}

} // namespace

const std::string& ConvertedTexts::operator()(std::string_view text) {
    if (text.size() <= kPackedBytes) {
        const std::uint64_t key = packed(text);
        auto found = short_.find(key);
        if (found == short_.end()) {
            found = short_.emplace(key, convert_(text)).first;
        }
        return found->second;
    }
    auto found = long_.find(text);
    if (found == long_.end()) {
        found = long_.emplace(std::string(text), convert_(text)).first;
    }
    return found->second;
}

const ConvertedTexts::Piece& ConvertedTexts::piece(std::string_view gbk) {
    const std::uint64_t key = packed(gbk);
    auto found = pieces_.find(key);
    if (found == pieces_.end()) {
        found = pieces_.emplace(key, Piece{convert_(gbk), isValidGbk(gbk)}).first;
    }
    return found->second;
}

std::string ConvertedTexts::name(std::string_view fullName, std::string_view givenName) {
    // Pieces of whole GBK characters convert alone as they do together; anything else is
    // converted whole.
    if (!fullName.ends_with(givenName) || fullName.size() - givenName.size() > kPackedBytes ||
        givenName.size() % kCharacterBytes != 0) {
        return convert_(fullName);
    }
    const Piece& surname = piece(fullName.substr(0, fullName.size() - givenName.size()));
    if (!surname.wholeGbk) {
        return convert_(fullName);
    }
    std::string converted = surname.converted;
    for (std::size_t at = 0; at < givenName.size(); at += kCharacterBytes) {
        const Piece& character = piece(givenName.substr(at, kCharacterBytes));
        if (!character.wholeGbk) {
            return convert_(fullName);
        }
        converted += character.converted;
    }
    return converted;
}

} // namespace wuge
