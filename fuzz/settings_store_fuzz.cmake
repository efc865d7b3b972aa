# The settings store's reader over any bytes. The reader's sources are compiled
# into the target so that libFuzzer sees their coverage.
qvx_add_fuzzer(settings_store_fuzz
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/settings_store_fuzz.cpp
    ${PROJECT_SOURCE_DIR}/platform/settings_table.cpp
    ${PROJECT_SOURCE_DIR}/platform/settings_text.cpp
  LIBS Qt6::Core)
target_include_directories(settings_store_fuzz PRIVATE ${PROJECT_SOURCE_DIR})
