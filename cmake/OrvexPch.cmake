# Precompiled headers: the Qt, Boost.JSON and standard headers that nearly
# every source of the application and its tests reads. They roughly halve a
# clean build, which CI does twice (plain and sanitized).
option(ORVEX_PCH "Precompile the common Qt and Boost headers" ON)

# First in every list: the future headers read with their context assertion
# compiled out (see qt_future_compat.h). A target with a precompiled header
# gets it from there instead of from a forced include.
set(ORVEX_PCH_CORE
    "${PROJECT_SOURCE_DIR}/cmake/qt_future_compat.h"
    <functional> <memory> <optional> <string> <string_view> <vector>
    <QtCore/QByteArray> <QtCore/QDate> <QtCore/QDateTime> <QtCore/QDebug> <QtCore/QHash>
    <QtCore/QList> <QtCore/QObject> <QtCore/QPointer> <QtCore/QString> <QtCore/QStringList>
    <QtCore/QTimer> <QtCore/QUrl>
    <boost/json/array.hpp> <boost/json/object.hpp> <boost/json/string.hpp>
    <boost/json/value.hpp>)
set(ORVEX_PCH_WIDGETS ${ORVEX_PCH_CORE}
    <QtGui/QColor> <QtGui/QFont> <QtGui/QFontMetrics> <QtGui/QPainter> <QtGui/QPainterPath>
    <QtWidgets/QApplication> <QtWidgets/QHBoxLayout> <QtWidgets/QLabel>
    <QtWidgets/QPushButton> <QtWidgets/QScrollArea> <QtWidgets/QToolButton>
    <QtWidgets/QVBoxLayout> <QtWidgets/QWidget>)
set(ORVEX_PCH_TESTS ${ORVEX_PCH_WIDGETS} <QtTest/QTest>)

# Gives `target` the precompiled header `list`. Targets listed in `reusers`
# share it instead of compiling their own (same flags, so GCC accepts it).
function(orvex_precompile target list)
    if(NOT ORVEX_PCH)
        return()
    endif()
    set_target_properties(${target} PROPERTIES ORVEX_USES_PCH ON)
    target_precompile_headers(${target} PRIVATE ${${list}})
endfunction()

function(orvex_reuse_precompiled target from)
    if(NOT ORVEX_PCH)
        return()
    endif()
    set_target_properties(${target} PROPERTIES ORVEX_USES_PCH ON)
    target_precompile_headers(${target} REUSE_FROM ${from})
endfunction()
