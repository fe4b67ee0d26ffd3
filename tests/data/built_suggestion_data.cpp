#include "built_suggestion_data.h"

#include "app/common/settings.h"

#include <QString>
#include <filesystem>
#include <string>

namespace wuge::testing {

SuggestionData& builtSuggestionData() {
    static SuggestionData data = [] {
        const std::filesystem::path database = WUGE_BUILT_DATABASE;
        const std::string password =
            loadSettings(QString::fromStdString(database.parent_path().string()))
                .databasePassword.toStdString();
        return loadSuggestionData({database.string(), password});
    }();
    return data;
}

} // namespace wuge::testing
