# Install rules and the Windows installer (`cpack -G NSIS` in a Windows build
# tree): one folder with the program, its library, the DLLs both load, the Qt
# plugins the program uses and the MinGW runtime. Windows finds a program's
# DLLs beside it, and Qt looks for its plugins in the program's folder, so the
# layout is the one Qt's deployment tool makes; that tool is not among the
# host tools, hence the explicit lists.

# Installing (and packaging) takes what is built and does not first build the
# whole tree with its tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS orvex_bi RUNTIME DESTINATION .)
# The library's DLL only: its import library is for linking.
install(TARGETS orvex_app RUNTIME DESTINATION . ARCHIVE DESTINATION lib EXCLUDE_FROM_ALL)

# The DLLs the program and its library import (the targets themselves, not
# the aliases some packages name them by).
foreach(_library IN ITEMS Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network Qt6Keychain::Qt6Keychain)
    get_target_property(_aliased ${_library} ALIASED_TARGET)
    if(_aliased)
        set(_library ${_aliased})
    endif()
    install(IMPORTED_RUNTIME_ARTIFACTS ${_library} RUNTIME DESTINATION .)
endforeach()

# libxlsxwriter is loaded by name when the first workbook is written; it sits
# beside its import library's folder, in bin/.
get_filename_component(_xlsxwriter_libdir "${ORVEX_XLSXWRITER_LIBRARY_FILE}" DIRECTORY)
find_file(ORVEX_XLSXWRITER_DLL NAMES libxlsxwriter.dll xlsxwriter.dll
          HINTS "${_xlsxwriter_libdir}/../bin" "${_xlsxwriter_libdir}"
          NO_DEFAULT_PATH REQUIRED)
install(PROGRAMS "${ORVEX_XLSXWRITER_DLL}" DESTINATION .)

# Qt's plugins, each in the folder Qt looks in: the platform, the native style,
# TLS through Schannel, and the photo formats beyond PNG (built into QtGui).
# No icon engine: the icons are drawn from the embedded icon font.
foreach(_plugin_and_folder IN ITEMS
        "QWindowsIntegrationPlugin|platforms"
        "QWindowsVistaStylePlugin|styles"
        "QSchannelBackendPlugin|tls"
        "QJpegPlugin|imageformats"
        "QGifPlugin|imageformats")
    string(REPLACE "|" ";" _parts "${_plugin_and_folder}")
    list(GET _parts 0 _plugin)
    list(GET _parts 1 _folder)
    if(NOT TARGET Qt6::${_plugin})
        message(FATAL_ERROR "Qt6::${_plugin} is missing from the Windows Qt: the installer needs it")
    endif()
    install(IMPORTED_RUNTIME_ARTIFACTS Qt6::${_plugin} LIBRARY DESTINATION "${_folder}")
endforeach()

# The MinGW runtime, where the compiler finds it.
set(_mingw_runtime)
foreach(_dll IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${_dll}
                    OUTPUT_VARIABLE _path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${_path}" OR NOT EXISTS "${_path}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not find ${_dll}")
    endif()
    get_filename_component(_path "${_path}" REALPATH)
    list(APPEND _mingw_runtime "${_path}")
endforeach()
install(PROGRAMS ${_mingw_runtime} DESTINATION .)

# The DLLs from outside come with their debug sections (libstdc++ is 23 MB
# with them, 2 MB without); the program's own files follow CPACK_STRIP_FILES.
string(CONFIGURE [[
    file(GLOB_RECURSE _dlls "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/*.dll")
    foreach(_dll IN LISTS _dlls)
        get_filename_component(_name "${_dll}" NAME)
        if(NOT _name STREQUAL "$<TARGET_FILE_NAME:orvex_app>")
            execute_process(COMMAND "@CMAKE_STRIP@" --strip-unneeded "${_dll}" RESULT_VARIABLE _failed)
            if(_failed)
                message(FATAL_ERROR "could not strip ${_dll}")
            endif()
        endif()
    endforeach()
]] _strip_foreign_dlls @ONLY)
install(CODE "${_strip_foreign_dlls}")

set(CPACK_GENERATOR "NSIS")
# CMake's template with a 64-bit stub, in Portuguese (cmake/nsis/).
set(CPACK_MODULE_PATH "${PROJECT_SOURCE_DIR}/cmake/nsis")
set(CPACK_PACKAGE_NAME "OrvexBI")
set(CPACK_PACKAGE_VENDOR "Solvane")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_FILE_NAME "OrvexBI-${PROJECT_VERSION}-win64-setup")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Solvane Orvex BI")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "OrvexBI")
set(CPACK_STRIP_FILES ON)
set(CPACK_NSIS_PACKAGE_NAME "Solvane Orvex BI")
set(CPACK_NSIS_DISPLAY_NAME "Solvane Orvex BI")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# The Start-menu entry, with the program's icon (resource 101, its only one).
set(CPACK_NSIS_CREATE_ICONS_EXTRA
    "CreateShortCut '$SMPROGRAMS\\$STARTMENU_FOLDER\\Solvane Orvex BI.lnk' '$INSTDIR\\orvex_bi.exe' '' '$INSTDIR\\orvex_bi.exe' 0")
set(CPACK_NSIS_DELETE_ICONS_EXTRA "Delete '$SMPROGRAMS\\$MUI_TEMP\\Solvane Orvex BI.lnk'")
set(CPACK_NSIS_INSTALLED_ICON_NAME "orvex_bi.exe")
set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/assets/icons/orvex-bi.ico")
set(CPACK_NSIS_MUI_UNIICON "${PROJECT_SOURCE_DIR}/assets/icons/orvex-bi.ico")
set(CPACK_NSIS_UNINSTALL_NAME "Desinstalar")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# No licence page: the program has no licence text to show (CPack would show its
# English placeholder).
set(CPACK_NSIS_IGNORE_LICENSE_PAGE ON)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_NSIS_URL_INFO_ABOUT "https://solvane.example")
set(CPACK_NSIS_CONTACT "suporte@solvane.example")
include(CPack)
