// The functions the JavaScript module calls. Each answers with a status (0 done, 1 failed) and
// leaves its text in one buffer, read by lastText(): the JSON of the answer, or the message of
// the failure as the window's error box shows it. Texts come as bytes and a length, so that
// nothing after a NUL is lost on the way: a name holding one is refused as the command line
// refuses it.

#include "birthchart/birth_chart.h"
#include "birthchart/birth_input_error.h"
#include "birthchart/chart_text.h"
#include "birthchart/stems_branches.h"
#include "naming/empty_list_advice.h"
#include "naming/name_description.h"
#include "naming/name_fact_lines.h"
#include "naming/name_suggester.h"
#include "naming/rank_key.h"
#include "naming/suggestion_hint.h"
#include "naming/suggestion_json.h"
#include "reading/error.h"
#include "reading/error_text.h"
#include "reading/gbk_text.h"
#include "reading/json_text.h"
#include "reading/name_reading.h"
#include "reading/reading_hint.h"
#include "reading/reading_output.h"
#include "reading/user_text.h"
#include "refdata/connection_settings.h"
#include "refdata/reference_database.h"
#include "refdata/suggestion_data.h"
#include "request_fields.h"

#include <cstdint>
#include <cstdio>
#include <emscripten/emscripten.h>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wuge {
namespace {

// The data files, unencrypted: a key that every visitor's browser holds would protect nothing.
// A reading asks the reading's file itself (its tables alone, small, downloaded first), which is
// ready as soon as it is open; 起名 reads every table it needs into memory, the reading's from
// the first file and its own from the second, which holds them alone, arrives later and takes
// far longer, and is done only when first needed (a visitor may have come to read one name).
// From then on readings ask the tables in memory too, which answer as the file does, only
// faster.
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
        naming_ = std::make_unique<Naming>(loadSuggestionData(settings_, naming));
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

GridRules rulesNamed(std::string_view name) {
    const std::optional<GridRules> rules = parseGridRules(name);
    if (!rules) {
        throw Error(utf8ToGbk("rules takes program or standard"));
    }
    return *rules;
}

// A name's text as the module passed it, refused as the command line refuses it where it holds
// NUL or a carriage return.
std::string_view nameText(std::string_view text) {
    refuseNulAndCarriageReturn(text);
    return text;
}

OpenData& requireOpen() {
    if (!openData()) {
        throw Error(utf8ToGbk("the data file is not open"));
    }
    return *openData();
}

// Why 起名's request in `fields` cannot be asked at all, worded as the command line words its
// usage errors (no reading failed); empty when it can.
std::string requestUsageProblem(const RequestFields& fields) {
    const std::string fixed = fields.text("fixed");
    if (!fixed.empty() && !isOneDoubleByteCharacter(fixed)) {
        return "fixed takes one Chinese character";
    }
    const std::string elements = fields.text("elements");
    if (!elements.empty() && !elementsNamedIn(elements)) {
        return "elements takes one to five different elements of 木火土金水, e.g. 木水";
    }
    return {};
}

// 起名's request from the page's fields: surname, length, gender (男, 女 or none), fixed and its
// position, exclude, unfiltered and classics (1 for on), rules and elements (the favourable
// elements to prefer, e.g. 金水, as a birth chart gives them). Texts are UTF-8; the fields pass
// requestUsageProblem().
SuggestionRequest suggestionRequest(const RequestFields& fields) {
    const std::string fixed = fields.text("fixed");
    const std::string surname = fields.text("surname");
    const std::string excluded = fields.text("exclude");
    const std::string gender = fields.text("gender");
    const std::string rules = fields.text("rules");
    SuggestionRequest request;
    request.surname = utf8ToGbk(nameText(surname));
    request.fixed = utf8ToGbk(fixed);
    request.excluded = utf8ToGbk(nameText(excluded));
    request.length = static_cast<std::size_t>(fields.whole("length", 2));
    request.fixedPosition = static_cast<std::size_t>(fields.whole("position", 1));
    request.gender = gender == "男"   ? GenderChoice::Male
                     : gender == "女" ? GenderChoice::Female
                                      : GenderChoice::Any;
    request.goodGridsOnly = !fields.flag("unfiltered");
    request.mixedTones = !fields.flag("unfiltered");
    request.classicsOnly = fields.flag("classics");
    request.rules = rulesNamed(rules);
    request.favourableElements =
        elementsNamedIn(fields.text("elements")).value_or(std::vector<std::string>());
    return request;
}

// Runs `work` on 起名's request in `form`: a request that cannot be asked answers 2 with its
// reason, a failure 1 with its message.
template <typename Work> int answerRequest(const char* form, int formLength, const Work& work) {
    const RequestFields fields(textAt(form, formLength));
    if (std::string problem = requestUsageProblem(fields); !problem.empty()) {
        lastTextBuffer() = std::move(problem);
        return 2;
    }
    return answer([&] { return work(fields, suggestionRequest(fields)); });
}

// The key a lift goes by on the page.
std::string_view liftKey(Lift lift) {
    switch (lift) {
    case Lift::OtherPlace:
        return "otherPlace";
    case Lift::AnyGrids:
        return "anyGrids";
    case Lift::AnyTones:
        return "anyTones";
    case Lift::NoExclusions:
        return "noExclusions";
    case Lift::AnyGender:
        return "anyGender";
    case Lift::NoFixed:
        return "noFixed";
    case Lift::AnySource:
        return "anySource";
    }
    return {};
}

NameDescription describedName(std::string_view surname, std::string_view givenName,
                              std::string_view gender, GridRules rules) {
    const std::string_view surnameText = nameText(surname);
    const std::string_view givenText = nameText(givenName);
    return requireOpen().describer(rules).describe(surnameText, givenText, gender);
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
        const std::string_view surnameText = nameText(textAt(surname, surnameLength));
        const std::string_view givenNameText = nameText(textAt(givenName, givenNameLength));
        // Surname first, as the command line converts them, and refused as it refuses them.
        const GbkString gbkSurname = typedNameToGbk(surnameText);
        const GbkString gbkGivenName = typedNameToGbk(givenNameText);
        const GridRules gridRules = rulesNamed(textAt(rules, rulesLength));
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
        const std::string_view surnameText = nameText(textAt(surname, surnameLength));
        const std::string_view givenNameText = nameText(textAt(givenName, givenNameLength));
        return failedReadingHint(surnameText, givenNameText, requireOpen().lookup(),
                                 rulesNamed(textAt(rules, rulesLength)));
    });
}

// Why 起名 cannot use the fields of its request as typed (surname, fixed, exclude and rules, as
// wuge_suggest takes them), in the window's words; empty when it can.
EMSCRIPTEN_KEEPALIVE int wuge_suggestion_problem(const char* form, int formLength) {
    using namespace wuge;
    const RequestFields fields(textAt(form, formLength));
    return answer([&] {
        const std::string surname = fields.text("surname");
        const std::string fixed = fields.text("fixed");
        const std::string excluded = fields.text("exclude");
        const std::string rules = fields.text("rules");
        return suggestionProblem(nameText(surname), nameText(fixed), nameText(excluded),
                                 requireOpen().lookup(), rulesNamed(rules));
    });
}

// What the window's detail pane tells of a name, as JSON.
EMSCRIPTEN_KEEPALIVE int wuge_describe(const char* surname, int surnameLength,
                                       const char* givenName, int givenNameLength,
                                       const char* gender, int genderLength, const char* rules,
                                       int rulesLength) {
    using namespace wuge;
    return answer([&] {
        return descriptionAsJson(
            describedName(textAt(surname, surnameLength), textAt(givenName, givenNameLength),
                          textAt(gender, genderLength), rulesNamed(textAt(rules, rulesLength))));
    });
}

// 起名's request is one text, its fields as an address's query (see suggestionRequest), with
// `top`, how many names to give (100 where absent). The answer is a JSON array of the first
// `top` names, each with its characters' elements when `elements` is given.
EMSCRIPTEN_KEEPALIVE int wuge_suggest(const char* form, int formLength) {
    using namespace wuge;
    return answerRequest(form, formLength,
                         [](const RequestFields& fields, const SuggestionRequest& request) {
                             const bool withElements = !request.favourableElements.empty();
                             const SuggestionList list = requireOpen().suggester().suggest(request);
                             std::string rows = "[";
                             SuggestionJsonLines lines(list, request.rules, withElements);
                             list.forEachListed(static_cast<std::size_t>(fields.whole("top", 100)),
                                                [&](const ListedName& name) {
                                                    rows += rows.size() == 1 ? "" : ",";
                                                    lines.append(rows, name);
                                                    return true;
                                                });
                             return rows + "]";
                         });
}

// The choices of 起名's request (as wuge_suggest takes it) that, lifted alone, give names, in
// the order a parent would rather give them up: a JSON array of {"lift": its key, "names": how
// many}.
EMSCRIPTEN_KEEPALIVE int wuge_lifts(const char* form, int formLength) {
    using namespace wuge;
    return answerRequest(form, formLength,
                         [](const RequestFields&, const SuggestionRequest& request) {
                             std::string rows = "[";
                             for (const LiftedCount& lifted :
                                  liftsThatGiveNames(request, requireOpen().suggester())) {
                                 rows += rows.size() == 1 ? "" : ",";
                                 JsonObjectText row(rows);
                                 row.string("lift", liftKey(lifted.lift));
                                 row.integer("names", static_cast<std::int64_t>(lifted.names));
                                 row.close();
                             }
                             return rows + "]";
                         });
}

// A name's facts as the window's detail pane and comparison label them: a JSON array of
// [label, value] pairs, in the window's order.
EMSCRIPTEN_KEEPALIVE int wuge_fact_lines(const char* surname, int surnameLength,
                                         const char* givenName, int givenNameLength,
                                         const char* gender, int genderLength, const char* rules,
                                         int rulesLength) {
    using namespace wuge;
    return answer([&] {
        const NameDescription description =
            describedName(textAt(surname, surnameLength), textAt(givenName, givenNameLength),
                          textAt(gender, genderLength), rulesNamed(textAt(rules, rulesLength)));
        std::string rows = "[";
        for (const LabelledLine& line : descriptionLines(description)) {
            rows += rows.size() == 1 ? "[\"" : ",[\"";
            appendJsonEscaped(rows, line.label);
            rows += "\",\"";
            appendJsonEscaped(rows, line.value);
            rows += "\"]";
        }
        return rows + "]";
    });
}

// The export of names as the window writes it (a byte order mark, CR LF after every row). The
// form holds rules and, for each name in turn, s (surname), g (given name) and sex (gender).
EMSCRIPTEN_KEEPALIVE int wuge_names_csv(const char* form, int formLength) {
    using namespace wuge;
    const RequestFields fields(textAt(form, formLength));
    return answer([&] {
        const std::string rulesText = fields.text("rules");
        const GridRules rules = rulesNamed(rulesText);
        const std::vector<std::string> surnames = fields.every("s");
        const std::vector<std::string> givenNames = fields.every("g");
        const std::vector<std::string> genders = fields.every("sex");
        if (givenNames.size() != surnames.size() || genders.size() != surnames.size()) {
            throw Error(utf8ToGbk("each name takes s, g and sex"));
        }
        std::vector<NameDescription> names;
        names.reserve(surnames.size());
        for (std::size_t i = 0; i < surnames.size(); ++i) {
            names.push_back(describedName(surnames[i], givenNames[i], genders[i], rules));
        }
        return namesCsv(names);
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
