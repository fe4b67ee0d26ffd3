// The functions the JavaScript module calls. Each answers with a status (0 done, 1 failed) and
// leaves its text in one buffer, read by lastText(): the JSON of the answer, or the message of
// the failure as the window's error box shows it.

#include "naming/name_suggester.h"
#include "naming/suggestion_json.h"
#include "reading/error.h"
#include "reading/error_text.h"
#include "reading/gbk_text.h"
#include "reading/name_reading.h"
#include "reading/reading_output.h"
#include "refdata/connection_settings.h"
#include "refdata/suggestion_data.h"

#include <emscripten/emscripten.h>
#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace wuge {
namespace {

struct OpenData {
    SuggestionData data;
    NameSuggester suggester;

    explicit OpenData(SuggestionData loaded)
        : data(std::move(loaded)), suggester(data.pool, data.lookup) {}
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

// Reads the reference data from the file at `path` (the data file's bytes written to the
// module's memory file system) into memory, once.
EMSCRIPTEN_KEEPALIVE int wuge_open(const char* path) {
    using namespace wuge;
    return answer([&] {
        const ConnectionSettings settings{path, std::string(kDefaultDatabasePassword)};
        openData() = std::make_unique<OpenData>(loadSuggestionData(settings));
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
            readName(gbkSurname, gbkGivenName, requireOpen().data.lookup, gridRules);
        return readingAsJson(reading, gridRules);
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
        const SuggestionList list = requireOpen().suggester.suggest(request);
        std::string rows = "[";
        list.forEach(static_cast<std::size_t>(top), [&](const Suggestion& suggestion) {
            rows += rows.size() == 1 ? "" : ",";
            rows += suggestionAsJson(suggestion, request.rules);
            return true;
        });
        return rows + "]";
    });
}

EMSCRIPTEN_KEEPALIVE const char* wuge_last_text() {
    return wuge::lastTextBuffer().c_str();
}

} // extern "C"
