# Build functions shared by every folder of the tree.
#
# One tree, two builds:
#   native  - the machine's compiler; the portable sources (no Windows call) as corvane_core, their
#             GoogleTest tests, benchmarks and fuzz targets; it also drives the cross build below as
#             an external project in <build>/win32 and registers the tests that run under Wine.
#   cross   - MinGW-w64 for i686 (cmake/mingw-i686.cmake); the same portable sources plus the Win32
#             glue (corvane_win), the program, its substitutes and the Windows-side test programs.
#
# Every folder lists its sources once with corvane_sources(); both builds take them from there.

include_guard(GLOBAL)

if(CMAKE_CROSSCOMPILING AND WIN32)
  set(CORVANE_CROSS ON)
else()
  set(CORVANE_CROSS OFF)
endif()

set(CORVANE_RIG ${CMAKE_SOURCE_DIR}/tests/rig)
set(CORVANE_WIN_BIN ${CMAKE_BINARY_DIR}/win32/bin)

find_package(Python3 COMPONENTS Interpreter REQUIRED)

# Warnings for our own targets (not for the libraries we compile, such as GoogleTest).
add_library(corvane_warnings INTERFACE)
target_compile_options(corvane_warnings INTERFACE -Wall -Wextra -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 reports -Wrestrict inside libstdc++'s own std::string code at -O2 (a known false positive).
  target_compile_options(corvane_warnings INTERFACE -Wno-restrict)
endif()
if(CORVANE_WERROR)
  target_compile_options(corvane_warnings INTERFACE -Werror)
endif()

# The cross build puts every function and datum in a section of its own, so that the linker drops
# what no one calls (--gc-sections on the programs, below).
if(CORVANE_CROSS)
  add_compile_options(-ffunction-sections -fdata-sections)
endif()

# Sanitizers of the native build.
add_library(corvane_sanitize INTERFACE)
add_library(corvane_tsan INTERFACE)
if(NOT CORVANE_CROSS AND CORVANE_SANITIZE)
  target_compile_options(corvane_sanitize INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                    -fno-sanitize-recover=undefined)
  target_link_options(corvane_sanitize INTERFACE -fsanitize=address,undefined)
  target_compile_options(corvane_tsan INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(corvane_tsan INTERFACE -fsanitize=thread)
endif()

# The Windows libraries every Windows binary of ours may use.
set(CORVANE_WIN_SYSLIBS ws2_32 iphlpapi comctl32 ole32 oleaut32 uuid wbemuuid crypt32 advapi32
                        shell32 gdi32 user32 msimg32 kernel32)

function(_corvane_abs out)
  set(result)
  foreach(f IN LISTS ARGN)
    get_filename_component(a ${f} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND result ${a})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# corvane_sources(PORTABLE a.cpp ... WIN32 a_win.cpp ...)
function(corvane_sources)
  cmake_parse_arguments(A "" "" "PORTABLE;WIN32" ${ARGN})
  _corvane_abs(p ${A_PORTABLE})
  _corvane_abs(w ${A_WIN32})
  set_property(GLOBAL APPEND PROPERTY CORVANE_PORTABLE_SOURCES ${p})
  set_property(GLOBAL APPEND PROPERTY CORVANE_WIN_SOURCES ${w})
endfunction()

# corvane_native_test(name SOURCES ... [LIBS ...] [TSAN])
function(corvane_native_test name)
  cmake_parse_arguments(A "TSAN" "" "SOURCES;LIBS" ${ARGN})
  if(CORVANE_CROSS)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  if(A_TSAN)
    set_property(GLOBAL PROPERTY CORVANE_WANT_TSAN ON)
    target_link_libraries(${name} PRIVATE corvane_core_tsan corvane_tsan)
  else()
    target_link_libraries(${name} PRIVATE corvane_core corvane_sanitize)
  endif()
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gmock GTest::gtest GTest::gtest_main corvane_warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS native)
endfunction()

# corvane_benchmark(name SOURCES ...)
function(corvane_benchmark name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  if(CORVANE_CROSS)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE corvane_core_plain ${A_LIBS} benchmark::benchmark corvane_warnings)
  # A brief run proves the benchmark works; the figures come from running it by hand.
  add_test(NAME bench.${name} COMMAND ${name} --benchmark_min_time=0.01)
  set_tests_properties(bench.${name} PROPERTIES LABELS bench)
endfunction()

# corvane_fuzz(name SOURCES ... [CORPUS dir])
function(corvane_fuzz name)
  cmake_parse_arguments(A "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  if(CORVANE_CROSS OR NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE corvane_core_fuzz ${A_LIBS} corvane_warnings)
  set_property(GLOBAL PROPERTY CORVANE_WANT_FUZZ ON)
  set(corpus "")
  if(A_CORPUS)
    get_filename_component(corpus ${A_CORPUS} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  add_test(NAME fuzz.${name} COMMAND ${CORVANE_RIG}/run_fuzz.sh $<TARGET_FILE:${name}> "${corpus}")
  set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT 900)
endfunction()

function(_corvane_win_target name)
  target_link_libraries(${name} PRIVATE ${ARGN} corvane_warnings ${CORVANE_WIN_SYSLIBS})
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "EXECUTABLE")
    # Unused sections dropped; a Release program ships without debug sections (-s), a debug build
    # keeps them.
    target_link_options(${name} PRIVATE -Wl,--gc-sections $<$<CONFIG:Release,MinSizeRel>:-s>)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endfunction()

# corvane_win32_executable(name SOURCES ... [LIBS ...] [CONSOLE])
function(corvane_win32_executable name)
  cmake_parse_arguments(A "CONSOLE" "" "SOURCES;LIBS" ${ARGN})
  if(NOT CORVANE_CROSS)
    return()
  endif()
  if(A_CONSOLE)
    add_executable(${name} ${A_SOURCES})
  else()
    add_executable(${name} WIN32 ${A_SOURCES})
  endif()
  _corvane_win_target(${name} ${A_LIBS} corvane_win corvane_core)
endfunction()

# corvane_win32_dll(name SOURCES ... [DEF file.def] [LIBS ...])
function(corvane_win32_dll name)
  cmake_parse_arguments(A "" "DEF" "SOURCES;LIBS" ${ARGN})
  if(NOT CORVANE_CROSS)
    return()
  endif()
  set(def "")
  if(A_DEF)
    get_filename_component(def ${A_DEF} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  add_library(${name} SHARED ${A_SOURCES} ${def})
  set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  if(def)
    # Plain names as the .def file gives them, no @N decorations.
    target_link_options(${name} PRIVATE -Wl,--enable-stdcall-fixup -Wl,--kill-at)
  endif()
  _corvane_win_target(${name} ${A_LIBS})
endfunction()

function(_corvane_wine_test_properties test)
  set_tests_properties(${test} PROPERTIES
    LABELS wine
    FIXTURES_REQUIRED wineprefix
    RESOURCE_LOCK wine
    TIMEOUT 900
    ENVIRONMENT "CORVANE_SOURCE=${CMAKE_SOURCE_DIR};CORVANE_BUILD=${CMAKE_BINARY_DIR};CORVANE_WIN_BIN=${CORVANE_WIN_BIN};WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix")
endfunction()

# corvane_wine_gtest(name SOURCES ... [LIBS ...] [WINVER v] [NETNS])
# A GoogleTest program for Windows, run under Wine by the rig.
function(corvane_wine_gtest name)
  cmake_parse_arguments(A "NETNS" "WINVER" "SOURCES;LIBS" ${ARGN})
  if(CORVANE_CROSS)
    if(NOT TARGET gtest)
      return()
    endif()
    add_executable(${name} ${A_SOURCES})
    _corvane_win_target(${name} ${A_LIBS} corvane_win corvane_core gmock gtest gtest_main)
    return()
  endif()
  if(NOT CORVANE_WINE_TESTS)
    return()
  endif()
  set(opts)
  if(A_WINVER)
    list(APPEND opts --winver ${A_WINVER})
  endif()
  if(A_NETNS)
    list(APPEND opts --netns)
  endif()
  add_test(NAME wine.${name}
           COMMAND ${Python3_EXECUTABLE} ${CORVANE_RIG}/wine_run.py ${opts} -- ${CORVANE_WIN_BIN}/${name}.exe)
  _corvane_wine_test_properties(wine.${name})
endfunction()

# corvane_wine_script(name SCRIPT test_x.py [ARGS ...])
# An end-to-end test in Python that drives Windows programs under Wine through tests/rig/rig.py.
function(corvane_wine_script name)
  cmake_parse_arguments(A "" "SCRIPT" "ARGS" ${ARGN})
  if(CORVANE_CROSS OR NOT CORVANE_WINE_TESTS)
    return()
  endif()
  get_filename_component(script ${A_SCRIPT} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  add_test(NAME wine.${name} COMMAND ${Python3_EXECUTABLE} ${script} ${A_ARGS})
  _corvane_wine_test_properties(wine.${name})
endfunction()

# Called once at the end of the top level: the libraries made of what every folder listed.
function(corvane_finish)
  get_property(portable GLOBAL PROPERTY CORVANE_PORTABLE_SOURCES)
  get_property(win GLOBAL PROPERTY CORVANE_WIN_SOURCES)
  add_library(corvane_core STATIC ${portable})
  target_include_directories(corvane_core PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(corvane_core PRIVATE corvane_warnings)
  if(CORVANE_CROSS)
    target_compile_definitions(corvane_core PUBLIC _WIN32_WINNT=0x0501 WINVER=0x0501 NOMINMAX)
    if(NOT win)
      file(WRITE ${CMAKE_BINARY_DIR}/corvane_win_empty.cpp "// No Win32 glue yet.\n")
      set(win ${CMAKE_BINARY_DIR}/corvane_win_empty.cpp)
    endif()
    add_library(corvane_win STATIC ${win})
    target_link_libraries(corvane_win PUBLIC corvane_core PRIVATE corvane_warnings)
    return()
  endif()
  target_link_libraries(corvane_core PUBLIC corvane_sanitize)
  # The same sources without sanitizers (benchmarks) and for the fuzzers and ThreadSanitizer.
  add_library(corvane_core_plain STATIC ${portable})
  target_include_directories(corvane_core_plain PUBLIC ${CMAKE_SOURCE_DIR})
  get_property(want_tsan GLOBAL PROPERTY CORVANE_WANT_TSAN)
  if(want_tsan)
    add_library(corvane_core_tsan STATIC ${portable})
    target_include_directories(corvane_core_tsan PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(corvane_core_tsan PUBLIC corvane_tsan)
  endif()
  get_property(want_fuzz GLOBAL PROPERTY CORVANE_WANT_FUZZ)
  if(want_fuzz)
    add_library(corvane_core_fuzz STATIC ${portable})
    target_include_directories(corvane_core_fuzz PUBLIC ${CMAKE_SOURCE_DIR})
    target_compile_options(corvane_core_fuzz PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
  endif()
endfunction()
