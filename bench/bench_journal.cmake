# The journal's cost is measured against SQLite 3 with its default journal (Debian
# libsqlite3-dev).
find_library(SQLITE3_LIBRARY NAMES sqlite3)
if(NOT SQLITE3_LIBRARY)
  message(FATAL_ERROR "bench_journal needs libsqlite3-dev")
endif()
target_link_libraries(${name} PRIVATE ${SQLITE3_LIBRARY})
