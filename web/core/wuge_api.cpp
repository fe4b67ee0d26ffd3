// The functions the JavaScript module calls. Each answers with a status (0 done, 1 failed) and
// leaves its text in one buffer, read by lastText(): the JSON of the answer, or the message of
// the failure as the window's error box shows it.

#include "naming/name_description.h"
#include "naming/name_suggester.h"
#include "naming/rank_key.h"
#include "naming/suggestion_json.h"
#include "reading/error.h"
#include "reading/error_text.h"
#include "reading/gbk_text.h"
#include "reading/name_reading.h"
#include "naming/suggestion_hint.h"
#include "reading/reading_hint.h"
#include "reading/reading_output.h"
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

namespace wuge {
namespace {

// The data file. A reading asks the file itself, which is ready as soon as the file is open;
// 起名 reads every table it needs into memory first, which takes far longer, and is done only
// when first needed (a visitor may have come to read one name). From then on readings ask the
// tables in memory too, which answer as the file does, only faster.
class OpenData {
public:
    explicit OpenData(std::string path)
        : settings_{std::move(path), std::string(kDefaultDatabasePassword)},
          file_(std::make_unique<ReferenceDatabase>(settings_)) {
        // Opens the file now, so that a missing, damaged or foreign file fails here.
        file_->findNumber(1);
        file_->close();
    }

    LookupQuery& lookup() {
        return naming_ ? static_cast<LookupQuery&>(naming_->data.lookup) : *file_;
    }

    // Loads 起名's tables at the first call; a failed load is tried again at the next.
    void prepareNaming() {
        if (naming_) {
            return;
        }
        naming_ = std::make_unique<Naming>(loadSuggestionData(settings_));
        // Everything is in memory now: neither the file nor its connection is needed again.
        file_.reset();
        std::remove(settings_.databasePath.c_str());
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

GridRules rulesNamed(const char* name) {
    const std::optional<GridRules> rules = parseGridRules(name);
    if (!rules) {
        throw Error(utf8ToGbk("rules takes program or standard"));
    }
    return *rules;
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
EMSCRIPTEN_KEEPALIVE int wuge_open(const char* path) {
    using namespace wuge;
    return answer([&] {
        openData().reset();
        openData() = std::make_unique<OpenData>(path);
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

EMSCRIPTEN_KEEPALIVE int wuge_read(const char* surname, const char* givenName, const char* rules) {
    using namespace wuge;
    return answer([&] {
        const GbkString gbkSurname = utf8ToGbk(surname);
        const GbkString gbkGivenName = utf8ToGbk(givenName);
        const GridRules gridRules = rulesNamed(rules);
        const TNameReading reading =
            readName(gbkSurname, gbkGivenName, requireOpen().lookup(), gridRules);
        return readingAsJson(reading, gridRules);
    });
}

// The plain-words line beneath a failed reading of the name, as the window shows it; empty when
// there is nothing to say.
EMSCRIPTEN_KEEPALIVE int wuge_hint(const char* surname, const char* givenName, const char* rules) {
    using namespace wuge;
    return answer([&] {
        return failedReadingHint(surname, givenName, requireOpen().lookup(), rulesNamed(rules));
    });
}

// Why 起名 cannot use its fields as typed, in the window's words; empty when it can.
EMSCRIPTEN_KEEPALIVE int wuge_suggestion_problem(const char* surname, const char* fixed,
                                                 const char* excluded, const char* rules) {
    using namespace wuge;
    return answer([&] {
        return suggestionProblem(surname, fixed, excluded, requireOpen().lookup(),
                                 rulesNamed(rules));
    });
}

// What the window's detail pane tells of a name, as JSON.
EMSCRIPTEN_KEEPALIVE int wuge_describe(const char* surname, const char* givenName,
                                       const char* gender, const char* rules) {
    using namespace wuge;
    return answer([&] {
        return descriptionAsJson(
            requireOpen().describer(rulesNamed(rules)).describe(surname, givenName, gender));
    });
}

// The request's texts are UTF-8; `gender` is 0 for either, 1 male, 2 female. The answer is a
// JSON array of the first `top` names.
EMSCRIPTEN_KEEPALIVE int wuge_suggest(const char* surname, int length, int gender,
                                      const char* fixed, int position, const char* excluded,
                                      int unfiltered, int classics, int top, const char* rules) {
    using namespace wuge;
    // A usage error, worded as the command line words it: no reading failed.
    if (fixed[0] != '\0' && !isOneDoubleByteCharacter(fixed)) {
        lastTextBuffer() = "fixed takes one Chinese character";
        return 2;
    }
    return answer([&] {
        SuggestionRequest request;
        request.surname = utf8ToGbk(surname);
        request.fixed = utf8ToGbk(fixed);
        request.excluded = utf8ToGbk(excluded);
        request.length = static_cast<std::size_t>(length);
        request.fixedPosition = static_cast<std::size_t>(position);
        request.gender = gender == 1   ? GenderChoice::Male
                         : gender == 2 ? GenderChoice::Female
                                       : GenderChoice::Any;
        request.goodGridsOnly = unfiltered == 0;
        request.mixedTones = unfiltered == 0;
        request.classicsOnly = classics != 0;
        request.rules = rulesNamed(rules);
        const SuggestionList list = requireOpen().suggester().suggest(request);
        std::string rows = "[";
        list.forEach(static_cast<std::size_t>(top), [&](const Suggestion& suggestion) {
            rows += rows.size() == 1 ? "" : ",";
            rows += suggestionAsJson(suggestion, request.rules);
            return true;
        });
        return rows + "]";
    });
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
