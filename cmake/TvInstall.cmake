# Install layout: the program finds everything relative to its own folder, so the prefix can be anywhere.
#   bin/                                  the program and mbtool
#   lib/tv19vort-config/                  our shared libraries
#   lib/tv19vort-config/plugins/          the plug-ins
#   share/tv19vort-config/data/           the configuration set
#   share/tv19vort-config/translations/   compiled translations
#   share/applications, share/icons/hicolor   desktop integration

# Every target defined in a folder and the folders below it.
function(tv_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    tv_collect_targets(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Shared libraries are looked up by type, so a library that turns from static into shared is installed too.
set(TV_SHIPPED_DIRS ${CMAKE_SOURCE_DIR}/src)
if(EXISTS ${CMAKE_SOURCE_DIR}/tools/CMakeLists.txt)
  list(APPEND TV_SHIPPED_DIRS ${CMAKE_SOURCE_DIR}/tools)
endif()
set(tv_plugins "")
set(tv_libraries "")
set(tv_programs "")
foreach(dir ${TV_SHIPPED_DIRS})
  tv_collect_targets(${dir} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(plugin ${target} TV_PLUGIN)
    if(type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
      if(plugin)
        list(APPEND tv_plugins ${target})
      else()
        list(APPEND tv_libraries ${target})
      endif()
    endif()
  endforeach()
endforeach()
foreach(program tv19vort-config mbtool)
  if(TARGET ${program})
    list(APPEND tv_programs ${program})
  endif()
endforeach()

set(tv_rpath_programs "$ORIGIN/../${TV_INSTALL_LIB_DIR}:$ORIGIN/../${TV_INSTALL_PLUGIN_DIR}")
set_target_properties(${tv_programs} PROPERTIES INSTALL_RPATH "${tv_rpath_programs}")
install(TARGETS ${tv_programs} RUNTIME DESTINATION ${TV_INSTALL_BIN_DIR})
if(tv_plugins)
  set_target_properties(${tv_plugins} PROPERTIES INSTALL_RPATH "$ORIGIN:$ORIGIN/..")
  install(TARGETS ${tv_plugins} LIBRARY DESTINATION ${TV_INSTALL_PLUGIN_DIR})
endif()
if(tv_libraries)
  set_target_properties(${tv_libraries} PROPERTIES INSTALL_RPATH "$ORIGIN:$ORIGIN/plugins")
  install(TARGETS ${tv_libraries} LIBRARY DESTINATION ${TV_INSTALL_LIB_DIR})
endif()

install(DIRECTORY ${TV_DATA_SOURCE_DIR}/ DESTINATION ${TV_INSTALL_DATA_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/dist/tv19vort-config.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/icons-src/tv19vort-config.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/src/app/resources/tv19vort-config.png
        DESTINATION share/icons/hicolor/64x64/apps)
install(FILES ${CMAKE_SOURCE_DIR}/src/app/resources/tv19vort-config-256.png
        DESTINATION share/icons/hicolor/256x256/apps RENAME tv19vort-config.png)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/docs/ports.md DESTINATION share/doc/tv19vort-config)
