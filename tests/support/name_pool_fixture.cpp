#include "name_pool_fixture.h"

namespace wuge::testing {

void addNamePool(FixtureDatabase& fixture) {
    fixture.addStandardRows();
    fixture.addStrokes({{"佳", "8"},
                        {"婷", "12"},
                        {"文", "4"},
                        {"静", "16"},
                        {"刚", "10"},
                        {"丽", "19"},
                        {"单", "8"},
                        {"欧", "8"},
                        {"阳", "6"}});
    fixture.addNameCharacters({{"明", "míng", "男", 5},
                               {"佳", "jiā", "中", 9},
                               {"华", "huá", "中", 3},
                               {"婷", "tíng", "女", 20},
                               {"文", "wén", "中", 1},
                               {"静", "jìng", "女", 7},
                               {"刚", "gāng", "男", 30},
                               {"丽", "lì", "女", 12},
                               {"李", "lǐ", "中", 2},
                               {"龙", "lóng", "男", 6}});
    fixture.addReadings(
        {{"李", "lǐ"}, {"王", "wáng"}, {"欧", "ōu"}, {"阳", "yáng"}, {"单", "dān"}});
    fixture.addSurnameReadings({{"欧阳", "ōuyáng"}, {"单", "shàn"}});
}

} // namespace wuge::testing
