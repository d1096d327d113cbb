# Installing: both programs, the desktop entry, the emblem in the hicolor icon theme, the
# file types for shared-mime-info and the user documents. `cmake --install` takes any prefix;
# the package is described in package.cmake.
include(GNUInstallDirs)

set(KLETKO_ICON_NAME kletkograf)
set(KLETKO_ICON_SIZES 16 32 48 256)
set(KLETKO_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
add_subdirectory(tools)

install(TARGETS kletkograf kletkograf-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${CMAKE_SOURCE_DIR}/desktop/kletkograf.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/kletkograf-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME kletkograf.xml)
foreach(size IN LISTS KLETKO_ICON_SIZES)
  install(FILES ${KLETKO_ICON_DIR}/${size}x${size}/apps/${KLETKO_ICON_NAME}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The README keeps its links to docs/, so the folder goes along with its pictures.
set(kletko_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/kletkograf)
install(FILES README.md LICENSE THIRD-PARTY.md DESTINATION ${kletko_doc_dir})
install(DIRECTORY docs/ DESTINATION ${kletko_doc_dir}/docs
        FILES_MATCHING PATTERN "*.md" PATTERN "*.png")

# The sample levels with their symbol and rules files, for a first look and for trying the
# editor's speed.
install(DIRECTORY samples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kletkograf/samples
        FILES_MATCHING PATTERN "*.mtx" PATTERN "*.tls" PATTERN "*.rules")

include(${CMAKE_CURRENT_LIST_DIR}/package.cmake)
