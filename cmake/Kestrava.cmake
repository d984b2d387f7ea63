# One static library per layer or subsystem; its sources are every .cpp of its folder
# (without the folders of other libraries below it).
function(kestrava_library name dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;LINK" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp")
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/src/${ex}/")
  endforeach()
  if(NOT sources)
    set(sources "${CMAKE_SOURCE_DIR}/cmake/empty.cpp")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
endfunction()

# One test executable per area: every .cpp of tests/<dir>, labelled <label>.
function(kestrava_tests label dir)
  cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" exe_suffix "${dir}")
  set(exe kestrava_tests_${exe_suffix})
  add_executable(${exe} ${sources})
  target_include_directories(${exe} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_link_libraries(${exe} PRIVATE ${ARG_LINK} kestrava_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${exe} PROPERTIES LABELS ${label} DISCOVERY_TIMEOUT 60
                       WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
endfunction()

# The game clock reads its web time source over HTTPS with libcurl. The core library is created later,
# in src/, so its link is added once the whole tree has been read.
find_package(CURL REQUIRED)
cmake_language(DEFER CALL target_link_libraries kestrava_core PRIVATE CURL::libcurl)
