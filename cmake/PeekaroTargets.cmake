# One library per subsystem folder, so a folder's sources are picked up without
# editing this file and a broken folder only breaks its own target.
#
# Each library registers its components, enumerations and scene builders in one Register
# function (Register.h in its folder), which calls those of the libraries it builds on; the app
# calls them all from one list. Nothing depends on a static object surviving the link.
function(_peekaro_wrap_deps out)
  set(${out} ${ARGN} PARENT_SCOPE)
endfunction()

# peekaro_library(name dir [dir...] [PUBLIC_DEPS ...] [DEPS ...]): a library of one subsystem may
# span more than one folder. DEPS are private; PUBLIC_DEPS are those its public headers need.
# Headers for a folder's own sources only sit in its private/ subfolder, which no include path
# names: its sources include them as "private/Name.h".
function(peekaro_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;PUBLIC_DEPS" ${ARGN})
  set(sources)
  foreach(folder ${dir} ${ARG_UNPARSED_ARGUMENTS})
    file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${folder_sources})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    set(placeholder ${CMAKE_BINARY_DIR}/placeholders/${name}.cpp)
    file(WRITE ${placeholder} "// ${dir} has no sources yet\n")
    set(sources ${placeholder})
  endif()
  add_library(${name} SHARED ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  _peekaro_wrap_deps(deps ${ARG_DEPS})
  _peekaro_wrap_deps(public_deps ${ARG_PUBLIC_DEPS})
  target_link_libraries(${name} PUBLIC ${public_deps} PRIVATE ${deps} Threads::Threads)
  target_compile_definitions(${name} PRIVATE PEEKARO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()

function(peekaro_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  _peekaro_wrap_deps(deps ${ARG_DEPS})
  target_link_libraries(${name} PRIVATE ${deps})
  target_compile_definitions(${name} PRIVATE PEEKARO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()

# One test program per test folder, discovered into CTest test by test. Its main (tests/support)
# calls the folder's RegisterLinkedLibraries() before the tests run.
function(peekaro_tests name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${CMAKE_SOURCE_DIR}/tests/support/main.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  _peekaro_wrap_deps(deps ${ARG_DEPS} test_support)
  target_link_libraries(${name} PRIVATE ${deps} GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE PEEKARO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                             PEEKARO_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()
