# Every file that installing puts under the prefix, as paths relative to it.
function(kletko_installed_files out source_dir)
  set(files
    bin/kletkograf
    bin/kletkograf-cli
    share/applications/kletkograf.desktop
    share/mime/packages/kletkograf.xml
    share/doc/kletkograf/README.md
    share/doc/kletkograf/LICENSE
    share/doc/kletkograf/THIRD-PARTY.md)
  foreach(size 16 32 48 256)
    list(APPEND files share/icons/hicolor/${size}x${size}/apps/kletkograf.png)
  endforeach()
  file(GLOB docs RELATIVE ${source_dir}/docs ${source_dir}/docs/*.md ${source_dir}/docs/*.png)
  foreach(doc IN LISTS docs)
    list(APPEND files share/doc/kletkograf/docs/${doc})
  endforeach()
  file(GLOB samples RELATIVE ${source_dir}/samples ${source_dir}/samples/*.mtx
       ${source_dir}/samples/*.tls ${source_dir}/samples/*.rules)
  foreach(sample IN LISTS samples)
    list(APPEND files share/kletkograf/samples/${sample})
  endforeach()
  list(SORT files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# Fails unless `tool` was found at configure time.
function(kletko_require_tool tool name package)
  if(NOT tool OR NOT EXISTS "${tool}")
    message(FATAL_ERROR "${name} is missing: install the Debian package ${package}")
  endif()
endfunction()
