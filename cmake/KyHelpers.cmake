# Helpers shared by every subsystem, test and benchmark target.

function(ky_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(KY_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# ky_add_library(<target> [DIRS <subdir>...] LIBS <deps>...)
# One static library per subsystem from the .cpp files of its folder (and the listed subfolders).
function(ky_add_library target)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS;EXCLUDE" ${ARGN})
  set(dirs ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(d ${ARG_DIRS})
    list(APPEND dirs ${CMAKE_CURRENT_SOURCE_DIR}/${d})
  endforeach()
  set(sources)
  foreach(d ${dirs})
    file(GLOB found CONFIGURE_DEPENDS ${d}/*.cpp ${d}/*.h ${d}/*.ui)
    list(APPEND sources ${found})
  endforeach()
  foreach(ex ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "/${ex}$")
  endforeach()
  add_library(${target} STATIC ${sources})
  set_target_properties(${target} PROPERTIES AUTOMOC ON AUTOUIC ON)
  target_include_directories(${target} PUBLIC ${dirs})
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  ky_warnings(${target})
endfunction()

# Run-time options of the sanitizer build for every test (and the processes it starts): leak checking on, any
# report of our own code fails the test, and the suppression files in tests/ silence what lies inside system
# libraries and the MMKV core. UBSan's log_path drops reports with this compiler, so everything goes to stderr.
if(KY_SANITIZE STREQUAL "address" OR KY_FUZZ)
  set(KY_SANITIZER_TEST_ENV
      "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0:strict_string_checks=0"
      "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
      "UBSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/ubsan.supp:print_stacktrace=1:halt_on_error=1")
endif()

# ky_test_without_gl(<test>): in the sanitizer build, the test runs without the X server's GL driver. A browser page
# makes the driver allocate blocks it never frees, and the driver is unloaded before LeakSanitizer runs, so the
# report comes from an unknown module that no suppression can name. Not for every test: without GL, Qt Quick crashes
# when some browser views are destroyed at exit.
function(ky_test_without_gl name)
  if(KY_SANITIZE STREQUAL "address")
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "QT_XCB_GL_INTEGRATION=none")
  endif()
endfunction()

# ky_add_test(<name> [DISPLAY] [XVFB <server arguments>] [SOURCES <extra>...] LIBS <deps>...)
# One test executable from <name>.cpp. Tests run under the offscreen platform unless DISPLAY is given (then they
# use the X server that the test command starts, for the embedded browser and real window ids) or XVFB (then the
# test starts its own X server with those arguments, for a given screen set-up).
function(ky_add_test name)
  cmake_parse_arguments(ARG "DISPLAY" "TIMEOUT;XVFB" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${name}.cpp ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  target_link_libraries(${name} PRIVATE ky_testsupport ${ARG_LIBS})
  ky_warnings(${name})
  if(ARG_XVFB)
    # An X server of its own with the screens given (for example two X screens: two QScreens).
    add_test(NAME ${name} COMMAND xvfb-run -a -s "${ARG_XVFB}" $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set(env "QT_LOGGING_RULES=qt.qpa.*=false")
  if(NOT ARG_DISPLAY AND NOT ARG_XVFB)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  list(APPEND env ${KY_SANITIZER_TEST_ENV})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${ARG_TIMEOUT})
endfunction()

# ky_add_bench(<name> LIBS <deps>...): a benchmark executable from <name>.cpp, built only with KY_BUILD_BENCH.
function(ky_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${name}.cpp ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  ky_warnings(${name})
endfunction()

# ky_link_closure(<target> <out>): appends to the list <out> every ky_ target that <target> links, directly or through
# others, itself included. Read at configure time, once every target exists, by the tests that check the layers.
function(ky_link_closure target out)
  set(seen ${${out}})
  if(NOT TARGET ${target} OR NOT target MATCHES "^ky_" OR target IN_LIST seen)
    return()
  endif()
  list(APPEND seen ${target})
  get_target_property(deps ${target} LINK_LIBRARIES)
  if(deps)
    foreach(dep ${deps})
      ky_link_closure(${dep} seen)
    endforeach()
  endif()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()
