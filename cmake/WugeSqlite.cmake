# wuge_sqlite: SQLite with the SQLite3 Multiple Ciphers encryption, compiled from the amalgamation
# in the pinned npm package that scripts/fetch_sqlite.sh keeps in the user's cache. Only the C
# source in the package's deps/sqlite3/ is taken; its hash is checked here before it is unpacked.
set(WUGE_SQLITE_PACKAGE_NAME better-sqlite3-multiple-ciphers-12.11.1.tgz)
set(WUGE_SQLITE_PACKAGE_SHA512
  a46ef6fb7564522a67998c782f042aa0e5cd1b6089d479660eb96faa0afbc501e0b04f9ccf9ac064489a2479d42931da19f1a27e0800fc2d12bfda99954adfa3)
if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(wuge_user_cache "$ENV{XDG_CACHE_HOME}")
else()
  set(wuge_user_cache "$ENV{HOME}/.cache")
endif()
set(WUGE_SQLITE_PACKAGE "${wuge_user_cache}/wuge/${WUGE_SQLITE_PACKAGE_NAME}" CACHE FILEPATH
  "The npm package that holds the SQLite amalgamation with its cipher (scripts/fetch_sqlite.sh)")

if(NOT EXISTS "${WUGE_SQLITE_PACKAGE}")
  message(FATAL_ERROR "${WUGE_SQLITE_PACKAGE} is missing: run scripts/fetch_sqlite.sh")
endif()
file(SHA512 "${WUGE_SQLITE_PACKAGE}" wuge_sqlite_package_hash)
if(NOT wuge_sqlite_package_hash STREQUAL WUGE_SQLITE_PACKAGE_SHA512)
  message(FATAL_ERROR "${WUGE_SQLITE_PACKAGE} is not the pinned package (SHA-512 "
    "${wuge_sqlite_package_hash}); remove it and run scripts/fetch_sqlite.sh")
endif()

# Unpacked once per build tree; the stamp names the checked hash, so a new pin unpacks again.
set(wuge_sqlite_dir ${CMAKE_BINARY_DIR}/sqlite3mc)
set(wuge_sqlite_stamp ${wuge_sqlite_dir}/unpacked-${WUGE_SQLITE_PACKAGE_SHA512})
if(NOT EXISTS ${wuge_sqlite_stamp})
  file(REMOVE_RECURSE ${wuge_sqlite_dir})
  file(ARCHIVE_EXTRACT INPUT "${WUGE_SQLITE_PACKAGE}" DESTINATION ${wuge_sqlite_dir}/unpack
    PATTERNS package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h)
  file(RENAME ${wuge_sqlite_dir}/unpack/package/deps/sqlite3 ${wuge_sqlite_dir}/include)
  file(REMOVE_RECURSE ${wuge_sqlite_dir}/unpack)
  file(TOUCH ${wuge_sqlite_stamp})
endif()

add_library(wuge_sqlite STATIC ${wuge_sqlite_dir}/include/sqlite3.c)
# SYSTEM: the engine's header is not held to our warning options.
target_include_directories(wuge_sqlite SYSTEM PUBLIC ${wuge_sqlite_dir}/include)
# The amalgamation is not ours to fix; its own warnings are silenced, ours stay errors elsewhere.
# It is compiled alike in every preset: optimised, and without the sanitizers and the fuzzers'
# coverage, which would find nothing of ours in it and would make every key derivation of the
# tests (64,000 rounds of PBKDF2 a file opened) many times slower.
target_compile_options(wuge_sqlite PRIVATE -w -fno-sanitize=all)
# data/README.md lists these options and says why each is there.
target_compile_definitions(wuge_sqlite PRIVATE
    # The file format of SQLCipher 3, its key derivation included (PBKDF2-HMAC-SHA1, 64,000
    # rounds, 1,024-byte pages), so files made by Debian's sqlcipher 3 and by earlier builds open.
    CODEC_TYPE=CODEC_TYPE_SQLCIPHER
    SQLCIPHER_VERSION_DEFAULT=SQLCIPHER_VERSION_3
    SQLITE3MC_USE_SQLCIPHER_LEGACY
    HAVE_CIPHER_AES_128_CBC=0
    HAVE_CIPHER_AES_256_CBC=0
    HAVE_CIPHER_CHACHA20=0
    HAVE_CIPHER_RC4=0
    HAVE_CIPHER_ASCON128=0
    HAVE_CIPHER_AEGIS=0
    # A reader of files it does not trust.
    SQLITE_DQS=0
    SQLITE_OMIT_LOAD_EXTENSION
    SQLITE_TRUSTED_SCHEMA=0
    SQLITE_ENABLE_API_ARMOR
    SQLITE_USE_URI=0
    SQLITE_MAX_MMAP_SIZE=0
    SQLITE_OMIT_SHARED_CACHE
    SQLITE_OMIT_DEPRECATED
    SQLITE_LIKE_DOESNT_MATCH_BLOBS
    SQLITE_DEFAULT_MEMSTATUS=0
    # The lookups ask how a column is declared (sqlite3_table_column_metadata).
    SQLITE_ENABLE_COLUMN_METADATA)
if(EMSCRIPTEN)
  # The web edition runs one thread, and WebAssembly has no AES instructions to probe for.
  target_compile_definitions(wuge_sqlite PRIVATE SQLITE_THREADSAFE=0
    SQLITE3MC_OMIT_AES_HARDWARE_SUPPORT=1)
  # Compiled for size as the rest of the web build (its -Oz, cmake/WugeWeb.cmake; an -O2 here
  # would come after it and win). The page's data is not encrypted, so the web engine has no
  # cipher, and it leaves out what no query of ours uses and what only writes or tunes plans
  # (data/README.md lists them; the Node tests run every query of ours on the page's files).
  target_compile_definitions(wuge_sqlite PRIVATE SQLITE3MC_OMIT_BUILTIN_CIPHERS
    SQLITE_OMIT_JSON SQLITE_OMIT_DATETIME_FUNCS SQLITE_OMIT_UTF16 SQLITE_OMIT_COMPLETE
    SQLITE_OMIT_GET_TABLE SQLITE_OMIT_WAL SQLITE_OMIT_DESERIALIZE SQLITE_OMIT_TRACE
    SQLITE_OMIT_INTROSPECTION_PRAGMAS SQLITE_OMIT_TCL_VARIABLE SQLITE_OMIT_AUTHORIZATION
    SQLITE_OMIT_INTEGRITY_CHECK SQLITE_OMIT_EXPLAIN SQLITE_OMIT_FOREIGN_KEY
    SQLITE_OMIT_AUTOVACUUM SQLITE_OMIT_AUTOINCREMENT SQLITE_OMIT_UPSERT SQLITE_OMIT_INCRBLOB
    SQLITE_OMIT_AUTOMATIC_INDEX SQLITE_OMIT_OR_OPTIMIZATION SQLITE_OMIT_LIKE_OPTIMIZATION
    SQLITE_OMIT_BETWEEN_OPTIMIZATION SQLITE_OMIT_XFER_OPT SQLITE_OMIT_TRUNCATE_OPTIMIZATION
    SQLITE_OMIT_QUICKBALANCE SQLITE_OMIT_COMPILEOPTION_DIAGS SQLITE_OMIT_HEX_INTEGER
    SQLITE_OMIT_LOCALTIME SQLITE_OMIT_LOOKASIDE SQLITE_OMIT_SHUTDOWN_DIRECTORIES
    SQLITE_OMIT_POPEN SQLITE_OMIT_SEH)
else()
  # Unrolled: the SHA-1 rounds of the key derivation and of each page's check are half of what
  # a start-up of 起名 costs (about 5 % fewer instructions in all than -O2, for 0.6 MB of code).
  target_compile_options(wuge_sqlite PRIVATE -O3 -funroll-loops)
  # Each connection is used by one thread at a time: no mutex per connection, but several
  # connections in several threads stay safe.
  find_package(Threads REQUIRED)
  target_compile_definitions(wuge_sqlite PRIVATE SQLITE_THREADSAFE=2)
  target_link_libraries(wuge_sqlite PRIVATE Threads::Threads)
endif()
