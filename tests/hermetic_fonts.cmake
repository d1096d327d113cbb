# Every test sees the fonts of the packages that the scripts install, and nothing else: a folder
# of links to those packages' font files and a fontconfig file that names only that folder. So a
# machine with more fonts gives the same results as a fresh one.
set(KLETKO_TEST_FONT_PACKAGES fonts-dejavu-core fonts-liberation2)
set(kletko_test_fonts ${CMAKE_BINARY_DIR}/test-fonts)
execute_process(COMMAND dpkg-query -L ${KLETKO_TEST_FONT_PACKAGES}
                OUTPUT_VARIABLE kletko_font_package_files RESULT_VARIABLE kletko_dpkg_result)
if(NOT kletko_dpkg_result EQUAL 0)
  message(FATAL_ERROR "The test font packages ${KLETKO_TEST_FONT_PACKAGES} are not installed")
endif()
file(REMOVE_RECURSE ${kletko_test_fonts}/files)
file(MAKE_DIRECTORY ${kletko_test_fonts}/files)
string(REPLACE "\n" ";" kletko_font_package_files "${kletko_font_package_files}")
foreach(path ${kletko_font_package_files})
  if(path MATCHES "\\.(ttf|otf)$" AND NOT IS_DIRECTORY ${path})
    get_filename_component(name ${path} NAME)
    file(CREATE_LINK ${path} ${kletko_test_fonts}/files/${name} SYMBOLIC)
  endif()
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS /var/lib/dpkg/status)
file(WRITE ${kletko_test_fonts}/fonts.conf [=[<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>@FILES@</dir>
  <cachedir>@CACHE@</cachedir>
  <alias><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias><family>serif</family><prefer><family>DejaVu Serif</family></prefer></alias>
  <alias><family>monospace</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
</fontconfig>
]=])
file(READ ${kletko_test_fonts}/fonts.conf kletko_fonts_conf)
string(REPLACE "@FILES@" "${kletko_test_fonts}/files" kletko_fonts_conf "${kletko_fonts_conf}")
string(REPLACE "@CACHE@" "${kletko_test_fonts}/cache" kletko_fonts_conf "${kletko_fonts_conf}")
file(WRITE ${kletko_test_fonts}/fonts.conf "${kletko_fonts_conf}")
set(KLETKO_TEST_ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    "FONTCONFIG_FILE=${kletko_test_fonts}/fonts.conf")

# The environment of a suite: the fonts of the packages the scripts install, and a home and
# standard folders of its own, so that no test, nor an editor that a test starts, reads or
# writes those of the user who runs it.
function(kletko_test_environment name out)
  set(home ${CMAKE_BINARY_DIR}/test-homes/${name})
  file(MAKE_DIRECTORY ${home}/config ${home}/data ${home}/cache ${home}/runtime)
  file(CHMOD ${home}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set(${out} ${KLETKO_TEST_ENVIRONMENT} HOME=${home} XDG_CONFIG_HOME=${home}/config
      XDG_DATA_HOME=${home}/data XDG_CACHE_HOME=${home}/cache XDG_RUNTIME_DIR=${home}/runtime
      PARENT_SCOPE)
endfunction()
