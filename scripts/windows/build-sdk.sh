#!/usr/bin/env bash
# Builds the Windows SDK the program is cross-compiled against: Qt (only the
# modules and plugins the program uses), QtKeychain on the Credential Manager,
# libxlsxwriter with a static zlib, and Boost.JSON as a static library, all
# from Debian's source packages of the versions the Linux build uses, compiled
# with MinGW-w64 GCC (POSIX threads).
#
# The prefix is packed into a cache folder, keyed by a hash of this script,
# the toolchain file and the package versions; a later run with the same key
# only unpacks it.
#
#   scripts/windows/build-sdk.sh [PREFIX]     (default: build/windows-sdk)
#
# Environment:
#   ORVEX_WINDOWS_SDK_CACHE  cache folder (default ~/.cache/orvex/windows-sdk)
#   ORVEX_SDK_JOBS           parallel jobs (default: every core)
#   ORVEX_SDK_KEEP_WORK=1    keep the sources and build folders afterwards
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
prefix="$(realpath -m "${1:-${ORVEX_WINDOWS_SDK:-$root/build/windows-sdk}}")"
cache_dir="${ORVEX_WINDOWS_SDK_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/orvex/windows-sdk}"
jobs="${ORVEX_SDK_JOBS:-$(nproc)}"
toolchain="$root/cmake/toolchain-mingw-w64.cmake"
triple=x86_64-w64-mingw32

phase_start=$(date +%s)
script_start=$phase_start
phase() {
  local now
  now=$(date +%s)
  echo "[windows-sdk] $1: $((now - phase_start)) s"
  phase_start=$now
}

# The source packages are those of the installed Linux development packages,
# so the Windows build uses the versions the Linux build is tested with (and
# Debian's Linux Qt tools match the Qt being built).
source_version() {
  dpkg-query -W -f='${source:Version}' "$1"
}
declare -A sources=(
  [qt6-base]="$(source_version qt6-base-dev)"
  [qtkeychain]="$(source_version qtkeychain-qt6-dev)"
  [libxlsxwriter]="$(source_version libxlsxwriter-dev)"
  [zlib]="$(source_version zlib1g-dev)"
  [sqlite3]="$(source_version libsqlite3-dev)"
  [cpp-httplib]="$(source_version libcpp-httplib-dev)"
)
# Boost's headers are those of the installed Linux development package.
boost_version="$(source_version libboost1.81-dev)"
compiler_version="$($triple-g++-posix -dumpfullversion) $(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)"

key="$(
  {
    sha256sum "$0" "$toolchain" | cut -d' ' -f1
    for name in $(printf '%s\n' "${!sources[@]}" | sort); do echo "$name ${sources[$name]}"; done
    echo "boost $boost_version"
    echo "compiler $compiler_version"
  } | sha256sum | cut -c1-16
)"
archive="$cache_dir/orvex-windows-sdk-$key.tar.xz"

if [ -f "$prefix/.sdk-key" ] && [ "$(cat "$prefix/.sdk-key")" = "$key" ]; then
  echo "[windows-sdk] $prefix is up to date ($key)"
  exit 0
fi
if [ -f "$archive" ]; then
  rm -rf "$prefix"
  mkdir -p "$prefix"
  tar -C "$prefix" -xJf "$archive"
  echo "$key" >"$prefix/.sdk-key"
  phase "unpacked $archive"
  exit 0
fi

work="$root/build/windows-sdk-work"
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$prefix"

# --- Sources -----------------------------------------------------------------
# apt-get works here on a private list of deb-src entries, one for each deb
# entry of the machine's sources (deb822 files and one-line lists alike), so
# nothing of the system's configuration changes.
src_list="$work/apt/sources.list"
: >"$src_list"
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$file" ] || continue
  sed -nE 's/^[[:space:]]*deb([[:space:]]+)/deb-src\1/p' "$file" >>"$src_list"
done
mkdir -p "$work/apt/parts"
for file in /etc/apt/sources.list.d/*.sources; do
  [ -f "$file" ] || continue
  # One deb822 stanza per paragraph: each enabled one of type deb, as deb-src.
  awk '
    function flush() {
      if (is_deb && enabled) printf "%s\n", text
      text = ""; is_deb = 0; enabled = 1
    }
    BEGIN { enabled = 1 }
    /^[[:space:]]*$/ { flush(); next }
    /^#/ { next }
    /^Types:/ { is_deb = ($0 ~ /[[:space:]]deb([[:space:]]|$)/); text = text "Types: deb-src\n"; next }
    /^Enabled:[[:space:]]*no/ { enabled = 0 }
    { text = text $0 "\n" }
    END { flush() }
  ' "$file" >>"$work/apt/parts/debian-src.sources"
done
apt_options=(
  -o "Dir::Etc::SourceList=$src_list"
  -o "Dir::Etc::SourceParts=$work/apt/parts"
  -o "Dir::State::Lists=$work/apt/lists"
  -o "Dir::Cache=$work/apt/cache"
  -o "APT::Sandbox::User=root"
)
apt-get "${apt_options[@]}" update -qq
(
  cd "$work/src"
  for name in "${!sources[@]}"; do
    apt-get "${apt_options[@]}" source -qq "$name=${sources[$name]}" >/dev/null
  done
)
src_dir() { find "$work/src" -mindepth 1 -maxdepth 1 -type d -name "$1-*" | head -n1; }
phase "sources fetched and unpacked"

cmake_cross=(
  -G Ninja
  -DCMAKE_TOOLCHAIN_FILE="$toolchain"
  -DORVEX_WINDOWS_SDK="$prefix"
  -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX="$prefix"
)

# --- Libraries that need no Qt --------------------------------------------------
# Built into a folder of their own while Qt configures (on one core), and
# copied into the prefix once Qt is installed: Qt's configure never sees them.
libs="$work/libs"
build_libraries() {
  local started
  started=$(date +%s)
  mkdir -p "$libs/lib" "$libs/include"
  # --- zlib (static: the source package has no resource file for the DLL) --------
  zlib_src="$(src_dir zlib)"
  mkdir -p "$work/zlib-build"
  for source in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
    inftrees trees uncompr zutil; do
    echo "$source"
  done | xargs -P "$jobs" -I{} "$triple-gcc-posix" -O2 -c "$zlib_src/{}.c" -o "$work/zlib-build/{}.o"
  "$triple-ar" rcs "$libs/lib/libz.a" "$work"/zlib-build/*.o
  install -D -m644 -t "$libs/include" "$zlib_src/zlib.h" "$zlib_src/zconf.h"

  # --- SQLite (static; the end-to-end tests read the stand-in's database) -----------
  # The single-file form is generated by a native configure; it is the same on
  # every platform.
  sqlite_src="$(src_dir sqlite3)"
  mkdir -p "$work/sqlite-build"
  (
    cd "$work/sqlite-build"
    "$sqlite_src/configure" --disable-tcl --disable-readline --disable-shared >/dev/null
    make -j"$jobs" sqlite3.c >/dev/null
  )
  "$triple-gcc-posix" -O2 -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION \
    -c "$work/sqlite-build/sqlite3.c" -o "$work/sqlite-build/sqlite3.o"
  "$triple-ar" rcs "$libs/lib/libsqlite3.a" "$work/sqlite-build/sqlite3.o"
  install -D -m644 -t "$libs/include" "$work/sqlite-build/sqlite3.h" "$work/sqlite-build/sqlite3ext.h"

  # --- cpp-httplib (the end-to-end tests talk to the stand-in with it) --------------
  # The source's single header (Debian's Linux package splits it into a library).
  install -D -m644 "$(src_dir cpp-httplib)/httplib.h" "$libs/include/httplib.h"
  mkdir -p "$libs/lib/pkgconfig"
  cat >"$libs/lib/pkgconfig/cpp-httplib.pc" <<PC
prefix=\${pcfiledir}/../..
includedir=\${prefix}/include

Name: cpp-httplib
Description: A C++ HTTP/HTTPS server and client library
Version: ${sources[cpp-httplib]%%+*}
Libs: -lws2_32 -lcrypt32
Cflags: -I\${includedir}
PC

  # --- libxlsxwriter (a DLL: the program loads it when it first writes a workbook)
  xlsx_src="$(src_dir libxlsxwriter)"
  cmake -S "$xlsx_src" -B "$work/xlsxwriter-build" "${cmake_cross[@]}" \
    -DORVEX_WINDOWS_SDK="$libs" -DCMAKE_INSTALL_PREFIX="$libs" \
    -DBUILD_SHARED_LIBS=ON -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF -DUSE_SYSTEM_MINIZIP=OFF \
    -DZLIB_INCLUDE_DIR="$libs/include" -DZLIB_LIBRARY="$libs/lib/libz.a" >/dev/null
  cmake --build "$work/xlsxwriter-build" --parallel "$jobs" >/dev/null
  cmake --install "$work/xlsxwriter-build" >/dev/null

  # --- Boost.JSON: Debian's headers, the library compiled from its one source ----
  # Only the headers Boost.JSON and Boost.System read are copied.
  mkdir -p "$work/boost-include"
  ln -s /usr/include/boost "$work/boost-include/boost"
  boost_cxx=("$triple-g++-posix" -std=c++20 -O2 -DBOOST_ALL_NO_LIB -isystem "$work/boost-include")
  cat >"$work/boost-headers.cpp" <<'CPP'
#include <boost/json.hpp>
#include <boost/json/src.hpp>
#include <boost/json/basic_parser_impl.hpp>
#include <boost/system/error_code.hpp>
#include <boost/version.hpp>
CPP
  "${boost_cxx[@]}" -M -MF "$work/boost-headers.d" -c "$work/boost-headers.cpp"
  # (GCC names them by their real path, under /usr/include.)
  tr ' \\' '\n\n' <"$work/boost-headers.d" | grep '^/usr/include/boost/' | sort -u |
    while read -r header; do
      install -D -m644 "$header" "$libs/include/${header#/usr/include/}"
    done
  echo '#include <boost/json/src.hpp>' >"$work/boost-json.cpp"
  "$triple-g++-posix" -std=c++20 -O2 -DBOOST_ALL_NO_LIB -isystem "$libs/include" \
    -c "$work/boost-json.cpp" -o "$work/boost-json.o"
  "$triple-ar" rcs "$libs/lib/libboost_json.a" "$work/boost-json.o"
  boost_cmake="$libs/lib/cmake/Boost-1.81.0"
  mkdir -p "$boost_cmake"
  cat >"$boost_cmake/BoostConfigVersion.cmake" <<'CMAKE'
set(PACKAGE_VERSION "1.81.0")
if(PACKAGE_FIND_VERSION VERSION_GREATER PACKAGE_VERSION)
    set(PACKAGE_VERSION_COMPATIBLE FALSE)
else()
    set(PACKAGE_VERSION_COMPATIBLE TRUE)
    if(PACKAGE_FIND_VERSION VERSION_EQUAL PACKAGE_VERSION)
        set(PACKAGE_VERSION_EXACT TRUE)
    endif()
endif()
CMAKE
  cat >"$boost_cmake/BoostConfig.cmake" <<'CMAKE'
# Boost.JSON (static) and the headers it needs.
get_filename_component(_boost_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
set(Boost_VERSION "1.81.0")
set(Boost_INCLUDE_DIRS "${_boost_prefix}/include")
if(NOT TARGET Boost::headers)
    add_library(Boost::headers INTERFACE IMPORTED)
    set_target_properties(Boost::headers PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${_boost_prefix}/include"
        INTERFACE_COMPILE_DEFINITIONS "BOOST_ALL_NO_LIB")
endif()
if(NOT TARGET Boost::json)
    add_library(Boost::json STATIC IMPORTED)
    set_target_properties(Boost::json PROPERTIES
        IMPORTED_LOCATION "${_boost_prefix}/lib/libboost_json.a"
        INTERFACE_LINK_LIBRARIES Boost::headers)
endif()
foreach(_component IN LISTS Boost_FIND_COMPONENTS)
    if(TARGET Boost::${_component})
        set(Boost_${_component}_FOUND TRUE)
    elseif(Boost_FIND_REQUIRED_${_component})
        set(Boost_FOUND FALSE)
        set(Boost_NOT_FOUND_MESSAGE "Boost.${_component} is not in the Windows SDK")
    endif()
endforeach()
CMAKE
  echo "[windows-sdk] zlib, SQLite, libxlsxwriter and Boost.JSON built in $(($(date +%s) - started)) s"
}
build_libraries >"$work/libraries.log" 2>&1 &
libraries_pid=$!
trap '[ -z "${libraries_pid:-}" ] || kill "$libraries_pid" 2>/dev/null || true' EXIT

# --- Qt ----------------------------------------------------------------------
# Core, Gui, Widgets, Network, Concurrent and Test, with the bundled third-party
# libraries; TLS through Schannel. Everything the program does not use is off.
qt_options=(
  -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF
  -DQT_GENERATE_SBOM=OFF
  -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF -DFEATURE_xml=OFF -DFEATURE_dbus=OFF
  -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_vulkan=OFF -DFEATURE_egl=OFF
  -DFEATURE_icu=OFF -DFEATURE_glib=OFF -DFEATURE_zstd=OFF -DFEATURE_brotli=OFF
  -DFEATURE_openssl=OFF -DFEATURE_schannel=ON -DFEATURE_libproxy=OFF -DFEATURE_gssapi=OFF
  -DFEATURE_sctp=OFF -DFEATURE_dtls=OFF -DFEATURE_networklistmanager=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_textmarkdownreader=OFF
  # The source package leaves out Wintab, which tablet events need.
  -DFEATURE_tabletevent=OFF
  # The Windows platform plugin needs Direct2D to link; the Direct2D platform
  # plugin (a second copy of it) is not wanted.
  -DFEATURE_direct2d=ON -DFEATURE_direct2d1_1=OFF
  -DFEATURE_tuiotouch=OFF -DFEATURE_sessionmanager=OFF
  # Fusion is the style of the offscreen platform the tests run on.
  -DFEATURE_style_fusion=ON -DFEATURE_style_windows=ON -DFEATURE_style_windowsvista=ON
  # Widgets, dialogs and text formats no screen uses (the system tray icon and
  # the common building blocks stay, and the message box, input dialog and
  # text edit the Windows Vista style includes).
  -DFEATURE_graphicsview=OFF -DFEATURE_mdiarea=OFF -DFEATURE_dockwidget=OFF -DFEATURE_wizard=OFF
  -DFEATURE_colordialog=OFF -DFEATURE_fontdialog=OFF -DFEATURE_fontcombobox=OFF
  -DFEATURE_errormessage=OFF -DFEATURE_progressdialog=OFF
  -DFEATURE_undoview=OFF -DFEATURE_undogroup=OFF -DFEATURE_undostack=OFF -DFEATURE_undocommand=OFF
  -DFEATURE_textbrowser=OFF -DFEATURE_syntaxhighlighter=OFF -DFEATURE_splashscreen=OFF
  -DFEATURE_lcdnumber=OFF -DFEATURE_dial=OFF -DFEATURE_commandlinkbutton=OFF
  -DFEATURE_keysequenceedit=OFF -DFEATURE_toolbox=OFF -DFEATURE_datawidgetmapper=OFF
  -DFEATURE_columnview=OFF -DFEATURE_listwidget=OFF -DFEATURE_treewidget=OFF -DFEATURE_tablewidget=OFF
  -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
  # Nor the local sockets, UDP, DNS look-ups and disk cache of Qt Network, nor
  # Qt Core's shared memory, the proxy models nothing builds on and the
  # calendars other than the Gregorian one.
  -DFEATURE_localserver=OFF -DFEATURE_udpsocket=OFF -DFEATURE_dnslookup=OFF
  -DFEATURE_networkdiskcache=OFF
  -DFEATURE_sharedmemory=OFF -DFEATURE_systemsemaphore=OFF
  -DFEATURE_transposeproxymodel=OFF -DFEATURE_concatenatetablesproxymodel=OFF
  -DFEATURE_hijricalendar=OFF -DFEATURE_islamiccivilcalendar=OFF -DFEATURE_jalalicalendar=OFF
  -DFEATURE_ltcg=OFF -DFEATURE_separate_debug_info=OFF -DFEATURE_force_debug_info=OFF
  # -Os in place of -O2 and -O3: a smaller Qt, compiled in less time.
  -DFEATURE_optimize_size=ON
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
)
qt_src="$(src_dir qt6-base)"
# HarfBuzz's sources are written to be compiled as one unit (its own
# amalgamated form), which takes a fraction of the time they take one by one;
# its subsetter is left out, as Qt does not call it.
hb_lists="$qt_src/src/3rdparty/harfbuzz-ng/CMakeLists.txt"
grep -q 'src/hb-subset.cc' "$hb_lists" || { echo "[windows-sdk] unexpected $hb_lists" >&2; exit 1; }
cat >>"$hb_lists" <<'CMAKE'

set_target_properties(BundledHarfbuzz PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
get_target_property(_hb_sources BundledHarfbuzz SOURCES)
list(FILTER _hb_sources INCLUDE REGEX "hb-subset")
set_source_files_properties(${_hb_sources} PROPERTIES HEADER_FILE_ONLY ON)
CMAKE
# Most of a Qt source's compile time goes to reading Qt's headers, even
# precompiled: the larger modules and the Windows platform plugin are compiled
# in units of 16 sources each (CMake's unity build), which takes about half
# the time. Left out, and compiled one by one: the sources that do not
# compile beside the others (names defined twice, macros one of them removes)
# and those whose macros or file-local names a later source of the module
# would see; CMake's own rules leave out those with compile flags of their
# own, and the sources that must not see the precompiled header are too.
#   unity_build FOLDER TARGET SOURCE...   (sources relative to src/FOLDER)
unity_build() {
  local lists="$qt_src/src/$1/CMakeLists.txt" target=$2 source
  shift 2
  for source in "$@"; do
    [ -f "${lists%/*}/$source" ] ||
      { echo "[windows-sdk] unexpected sources in ${lists%/*}: no $source" >&2; exit 1; }
  done
  cat >>"$lists" <<CMAKE

set_target_properties($target PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
get_target_property(_unity_sources $target SOURCES)
foreach(_source IN LISTS _unity_sources)
    get_source_file_property(_no_pch "\${_source}" SKIP_PRECOMPILE_HEADERS)
    if(_no_pch)
        set_source_files_properties("\${_source}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
endforeach()
set_source_files_properties($* PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
CMAKE
}
unity_build gui Gui \
  accessible/qaccessible.cpp image/qimage.cpp image/qpixmapcache.cpp \
  kernel/qaction.cpp kernel/qgenericpluginfactory.cpp kernel/qplatforminputcontextfactory.cpp \
  kernel/qplatformintegrationfactory.cpp kernel/qplatformthemefactory.cpp \
  kernel/qwindowsysteminterface.cpp painting/qbezier.cpp painting/qcssutil.cpp \
  painting/qimagescale_sse4.cpp painting/qoutlinemapper.cpp painting/qpageranges.cpp \
  painting/qpagesize.cpp painting/qpaintengine_raster.cpp painting/qpaintengineex.cpp \
  painting/qpainterpath.cpp painting/qpathsimplifier.cpp painting/qtransform.cpp \
  text/qcssparser.cpp text/qfontdatabase.cpp text/qfontengine.cpp text/qfontsubset.cpp \
  text/windows/qwindowsfontdatabase_ft.cpp text/windows/qwindowsfontengine.cpp \
  util/qgridlayoutengine.cpp util/qpkmhandler.cpp
unity_build widgets Widgets \
  accessible/qaccessiblewidgets.cpp dialogs/qfiledialog.cpp dialogs/qmessagebox.cpp \
  styles/qfusionstyle.cpp widgets/qcalendarwidget.cpp widgets/qlineedit.cpp widgets/qtabbar.cpp \
  widgets/qtextedit.cpp widgets/qwidgettextcontrol.cpp
unity_build network Network \
  access/qdecompresshelper.cpp access/qhttpthreaddelegate.cpp access/qnetworkreplyhttpimpl.cpp \
  kernel/qhostinfo.cpp kernel/qnetworkinformation.cpp kernel/qnetworkinterface.cpp \
  kernel/qnetworkproxy_win.cpp socket/qabstractsocket.cpp ssl/qtlsbackend.cpp
unity_build testlib Test qjunittestlogger.cpp qplaintestlogger.cpp qteamcitylogger.cpp
unity_build plugins/platforms/windows QWindowsIntegrationPlugin \
  qwindowscontext.cpp qwindowsdialoghelpers.cpp qwindowsmenu.cpp qwindowspointerhandler.cpp \
  qwindowswindow.cpp
cmake -S "$qt_src" -B "$work/qtbase-build" "${cmake_cross[@]}" "${qt_options[@]}" >"$work/qtbase-configure.log" 2>&1 ||
  { tail -n 60 "$work/qtbase-configure.log"; exit 1; }
phase "qtbase configured"
cmake --build "$work/qtbase-build" --parallel "$jobs" >"$work/qtbase-build.log" 2>&1 ||
  { grep -E -B2 -A12 'FAILED|error:' "$work/qtbase-build.log" | head -n 80; exit 1; }
phase "qtbase built"
cmake --install "$work/qtbase-build" >/dev/null
phase "qtbase installed"
wait "$libraries_pid" || { libraries_pid=; tail -n 60 "$work/libraries.log"; exit 1; }
libraries_pid=
grep '^\[windows-sdk\]' "$work/libraries.log" || true
cp -a "$libs/." "$prefix/"
phase "zlib, SQLite, libxlsxwriter and Boost.JSON installed"

# --- QtKeychain on the Credential Manager ----------------------------------------
keychain_src="$(src_dir qtkeychain)"
cmake -S "$keychain_src" -B "$work/qtkeychain-build" "${cmake_cross[@]}" \
  -DBUILD_WITH_QT6=ON -DUSE_CREDENTIAL_STORE=ON -DBUILD_TRANSLATIONS=OFF \
  -DBUILD_TEST_APPLICATION=OFF -DBUILD_SHARED_LIBS=ON >/dev/null
cmake --build "$work/qtkeychain-build" --parallel "$jobs" >/dev/null
cmake --install "$work/qtkeychain-build" >/dev/null
phase "QtKeychain built"

# --- Relocatable, stripped, packed ------------------------------------------------
# pkg-config files name the prefix relative to themselves, so the packed SDK
# works wherever it is unpacked.
for pc in "$prefix"/lib/pkgconfig/*.pc; do
  [ -f "$pc" ] || continue
  sed -i "s|^prefix=.*|prefix=\${pcfiledir}/../..|; s|$prefix|\${prefix}|g; s|$libs|\${prefix}|g" "$pc"
done
find "$prefix" -name '*.dll' -exec "$triple-strip" --strip-unneeded {} +
mkdir -p "$cache_dir"
tar -C "$prefix" -cf - . | xz -T"$jobs" -6 >"$archive.part"
mv "$archive.part" "$archive"
# Older SDKs of this cache are of no further use.
find "$cache_dir" -maxdepth 1 -name 'orvex-windows-sdk-*.tar.xz' ! -name "${archive##*/}" -delete
echo "$key" >"$prefix/.sdk-key"
phase "stripped and packed ($(du -h "$archive" | cut -f1), $(du -sh --exclude=.sdk-key "$prefix" | cut -f1) unpacked)"

if [ "${ORVEX_SDK_KEEP_WORK:-0}" != 1 ]; then
  rm -rf "$work"
fi
echo "[windows-sdk] built in $(($(date +%s) - script_start)) s: $prefix ($key)"
