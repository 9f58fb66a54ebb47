# lumenstack_add_test(<name> [GUI] SOURCES <files...> LIBS <targets...>)
# Builds one GoogleTest program and registers its tests with CTest. Every test
# program runs with its own temporary HOME, XDG folders and TMPDIR (see
# tests/support/TestMain.cpp); GUI programs get an offscreen QApplication.
function(lumenstack_add_test name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE test_support_gui ${ARG_LIBS})
  else()
    target_link_libraries(${name} PRIVATE test_support_core ${ARG_LIBS})
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LUMENSTACK_BIN_DIR=${CMAKE_BINARY_DIR}/bin;LUMENSTACK_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
