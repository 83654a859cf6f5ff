# Qt's headers are most of what every file compiles: each library and test program parses them once,
# as a precompiled header (MERIDEX_PCH=OFF builds without).
option(MERIDEX_PCH "Precompile the Qt headers of every target" OFF)
set(MERIDEX_PCH_CORE <QString> <QStringList> <QVariant> <QVector> <QHash> <QMap> <QSet> <QDateTime> <QDir>
                     <QFile> <QFileInfo> <QRegularExpression> <functional> <memory> <optional> <vector>)
set(MERIDEX_PCH_UI ${MERIDEX_PCH_CORE} <QWidget> <QDialog> <QLabel> <QPushButton> <QLineEdit> <QComboBox>
                   <QTableWidget> <QPainter> <QPixmap> <QColor> <QFont>)

# kind: CORE (Qt Core only), UI (widgets) or TEST (widgets and GoogleTest).
function(meridex_precompile target kind)
  if(NOT MERIDEX_PCH)
    return()
  endif()
  if(kind STREQUAL "CORE")
    target_precompile_headers(${target} PRIVATE ${MERIDEX_PCH_CORE})
  elseif(kind STREQUAL "UI")
    target_precompile_headers(${target} PRIVATE ${MERIDEX_PCH_UI})
  else()
    target_precompile_headers(${target} PRIVATE ${MERIDEX_PCH_UI} <gtest/gtest.h>)
  endif()
endfunction()

# A subsystem folder builds two libraries: its headless core from the folder's own sources, linking
# Qt Core and Sql only (so a widget in logic does not compile), and its windows from ui/, linking
# Qt Widgets. Either may be absent while the folder has no such file yet.
#
#   meridex_subsystem(<name> [DEPS core libraries...] [UI_DEPS window libraries...] [LIBS other...])
#
# makes meridex_<name> and meridex_<name>_ui; the window library links its own core.
function(meridex_subsystem name)
  cmake_parse_arguments(S "" "" "DEPS;UI_DEPS;LIBS" ${ARGN})
  file(GLOB core_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(GLOB ui_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.h)
  if(core_sources)
    add_library(meridex_${name} STATIC ${core_sources})
    target_include_directories(meridex_${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(meridex_${name} PUBLIC ${S_DEPS} ${S_LIBS} Qt6::Core Qt6::Sql)
    meridex_precompile(meridex_${name} CORE)
  endif()
  if(ui_sources)
    add_library(meridex_${name}_ui STATIC ${ui_sources})
    target_include_directories(meridex_${name}_ui PUBLIC ${CMAKE_SOURCE_DIR})
    if(core_sources)
      target_link_libraries(meridex_${name}_ui PUBLIC meridex_${name})
    endif()
    target_link_libraries(meridex_${name}_ui PUBLIC ${S_DEPS} ${S_UI_DEPS} Qt6::Widgets)
    meridex_precompile(meridex_${name}_ui UI)
  endif()
endfunction()
