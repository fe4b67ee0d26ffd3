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
    fixture.addNameCharacters({{"明", "míng", "男", 3, "either", "general", "明亮"},
                               {"佳", "jiā", "中", 2, "either", "general", "美好"},
                               {"华", "huá", "中", 2},
                               {"婷", "tíng", "女", 2},
                               {"文", "wén", "中", 2},
                               {"静", "jìng", "女", 2},
                               {"刚", "gāng", "男", 1},
                               {"丽", "lì", "女", 2},
                               {"李", "lǐ", "中", 2},
                               {"龙", "lóng", "男", 2}});
    fixture.addReadings(
        {{"李", "lǐ"}, {"王", "wáng"}, {"欧", "ōu"}, {"阳", "yáng"}, {"单", "dān"}});
    fixture.addSurnameReadings({{"欧阳", "ōuyáng"}, {"单", "shàn"}});
}

} // namespace wuge::testing
