# Faster builds without changing what is built.
#
# Compilers run through ccache when it is installed. The settings let a clone in another folder
# reuse the objects of earlier builds of the same sources: paths are taken relative to the
# source folder, the build folder's path is not hashed, and the precompiled headers are allowed.
find_program(KLETKO_CCACHE ccache)
if(KLETKO_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=true
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      CCACHE_COMPILERCHECK=content ${KLETKO_CCACHE})
endif()

# mold links in a fraction of the time of the default linker; lld is the next best.
include(CheckLinkerFlag)
foreach(linker mold lld)
  check_linker_flag(CXX "-fuse-ld=${linker}" KLETKO_LINKER_${linker})
  if(KLETKO_LINKER_${linker})
    add_link_options("-fuse-ld=${linker}")
    break()
  endif()
endforeach()

# Precompiled headers: the heavy headers that a kind of target includes nearly everywhere are
# parsed once per target instead of once per file. Only for targets of several files, where
# that pays for the header's own compile.
option(KLETKO_PCH "Precompile the common headers of the larger targets" ON)
set(KLETKO_PCH_CORE <QByteArray> <QString> <QStringList> <QObject> <algorithm> <array> <cstdint>
    <functional> <memory> <optional> <string> <string_view> <vector>)
set(KLETKO_PCH_GUI ${KLETKO_PCH_CORE} <QColor> <QImage> <QPainter>)
set(KLETKO_PCH_WIDGETS ${KLETKO_PCH_GUI} <QAction> <QDialog> <QLabel> <QMainWindow> <QMenu>
    <QPushButton> <QWidget>)
set(KLETKO_PCH_GTEST ${KLETKO_PCH_CORE} <gtest/gtest.h>)
set(KLETKO_PCH_QTEST ${KLETKO_PCH_CORE} <QTest>)

# kletko_precompile(TARGET KIND): KIND is CORE, GUI, WIDGETS, GTEST or QTEST.
function(kletko_precompile target kind)
  if(NOT KLETKO_PCH)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources count)
  if(count GREATER_EQUAL 4)
    target_precompile_headers(${target} PRIVATE ${KLETKO_PCH_${kind}})
  endif()
endfunction()
