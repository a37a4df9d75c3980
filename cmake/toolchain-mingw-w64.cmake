# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 GCC (the POSIX
# threads flavour: Qt needs std::thread). The libraries come from the Windows
# SDK that scripts/windows/build-sdk.sh builds and unpacks; Qt's code
# generators (moc, rcc, uic) are the Linux ones of the same Qt version.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_orvex_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_orvex_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_orvex_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${_orvex_triple}-windres)
set(CMAKE_DLLTOOL ${_orvex_triple}-dlltool)
set(CMAKE_STRIP ${_orvex_triple}-strip)
set(CMAKE_OBJDUMP ${_orvex_triple}-objdump)

# Where the SDK lies: a cache variable, else the environment, else the folder
# build-sdk.sh unpacks to by default.
if(NOT ORVEX_WINDOWS_SDK)
    if(DEFINED ENV{ORVEX_WINDOWS_SDK})
        set(ORVEX_WINDOWS_SDK "$ENV{ORVEX_WINDOWS_SDK}")
    else()
        get_filename_component(ORVEX_WINDOWS_SDK "${CMAKE_CURRENT_LIST_DIR}/../build/windows-sdk" ABSOLUTE)
    endif()
endif()
set(ORVEX_WINDOWS_SDK "${ORVEX_WINDOWS_SDK}" CACHE PATH "Prefix of the Windows SDK (scripts/windows/build-sdk.sh)")
# Seen again by the checks CMake compiles while configuring.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORVEX_WINDOWS_SDK)

set(CMAKE_FIND_ROOT_PATH "${ORVEX_WINDOWS_SDK}" /usr/${_orvex_triple})
set(CMAKE_PREFIX_PATH "${ORVEX_WINDOWS_SDK}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the SDK's .pc files only, never the Linux ones.
set(ENV{PKG_CONFIG_LIBDIR} "${ORVEX_WINDOWS_SDK}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

set(QT_HOST_PATH "/usr" CACHE PATH "Prefix of the Linux Qt whose tools the build runs")
set(QT_HOST_PATH_CMAKE_DIR "/usr/lib/x86_64-linux-gnu/cmake" CACHE PATH "CMake folder of the Linux Qt")
