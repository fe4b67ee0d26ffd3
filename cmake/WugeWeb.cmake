# The web edition: the reading, the suggestions and the lookups compiled to WebAssembly with
# Emscripten, without Qt and without the programs. The page's files come from web/page.
# Emscripten's linker runs a JavaScript optimiser that needs the acorn parser, which Debian keeps
# outside Node's own search path: every link is told where.
execute_process(COMMAND dpkg -L node-acorn OUTPUT_VARIABLE wuge_acorn_files
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE wuge_acorn_result)
string(REGEX MATCH "[^\n]*/nodejs/acorn(\n|$)" wuge_acorn_dir "${wuge_acorn_files}")
string(STRIP "${wuge_acorn_dir}" wuge_acorn_dir)
if(NOT wuge_acorn_result EQUAL 0 OR wuge_acorn_dir STREQUAL "")
  message(FATAL_ERROR "The web edition needs Debian's node-acorn (scripts/setup.sh installs it)")
endif()
get_filename_component(WUGE_NODE_PATH ${wuge_acorn_dir} DIRECTORY)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${WUGE_NODE_PATH})

# A failed reading is a C++ exception that the glue catches: Emscripten only catches them when
# asked to, in every object and in the link. WebAssembly's own exceptions, not JavaScript's: with
# those every call that may throw passes through JavaScript, and a reading took three times as long.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# Optimised for size, not speed: every byte of wuge.wasm is downloaded before the first reading,
# and a reading takes milliseconds either way. -Oz took the core from 1.53 MB to 1.02 MB.
add_compile_options(-Oz)
add_link_options(-Oz)
# The C++20 library pieces Emscripten's libc++ lacks, for every C++ source of this build.
add_compile_options(
  "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${PROJECT_SOURCE_DIR}/web/core/libcxx14_compat.h>")
include(cmake/WugeSqlite.cmake)
# The native build whose data files, code page table and wuge-cli (for the tests) the web
# edition takes; it is built first where it is out of date.
set(WUGE_NATIVE_BUILD_DIR ${PROJECT_SOURCE_DIR}/build CACHE PATH
  "The native build whose data files and code page table (and wuge-cli, for the tests) the web edition uses")
# The folder the page is served from: the page, the module and the data file.
set(WUGE_WEB_DIST ${CMAKE_BINARY_DIR}/web/dist)
add_subdirectory(reading)
add_subdirectory(naming)
add_subdirectory(refdata)
add_subdirectory(web/core)
include(CTest)
if(BUILD_TESTING)
  add_subdirectory(tests/web/node)
endif()
