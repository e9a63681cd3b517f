# The evaluator is measured against Lua 5.4 (Debian liblua5.4-dev).
find_path(LUA54_INCLUDE_DIR lua.h PATHS /usr/include/lua5.4 NO_DEFAULT_PATH)
find_library(LUA54_LIBRARY NAMES lua5.4)
if(NOT LUA54_INCLUDE_DIR OR NOT LUA54_LIBRARY)
  message(FATAL_ERROR "bench_eval needs Lua 5.4 (liblua5.4-dev)")
endif()
target_include_directories(${name} PRIVATE ${LUA54_INCLUDE_DIR})
target_link_libraries(${name} PRIVATE ${LUA54_LIBRARY})
