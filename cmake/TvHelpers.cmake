# Build helpers shared by every folder.

# Adds a folder only once somebody has put a CMakeLists.txt there, so parts can land one at a time.
macro(tv_add_subdirectory_if_present dir)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endmacro()

# A plug-in is a shared library in the plug-ins folder; other plug-ins and tests link it directly,
# the host loads it with QPluginLoader.
function(tv_add_plugin name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${A_SOURCES})
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${TV_PLUGIN_DIR}
    BUILD_RPATH "$ORIGIN"
    INSTALL_RPATH "$ORIGIN:$ORIGIN/.."
    TV_PLUGIN ON)
  target_link_libraries(${name} PUBLIC ${A_LIBS})
endfunction()

# A Qt Test executable registered with ctest. LABEL is unit, integration, interop or gui.
function(tv_add_test name)
  cmake_parse_arguments(A "" "LABEL;TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE Qt5::Test tvtestsupport ${A_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES
    LABELS "${A_LABEL}"
    TIMEOUT ${A_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TV_SOURCE_DIR=${CMAKE_SOURCE_DIR};TV_BINARY_DIR=${CMAKE_BINARY_DIR};TV_PLUGIN_DIR=${TV_PLUGIN_DIR};${A_ENV}")
endfunction()

# Compiles translations/<name>.ts with lrelease into the target's resources under ":/translations" and installs
# the .qm files beside the configuration set, where an updated translation can replace the built-in one.
function(tv_add_translations target)
  set(qrc_files "")
  set(qm_files "")
  foreach(name ${ARGN})
    set(ts ${CMAKE_SOURCE_DIR}/translations/${name}.ts)
    set(qm ${CMAKE_CURRENT_BINARY_DIR}/${name}.qm)
    add_custom_command(OUTPUT ${qm}
      COMMAND Qt5::lrelease -silent ${ts} -qm ${qm}
      DEPENDS ${ts}
      VERBATIM)
    list(APPEND qm_files ${qm})
    string(APPEND qrc_files "    <file>${name}.qm</file>\n")
  endforeach()
  set(qrc ${CMAKE_CURRENT_BINARY_DIR}/${target}_translations.qrc)
  file(CONFIGURE OUTPUT ${qrc}
    CONTENT "<RCC>\n  <qresource prefix=\"/translations\">\n${qrc_files}  </qresource>\n</RCC>\n")
  set(cpp ${CMAKE_CURRENT_BINARY_DIR}/qrc_${target}_translations.cpp)
  add_custom_command(OUTPUT ${cpp}
    COMMAND Qt5::rcc --name ${target}_translations -o ${cpp} ${qrc}
    DEPENDS ${qrc} ${qm_files}
    VERBATIM)
  set_source_files_properties(${cpp} PROPERTIES GENERATED ON SKIP_AUTOMOC ON SKIP_AUTOUIC ON)
  target_sources(${target} PRIVATE ${cpp})
  install(FILES ${qm_files} DESTINATION ${TV_INSTALL_TRANSLATIONS_DIR})
endfunction()
