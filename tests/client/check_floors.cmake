cmake_minimum_required(VERSION 3.16)
# Fails when the ground floor's link closure (GROUND, comma-separated targets) holds anything of ours beyond the
# ground floor, or when a library other than the roof's browser part links the application (ROOF_LINKERS: the
# libraries whose link closure holds ky_app).
string(REPLACE "," ";" ground "${GROUND}")
foreach(target ${ground})
  if(NOT target MATCHES "^(ky_appcore|ky_singleapplication)$")
    message(FATAL_ERROR "the ground floor links ${target}")
  endif()
endforeach()
string(REPLACE "," ";" linkers "${ROOF_LINKERS}")
list(REMOVE_ITEM linkers ky_clientweb)
if(linkers)
  message(FATAL_ERROR "libraries below the roof link ky_app: ${linkers}")
endif()
message(STATUS "ground floor: ${GROUND}; libraries linking the application: ${ROOF_LINKERS}")
