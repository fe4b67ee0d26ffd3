#include "name_fact_lines.h"

#include "reading/user_text.h"

#include <algorithm>

namespace wuge {

namespace {

const std::vector<std::string> kGridLabels{"天格", "人格", "地格", "外格", "总格"};

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) {
            text += separator;
        }
        text += part;
    }
    return text;
}

// Each count after its characters, with the form counted where it is another: 龙 16（按龍计）
std::string strokesText(const NameDescription& description) {
    std::vector<std::string> counts;
    for (const NameDescription::Strokes& strokes : description.strokes) {
        std::string count = strokes.characters + " " + std::to_string(strokes.count);
        if (!strokes.countedForm.empty()) {
            count += "（按" + strokes.countedForm + "计）";
        }
        counts.push_back(std::move(count));
    }
    return joined(counts, "，");
}

// Each known meaning after its character: 小：…；龙：…
std::string meaningsText(const NameDescription& description) {
    const std::vector<std::string> given = userCharacters(description.givenName);
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < description.meanings.size(); ++i) {
        const std::string& meaning = description.meanings[i];
        if (!meaning.empty()) {
            parts.push_back(i < given.size() ? given[i] + "：" + meaning : meaning);
        }
    }
    return joined(parts, "；");
}

// Each character with its element, ? where none is placed; empty when the data has none at all
// (an older file).
std::string elementsText(const NameDescription& description) {
    if (std::ranges::all_of(description.elements, &std::string::empty)) {
        return {};
    }
    const std::vector<std::string> given = userCharacters(description.givenName);
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < description.elements.size(); ++i) {
        const std::string& element = description.elements[i];
        parts.push_back((i < given.size() ? given[i] : std::string()) + "：" +
                        (element.empty() ? "?" : element));
    }
    return joined(parts, "；");
}

std::string valueOf(const std::vector<LabelledLine>& lines, std::string_view label) {
    const auto found = std::ranges::find(lines, label, &LabelledLine::label);
    return found != lines.end() ? found->value : std::string();
}

std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c == '"' ? "\"\"" : std::string(1, c);
    }
    return quoted + "\"";
}

std::vector<std::string> csvRow(const NameDescription& description) {
    const std::vector<LabelledLine> lines = descriptionLines(description);
    std::vector<std::string> row{description.surname + description.givenName,
                                 description.surname,
                                 description.givenName,
                                 description.gender,
                                 description.pinyin,
                                 std::to_string(description.score)};
    for (const Grid grid : kGridOrder) {
        row.push_back(std::to_string(description.grids[grid]));
        row.push_back(description.verdicts.at(gridIndex(grid)));
    }
    row.push_back(description.sancaiKey);
    row.push_back(description.sancaiVerdict);
    for (const char* label : {"笔画", "寓意", "出处"}) {
        row.push_back(valueOf(lines, label));
    }
    return row;
}

void appendCsvRow(std::string& text, const std::vector<std::string>& fields) {
    std::vector<std::string> quoted;
    quoted.reserve(fields.size());
    for (const std::string& field : fields) {
        quoted.push_back(csvField(field));
    }
    text += joined(quoted, ",");
    text += "\r\n";
}

} // namespace

const std::vector<std::string>& descriptionLabels() {
    static const std::vector<std::string> labels = [] {
        std::vector<std::string> all{"姓名", "拼音", "性别", "得分"};
        all.insert(all.end(), kGridLabels.begin(), kGridLabels.end());
        all.insert(all.end(), {"三才", "笔画", "寓意", "五行", "出处"});
        return all;
    }();
    return labels;
}

std::string sourceText(const ClassicLine& source) {
    return "《" + source.title + "》" + source.author + "（" + source.collection + "）：" +
           source.line;
}

std::vector<LabelledLine> descriptionLines(const NameDescription& description) {
    std::vector<LabelledLine> lines{{"姓名", description.surname + description.givenName},
                                    {"拼音", description.pinyin}};
    if (!description.gender.empty()) {
        lines.push_back({"性别", description.gender});
    }
    lines.push_back({"得分", std::to_string(description.score)});
    for (const Grid grid : kGridOrder) {
        const std::size_t i = gridIndex(grid);
        lines.push_back({kGridLabels.at(i), std::to_string(description.grids[grid]) + "　" +
                                                description.verdicts.at(i)});
    }
    lines.push_back({"三才", description.sancaiKey + "　" + description.sancaiVerdict});
    lines.push_back({"笔画", strokesText(description)});
    if (std::string meanings = meaningsText(description); !meanings.empty()) {
        lines.push_back({"寓意", std::move(meanings)});
    }
    // Not a column of the CSV, whose columns stay as they are.
    if (std::string elements = elementsText(description); !elements.empty()) {
        lines.push_back({"五行", std::move(elements)});
    }
    if (description.source) {
        lines.push_back({"出处", sourceText(*description.source)});
    }
    return lines;
}

const std::vector<std::string>& csvHeader() {
    static const std::vector<std::string> header{
        "姓名",     "姓",       "名",       "性别",     "拼音",     "得分", "天格",
        "天格吉凶", "人格",     "人格吉凶", "地格",     "地格吉凶", "外格", "外格吉凶",
        "总格",     "总格吉凶", "三才",     "三才吉凶", "笔画",     "寓意", "出处"};
    return header;
}

std::string namesCsv(const std::vector<NameDescription>& names) {
    std::string text = "\xEF\xBB\xBF";
    appendCsvRow(text, csvHeader());
    for (const NameDescription& description : names) {
        appendCsvRow(text, csvRow(description));
    }
    return text;
}

} // namespace wuge
