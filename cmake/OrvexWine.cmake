# The Windows test programs run under Wine: ctest starts each through
# CMAKE_CROSSCOMPILING_EMULATOR (scripts/windows/wine-test.sh), which hands
# them the QT_* variables of the test and finds their DLLs in the folders of
# ORVEX_WINE_DLL_DIRS. scripts/windows/run-tests.sh sets up Wine and runs them.

# Tests that cannot run under Wine, each with its reason, as "program|reason"
# or "program::function|reason". A program listed is built but not run
# ("Disabled" in ctest's summary); a function listed runs, and a failure of it
# is reported as BFAIL, not counted (QtTest's blacklist, written from here).
# The configure step and the test run print the list.
set(ORVEX_WINE_EXCLUDED_TESTS
    "tst_api_client::tlsFailurePassesThroughAsTransportSecurityError|Wine's Schannel runs on GnuTLS, which does not report a plain-HTTP answer to the TLS greeting as a failed handshake"
    "tst_page_pdf::cardsAreNotCutAcrossSheets|under Wine the PDF's glyph positions leave a gap inside some words: pdftotext reads \"Cart ao\" where the page says \"Cartao\""
)

# Where the programs' DLLs lie: the SDK's, the MinGW runtime's and the
# application library's.
set(_wine_dll_dirs "${ORVEX_WINDOWS_SDK}/bin" "${CMAKE_BINARY_DIR}/src")
foreach(_runtime IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${_runtime}
        OUTPUT_VARIABLE _path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(IS_ABSOLUTE "${_path}")
        get_filename_component(_dir "${_path}" DIRECTORY)
        list(APPEND _wine_dll_dirs "${_dir}")
    endif()
endforeach()
list(REMOVE_DUPLICATES _wine_dll_dirs)
string(REPLACE ";" ":" ORVEX_WINE_DLL_DIRS "${_wine_dll_dirs}")

set(_wine_excluded_names)
set(_wine_blacklist "# Written by cmake/OrvexWine.cmake: test functions that cannot pass under Wine.\n")
foreach(_entry IN LISTS ORVEX_WINE_EXCLUDED_TESTS)
    string(REPLACE "|" ";" _parts "${_entry}")
    list(GET _parts 0 _name)
    list(GET _parts 1 _reason)
    if(_name MATCHES "^([^:]+)::(.+)$")
        # The condition names the program: the file is shared by all of them.
        string(APPEND _wine_blacklist "# ${_reason}\n[${CMAKE_MATCH_2}]\nwine-${CMAKE_MATCH_1}\n")
    else()
        list(APPEND _wine_excluded_names "${_name}")
    endif()
endforeach()
# QtTest reads BLACKLIST beside the test program.
file(WRITE "${CMAKE_BINARY_DIR}/tests/BLACKLIST" "${_wine_blacklist}")

function(orvex_run_under_wine test)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
        "ORVEX_WINE_DLL_DIRS=${ORVEX_WINE_DLL_DIRS}" "QTEST_ENVIRONMENT=wine-${test}")
    if(test IN_LIST _wine_excluded_names)
        set_tests_properties(${test} PROPERTIES DISABLED TRUE)
    endif()
endfunction()

# Writes the list where the test run prints it from, and says it here.
function(orvex_report_wine_exclusions)
    set(_text "")
    foreach(_entry IN LISTS ORVEX_WINE_EXCLUDED_TESTS)
        string(REPLACE "|" ": " _line "${_entry}")
        string(APPEND _text "${_line}\n")
        message(STATUS "Not run under Wine: ${_line}")
    endforeach()
    file(WRITE "${CMAKE_BINARY_DIR}/wine-excluded-tests.txt" "${_text}")
endfunction()
