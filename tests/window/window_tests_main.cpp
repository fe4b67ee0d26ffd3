#include "app/window/application.h"
#include "own_test_home.h"

namespace wuge::testing {
int runErrorBoxTests(int argc, char** argv);
int runFileDialogTests(int argc, char** argv);
int runLayoutTests(int argc, char** argv);
int runMainWindowTests(int argc, char** argv);
int runNameFactsTests(int argc, char** argv);
int runNameSuggestionsWindowTests(int argc, char** argv);
int runShortlistTests(int argc, char** argv);
int runSuggestionOrderTests(int argc, char** argv);
} // namespace wuge::testing

// The window program's own application object, so that the tests see its error handling.
int main(int argc, char* argv[]) {
    // Settings and the shortlist go to a test folder of their own, never to the user's, in a
    // home of this run's own, so that runs side by side (and the full-disk test's small file
    // system) never meet.
    const wuge::testing::OwnTestHome home;
    wuge::Application application(argc, argv);
    int failures = 0;
    for (const auto run :
         {wuge::testing::runErrorBoxTests, wuge::testing::runLayoutTests,
          wuge::testing::runMainWindowTests, wuge::testing::runNameSuggestionsWindowTests,
          wuge::testing::runSuggestionOrderTests, wuge::testing::runShortlistTests,
          wuge::testing::runNameFactsTests, wuge::testing::runFileDialogTests}) {
        failures += run(argc, argv);
    }
    return failures;
}
