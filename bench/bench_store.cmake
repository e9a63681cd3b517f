# The keyed record store is measured against SQLite 3, LMDB and Berkeley DB (Debian
# libsqlite3-dev, liblmdb-dev, libdb5.3-dev).
find_library(SQLITE3_LIBRARY NAMES sqlite3)
find_library(LMDB_LIBRARY NAMES lmdb)
find_library(BDB_LIBRARY NAMES db-5.3)
find_path(BDB_INCLUDE_DIR db.h)
if(NOT SQLITE3_LIBRARY OR NOT LMDB_LIBRARY OR NOT BDB_LIBRARY OR NOT BDB_INCLUDE_DIR)
  message(FATAL_ERROR "bench_store needs libsqlite3-dev, liblmdb-dev and libdb5.3-dev")
endif()
target_include_directories(${name} PRIVATE ${BDB_INCLUDE_DIR})
target_link_libraries(${name} PRIVATE ${SQLITE3_LIBRARY} ${LMDB_LIBRARY} ${BDB_LIBRARY})
