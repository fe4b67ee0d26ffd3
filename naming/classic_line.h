#pragma once

#include <string>

namespace wuge {

// One line of verse of the classics as the reference database keeps it: the collection (诗经,
// 楚辞, 唐诗, 宋词), the poem's title (with its section: 郑风·子衿), its author (empty when
// unknown) and the line as the source breaks it, usually a couplet. Texts are UTF-8.
struct ClassicLine {
    std::string collection;
    std::string title;
    std::string author;
    std::string line;
};

} // namespace wuge
