# Checks that calls run one way, from the C++ interface down to the C interface: no
# object of the library but the shared member sources (src/members/) refers to a member
# or free function of the C++ interface. OBJECTS is the |-separated list of the library's
# objects; NM reads their undefined symbols, demangled.
string(REPLACE "|" ";" objects "${OBJECTS}")
set(interface "(CSurfaceWrapper|CSurfaceDC|PixelFormat|MVector2|MVector3|MMatrix44)::|"
              "^(HasMMXsupport|ScaleRotatePoint|BuildScaledRotatedVertexList|"
              "GetBoundingRectOfVertexList|Rotate|RotateBoundRect|RotateRect|BltTex|"
              "BltTexTrans|BltTexTri|BltTexTriTrans|BltRotate|BuildScaledRotatedVertexList3d|"
              "AALine)\\(")
string(CONCAT interface ${interface})
set(checked 0)
set(faults "")
foreach(object ${objects})
  if(object MATCHES "/members/")
    continue()
  endif()
  execute_process(COMMAND ${NM} -C -u ${object} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${object}")
  endif()
  math(EXPR checked "${checked} + 1")
  string(REPLACE ";" "," symbols "${symbols}")
  string(REPLACE "\n" ";" lines "${symbols}")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*U[ \t]+" "" name "${line}")
    if(name MATCHES "${interface}")
      string(APPEND faults "  ${object}: ${name}\n")
    endif()
  endforeach()
endforeach()
if(checked EQUAL 0)
  message(FATAL_ERROR "no objects checked")
endif()
if(faults)
  message(FATAL_ERROR "the library calls its own C++ interface:\n${faults}")
endif()
message(STATUS "${checked} objects call no member or free function of the C++ interface")
