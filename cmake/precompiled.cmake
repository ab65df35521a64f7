# Precompiled headers: the standard library and third-party headers that most files include are parsed once
# per kind of target (library or test) instead of once per file. Each kind's headers are built once, in a target
# of their own, and every target of that kind reuses them.
#
# g++ refuses a precompiled header built with a macro that the file using it lacks (-Winvalid-pch with -Werror
# makes that a build error, not a silent slowdown), so the owner gets only the flags every target of the kind
# shares: those of SDL and {fmt}, which reach every target through engine.
#
# Only headers from outside the project go in: a file that forgets one of our own headers still fails to
# build. A file that forgets a standard header is caught by a build without them (-DBM_PCH=OFF, and the
# release build).
#
# Debug builds only: with optimisation, g++ 12 reports some of its late warnings (array bounds) inside standard
# headers reached through a precompiled header, where it no longer treats them as system headers.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(bm_pch_default ON)
else()
  set(bm_pch_default OFF)
endif()
option(BM_PCH "Precompile the standard library, {fmt} and test framework headers" ${bm_pch_default})

set(bm_pch_library
    <algorithm> <array> <cassert> <chrono> <coroutine> <cstddef> <cstdint> <cstring> <deque> <functional>
    <iterator> <map> <memory> <optional> <sstream> <stdexcept> <string> <string_view> <unordered_map>
    <utility> <variant> <vector> <fmt/format.h>)
set(bm_pch_test ${bm_pch_library} <any> <filesystem> <fstream> <iostream> <set> <thread> <gtest/gtest.h>)

# Builds the precompiled headers of `kind` with the flags of the given libraries.
function(bm_precompiled_headers kind)
  if(NOT BM_PCH)
    return()
  endif()
  set(empty ${CMAKE_BINARY_DIR}/pch_${kind}.cpp)
  if(NOT EXISTS ${empty})
    file(WRITE ${empty} "")
  endif()
  add_library(pch_${kind} OBJECT ${empty})
  target_include_directories(pch_${kind} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(pch_${kind} PRIVATE ${ARGN})
  bm_warnings(pch_${kind})
  target_precompile_headers(pch_${kind} PRIVATE ${bm_pch_${kind}})
endfunction()

# Gives `target` the precompiled headers of `kind`.
function(bm_precompiled target kind)
  if(BM_PCH)
    target_precompile_headers(${target} REUSE_FROM pch_${kind})
    set_property(GLOBAL APPEND PROPERTY bm_pch_targets ${target})
  endif()
endfunction()

# A file built with options of its own (-O2, -mavx2) cannot use headers precompiled without them: once every
# folder is read, such files are built on their own includes.
function(bm_skip_precompiled_for_own_options)
  get_property(targets GLOBAL PROPERTY bm_pch_targets)
  foreach(target ${targets})
    get_target_property(sources ${target} SOURCES)
    foreach(source ${sources})
      get_source_file_property(options ${source} TARGET_DIRECTORY ${target} COMPILE_OPTIONS)
      if(options)
        set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      endif()
    endforeach()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL bm_skip_precompiled_for_own_options)
