# Writes the dynamic list of the client's executable: every symbol of the browser module's dynamic table. Those the
# module leaves undefined and the executable defines are exported to it; those the module defines stay dynamic
# references in the executable, bound when first called. cmake -DMODULE=<module> -DOUT=<list> -P KyWebDynamicList.cmake
execute_process(COMMAND nm -D --format=posix ${MODULE} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${MODULE}")
endif()
string(REPLACE "\n" ";" lines "${out}")
set(text "{\n")
foreach(line ${lines})
  string(REGEX MATCH "^[^ @]+" sym "${line}")
  if(sym)
    string(APPEND text "  ${sym};\n")
  endif()
endforeach()
string(APPEND text "};\n")
file(WRITE ${OUT}.tmp "${text}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUT}.tmp ${OUT})
