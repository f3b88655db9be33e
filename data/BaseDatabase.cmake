# Zenfa.mdb: the base database, made from Zenfa.sql by a small generator at build time and
# placed beside the executable.
add_executable(zenfa_make_base_database ${CMAKE_CURRENT_LIST_DIR}/MakeBaseDatabase.cpp)
target_link_libraries(zenfa_make_base_database PRIVATE SQLite::SQLite3)
set_target_properties(zenfa_make_base_database PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
add_custom_command(
  OUTPUT ${ZENFA_PROGRAM_DIR}/Zenfa.mdb
  COMMAND zenfa_make_base_database ${CMAKE_CURRENT_LIST_DIR}/Zenfa.sql ${ZENFA_PROGRAM_DIR}/Zenfa.mdb
  DEPENDS zenfa_make_base_database ${CMAKE_CURRENT_LIST_DIR}/Zenfa.sql
  COMMENT "Making the base database Zenfa.mdb"
  VERBATIM)
add_custom_target(zenfa_base_database ALL DEPENDS ${ZENFA_PROGRAM_DIR}/Zenfa.mdb)
