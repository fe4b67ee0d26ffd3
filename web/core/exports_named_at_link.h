// Forced into the reading's core alone: there the functions it exports are named at its link
// (web/core/CMakeLists.txt) rather than each by EMSCRIPTEN_KEEPALIVE, so that what only 起名
// calls, and everything it reaches, is left out of the first download.
#pragma once

#include <emscripten/em_macros.h>

#undef EMSCRIPTEN_KEEPALIVE
#define EMSCRIPTEN_KEEPALIVE
