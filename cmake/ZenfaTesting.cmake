include(GoogleTest)

# zenfa_add_test(NAME name SOURCES a.cpp ... LIBS lib ... [GUI])
# A GUI test links the QApplication test main; every other test runs on QCoreApplication.
function(zenfa_add_test)
  cmake_parse_arguments(T "GUI" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_GUI)
    target_link_libraries(${T_NAME} PRIVATE zenfa_test_main_gui)
  else()
    target_link_libraries(${T_NAME} PRIVATE zenfa_test_main_core)
  endif()
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} zenfa_test_support zenfa_options GTest::gtest GTest::gmock)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZENFA_SOURCE_DIR=${CMAKE_SOURCE_DIR};ZENFA_PROGRAM_DIR=${ZENFA_PROGRAM_DIR}"
               TIMEOUT 300)
endfunction()

# zenfa_library(NAME name [DIR dir] [DEPS lib ...])
# One static library from the .cpp files of one folder (not its subfolders); files added later
# are picked up at the next build.
function(zenfa_library)
  cmake_parse_arguments(L "" "NAME;DIR" "DEPS" ${ARGN})
  if(NOT L_DIR)
    set(L_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${L_DIR}/*.cpp ${L_DIR}/*.h)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  set(has_cpp FALSE)
  foreach(s ${sources})
    if(s MATCHES "\\.cpp$")
      set(has_cpp TRUE)
    endif()
  endforeach()
  if(has_cpp)
    add_library(${L_NAME} STATIC ${sources})
    target_link_libraries(${L_NAME} PUBLIC zenfa_options ${L_DEPS})
  else()
    add_library(${L_NAME} INTERFACE)
    target_link_libraries(${L_NAME} INTERFACE zenfa_options ${L_DEPS})
  endif()
endfunction()
