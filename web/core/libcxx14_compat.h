#pragma once

// Emscripten's libc++ (that of LLVM 14) lacks the range algorithms and the floating-point
// to_chars of C++20 that the core's code uses. This header, included before every source of the
// WebAssembly build only, supplies them with the standard's meaning, so that the core's code is
// the same in both builds. Each follows the standard's signature as far as the core calls it.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>
#include <iterator>
#include <utility>

namespace std::ranges {

#define WUGE_RANGE_FIRST_LAST(range) std::begin(range), std::end(range)

inline constexpr struct {
    template <typename Range, typename Value, typename Projection = std::identity>
    constexpr auto operator()(Range&& range, const Value& value, Projection projection = {}) const {
        return std::find_if(WUGE_RANGE_FIRST_LAST(range), [&](const auto& element) {
            return std::invoke(projection, element) == value;
        });
    }
} find;

inline constexpr struct {
    template <typename Range, typename Predicate, typename Projection = std::identity>
    constexpr auto operator()(Range&& range, Predicate predicate,
                              Projection projection = {}) const {
        return std::find_if(WUGE_RANGE_FIRST_LAST(range), [&](const auto& element) {
            return std::invoke(predicate, std::invoke(projection, element));
        });
    }
} find_if;

inline constexpr struct {
    template <typename Range, typename Predicate, typename Projection = std::identity>
    constexpr bool operator()(Range&& range, Predicate predicate,
                              Projection projection = {}) const {
        return std::all_of(WUGE_RANGE_FIRST_LAST(range), [&](const auto& element) {
            return std::invoke(predicate, std::invoke(projection, element));
        });
    }
} all_of;

inline constexpr struct {
    template <typename Range, typename Predicate, typename Projection = std::identity>
    constexpr bool operator()(Range&& range, Predicate predicate,
                              Projection projection = {}) const {
        return std::any_of(WUGE_RANGE_FIRST_LAST(range), [&](const auto& element) {
            return std::invoke(predicate, std::invoke(projection, element));
        });
    }
} any_of;

inline constexpr struct {
    template <typename Range, typename Predicate, typename Projection = std::identity>
    constexpr bool operator()(Range&& range, Predicate predicate,
                              Projection projection = {}) const {
        return std::none_of(WUGE_RANGE_FIRST_LAST(range), [&](const auto& element) {
            return std::invoke(predicate, std::invoke(projection, element));
        });
    }
} none_of;

inline constexpr struct {
    template <typename Range, typename Predicate, typename Projection = std::identity>
    constexpr auto operator()(Range&& range, Predicate predicate,
                              Projection projection = {}) const {
        return std::count_if(WUGE_RANGE_FIRST_LAST(range), [&](const auto& element) {
            return std::invoke(predicate, std::invoke(projection, element));
        });
    }
} count_if;

inline constexpr struct {
    template <typename Range1, typename Range2, typename Predicate = std::equal_to<>>
    constexpr bool operator()(Range1&& a, Range2&& b, Predicate predicate = {}) const {
        return std::equal(WUGE_RANGE_FIRST_LAST(a), WUGE_RANGE_FIRST_LAST(b), predicate);
    }
} equal;

inline constexpr struct {
    template <typename Range, typename Compare = std::less<>, typename Projection = std::identity>
    constexpr void operator()(Range&& range, Compare compare = {},
                              Projection projection = {}) const {
        std::sort(WUGE_RANGE_FIRST_LAST(range), [&](const auto& x, const auto& y) {
            return std::invoke(compare, std::invoke(projection, x), std::invoke(projection, y));
        });
    }
} sort;

inline constexpr struct {
    template <typename Range, typename Compare = std::less<>, typename Projection = std::identity>
    constexpr void operator()(Range&& range, Compare compare = {},
                              Projection projection = {}) const {
        std::stable_sort(WUGE_RANGE_FIRST_LAST(range), [&](const auto& x, const auto& y) {
            return std::invoke(compare, std::invoke(projection, x), std::invoke(projection, y));
        });
    }
} stable_sort;

inline constexpr struct {
    template <typename Range, typename Value, typename Compare = std::less<>,
              typename Projection = std::identity>
    constexpr auto operator()(Range&& range, const Value& value, Compare compare = {},
                              Projection projection = {}) const {
        return std::lower_bound(
            WUGE_RANGE_FIRST_LAST(range), value, [&](const auto& element, const Value& v) {
                return std::invoke(compare, std::invoke(projection, element), v);
            });
    }
} lower_bound;

inline constexpr struct {
    template <typename Range, typename Value, typename Compare = std::less<>,
              typename Projection = std::identity>
    constexpr auto operator()(Range&& range, const Value& value, Compare compare = {},
                              Projection projection = {}) const {
        return std::upper_bound(
            WUGE_RANGE_FIRST_LAST(range), value, [&](const Value& v, const auto& element) {
                return std::invoke(compare, v, std::invoke(projection, element));
            });
    }
} upper_bound;

#undef WUGE_RANGE_FIRST_LAST

} // namespace std::ranges

namespace std {

// Only the general format with a precision, which the C library's printf gives exactly; the
// WebAssembly build's C library knows no locale but "C", so the decimal point is always '.'.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                                int precision) {
    if (format != chars_format::general) {
        return {last, errc::not_supported};
    }
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%.*g", precision, value);
    if (length < 0 || length > last - first) {
        return {last, errc::value_too_large};
    }
    std::copy_n(text, length, first);
    return {first + length, errc{}};
}

} // namespace std
