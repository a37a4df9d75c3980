# Install rules and the Debian package (`cpack -G DEB` in a build tree):
# the program, its application library beside it, the menu entry and the
# icons at the sizes desktops look for. On Windows, the installer instead.
if(WIN32)
    include(OrvexPackagingWindows)
    return()
endif()

include(GNUInstallDirs)
# Installing (and packaging) takes what is built and does not first build the
# whole tree with its tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(ORVEX_PRIVATE_LIBDIR "${CMAKE_INSTALL_LIBDIR}/orvex-bi")
set_target_properties(orvex_bi PROPERTIES INSTALL_RPATH "$ORIGIN/../${ORVEX_PRIVATE_LIBDIR}")
set_target_properties(orvex_app PROPERTIES INSTALL_RPATH "$ORIGIN")

install(TARGETS orvex_bi RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(TARGETS orvex_app LIBRARY DESTINATION "${ORVEX_PRIVATE_LIBDIR}")
install(FILES "${PROJECT_SOURCE_DIR}/assets/orvex-bi.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
foreach(_size IN ITEMS 16 24 32 48 64 128 256 512)
    install(FILES "${PROJECT_SOURCE_DIR}/assets/icons/orvex-bi-${_size}.png"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps"
            RENAME orvex-bi.png)
endforeach()

set(CPACK_PACKAGE_NAME "orvex-bi")
set(CPACK_PACKAGE_VENDOR "Solvane")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_CONTACT "Solvane <suporte@solvane.example>")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "orvex-bi")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "misc")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://solvane.example")
# The Debian 12 packages the program and its library load; listed rather than
# computed so that packaging needs nothing beyond the build's own packages.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6network6 (>= 6.4), \
libqt6concurrent6 (>= 6.4), qt6-qpa-plugins, libqt6keychain1, \
libboost-json1.81.0, libxlsxwriter4")
# The store of the settings (Secret Service) on a desktop without one.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR "DEB")
include(CPack)
