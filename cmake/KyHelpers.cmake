# Helpers shared by every subsystem, test and benchmark target.

function(ky_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(KY_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The classes built on the embedded browser (their .h, .cpp and .ui files), and every file named *_web.cpp (the
# browser's part of a class that lives outside the module). See ky_add_web_module.
set(KY_WEB_FILES kywebview kywebbridge kywebenginepage kyweburlschemehandler myschemehandler kyschemegate
    addressbookpage
    folderpage mylivepage mymeetingspage noticecenterweb myliveh5window liveplayerwideget myliveh5webenginepage
    mylivewebenginepage ssologinwebpage comperewindow imwindow imwebview imwebbridge imwebenginepage
    interactivetoolh5window interactivetoolh5webenginepage)

# ky_add_library(<target> [DIRS <subdir>...] LIBS <deps>...)
# One static library per subsystem from the .cpp files of its folder (and the listed subfolders), without its
# browser files (KY_WEB_FILES), which go to ky_web.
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
  # Sources that use the embedded browser go to the browser module (ky_add_web_module) instead.
  set(web)
  foreach(src ${sources})
    get_filename_component(base ${src} NAME_WE)
    if(base MATCHES "_web$" OR base IN_LIST KY_WEB_FILES)
      list(APPEND web ${src})
    endif()
  endforeach()
  if(web)
    list(REMOVE_ITEM sources ${web})
    set_property(GLOBAL PROPERTY KY_WEB_SOURCES_${target} ${web})
    set_property(GLOBAL APPEND PROPERTY KY_WEB_OWNERS ${target})
  endif()
  add_library(${target} STATIC ${sources})
  # The code generation of a library does not wait for the libraries it links: the browser's classes and the
  # libraries that use them link each other (ky_add_web_module). Compiling still waits for their generated headers.
  set_target_properties(${target} PROPERTIES AUTOMOC ON AUTOUIC ON AUTOGEN_ORIGIN_DEPENDS OFF)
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

# ky_web_objects(<name> <owners> <sources>): the browser files <sources> of the libraries <owners> compiled once, as the
# object library <name>, with the owners' include paths and definitions.
function(ky_web_objects name owners sources)
  add_library(${name} OBJECT ${sources})
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOUIC ON POSITION_INDEPENDENT_CODE ON)
  foreach(owner ${owners})
    target_include_directories(${name} PRIVATE $<TARGET_PROPERTY:${owner},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${name} PRIVATE $<TARGET_PROPERTY:${owner},COMPILE_DEFINITIONS>)
    target_include_directories(${name} PRIVATE $<TARGET_PROPERTY:${owner},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  target_link_libraries(${name} PRIVATE Qt5::WebEngineWidgets Qt5::WebChannel Qt5::Widgets Qt5::Network Qt5::Gui
    Qt5::Core)
  ky_warnings(${name})
endfunction()

# ky_add_web_module(<executable>): called once every subsystem is defined.
#
# The browser's libraries (QtWebEngine and the ~70 libraries under it) cost a start of the client more than everything
# else before its first window. So the executable holds no browser code: the browser files of every subsystem, and the
# module's own folder src/web, form the module libKySelQAWeb.so beside it, which the executable loads on first use
# (KyWebModule) with its symbols made global. The executable reaches the module only through the seams its entry
# fills, and exports what the module uses of it (a dynamic list made from the module's undefined symbols). Tests,
# benchmarks and tools link the same files as the static library ky_web instead, with ky_webentry, which names the
# linked entry to KyWebModule (ky_link_web_where_needed).
function(ky_add_web_module exe)
  # The meeting window's call-state page and side bar live in src/web; the interfaces they implement stay with their
  # libraries, which have no browser files of their own left.
  set_property(GLOBAL APPEND PROPERTY KY_WEB_OWNERS ky_meetingkit ky_meeting)
  get_property(owners GLOBAL PROPERTY KY_WEB_OWNERS)
  list(REMOVE_DUPLICATES owners)
  set(sources)
  foreach(owner ${owners})
    get_property(own GLOBAL PROPERTY KY_WEB_SOURCES_${owner})
    list(APPEND sources ${own})
  endforeach()
  # The module's own folder: its entry (and, for the tests that link the browser's classes in, the object that
  # names that entry to KyWebModule: ky_webentry).
  set(web_dir ${CMAKE_SOURCE_DIR}/src/web)
  file(GLOB_RECURSE own CONFIGURE_DEPENDS ${web_dir}/*.cpp ${web_dir}/*.h ${web_dir}/*.ui)
  list(FILTER own EXCLUDE REGEX "/kywebentrylinked.cpp$")
  list(APPEND sources ${own})
  set(web_dirs ${web_dir})
  foreach(file ${own})
    get_filename_component(dir ${file} DIRECTORY)
    list(APPEND web_dirs ${dir})
  endforeach()
  list(REMOVE_DUPLICATES web_dirs)
  set(web_qt Qt5::WebEngineWidgets Qt5::WebChannel Qt5::Widgets Qt5::Network Qt5::Gui Qt5::Core)

  ky_web_objects(ky_webobjs "${owners}" "${sources}")
  target_include_directories(ky_webobjs PRIVATE ${web_dirs})
  add_library(ky_web STATIC $<TARGET_OBJECTS:ky_webobjs>)
  target_include_directories(ky_web PUBLIC ${web_dirs})
  # The subsystem libraries and ky_web call each other: a cycle of static libraries, which every target but the client
  # links (the libraries' own code generation must then not wait for what they link).
  target_link_libraries(ky_web PUBLIC ${owners} ${web_qt})
  set_target_properties(ky_web PROPERTIES LINK_INTERFACE_MULTIPLICITY 3)
  foreach(owner ${owners})
    target_link_libraries(${owner} INTERFACE $<$<NOT:$<BOOL:$<TARGET_PROPERTY:KY_WEB_MODULE>>>:ky_web>)
  endforeach()
  set(module_objects $<TARGET_OBJECTS:ky_webobjs>)
  add_library(ky_webentry OBJECT ${web_dir}/kywebentrylinked.cpp)
  target_link_libraries(ky_webentry PUBLIC ky_uikitweb ky_web)
  ky_warnings(ky_webentry)

  add_library(KySelQAWeb MODULE ${module_objects})
  target_link_libraries(KySelQAWeb PRIVATE ${web_qt})
  set_target_properties(KySelQAWeb PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

  set(list ${CMAKE_CURRENT_BINARY_DIR}/KySelQAWeb.dynamic-list)
  add_custom_command(OUTPUT ${list}
    COMMAND ${CMAKE_COMMAND} -DMODULE=$<TARGET_FILE:KySelQAWeb> -DOUT=${list} -P ${CMAKE_SOURCE_DIR}/cmake/KyWebDynamicList.cmake
    DEPENDS KySelQAWeb ${CMAKE_SOURCE_DIR}/cmake/KyWebDynamicList.cmake VERBATIM)
  add_custom_target(KySelQAWeb_list DEPENDS ${list})

  # Every library of the client is linked whole: the module may use what the executable itself does not.
  ky_linked_closure(${exe} libraries)
  set(whole)
  foreach(lib ${libraries})
    get_target_property(type ${lib} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      list(APPEND whole $<TARGET_FILE:${lib}>)
    endif()
  endforeach()
  set_target_properties(${exe} PROPERTIES KY_WEB_MODULE ON LINK_DEPENDS ${list})
  # --as-needed drops the browser's libraries, which the subsystem libraries bring for their other consumers.
  target_link_options(${exe} PRIVATE LINKER:--as-needed LINKER:--whole-archive ${whole} LINKER:--no-whole-archive
    LINKER:--unresolved-symbols=ignore-in-object-files LINKER:-z,lazy LINKER:--dynamic-list=${list})
  add_dependencies(${exe} KySelQAWeb_list)
  # UndefinedBehaviorSanitizer's type checks make the executable's code refer to the browser classes' type
  # information, which the dynamic loader binds at start, not at first use: the sanitizer builds load the module
  # with the executable.
  if(KY_SANITIZE OR KY_FUZZ)
    target_link_options(${exe} PRIVATE LINKER:--no-as-needed $<TARGET_FILE:KySelQAWeb> LINKER:--as-needed)
    add_dependencies(${exe} KySelQAWeb)
  endif()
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

# Called at the end of the top-level list: every executable and shared library but the client and its module that
# links a library with browser files gets the browser's classes (ky_web) and their entry (ky_webentry), which runs
# when the application object is made.
function(ky_link_web_where_needed)
  get_property(owners GLOBAL PROPERTY KY_WEB_OWNERS)
  ky_targets_under(${CMAKE_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(client ${target} KY_WEB_MODULE)
    if(client OR target STREQUAL "KySelQAWeb" OR NOT type MATCHES "EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY")
      continue()
    endif()
    ky_linked_closure(${target} closure)
    # KY_WEB_NO_ENTRY: a target that sets up KyWebModule itself (its own test) gets the classes only.
    get_target_property(no_entry ${target} KY_WEB_NO_ENTRY)
    set(entry ky_webentry)
    if(no_entry)
      set(entry)
    endif()
    foreach(owner ${owners})
      if(owner IN_LIST closure)
        target_link_libraries(${target} PRIVATE ${entry} ky_web)
        break()
      endif()
    endforeach()
  endforeach()
endfunction()
