#pragma once

#include "fixture_database.h"

namespace wuge::testing {

// The standard rows (numbers 1 to 81: 吉 for even and 凶 for odd ones, FS equal to the number)
// with a small name pool, every character standing in either place: 明 男 grade 3 and 佳 中
// grade 2 share 8 strokes, so their names tie on every score and only the grade tells them apart;
// 华 中 14, 婷 女 12, 文 中 4, 静 女 16, 丽 女 19 and the surname 李 中 7 itself are grade 2,
// 刚 男 10 grade 1; 龙 男 has no stroke count. Readings for the
// surnames 李 lǐ, 王 wáng, 欧 ōu 8, 阳 yáng 6 and 单 (dān, as a surname shàn, 8), and 欧阳
// ōuyáng.
void addNamePool(FixtureDatabase& fixture);

} // namespace wuge::testing
