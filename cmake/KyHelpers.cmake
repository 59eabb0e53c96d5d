# Helpers shared by every subsystem, test and benchmark target.

function(ky_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(KY_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# ky_shared_library(<target>): what every shared library of the client is linked with. Functions it calls in itself
# bind inside it (-Bsymbolic-functions, as Qt's own libraries are linked). What it takes from other libraries is bound
# on first call, as the loader does by default: a start (and a second instance, which only hands its arguments over
# and exits) calls a small part of it.
# The sanitizer and fuzz builds leave the sanitizers' run time to the executable, so their libraries keep undefined
# references to it.
function(ky_shared_library target)
  # No <target>_EXPORTS define: the objects compile as they would for any other target.
  set_target_properties(${target} PROPERTIES DEFINE_SYMBOL "")
  target_link_options(${target} PRIVATE LINKER:-Bsymbolic-functions)
  if(NOT KY_SANITIZE AND NOT KY_FUZZ)
    target_link_options(${target} PRIVATE LINKER:--no-undefined)
  endif()
endfunction()

# ky_add_library(<target> [STATIC | SHARED | OBJECTS] [DIRS <subdir>...] [EXCLUDE <file>...] LIBS <deps>...)
# One library per folder of src/ from the .cpp, .h and .ui files of its folder (and the listed subfolders).
# By default the folder's objects go into the client's one shared library (ky_client, libKySelQAClient.so): the
# target is an object library, and what links it (the executable, the browser module, a test, a benchmark) links
# ky_client in its place (ky_link_client_library). The folders still link each other downward, for their headers
# and for the layers test.
# STATIC: a static library instead, for code only a program can hold (src/storage/sqlcipher).
# SHARED: a shared library of its own that links ky_client (the browser module, src/web).
# OBJECTS: objects that each program linking the target holds itself, outside ky_client (the application, src/client).
function(ky_add_library target)
  cmake_parse_arguments(ARG "STATIC;SHARED;OBJECTS" "" "DIRS;LIBS;EXCLUDE" ${ARGN})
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
  if(ARG_STATIC)
    add_library(${target} STATIC ${sources})
  elseif(ARG_SHARED)
    add_library(${target} SHARED ${sources})
    ky_shared_library(${target})
  else()
    add_library(${target} OBJECT ${sources})
    if(NOT ARG_OBJECTS)
      set_property(GLOBAL APPEND PROPERTY KY_CLIENT_PARTS ${target})
    endif()
  endif()
  # The code generation of a library does not wait for the libraries it links, so that all of it runs at once.
  # Compiling still waits for their generated headers.
  set_target_properties(${target} PROPERTIES AUTOMOC ON AUTOUIC ON AUTOGEN_ORIGIN_DEPENDS OFF)
  # Code generation reruns when the library's file list changes (a header added to the folder): Ninja only sees the
  # files it already knows, so the stamp of the last run goes with a changed list.
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_files.txt)
  string(JOIN "\n" files ${sources})
  set(known "")
  if(EXISTS ${list_file})
    file(READ ${list_file} known)
  endif()
  if(NOT known STREQUAL files)
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    file(WRITE ${list_file} "${files}")
  endif()
  target_include_directories(${target} PUBLIC ${dirs})
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  ky_warnings(${target})
endfunction()

# Run-time options of the sanitizer build for every test (and the processes it starts): leak checking on, any
# report of our own code fails the test, and the suppression files in tests/ silence what lies inside system
# libraries and the MMKV core. UBSan's log_path drops reports with this compiler, so everything goes to stderr.
if(KY_SANITIZE STREQUAL "address" OR KY_FUZZ)
  set(ky_asan_options "detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0:strict_string_checks=0")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # clang 14's run time misreads the dynamic TLS vector of this glibc (2.36): with a library that has TLS loaded
    # by dlopen (the GL driver the tests keep loaded), LeakSanitizer's thread walk reads a bogus block range and its
    # tracer dies with SIGSEGV at exit, failing a test that passed. Without the __tls_get_addr interceptor it does
    # not track dynamic TLS blocks at all.
    string(APPEND ky_asan_options ":intercept_tls_get_addr=0")
  endif()
  set(KY_SANITIZER_TEST_ENV
      "ASAN_OPTIONS=${ky_asan_options}"
      "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
      "UBSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/ubsan.supp:print_stacktrace=1:halt_on_error=1")
  # Mesa's DRI driver, which the xcb platform loads for GLX on an X server, keeps blocks for as long as it is loaded
  # and is unloaded when the X connection closes, before LeakSanitizer looks: those blocks are then reported from an
  # unknown module that no suppression can name. Preloaded, it is never unloaded (tests with their own main, which
  # do not hold it loaded as the test support's main does, met this).
  find_file(KY_SANITIZER_GL_DRIVER swrast_dri.so PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri NO_DEFAULT_PATH)
  if(KY_SANITIZER_GL_DRIVER)
    list(APPEND KY_SANITIZER_TEST_ENV "LD_PRELOAD=${KY_SANITIZER_GL_DRIVER}")
  endif()
endif()

# The tests that start the built client on an X server of their own and drive it by real input each take this many
# of the run's test slots (ctest -j): on eight cores two of them run beside each other and beside lighter tests, not
# beside a machine's worth of others, whose load would upset their timing. The test commands set it from the slots
# they run with: on a small machine a test that took more slots than there are would run alone, its X server and
# client leaving the other core idle while it waits on them.
set(KY_CLIENT_TEST_PROCESSORS 3 CACHE STRING "Test slots each real-client test takes")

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
# Each also runs once as the test <name>_smoke, briefly (KY_BENCH_SMOKE set, see bench/benchsmoke.h): it fails on an
# error, never on a time.
function(ky_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${name}.cpp ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  ky_warnings(${name})
  add_test(NAME ${name}_smoke COMMAND ${name})
  set_tests_properties(${name}_smoke PROPERTIES LABELS bench TIMEOUT 600
                       ENVIRONMENT "KY_BENCH_SMOKE=1;QT_LOGGING_RULES=qt.qpa.*=false")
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

# ky_linked_closure(<target> <out>): the list <out> of every ky_ target that <target> links, directly or through
# others, <target> itself not counted.
function(ky_linked_closure target out)
  set(closure "")
  get_target_property(deps ${target} LINK_LIBRARIES)
  if(deps)
    foreach(dep ${deps})
      ky_link_closure(${dep} closure)
    endforeach()
  endif()
  set(${out} ${closure} PARENT_SCOPE)
endfunction()

# ky_add_web_module(<executable>): called once every library is defined.
#
# The browser's libraries (QtWebEngine and the ~70 libraries under it) cost a start of the client more than everything
# else before its first window. So the executable does not link the browser's classes (ky_web, src/web): they are the
# shared library libKySelQAWeb.so beside it, which the executable loads on first use (KyWebModule) and which links the
# client's library (ky_client) like any other. The executable reaches it only through the seams its entry fills.
# Tests, benchmarks and tools link ky_web instead, with ky_webentry, which names the linked entry to KyWebModule
# (ky_link_web_where_needed).
function(ky_add_web_module exe)
  set_target_properties(ky_web PROPERTIES OUTPUT_NAME KySelQAWeb)
  set_target_properties(${exe} PROPERTIES KY_WEB_MODULE ON)
  add_dependencies(${exe} ky_web)
endfunction()

# ky_targets_under(<dir> <out>): the targets defined in <dir> and every folder below it.
function(ky_targets_under dir out)
  set(found)
  set(dirs ${dir})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND found ${targets})
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Called at the end of the top-level list: every executable and module but the client, and every shared library
# outside the client's own, that links a library with seams into the browser module (ky_uikitweb) gets the browser's
# classes (ky_web) and their entry (ky_webentry, tests/support), which runs when the application object is made.
function(ky_link_web_where_needed)
  ky_targets_under(${CMAKE_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(client ${target} KY_WEB_MODULE)
    if(client OR target MATCHES "^ky_" OR NOT type MATCHES "EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY")
      continue()
    endif()
    ky_linked_closure(${target} closure)
    if(NOT ky_uikitweb IN_LIST closure OR ky_web IN_LIST closure)
      continue()
    endif()
    # KY_WEB_NO_ENTRY: a target that sets up KyWebModule itself (its own test) gets the classes only.
    get_target_property(no_entry ${target} KY_WEB_NO_ENTRY)
    if(no_entry)
      target_link_libraries(${target} PRIVATE ky_web)
    else()
      target_link_libraries(${target} PRIVATE ky_webentry ky_web)
    endif()
  endforeach()
endfunction()

# ky_add_client_library(): the client's one shared library, ky_client, from the objects of every folder that
# ky_add_library gave it. Called once those folders are defined.
function(ky_add_client_library)
  get_property(parts GLOBAL PROPERTY KY_CLIENT_PARTS)
  add_library(ky_client SHARED)
  set_target_properties(ky_client PROPERTIES OUTPUT_NAME KySelQAClient)
  ky_shared_library(ky_client)
  # Linked directly, an object library gives its objects; its usage requirements (include folders, the Qt and
  # system libraries its code needs) reach everything that links ky_client.
  target_link_libraries(ky_client PUBLIC ${parts})
endfunction()

# Called at the end of the top-level list, once every target exists: every target that links a folder of
# ky_client (directly, or through a static or object library of its own) links ky_client in its place, so that no
# program holds a second copy of the client's code next to the shared one.
function(ky_link_client_library)
  get_property(parts GLOBAL PROPERTY KY_CLIENT_PARTS)
  ky_targets_under(${CMAKE_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(target STREQUAL "ky_client" OR target IN_LIST parts OR type STREQUAL "UTILITY")
      continue()
    endif()
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(items ${target} ${property})
      if(NOT items)
        continue()
      endif()
      set(linked "")
      foreach(item ${items})
        if(item IN_LIST parts)
          set(item ky_client)
        elseif(item MATCHES "^\\$<LINK_ONLY:([A-Za-z0-9_]+)>$" AND CMAKE_MATCH_1 IN_LIST parts)
          set(item "$<LINK_ONLY:ky_client>")
        endif()
        list(APPEND linked "${item}")
      endforeach()
      list(REMOVE_DUPLICATES linked)
      set_target_properties(${target} PROPERTIES ${property} "${linked}")
    endforeach()
  endforeach()
endfunction()
