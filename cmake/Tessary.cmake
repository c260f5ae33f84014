# Helpers that give every target of ours the same shape: one library per source folder, one test
# program per test folder, warnings as errors in our own code, precompiled Qt headers.

set(TESSARY_SOURCE_ROOT ${PROJECT_SOURCE_DIR}/src)

# The sanitizer tree links our libraries as shared objects: as static archives, every one of its
# test programs carried its own copy of every library below it, a few hundred megabytes apiece. The
# Release tree, which runs the reader and the benchmarks, keeps them static.
if(TESSARY_SANITIZE)
  set(TESSARY_LIBRARY_TYPE SHARED)
else()
  set(TESSARY_LIBRARY_TYPE STATIC)
endif()

# What the sanitizers are told in the test build: stop at the first error, and leave alone the leaks
# of the system libraries that are theirs to keep (tests/support/lsan.supp). The dynamic
# thread-local blocks of loaded libraries are not tracked: this toolchain's leak checker records
# some with a false range on this C library and then faults reading them at exit, now and then.
set(TESSARY_SANITIZER_ENVIRONMENT "")
if(TESSARY_SANITIZE)
  set(TESSARY_SANITIZER_ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=0:intercept_tls_get_addr=0"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()

# Warnings are errors where we choose the compiler (scripts/test and CI, through scripts/build); a
# build of any other type, with a compiler or a library of another version, warns and goes on.
# Clang also checks what each mutex guards (platform/base/Mutex.h).
option(TESSARY_WERROR "Treat warnings in our code as errors" OFF)
function(tessary_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers
    $<$<CXX_COMPILER_ID:Clang>:-Wthread-safety>)
  if(TESSARY_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# One precompiled header serves every library and one every test program, instead of one for each
# target: the compiles that make them cost a few seconds each, and each weighs a hundred megabytes
# in the sanitizer tree. A library compiles as position-independent code and a program does not,
# which the compiler checks, so the two kinds cannot share one.
set(TESSARY_PCH_HEADERS <QtCore/QString> <QtCore/QByteArray> <QtCore/QList> <QtCore/QHash>
  <memory> <vector> <string> <functional> <optional> <unordered_map>)
function(tessary_pch_base target)
  set(_source ${CMAKE_BINARY_DIR}/${target}.cpp)
  if(NOT EXISTS ${_source})
    file(WRITE ${_source} "// The precompiled header of the targets that reuse it.\n")
  endif()
  add_library(${target} OBJECT ${_source})
  target_link_libraries(${target} PRIVATE Qt6::Core)
  # ccache can only cache a compile that uses a precompiled header when GCC names it in its output,
  # and one of clang's when the header carries no time stamp.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fpch-preprocess>
    "$<$<CXX_COMPILER_ID:Clang>:SHELL:-Xclang -fno-pch-timestamp>")
  target_precompile_headers(${target} PRIVATE ${TESSARY_PCH_HEADERS} ${ARGN})
  tessary_warnings(${target})
endfunction()

tessary_pch_base(tessary_pch_library)
set_target_properties(tessary_pch_library PROPERTIES POSITION_INDEPENDENT_CODE ON)
tessary_pch_base(tessary_pch_test ${PROJECT_SOURCE_DIR}/tests/support/Printers.h)
target_include_directories(tessary_pch_test PRIVATE ${TESSARY_SOURCE_ROOT})
target_link_libraries(tessary_pch_test PRIVATE ts_platform_base)

function(tessary_pch target base)
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fpch-preprocess>)
  target_precompile_headers(${target} REUSE_FROM ${base})
endfunction()

# Unity builds: each library and test program compiles its files in batches joined into one
# translation unit, so that the Qt and standard headers are parsed once a batch, not once a file.
# A file's anonymous namespace and static functions then share a scope with its batch mates: give a
# file-local name that is common (a helper, a constant) a name of its own file's subject, or, where
# that does not fit, name the file in the target's ALONE list to compile it on its own. Every file
# still compiles alone: scripts/check-alone compiles a sample of them so in CI.
option(TESSARY_UNITY "Compile each target's files in unity batches" ON)
set(TESSARY_UNITY_BATCH 32 CACHE STRING "Files joined into one translation unit (0: the whole target)")
function(tessary_unity target)
  cmake_parse_arguments(ARG "" "" "ALONE" ${ARGN})
  if(TESSARY_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
      UNITY_BUILD_BATCH_SIZE ${TESSARY_UNITY_BATCH})
    # A test fixture of one file is no longer in the main file of its unit.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
  foreach(file IN LISTS ARG_ALONE)
    set_source_files_properties(${file} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()

# A folder whose first class is still to come builds from an empty file, so that the targets above
# it can already link to it.
macro(tessary_nonempty var target)
  if(NOT ${var})
    set(_empty ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    if(NOT EXISTS ${_empty})
      file(WRITE ${_empty} "// This folder has no sources yet.\n")
    endif()
    set(${var} ${_empty})
  endif()
endmacro()

# tessary_library(<target> LINKS <deps...>): every .cpp in the calling folder, headers found from src/.
function(tessary_library target)
  cmake_parse_arguments(ARG "" "" "LINKS;EXCLUDE;ALONE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/${ex}$")
  endforeach()
  tessary_nonempty(sources ${target})
  add_library(${target} ${TESSARY_LIBRARY_TYPE} ${sources} ${headers})
  target_include_directories(${target} PUBLIC ${TESSARY_SOURCE_ROOT})
  target_link_libraries(${target} PUBLIC ${ARG_LINKS})
  set_target_properties(${target} PROPERTIES AUTOMOC OFF POSITION_INDEPENDENT_CODE ON)
  tessary_warnings(${target})
  tessary_pch(${target} tessary_pch_library)
  tessary_unity(${target} ALONE ${ARG_ALONE})
endfunction()

# tessary_test(<target> LINKS <deps...>): one GoogleTest program from every .cpp in the calling
# folder, run by CTest with a fresh application home.
function(tessary_test target)
  cmake_parse_arguments(ARG "" "" "LINKS;ALONE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  tessary_nonempty(sources ${target})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_LINKS} tessary_test_support)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # Fixtures are found from the test's own source folder, wherever the build tree is.
  target_compile_definitions(${target} PRIVATE TESSARY_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  tessary_warnings(${target})
  # Every file of the program prints Qt's strings and our values the same way in failure messages:
  # the test programs' header holds the printers.
  tessary_pch(${target} tessary_pch_test)
  tessary_unity(${target} ALONE ${ARG_ALONE})
  # The test programs run in the sanitizer tree (scripts/test). The Release tree, which is for running
  # the reader and the benchmarks, builds them only when asked (`cmake --build build --target test_model`).
  if(NOT TESSARY_SANITIZE)
    set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
  # `cmake --build build --target tessary_tests` builds every test program of a tree.
  if(NOT TARGET tessary_tests)
    add_custom_target(tessary_tests)
  endif()
  add_dependencies(tessary_tests ${target})
  add_test(NAME ${target} COMMAND ${target})
  set(environment "QT_QPA_PLATFORM=offscreen" "TESSARY_RESOURCES=${PROJECT_SOURCE_DIR}/resources"
    ${TESSARY_SANITIZER_ENVIRONMENT})
  set_tests_properties(${target} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 600)
endfunction()

# A target the sanitizer tree compiles only to see that it still compiles, never to run it: without the
# sanitizers' instrumentation, optimisation or debug information, which would only cost time there.
function(tessary_compile_only target)
  if(TESSARY_SANITIZE)
    target_compile_options(${target} PRIVATE -fno-sanitize=all -O0 -g0)
  endif()
endfunction()

# tessary_benchmark(<target> <source> LINKS <deps...>): a program in the Release tree, where
# benchmarks run; the sanitizer tree, the one CI builds, only compiles its source, so that a change
# that breaks a benchmark still fails there.
function(tessary_benchmark target source)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  if(TESSARY_SANITIZE)
    add_library(${target} OBJECT ${source})
    tessary_compile_only(${target})
  else()
    add_executable(${target} ${source})
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_LINKS} benchmark::benchmark)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
  tessary_warnings(${target})
endfunction()
