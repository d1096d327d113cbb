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
