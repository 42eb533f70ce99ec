# Build helpers: a library per source folder, a test executable per library.
# Sources are found by globbing so that adding a file needs no build edit; a
# library folder may have two levels of sub-folders (a family of a concern,
# such as sound/processors/effects/delay), and its tests mirror them.

function(vintrel_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp
       ${CMAKE_SOURCE_DIR}/${folder}/*/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*/*/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# tests/<folder>/*_test.cpp, in the folder and its sub-folders, become one
# GoogleTest executable; support files (fakes, fixtures) without the _test suffix
# join it; every executable links the shared support of tests/support (the
# real-time check). Sub-folders named helpers or probes hold helper programs and
# modules that an optional tests/<folder>/CMakeLists.txt builds for the tests.
function(vintrel_tests name folder)
  cmake_parse_arguments(ARG "" "CASES_PER_SHARD;CASE_COST" "DEPS" ${ARGN})
  if(NOT ARG_CASES_PER_SHARD)
    set(ARG_CASES_PER_SHARD 40)
  endif()
  if(NOT ARG_CASE_COST)
    set(ARG_CASE_COST 1)
  endif()
  set(dir ${CMAKE_SOURCE_DIR}/tests/${folder})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*/*.cpp ${dir}/*/*/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/(helpers|probes)/[^/]*$")
  if(VINTREL_TSAN)
    vintrel_tests_where_threads_meet(sources "${sources}")
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} vintrel_test_support GTest::gtest GTest::gmock
                        GTest::gtest_main)
  # The test files' own code only drives the product's: optimising it, whatever
  # the build's level, about doubled their compile time for nothing. For the
  # same reason the undefined-behaviour checks and the fuzzers' coverage stay
  # in the product's code (AddressSanitizer still checks the tests' own).
  target_compile_options(${name} PRIVATE -O0)
  if(VINTREL_FUZZ)
    target_compile_options(${name} PRIVATE -fno-sanitize=undefined,fuzzer-no-link)
  elseif(VINTREL_SANITIZE)
    target_compile_options(${name} PRIVATE -fno-sanitize=undefined)
  endif()
  if(EXISTS ${dir}/CMakeLists.txt)
    add_subdirectory(${dir} ${CMAKE_BINARY_DIR}/tests/${folder})
  endif()
  if(VINTREL_TSAN)
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/tsan/mutex_clocklock.cpp)
    target_link_libraries(${name} PRIVATE ${CMAKE_DL_LIBS})
  endif()
  vintrel_test_shards(${name} "${sources}" ${ARG_CASES_PER_SHARD} ${ARG_CASE_COST})
endfunction()

# ThreadSanitizer finds races only where threads meet, so its build keeps the
# test files that start or drive other threads (the audio thread, timers,
# loaders, stress and real-time tests, our host's session, the test helpers
# that hold a lock or a zone from a thread of their own) and the support files
# beside them. A file that only marks its own thread as the audio thread is
# single-threaded: it and the rest run in the other builds. This keeps that
# build and run within the suite's time on a machine of few cores.
function(vintrel_tests_where_threads_meet out sources)
  set(kept "")
  foreach(source ${sources})
    if(NOT source MATCHES "_test\\.cpp$")
      list(APPEND kept ${source})
      continue()
    endif()
    file(STRINGS ${source} threaded LIMIT_COUNT 1
         REGEX "std::thread|std::jthread|std::async|pthread_create|LockHolder|ZoneHolder|PluginCallWatch|Realtime|RealTime|HostSession|Stress|Concurrent|Timer")
    if(threaded)
      list(APPEND kept ${source})
    endif()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# A test executable's cases run in a few processes, gtest's shards, rather than
# one process per case: starting a sanitized program costs about a second, which
# over thousands of cases was most of the suite's time. About 40 cases make a
# shard, so that parallel runs still spread the work; fewer where each case
# opens a whole instrument (CASES_PER_SHARD), so that no one shard is left
# running long after the others on a machine of two cores. CASE_COST, the time
# of one case against a plain one, orders a run that has no times of its own
# yet (a fresh clone): the longest shards start first. The cases that need an X
# display (suites named X11...) are one test of their own, X11_<executable>,
# since they run one at a time on a virtual X server. Each test is labelled
# with its executable, so that a run can pick the tests of some libraries
# (ctest -L engine_tests). Tests run under an emulator learn so from
# VINTREL_TEST_EMULATOR; add_test runs the executable itself under the
# emulator.
# Each test process gets folders of its own for the user's settings and data,
# and none for the machine's: content an install put on the machine (the
# start-up kit, caches, settings) never changes what a test sees, and no test
# writes into the real user's folders. The folders are emptied once at the
# start of every run. The same list carries LeakSanitizer's suppressions, so
# that ctest run by hand judges leaks as the test command does.
function(vintrel_test_home out test)
  if(NOT TEST empty_test_homes)
    add_test(NAME empty_test_homes
             COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/test-homes)
    set_tests_properties(empty_test_homes PROPERTIES FIXTURES_SETUP test_homes)
  endif()
  set(home ${CMAKE_BINARY_DIR}/test-homes/${test})
  set(${out} "XDG_CONFIG_HOME=${home}/config;XDG_DATA_HOME=${home}/data"
      "XDG_DATA_DIRS=${home}/shared-data;VINTREL_MACHINE_SETTINGS=${home}/machine-settings"
      "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan_suppressions.txt"
      PARENT_SCOPE)
endfunction()

function(vintrel_test_shards name sources cases_per_shard case_cost)
  set(cases 0)
  set(display_cases 0)
  foreach(source ${sources})
    file(STRINGS ${source} lines REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST)\\(")
    list(LENGTH lines count)
    math(EXPR cases "${cases} + ${count}")
    file(STRINGS ${source} display_lines REGEX "^(TEST|TEST_F|TEST_P)\\(X11")
    list(LENGTH display_lines count)
    math(EXPR display_cases "${display_cases} + ${count}")
  endforeach()
  math(EXPR shards "(${cases} - ${display_cases} + ${cases_per_shard} - 1) / ${cases_per_shard}")
  if(shards LESS 1)
    set(shards 1)
  endif()
  string(JOIN " " emulator ${CMAKE_CROSSCOMPILING_EMULATOR})
  set(properties LABELS ${name} TIMEOUT 1800 FIXTURES_REQUIRED test_homes
      ENVIRONMENT_MODIFICATION "VINTREL_TEST_EMULATOR=set:${emulator}")
  math(EXPR last "${shards} - 1")
  math(EXPR shard_cost "(${cases} - ${display_cases}) * ${case_cost} / ${shards}")
  foreach(index RANGE ${last})
    add_test(NAME ${name}_${index} COMMAND ${name} --gtest_filter=-X11* --gtest_brief=1)
    vintrel_test_home(home ${name}_${index})
    set_tests_properties(${name}_${index} PROPERTIES ${properties} COST ${shard_cost}
      ENVIRONMENT "VINTREL_BUILD_DIR=${CMAKE_BINARY_DIR};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index};${home}")
  endforeach()
  if(display_cases GREATER 0)
    add_test(NAME X11_${name} COMMAND ${name} --gtest_filter=X11* --gtest_brief=1)
    vintrel_test_home(home X11_${name})
    set_tests_properties(X11_${name} PROPERTIES ${properties}
      ENVIRONMENT "VINTREL_BUILD_DIR=${CMAKE_BINARY_DIR};${home}")
  endif()
endfunction()

# The command by which a test starts one of its helper programs. Where the
# tests run under an emulator (32-bit tests on a kernel that starts no 32-bit
# programs), the kernel cannot start the helper either: a small script beside
# it starts it under the same emulator.
function(vintrel_helper_command out target)
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(${out} $<TARGET_FILE:${target}> PARENT_SCOPE)
    return()
  endif()
  string(JOIN " " emulator ${CMAKE_CROSSCOMPILING_EMULATOR})
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}.sh)
  file(GENERATE OUTPUT ${script}
    CONTENT "#!/bin/sh\nexec ${emulator} '$<TARGET_FILE:${target}>' \"$@\"\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                     WORLD_READ WORLD_EXECUTE)
  set(${out} ${script} PARENT_SCOPE)
endfunction()

# bench/<file>.cpp: one Google Benchmark executable per file.
function(vintrel_bench name source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${source})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# fuzz/<file>.cpp: one libFuzzer target per reader of outside bytes.
function(vintrel_fuzzer name source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${source})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()
