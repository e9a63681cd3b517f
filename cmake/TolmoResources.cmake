# tolmo_add_resources(TARGET DATABASE SOURCES...): compiles resource sources (.trs) into the
# resource database DATABASE (its .idx, .dfn, .dat and .inf files) beside TARGET's executable,
# at build time. The database is rebuilt when a source or the compiler changes; TARGET
# depends on it. Sources are compiled in the order given (relative paths are taken from the
# calling directory).
#
# The compiler is the target named by TOLMO_RC_TARGET (tolmorc in the framework's own build,
# Tolmo::tolmorc in the installed package).
function(tolmo_add_resources target database)
  if(NOT TARGET ${target})
    message(FATAL_ERROR "tolmo_add_resources: ${target} is not a target")
  endif()
  if(database STREQUAL "" OR database MATCHES "[/\\\\.]")
    message(FATAL_ERROR "tolmo_add_resources: \"${database}\" is not a database name (no path, no extension)")
  endif()
  if(ARGC LESS 3)
    message(FATAL_ERROR "tolmo_add_resources: no sources for ${database}")
  endif()
  if(NOT TOLMO_RC_TARGET OR NOT TARGET ${TOLMO_RC_TARGET})
    message(FATAL_ERROR "tolmo_add_resources: the resource compiler is not available")
  endif()
  set(sources "")
  foreach(s IN LISTS ARGN)
    get_filename_component(s "${s}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND sources "${s}")
  endforeach()

  # Built in a staging directory, then copied beside the executable when it changed, so a
  # database the program saved into is not overwritten by a build that changed nothing.
  set(stage "${CMAKE_CURRENT_BINARY_DIR}/tolmo_resources/${target}")
  set(base "${stage}/${database}")
  set(files "${base}.idx" "${base}.dfn" "${base}.dat" "${base}.inf")
  add_custom_command(
    OUTPUT ${files}
    COMMAND ${CMAKE_COMMAND} -E make_directory "${stage}"
    COMMAND ${TOLMO_RC_TARGET} build "${base}" ${sources}
    DEPENDS ${TOLMO_RC_TARGET} ${sources}
    COMMENT "Building resource database ${database}"
    VERBATIM)
  set(stamp "${base}.copied")
  add_custom_command(
    OUTPUT "${stamp}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "$<TARGET_FILE_DIR:${target}>"
    COMMAND ${CMAKE_COMMAND} -E copy ${files} "$<TARGET_FILE_DIR:${target}>"
    COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
    DEPENDS ${files}
    COMMENT "Copying resource database ${database} beside ${target}"
    VERBATIM)
  add_custom_target(${target}_${database}_resources DEPENDS "${stamp}")
  add_dependencies(${target} ${target}_${database}_resources)
endfunction()
