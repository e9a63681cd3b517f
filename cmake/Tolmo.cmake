# tolmo_component(NAME SOURCES...): the static library of one component folder.
function(tolmo_component name)
  add_library(tolmo_${name} STATIC ${ARGN})
  target_include_directories(tolmo_${name} PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}>)
  target_link_libraries(tolmo_${name} PUBLIC tolmo_include)
endfunction()

# tolmo_test(NAME SOURCES... [FAKEGUI] [LIBS libs...]): one GoogleTest program, linked
# with the recording error hook and the whole framework, each test registered with CTest.
# FAKEGUI links the recording fake of the presentation layer (tests/support) in place
# of the Qt one.
function(tolmo_test name)
  if(NOT TOLMO_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "FAKEGUI" "" "LIBS" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  if(T_FAKEGUI)
    set(framework tolmo_core tolmo_gui_fake)
  else()
    set(framework tolmo)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} ${framework} tolmo_test_support GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# tolmo_fuzzer(NAME SOURCES...): a libFuzzer target, built only with -DTOLMO_FUZZ=ON under clang.
function(tolmo_fuzzer name)
  if(NOT TOLMO_FUZZ)
    return()
  endif()
  add_executable(${name} ${ARGN})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE tolmo tolmo_test_support)
endfunction()

# tolmo_driver_test(NAME SOURCES... [LIBS libs...]): a GoogleTest program that drives the
# real demo program in-process (tests/support/TolmoDriver.h): the framework with the Qt
# presentation layer, the demo's objects, the driver and the recording error hook. Every
# test runs in a process of its own under CTest.
function(tolmo_driver_test name)
  if(NOT TOLMO_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} tolmo_driver tolmo_demo tolmo tolmo_test_support
                        GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
