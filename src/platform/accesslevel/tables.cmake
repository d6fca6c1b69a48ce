# Widget-free access tables, shared by the AccessLevel plug-in and the tests.
if(NOT TARGET accesslevel_tables)
  add_library(accesslevel_tables SHARED
    ${CMAKE_CURRENT_LIST_DIR}/accessleveltag.cpp ${CMAKE_CURRENT_LIST_DIR}/accessleveltag.h
    ${CMAKE_CURRENT_LIST_DIR}/baseaccesslevel.cpp ${CMAKE_CURRENT_LIST_DIR}/baseaccesslevel.h)
  set_target_properties(accesslevel_tables PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_link_libraries(accesslevel_tables PUBLIC Qt5::Core)
endif()
