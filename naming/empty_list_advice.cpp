#include "empty_list_advice.h"

#include <array>

namespace wuge {

namespace {

constexpr std::array kLifts{Lift::OtherPlace, Lift::AnyGrids, Lift::AnyTones, Lift::NoExclusions,
                            Lift::AnyGender,  Lift::NoFixed,  Lift::AnySource};

bool applies(const SuggestionRequest& request, Lift lift) {
    const bool fixed = !trimControls(request.fixed).empty();
    switch (lift) {
    case Lift::OtherPlace:
        return fixed && request.length == 2;
    case Lift::AnyGrids:
        return request.goodGridsOnly;
    case Lift::AnyTones:
        return request.mixedTones;
    case Lift::NoExclusions:
        return !trimControls(request.excluded).empty();
    case Lift::AnyGender:
        return request.gender != GenderChoice::Any;
    case Lift::NoFixed:
        return fixed;
    case Lift::AnySource:
        return request.classicsOnly;
    }
    return false;
}

} // namespace

SuggestionRequest lifted(SuggestionRequest request, Lift lift) {
    switch (lift) {
    case Lift::OtherPlace:
        request.fixedPosition = request.fixedPosition == 1 ? 2 : 1;
        break;
    case Lift::AnyGrids:
        request.goodGridsOnly = false;
        break;
    case Lift::AnyTones:
        request.mixedTones = false;
        break;
    case Lift::NoExclusions:
        request.excluded.clear();
        break;
    case Lift::AnyGender:
        request.gender = GenderChoice::Any;
        break;
    case Lift::NoFixed:
        request.fixed.clear();
        break;
    case Lift::AnySource:
        request.classicsOnly = false;
        break;
    }
    return request;
}

std::vector<LiftedCount> liftsThatGiveNames(const SuggestionRequest& request,
                                            NameSuggester& suggester) {
    std::vector<LiftedCount> lifts;
    for (const Lift lift : kLifts) {
        if (applies(request, lift)) {
            const std::size_t names = suggester.suggest(lifted(request, lift)).size();
            if (names > 0) {
                lifts.push_back({lift, names});
            }
        }
    }
    return lifts;
}

} // namespace wuge
