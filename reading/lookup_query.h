#pragma once

#include "gbk_text.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace wuge {

// The tables the three lookups search, as the reference data names them.
inline constexpr std::string_view kStrokeTableName = "china";
inline constexpr std::string_view kNumberTableName = "81shu";
inline constexpr std::string_view kCombinationTableName = "sancai";

// The three keyed lookups of the reference data. One query serves every lookup in turn: each
// find replaces the previous result and leaves its first row current; fields are read from that
// row by name, as text. Keys and texts are GBK.
class LookupQuery {
public:
    virtual ~LookupQuery() = default;

    // Rows of `china` whose CNword equals the key (field BH).
    virtual void findStrokes(const GbkString& key) = 0;
    // Rows of `81shu` whose ID equals the number (fields JX, FS, wuxing, content).
    virtual void findNumber(std::int32_t number) = 0;
    // Rows of `sancai` whose SCWX equals the key (fields JX, FS).
    virtual void findCombination(const GbkString& key) = 0;

    // The named field of the current row, matched without regard to case. Every field of a
    // result without rows reads as empty text; a name the table lacks throws.
    virtual GbkString field(std::string_view name) const = 0;

    // The named field as a whole number, when it is stored as one that toInteger(field(name))
    // would give exactly; nothing otherwise (another type, out of range, no row, no such
    // column), and the caller then reads the text. Spares a batch writing numbers out and
    // parsing them again.
    virtual std::optional<std::int32_t> numberField(std::string_view /*name*/) const {
        return std::nullopt;
    }

    // Closes the current result. A reading calls it however it ends, also while a failure is
    // on its way out, so it must not throw.
    virtual void close() = 0;
};

} // namespace wuge
