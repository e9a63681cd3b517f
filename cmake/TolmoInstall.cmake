# Installation: the framework's libraries and headers, the resource compiler and the
# database tool, the CMake package (Tolmo::Tolmo, tolmo_add_resources) and a pkg-config
# file. Every path in the package is relative to the installed files, so the prefix can be
# moved after installation.
if(NOT TARGET tolmorc OR NOT TARGET tolmo_PM)
  message(STATUS "install: the framework is built only in part; nothing to install")
  return()
endif()
foreach(c IN LISTS TOLMO_ALL_COMPONENTS)
  if(NOT c IN_LIST TOLMO_PRESENT)
    message(STATUS "install: component ${c} is not built; nothing to install")
    return()
  endif()
endforeach()

include(CMakePackageConfigHelpers)
set(_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Tolmo)

set(_install_libs "")
foreach(c IN LISTS TOLMO_PRESENT)
  list(APPEND _install_libs tolmo_${c})
endforeach()
set_target_properties(tolmo PROPERTIES EXPORT_NAME Tolmo)
set(_programs tolmorc)
if(TARGET tolmodb)
  list(APPEND _programs tolmodb)
endif()
install(TARGETS ${_install_libs} tolmo_include tolmo ${_programs}
        EXPORT TolmoTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(EXPORT TolmoTargets NAMESPACE Tolmo:: DESTINATION ${_cmake_dir})

# The framework's shared headers, and the editor's for hosts that carry it.
file(GLOB _headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/INCLUDE/*.h)
install(FILES ${_headers} ${PROJECT_SOURCE_DIR}/RED/RED.h ${PROJECT_SOURCE_DIR}/RED/REDTBL.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tolmo)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/TolmoConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/TolmoConfig.cmake
                              INSTALL_DESTINATION ${_cmake_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/TolmoConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/TolmoConfig.cmake ${PROJECT_BINARY_DIR}/TolmoConfigVersion.cmake
              ${PROJECT_SOURCE_DIR}/cmake/TolmoResources.cmake
        DESTINATION ${_cmake_dir})

# pkg-config: the libraries call each other, so they link as one group; the prefix is
# found from the .pc file's own place.
set(TOLMO_PC_LIBS "")
foreach(l IN LISTS _install_libs)
  string(APPEND TOLMO_PC_LIBS " -l${l}")
endforeach()
string(STRIP "${TOLMO_PC_LIBS}" TOLMO_PC_LIBS)
set(_pc_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH TOLMO_PC_UP /prefix/${_pc_dir} /prefix)
string(REGEX REPLACE "/$" "" TOLMO_PC_UP "${TOLMO_PC_UP}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/tolmo.pc.in ${PROJECT_BINARY_DIR}/tolmo.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/tolmo.pc DESTINATION ${_pc_dir})

# The installed package as a developer meets it (tests/install/install_test.sh). A
# sanitizer or fuzzing build installs libraries that only link with those flags.
if(TOLMO_TESTS AND NOT TOLMO_SANITIZE AND NOT TOLMO_FUZZ)
  add_test(NAME install_and_run_hello
           COMMAND ${PROJECT_SOURCE_DIR}/tests/install/install_test.sh ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
  set_tests_properties(install_and_run_hello PROPERTIES TIMEOUT 300)
endif()
