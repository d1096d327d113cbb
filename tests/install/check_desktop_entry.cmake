# The desktop entry passes desktop-file-validate without errors or warnings (hints are
# advice, such as the note on two main categories) and says what the menu and the file
# managers need.
include(${CMAKE_CURRENT_LIST_DIR}/installed_files.cmake)
kletko_require_tool("${VALIDATE}" desktop-file-validate desktop-file-utils)

execute_process(COMMAND ${VALIDATE} ${ENTRY}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR "${output}${errors}" MATCHES "(error|warning):")
  message(FATAL_ERROR "desktop-file-validate (${result}):\n${output}${errors}")
endif()

file(STRINGS ${ENTRY} lines ENCODING UTF-8)
foreach(wanted
    "[Desktop Entry]" "Type=Application" "Name=Клеткограф" "Exec=kletkograf %f"
    "Icon=kletkograf" "Categories=Development;Graphics;"
    "MimeType=application/x-kletkograf-matrix;application/x-kletkograf-symbols;")
  list(FIND lines "${wanted}" at)
  if(at EQUAL -1)
    message(SEND_ERROR "the desktop entry has no line \"${wanted}\"")
  endif()
endforeach()
list(FILTER lines INCLUDE REGEX "^Comment=.*[А-Яа-я]")
if(NOT lines)
  message(SEND_ERROR "the desktop entry has no Russian Comment")
endif()
