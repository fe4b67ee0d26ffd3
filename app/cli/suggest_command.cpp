#include "suggest_command.h"

#include "argument_bytes.h"
#include "birthchart/stems_branches.h"
#include "naming/classic_line.h"
#include "naming/converted_texts.h"
#include "naming/suggestion_json.h"
#include "reading/gbk_text.h"
#include "reading/utf8_text.h"
#include "refdata/suggestion_data.h"

#include <algorithm>
#include <iostream>
#include <ostream>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace wuge {

namespace {

using namespace Qt::Literals::StringLiterals;

constexpr std::size_t kDefaultTop = 100;

// A whole number from 1 to `largest`, written in plain decimal digits.
std::optional<std::size_t> countIn(const QString& text, std::size_t largest) {
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok, 10);
    if (!ok || value < 1 || value > largest ||
        !std::ranges::all_of(text, [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(value);
}

// What the texts of the options say wrong, or nothing: they must be UTF-8 and mean something,
// a surname and one character.
std::string textProblem(const QCommandLineParser& parser, const QCommandLineOption& suggest,
                        const QCommandLineOption& fixed, const QCommandLineOption& exclude) {
    for (const auto* option : {&suggest, &fixed, &exclude}) {
        if (!isValidUtf8(bytesOf(parser.value(*option)))) {
            return "--" + option->names().front().toStdString() + " takes UTF-8 text";
        }
    }
    if (trimControls(bytesOf(parser.value(suggest))).empty()) {
        return "--suggest takes a surname";
    }
    if (parser.isSet(fixed) && !isOneDoubleByteCharacter(bytesOf(parser.value(fixed)))) {
        return "--fixed takes one Chinese character";
    }
    return {};
}

// One field of a tab-separated line: a text of the data file may hold a tab or a line break.
std::string field(std::string_view utf8) {
    return withoutControls(utf8);
}

// The tab-separated lines of a list, made of texts converted and cleaned once per list.
class TsvLines {
public:
    TsvLines(const SuggestionList& list, bool withElements)
        : list_(list), withElements_(withElements),
          texts_(
              list, [](std::string_view gbk) { return field(gbkToUtf8(gbk)); }, field),
          scores_(list.pairCount()) {}

    // Appends the name's line, without its line end.
    void append(std::string& line, const ListedName& name) {
        texts_.appendName(line, name);
        line += '\t';
        texts_.appendPinyin(line, name);
        line += '\t';
        line += scoreFields(name.pair);
        line += '\t';
        for (std::size_t i = 0; i < list_.length(); ++i) {
            line += i == 0 ? "" : "；";
            line += texts_.meaning(name, i);
        }
        line += '\t';
        if (name.source) {
            line += sourceField(*name.source);
        }
        if (withElements_) {
            line += '\t';
            for (std::size_t i = 0; i < list_.length(); ++i) {
                const std::string& element = list_.candidate(name.candidates[i]).element;
                line += element.empty() ? "?" : element;
            }
        }
    }

private:
    // The score, the five verdicts and the 三才 key of a stroke-count pair's names.
    const std::string& scoreFields(std::uint32_t pair) {
        std::string& fields = scores_[pair];
        if (fields.empty()) {
            const SuggestionScore& score = list_.pairScore(pair);
            fields = std::to_string(score.score);
            for (const GbkString& verdict : score.verdicts) {
                fields += '\t';
                fields += texts_.fromGbk(verdict);
            }
            fields += '\t';
            fields += texts_.fromGbk(score.sancaiKey);
        }
        return fields;
    }

    const std::string& sourceField(const ClassicLine& source) {
        auto found = sources_.find(&source);
        if (found == sources_.end()) {
            found = sources_
                        .emplace(&source,
                                 field(source.collection + "·" + source.title + "：" + source.line))
                        .first;
        }
        return found->second;
    }

    const SuggestionList& list_;
    bool withElements_;
    ConvertedTexts texts_;
    std::vector<std::string> scores_; // by pair, made when first written
    std::unordered_map<const ClassicLine*, std::string> sources_;
};

} // namespace

SuggestOptions::SuggestOptions(QCommandLineParser& parser)
    : suggest_(u"suggest"_s, u"Suggest given names for SURNAME, best first."_s, u"SURNAME"_s),
      length_(u"length"_s, u"With --suggest: characters in the given name, 1 or 2 (default 2)."_s,
              u"N"_s),
      gender_(u"gender"_s, u"With --suggest: 男 or 女 (default: both)."_s, u"GENDER"_s),
      fixed_(u"fixed"_s, u"With --suggest: a character every name has (辈分字)."_s, u"CHAR"_s),
      position_(u"position"_s, u"With --fixed: its place in the given name, 1 or 2 (default 1)."_s,
                u"N"_s),
      exclude_(u"exclude"_s, u"With --suggest: characters to leave out."_s, u"CHARS"_s),
      top_(u"top"_s, u"With --suggest: how many names to print (default 100)."_s, u"N"_s),
      classics_(u"classics"_s, u"With --suggest: only names taken from a line of the classics."_s),
      unfiltered_(u"unfiltered"_s,
                  u"With --suggest: also names with grids below 吉 or tones all alike."_s),
      elements_(
          u"elements"_s,
          u"With --suggest: prefer names whose characters carry these elements (of 木火土金水), "
          u"instead of those a --born chart favours."_s,
          u"ELEMENTS"_s) {
    parser.addOptions({suggest_, length_, gender_, fixed_, position_, exclude_, top_, classics_,
                       unfiltered_, elements_});
}

std::optional<SuggestCommand> SuggestOptions::read(const QCommandLineParser& parser,
                                                   std::string& problem) const {
    if (!parser.isSet(suggest_)) {
        for (const auto* option : {&length_, &gender_, &fixed_, &position_, &exclude_, &top_,
                                   &classics_, &unfiltered_, &elements_}) {
            if (parser.isSet(*option)) {
                problem = "--" + option->names().front().toStdString() + " needs --suggest";
                return std::nullopt;
            }
        }
        return std::nullopt;
    }
    if (parser.isSet(u"batch"_s) || !parser.positionalArguments().isEmpty()) {
        problem = "--suggest takes no other names and no --batch";
        return std::nullopt;
    }
    SuggestCommand command;
    SuggestionRequest& request = command.request;
    command.surname = bytesOf(parser.value(suggest_));
    const auto length = parser.isSet(length_) ? countIn(parser.value(length_), 2) : 2;
    const auto position = parser.isSet(position_) ? countIn(parser.value(position_), 2) : 1;
    const auto top = parser.isSet(top_) ? countIn(parser.value(top_), SIZE_MAX) : kDefaultTop;
    const std::string gender = bytesOf(parser.value(gender_));
    if (!length) {
        problem = "--length takes 1 or 2";
    } else if (!position || *position > *length) {
        problem = *length == 1 ? "--position takes 1 for a one-character name"
                               : "--position takes 1 or 2";
    } else if (parser.isSet(position_) && !parser.isSet(fixed_)) {
        problem = "--position needs --fixed";
    } else if (!top) {
        problem = "--top takes a whole number from 1";
    } else if (parser.isSet(gender_) && gender != "男" && gender != "女") {
        problem = "--gender takes 男 or 女";
    } else if (parser.isSet(elements_) && !elementsNamedIn(bytesOf(parser.value(elements_)))) {
        problem = "--elements takes one to five different elements of 木火土金水, e.g. 木水";
    } else {
        problem = textProblem(parser, suggest_, fixed_, exclude_);
    }
    if (!problem.empty()) {
        return std::nullopt;
    }
    request.length = *length;
    request.fixedPosition = *position;
    request.gender = !parser.isSet(gender_) ? GenderChoice::Any
                     : gender == "男"       ? GenderChoice::Male
                                            : GenderChoice::Female;
    command.fixed = bytesOf(parser.value(fixed_));
    command.excluded = bytesOf(parser.value(exclude_));
    command.top = *top;
    request.classicsOnly = parser.isSet(classics_);
    request.goodGridsOnly = !parser.isSet(unfiltered_);
    request.mixedTones = !parser.isSet(unfiltered_);
    if (parser.isSet(elements_)) {
        command.elements = *elementsNamedIn(bytesOf(parser.value(elements_)));
        command.showElements = true;
    }
    return command;
}

void printSuggestions(const SuggestCommand& command, bool json, GridRules rules,
                      const ConnectionSettings& database, std::ostream& out) {
    SuggestionRequest request = command.request;
    request.surname = utf8ToGbk(command.surname);
    request.fixed = utf8ToGbk(command.fixed);
    request.excluded = utf8ToGbk(command.excluded);
    request.rules = rules;
    request.favourableElements = command.elements;
    SuggestionData data = loadSuggestionData(database, strokeKeysAsked(request));
    for (const std::string& skipped : data.skipped) {
        std::cerr << withoutControls(skipped) << '\n';
    }
    const SuggestionList list = NameSuggester(data.pool, data.lookup).suggest(request);
    // The generation character wins over the characters to leave out, but never silently.
    const std::string fixed = trimControls(command.fixed);
    if (!fixed.empty() && command.excluded.find(fixed) != std::string::npos) {
        std::cerr << "辈分字“" << fixed << "”也在不用的字里；每个名字仍都带着它。\n";
    }
    TsvLines lines(list, command.showElements);
    SuggestionJsonLines jsonLines(list, rules, command.showElements);
    std::string line;
    // A closed pipe or a full disk ends the list at once.
    list.forEachListed(command.top, [&](const ListedName& name) {
        line.clear();
        if (json) {
            jsonLines.append(line, name);
        } else {
            lines.append(line, name);
        }
        line += '\n';
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
        return static_cast<bool>(out);
    });
}

} // namespace wuge
