// The functions the JavaScript module calls. Each answers with a status (0 done, 1 failed) and
// leaves its text in one buffer, read by lastText(): the JSON of the answer, or the message of
// the failure as the window's error box shows it. Texts come as bytes and a length, so that
// nothing after a NUL is lost on the way: a name holding one is refused as the command line
// refuses it.

#include "birthchart/birth_chart.h"
#include "birthchart/birth_input_error.h"
#include "birthchart/chart_text.h"
#include "birthchart/stems_branches.h"
#include "naming/name_description.h"
#include "naming/name_suggester.h"
#include "naming/rank_key.h"
#include "naming/suggestion_hint.h"
#include "naming/suggestion_json.h"
#include "reading/error.h"
#include "reading/error_text.h"
#include "reading/gbk_text.h"
#include "reading/name_reading.h"
#include "reading/reading_hint.h"
#include "reading/reading_output.h"
#include "reading/user_text.h"
#include "refdata/connection_settings.h"
#include "refdata/reference_database.h"
#include "refdata/suggestion_data.h"

#include <cstdio>
#include <emscripten/emscripten.h>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace wuge {
namespace {

// The data files, unencrypted: a key that every visitor's browser holds would protect nothing.
// A reading asks the reading's file itself (its tables alone, small, downloaded first), which is
// ready as soon as it is open; 起名 reads every table it needs into memory from the second file,
// all the tables, which arrives later and takes far longer, and is done only when first needed
// (a visitor may have come to read one name). From then on readings ask the tables in memory
// too, which answer as the file does, only faster.
class OpenData {
public:
    explicit OpenData(std::string path)
        : settings_{std::move(path), std::string()},
          file_(std::make_unique<ReferenceDatabase>(settings_)) {
        // Opens the file now, so that a missing, damaged or foreign file fails here.
        file_->findNumber(1);
        file_->close();
    }

    LookupQuery& lookup() {
        return naming_ ? static_cast<LookupQuery&>(naming_->data.lookup) : *file_;
    }

    // The file of 起名's tables, once its bytes are in the module's file system.
    void setNamingFile(std::string path) { namingFile_ = std::move(path); }

    // Loads 起名's tables at the first call; a failed load is tried again at the next.
    void prepareNaming() {
        if (naming_) {
            return;
        }
        if (namingFile_.empty()) {
            throw Error(utf8ToGbk("起名的参考数据还没有下载完"));
        }
        const ConnectionSettings naming{namingFile_, std::string()};
        naming_ = std::make_unique<Naming>(loadSuggestionData(naming));
        // Everything is in memory now: neither file nor connection is needed again.
        file_.reset();
        std::remove(settings_.databasePath.c_str());
        std::remove(namingFile_.c_str());
    }

    NameSuggester& suggester() {
        prepareNaming();
        return naming_->suggester;
    }

    NameDescriber& describer(GridRules rules) {
        prepareNaming();
        Naming& naming = *naming_;
        auto found = naming.describers.find(rules);
        if (found == naming.describers.end()) {
            SuggestionData& data = naming.data;
            found = naming.describers
                        .try_emplace(rules, data.lookup, data.pool, data.countedForms, rules)
                        .first;
        }
        return found->second;
    }

private:
    struct Naming {
        SuggestionData data;
        NameSuggester suggester;
        std::map<GridRules, NameDescriber> describers;

        explicit Naming(SuggestionData loaded)
            : data(std::move(loaded)), suggester(data.pool, data.lookup) {}
    };

    ConnectionSettings settings_;
    std::string namingFile_;
    std::unique_ptr<ReferenceDatabase> file_;
    std::unique_ptr<Naming> naming_;
};

std::unique_ptr<OpenData>& openData() {
    static std::unique_ptr<OpenData> open;
    return open;
}

std::string& lastTextBuffer() {
    static std::string text;
    return text;
}

// Runs `work`, which returns the answer's text; a failure leaves its message instead.
template <typename Work> int answer(const Work& work) {
    std::string& text = lastTextBuffer();
    try {
        text = work();
        return 0;
    } catch (const Error& error) {
        text = shownMessage(error.what());
    } catch (const std::exception& failure) {
        text = shownMessage(failureMessage(failure));
    }
    return 1;
}

// A text the module passed: its bytes and their length. Empty texts may come without bytes.
std::string_view textAt(const char* bytes, int length) {
    return length > 0 ? std::string_view(bytes, static_cast<std::size_t>(length))
                      : std::string_view();
}

GridRules rulesNamed(const char* name, int length) {
    const std::optional<GridRules> rules = parseGridRules(textAt(name, length));
    if (!rules) {
        throw Error(utf8ToGbk("rules takes program or standard"));
    }
    return *rules;
}

// A name's text as the module passed it, refused as the command line refuses it where it holds
// NUL or a carriage return.
std::string_view nameText(const char* bytes, int length) {
    const std::string_view text = textAt(bytes, length);
    refuseNulAndCarriageReturn(text);
    return text;
}

OpenData& requireOpen() {
    if (!openData()) {
        throw Error(utf8ToGbk("the data file is not open"));
    }
    return *openData();
}

} // namespace
} // namespace wuge

extern "C" {

// Opens the data file at `path` (its bytes written to the module's memory file system) for
// readings. The file is removed once 起名's tables are read into memory.
EMSCRIPTEN_KEEPALIVE int wuge_open(const char* path, int pathLength) {
    using namespace wuge;
    return answer([&] {
        openData().reset();
        openData() = std::make_unique<OpenData>(std::string(textAt(path, pathLength)));
        return std::string();
    });
}

// Names the file of 起名's tables (its bytes written to the module's memory file system), read
// at the first suggestion or wuge_prepare_naming.
EMSCRIPTEN_KEEPALIVE int wuge_set_naming_file(const char* path, int pathLength) {
    using namespace wuge;
    return answer([&] {
        requireOpen().setNamingFile(std::string(textAt(path, pathLength)));
        return std::string();
    });
}

// Reads 起名's tables into memory, if they are not there yet: a caller with time on its hands
// spares the first suggestion the wait.
EMSCRIPTEN_KEEPALIVE int wuge_prepare_naming() {
    using namespace wuge;
    return answer([&] {
        requireOpen().prepareNaming();
        return std::string();
    });
}

// Each text is its bytes and their length.
EMSCRIPTEN_KEEPALIVE int wuge_read(const char* surname, int surnameLength, const char* givenName,
                                   int givenNameLength, const char* rules, int rulesLength) {
    using namespace wuge;
    return answer([&] {
        const std::string_view surnameText = nameText(surname, surnameLength);
        const std::string_view givenNameText = nameText(givenName, givenNameLength);
        // Surname first, as the command line converts them, and refused as it refuses them.
        const GbkString gbkSurname = typedNameToGbk(surnameText);
        const GbkString gbkGivenName = typedNameToGbk(givenNameText);
        const GridRules gridRules = rulesNamed(rules, rulesLength);
        const TNameReading reading =
            readName(gbkSurname, gbkGivenName, requireOpen().lookup(), gridRules);
        return readingAsJson(reading, gridRules);
    });
}

// The plain-words line beneath a failed reading of the name, as the window shows it; empty when
// there is nothing to say.
EMSCRIPTEN_KEEPALIVE int wuge_hint(const char* surname, int surnameLength, const char* givenName,
                                   int givenNameLength, const char* rules, int rulesLength) {
    using namespace wuge;
    return answer([&] {
        const std::string_view surnameText = nameText(surname, surnameLength);
        const std::string_view givenNameText = nameText(givenName, givenNameLength);
        return failedReadingHint(surnameText, givenNameText, requireOpen().lookup(),
                                 rulesNamed(rules, rulesLength));
    });
}

// Why 起名 cannot use its fields as typed, in the window's words; empty when it can.
EMSCRIPTEN_KEEPALIVE int wuge_suggestion_problem(const char* surname, int surnameLength,
                                                 const char* fixed, int fixedLength,
                                                 const char* excluded, int excludedLength,
                                                 const char* rules, int rulesLength) {
    using namespace wuge;
    return answer([&] {
        const std::string_view surnameText = nameText(surname, surnameLength);
        const std::string_view fixedText = nameText(fixed, fixedLength);
        const std::string_view excludedText = nameText(excluded, excludedLength);
        return suggestionProblem(surnameText, fixedText, excludedText, requireOpen().lookup(),
                                 rulesNamed(rules, rulesLength));
    });
}

// What the window's detail pane tells of a name, as JSON.
EMSCRIPTEN_KEEPALIVE int wuge_describe(const char* surname, int surnameLength,
                                       const char* givenName, int givenNameLength,
                                       const char* gender, int genderLength, const char* rules,
                                       int rulesLength) {
    using namespace wuge;
    return answer([&] {
        const std::string_view surnameText = nameText(surname, surnameLength);
        const std::string_view givenNameText = nameText(givenName, givenNameLength);
        return descriptionAsJson(
            requireOpen()
                .describer(rulesNamed(rules, rulesLength))
                .describe(surnameText, givenNameText, textAt(gender, genderLength)));
    });
}

// The request's texts are UTF-8; `gender` is 0 for either, 1 male, 2 female; `elements` the
// favourable elements to prefer (e.g. 金水, as a birth chart gives them), or empty. The answer
// is a JSON array of the first `top` names, each with its characters' elements when `elements`
// is given.
EMSCRIPTEN_KEEPALIVE int wuge_suggest(const char* surname, int surnameLength, int length,
                                      int gender, const char* fixed, int fixedLength, int position,
                                      const char* excluded, int excludedLength, int unfiltered,
                                      int classics, int top, const char* rules, int rulesLength,
                                      const char* elements, int elementsLength) {
    using namespace wuge;
    const std::string_view fixedBytes = textAt(fixed, fixedLength);
    // A usage error, worded as the command line words it: no reading failed.
    if (!fixedBytes.empty() && !isOneDoubleByteCharacter(fixedBytes)) {
        lastTextBuffer() = "fixed takes one Chinese character";
        return 2;
    }
    const std::string_view elementsText = textAt(elements, elementsLength);
    const bool withElements = !elementsText.empty();
    const std::optional<std::vector<std::string>> favourable = elementsNamedIn(elementsText);
    if (withElements && !favourable) {
        lastTextBuffer() = "elements takes one to five different elements of 木火土金水, e.g. 木水";
        return 2;
    }
    return answer([&] {
        const std::string_view surnameText = nameText(surname, surnameLength);
        const std::string_view excludedText = nameText(excluded, excludedLength);
        SuggestionRequest request;
        request.surname = utf8ToGbk(surnameText);
        request.fixed = utf8ToGbk(fixedBytes);
        request.excluded = utf8ToGbk(excludedText);
        request.length = static_cast<std::size_t>(length);
        request.fixedPosition = static_cast<std::size_t>(position);
        request.gender = gender == 1   ? GenderChoice::Male
                         : gender == 2 ? GenderChoice::Female
                                       : GenderChoice::Any;
        request.goodGridsOnly = unfiltered == 0;
        request.mixedTones = unfiltered == 0;
        request.classicsOnly = classics != 0;
        request.rules = rulesNamed(rules, rulesLength);
        request.favourableElements = favourable.value_or(std::vector<std::string>());
        const SuggestionList list = requireOpen().suggester().suggest(request);
        std::string rows = "[";
        SuggestionJsonLines lines(request.rules, withElements);
        list.forEach(static_cast<std::size_t>(top), [&](const Suggestion& suggestion) {
            rows += rows.size() == 1 ? "" : ",";
            rows += lines.line(suggestion);
            return true;
        });
        return rows + "]";
    });
}

// The birth chart for `born` (YYYY-MM-DD or YYYY-MM-DDTHH:MM, China's clock time) as JSON, as
// `wuge-cli --born … --json` gives it; `longitude` empty for none, `dayChange` "midnight" or
// empty. A birth that gives no chart answers 2 with its reason, as the command line's usage
// error does; no data file is needed.
EMSCRIPTEN_KEEPALIVE int wuge_birth_chart(const char* born, int bornLength, const char* longitude,
                                          int longitudeLength, const char* dayChange,
                                          int dayChangeLength, int standardTime) {
    using namespace wuge;
    try {
        BirthInput input = parseBirth(textAt(born, bornLength));
        if (const std::string_view degrees = textAt(longitude, longitudeLength); !degrees.empty()) {
            input.longitude = parseLongitude(degrees);
        }
        input.dayChange = textAt(dayChange, dayChangeLength) == "midnight" ? DayChange::midnight
                                                                           : DayChange::lateRatHour;
        input.clockIsStandard = standardTime != 0;
        lastTextBuffer() = birthChartAsJson(makeBirthChart(input));
        return 0;
    } catch (const BirthInputError& error) {
        lastTextBuffer() = error.what();
        return 2;
    }
}

// The order the suggestions are listed in, in the words the window shows.
EMSCRIPTEN_KEEPALIVE int wuge_ranking_order() {
    using namespace wuge;
    return answer([] { return std::string(rankingOrderNote()); });
}

EMSCRIPTEN_KEEPALIVE const char* wuge_last_text() {
    return wuge::lastTextBuffer().c_str();
}

} // extern "C"
