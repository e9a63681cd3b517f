# tolmo_component(NAME SOURCES...): the static library of one component folder.
function(tolmo_component name)
  add_library(tolmo_${name} STATIC ${ARGN})
  target_include_directories(tolmo_${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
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

# tolmo_missing_functions(OUT COMPONENT FUNCTION...): the functions of the list that the
# component does not define yet (all of them while it is not configured), found by a
# definition at the start of a line in its .cpp files. Tests compile stand-ins only for
# these, so that they link now and use the real functions as soon as they exist; the
# component's sources are configure dependencies, so the list follows them.
function(tolmo_missing_functions out component)
  set(sources "")
  if(component IN_LIST TOLMO_PRESENT)
    file(GLOB sources ${CMAKE_SOURCE_DIR}/${component}/*.cpp)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sources})
  endif()
  set(missing "")
  foreach(fn IN LISTS ARGN)
    set(found FALSE)
    foreach(s IN LISTS sources)
      file(STRINGS ${s} hits REGEX "^[A-Za-z].*[ *&]${fn}\\(")
      if(hits)
        set(found TRUE)
        break()
      endif()
    endforeach()
    if(NOT found)
      list(APPEND missing ${fn})
    endif()
  endforeach()
  set(${out} ${missing} PARENT_SCOPE)
endfunction()
