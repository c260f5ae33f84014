# Helpers that give every target of ours the same shape: one library per source folder, one test
# program per test folder, warnings as errors in our own code, precompiled Qt headers.

set(TESSARY_SOURCE_ROOT ${PROJECT_SOURCE_DIR}/src)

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

function(tessary_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers)
endfunction()

function(tessary_pch target)
  # ccache can only cache a compile that uses a precompiled header when GCC names it in its output.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fpch-preprocess>)
  target_precompile_headers(${target} PRIVATE
    <QtCore/QString> <QtCore/QByteArray> <QtCore/QList> <QtCore/QHash>
    <memory> <vector> <string> <functional> <optional> <unordered_map>)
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
  cmake_parse_arguments(ARG "" "" "LINKS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/${ex}$")
  endforeach()
  tessary_nonempty(sources ${target})
  add_library(${target} STATIC ${sources} ${headers})
  target_include_directories(${target} PUBLIC ${TESSARY_SOURCE_ROOT})
  target_link_libraries(${target} PUBLIC ${ARG_LINKS})
  set_target_properties(${target} PROPERTIES AUTOMOC OFF POSITION_INDEPENDENT_CODE ON)
  tessary_warnings(${target})
  tessary_pch(${target})
endfunction()

# tessary_test(<target> LINKS <deps...>): one GoogleTest program from every .cpp in the calling
# folder, run by CTest with a fresh application home.
function(tessary_test target)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  tessary_nonempty(sources ${target})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_LINKS} tessary_test_support)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # Fixtures are found from the test's own source folder, wherever the build tree is.
  target_compile_definitions(${target} PRIVATE TESSARY_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  tessary_warnings(${target})
  tessary_pch(${target})
  # Every file of the program prints Qt's strings and our values the same way in failure messages.
  target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/Printers.h)
  add_test(NAME ${target} COMMAND ${target})
  set(environment "QT_QPA_PLATFORM=offscreen" "TESSARY_RESOURCES=${PROJECT_SOURCE_DIR}/resources"
    ${TESSARY_SANITIZER_ENVIRONMENT})
  set_tests_properties(${target} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 600)
endfunction()

# tessary_benchmark(<target> <source> LINKS <deps...>)
function(tessary_benchmark target source)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  add_executable(${target} ${source})
  target_link_libraries(${target} PRIVATE ${ARG_LINKS} benchmark::benchmark)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
  tessary_warnings(${target})
endfunction()
