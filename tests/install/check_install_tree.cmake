# Installs the build tree into a temporary DESTDIR under a prefix of its own and checks that
# exactly the expected files arrive, that the icons are PNG pictures of their sizes, that the
# copied files (the samples among them) equal their sources, that the README's links into docs/
# resolve and that the installed editor runs.
include(${CMAKE_CURRENT_LIST_DIR}/installed_files.cmake)

set(prefix /opt/kletkograf-check)
set(root ${WORK_DIR}/root)
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${root}
          ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result}):\n${output}${errors}")
endif()

kletko_installed_files(expected ${SOURCE_DIR})
file(GLOB_RECURSE everything LIST_DIRECTORIES false RELATIVE ${root} ${root}/*)
set(installed)
foreach(path IN LISTS everything)
  string(REGEX REPLACE "^${prefix}/" "" relative "/${path}")
  if(relative STREQUAL "/${path}")
    message(SEND_ERROR "installed outside the prefix: /${path}")
  endif()
  list(APPEND installed ${relative})
endforeach()
list(SORT installed)
set(missing ${expected})
list(REMOVE_ITEM missing ${installed})
set(extra ${installed})
list(REMOVE_ITEM extra ${expected})
if(missing OR extra)
  message(FATAL_ERROR "installed tree differs\n  missing: ${missing}\n  unexpected: ${extra}")
endif()

set(base ${root}${prefix})
foreach(size 16 32 48 256)
  set(png ${base}/share/icons/hicolor/${size}x${size}/apps/kletkograf.png)
  file(READ ${png} head LIMIT 24 HEX)
  string(SUBSTRING "${head}" 0 16 signature)
  string(SUBSTRING "${head}" 32 8 width_hex)
  string(SUBSTRING "${head}" 40 8 height_hex)
  math(EXPR width "0x${width_hex}")
  math(EXPR height "0x${height_hex}")
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size OR NOT height EQUAL size)
    message(SEND_ERROR "${png}: not a ${size} x ${size} PNG (${signature}, ${width} x ${height})")
  endif()
endforeach()

file(GLOB sample_pairs RELATIVE ${SOURCE_DIR}/samples ${SOURCE_DIR}/samples/*.mtx
     ${SOURCE_DIR}/samples/*.tls ${SOURCE_DIR}/samples/*.rules)
list(TRANSFORM sample_pairs REPLACE "^(.+)$" "samples/\\1|share/kletkograf/samples/\\1")
foreach(pair "desktop/kletkograf.desktop|share/applications/kletkograf.desktop"
             "desktop/kletkograf-mime.xml|share/mime/packages/kletkograf.xml"
             "LICENSE|share/doc/kletkograf/LICENSE" ${sample_pairs})
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 target)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SOURCE_DIR}/${source} ${base}/${target}
                  RESULT_VARIABLE differs)
  if(differs)
    message(SEND_ERROR "${target} is not a copy of ${source}")
  endif()
endforeach()

file(READ ${base}/share/doc/kletkograf/README.md readme)
string(REGEX MATCHALL "\\(docs/[^)# ]+" links "${readme}")
foreach(link IN LISTS links)
  string(SUBSTRING "${link}" 1 -1 link)
  if(NOT EXISTS ${base}/share/doc/kletkograf/${link})
    message(SEND_ERROR "README links to ${link}, which is not installed")
  endif()
endforeach()

# The installed editor answers --version without a display.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
          ${base}/bin/kletkograf --version
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT output MATCHES "^Клеткограф [0-9]+\\.[0-9]+")
  message(SEND_ERROR "installed kletkograf --version: ${result}\n${output}${errors}")
endif()
