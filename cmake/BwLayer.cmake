# bw_layer(NAME [DIR dir] [PUBLIC deps...] [PRIVATE deps...])
# One static library from every .cpp under the folder (recursively). Headers are
# included as "layer/File.h" from the project root.
function(bw_layer name)
  cmake_parse_arguments(L "" "DIR" "PUBLIC;PRIVATE;EXCLUDE" ${ARGN})
  if(NOT L_DIR)
    set(L_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${L_DIR}/*.cpp)
  foreach(ex IN LISTS L_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${ex}")
  endforeach()
  if(NOT srcs)
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp "// empty layer\n")
    set(srcs ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_PUBLIC} PRIVATE ${L_PRIVATE})
endfunction()

# bw_test_dir(DIR LIBS...): one GoogleTest executable per test folder.
function(bw_test_dir dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  set(exe tests_${dir})
  add_executable(${exe} ${srcs})
  # Test files are compiled eight at a time as one unit (BW_UNITY_TESTS): most of a test file's
  # compile time is the headers it shares with its neighbours. File-local helpers of the files
  # of one folder therefore need names of their own.
  if(BW_UNITY_TESTS)
    set_target_properties(${exe} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    # A test file's fixtures live in its anonymous namespace; compiled inside a unity file, GCC
    # takes the file for a header and warns about every test derived from them.
    target_compile_options(${exe} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
  target_link_libraries(${exe} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  # Tests read their own data from the source tree; the libraries find assets at run time.
  target_compile_definitions(${exe} PRIVATE BW_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${exe} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy"
    DISCOVERY_TIMEOUT 60)
endfunction()
