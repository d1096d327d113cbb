# Builds the Debian package from the build tree with CPack into a folder of its own, then
# checks its contents and its control fields with dpkg-deb.
include(${CMAKE_CURRENT_LIST_DIR}/installed_files.cmake)
kletko_require_tool("${DPKG_DEB}" dpkg-deb dpkg)

file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR}
                WORKING_DIRECTORY ${BUILD_DIR}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
file(GLOB packages ${WORK_DIR}/kletkograf_*.deb)
list(LENGTH packages count)
if(NOT result EQUAL 0 OR NOT count EQUAL 1)
  message(FATAL_ERROR "cpack -G DEB (${result}) made ${count} packages:\n${output}${errors}")
endif()

execute_process(COMMAND ${DPKG_DEB} -c ${packages} OUTPUT_VARIABLE listing RESULT_VARIABLE result)
kletko_installed_files(expected ${SOURCE_DIR})
foreach(path IN LISTS expected)
  string(FIND "${listing}" " ./usr/${path}\n" at)
  if(at EQUAL -1)
    message(SEND_ERROR "the package lacks /usr/${path}")
  endif()
endforeach()

foreach(field Package Depends Section Maintainer Description)
  execute_process(COMMAND ${DPKG_DEB} -f ${packages} ${field} OUTPUT_VARIABLE value
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(${field} "${value}")
endforeach()
string(TOLOWER "${Depends}" depends)
if(NOT Package STREQUAL "kletkograf")
  message(SEND_ERROR "Package: ${Package}")
endif()
if(NOT depends MATCHES "libqt6widgets6" OR NOT depends MATCHES "libqt6core6"
   OR NOT Depends MATCHES "(^|, )fonts-liberation2($|,| )"
   OR NOT Depends MATCHES "(^|, )qt6-translations-l10n($|,| )")
  message(SEND_ERROR "Depends lacks Qt 6, fonts-liberation2 or qt6-translations-l10n: ${Depends}")
endif()
if(NOT Section MATCHES "^(graphics|devel)$" OR Maintainer STREQUAL "" OR Description STREQUAL "")
  message(SEND_ERROR "control fields: Section=${Section} Maintainer=${Maintainer}")
endif()
message(STATUS "${packages}\nDepends: ${Depends}")
