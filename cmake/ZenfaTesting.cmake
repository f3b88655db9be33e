include(GoogleTest)

# zenfa_register_test(target): ctest runs each GoogleTest case of `target` with the offscreen
# platform; the test knows the source folder and the program folder (ZENFA_TEST_SOURCE_DIR,
# ZENFA_TEST_PROGRAM_DIR).
# A test given SERIAL runs alone, with no other test loading the machine meanwhile.
function(zenfa_register_test target)
  cmake_parse_arguments(R "SERIAL" "" "" ${ARGN})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_definitions(${target} PRIVATE
    ZENFA_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ZENFA_TEST_PROGRAM_DIR="${ZENFA_PROGRAM_DIR}")
  set(durata TIMEOUT 300)
  if(R_SERIAL)
    set(durata RUN_SERIAL TRUE TIMEOUT 600)
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               ${durata})
endfunction()

# zenfa_add_test(NAME name SOURCES a.cpp ... LIBS lib ... [GUI | PAINT | OWN_MAIN] [SERIAL])
# GUI links a QApplication test main, PAINT a QGuiApplication one (fonts and painting without
# widgets), OWN_MAIN none (the sources bring their main); every other test runs on
# QCoreApplication.
function(zenfa_add_test)
  cmake_parse_arguments(T "GUI;PAINT;OWN_MAIN;SERIAL" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_GUI)
    target_link_libraries(${T_NAME} PRIVATE zenfa_test_main_gui)
  elseif(T_PAINT)
    target_link_libraries(${T_NAME} PRIVATE zenfa_test_main_paint)
  elseif(NOT T_OWN_MAIN)
    target_link_libraries(${T_NAME} PRIVATE zenfa_test_main_core)
  endif()
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} zenfa_test_support zenfa_options GTest::gtest GTest::gmock)
  if(T_SERIAL)
    zenfa_register_test(${T_NAME} SERIAL)
  else()
    zenfa_register_test(${T_NAME})
  endif()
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
