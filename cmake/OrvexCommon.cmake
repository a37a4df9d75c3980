# One INTERFACE target carries the language level, warnings, sanitizers and Qt
# hygiene defines; every target of the project links it.
add_library(orvex_options INTERFACE)
target_compile_features(orvex_options INTERFACE cxx_std_20)
# -Winvalid-pch: a precompiled header GCC refuses is said, not silently skipped.
target_compile_options(orvex_options INTERFACE -Wall -Wextra -Wpedantic -Winvalid-pch)
target_compile_definitions(orvex_options INTERFACE
    QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_CONTEXTLESS_CONNECT
    QT_DISABLE_DEPRECATED_BEFORE=0x060400)

if(ORVEX_WERROR)
    target_compile_options(orvex_options INTERFACE -Werror)
endif()

if(ORVEX_SANITIZE)
    target_compile_options(orvex_options INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(orvex_options INTERFACE -fsanitize=address,undefined)
endif()

# GCC 12 reports std::string's own copies, inlined at -O2, as overflowing,
# overlapping or out of bounds (GCC bugs 105329 and 105651; the bounds report
# comes from the same inlined copy of a temporary string): false reports from
# the standard library's headers, which later versions no longer give.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(orvex_options INTERFACE -Wno-restrict -Wno-stringop-overflow -Wno-array-bounds)
endif()
