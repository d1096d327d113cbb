# Compiles the file-type package into a folder of its own with update-mime-database and runs
# the Qt lookups against it, alone and together with the system's types.
include(${CMAKE_CURRENT_LIST_DIR}/installed_files.cmake)
kletko_require_tool("${UPDATE}" update-mime-database shared-mime-info)

set(data ${WORK_DIR}/data)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${data}/mime/packages ${WORK_DIR}/home)
file(COPY_FILE ${PACKAGE} ${data}/mime/packages/kletkograf.xml)
set(search_path XDG_DATA_DIRS=${data} XDG_DATA_HOME=${WORK_DIR}/home)
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${search_path} ${UPDATE} ${data}/mime
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT "${errors}" STREQUAL "" OR NOT EXISTS ${data}/mime/mime.cache)
  message(FATAL_ERROR "update-mime-database (${result}):\n${output}${errors}")
endif()

# Our types alone, then in front of the system's, where other globs and magic compete.
foreach(dirs ${data} "${data}:/usr/share")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_DIRS=${dirs} XDG_DATA_HOME=${WORK_DIR}/home
            KLETKO_MIME_PACKAGE=${PACKAGE} KLETKO_DESKTOP_ENTRY=${ENTRY} ${LOOKUP}
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the file-type lookups failed with XDG_DATA_DIRS=${dirs}")
  endif()
endforeach()
