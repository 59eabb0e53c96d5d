# The client's executable needs none of the browser's libraries, and with its browser module beside it every symbol
# that the module and the client's libraries take is there (bound at once, as the dynamic loader does with
# LD_BIND_NOW).
# cmake -DEXE=<KySelQA> -DMODULE=<libKySelQAWeb.so> -P tst_webmodule_link.cmake
execute_process(COMMAND ldd ${EXE} OUTPUT_VARIABLE needed RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ldd failed on ${EXE}")
endif()
foreach(library Qt5WebEngineCore Qt5WebEngineWidgets Qt5WebChannel Qt5Quick KySelQAWeb)
  if(needed MATCHES "lib${library}")
    message(FATAL_ERROR "${EXE} loads lib${library} at start:\n${needed}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_TRACE_LOADED_OBJECTS=1 LD_WARN=yes LD_BIND_NOW=yes
                        LD_PRELOAD=${MODULE} ${EXE}
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if("${out}${err}" MATCHES "undefined symbol|symbol lookup error|cannot")
  message(FATAL_ERROR "${out}${err}")
endif()
message(STATUS "no browser library at start; module and executable complete")
