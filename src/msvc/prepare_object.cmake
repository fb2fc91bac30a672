# Script: turns the clang-built MSVC-ABI object into one GNU ld links into the DLL.
#   -DRAW=<clang's object> -DOBJ=<object for ld> -DDEF=<.def of its exports>
#   -DREADOBJ=llvm-readobj -DNM=llvm-nm -DOBJCOPY=<mingw objcopy> -DPREFIX=ON|OFF
# ld ignores the export directives clang writes (it cannot parse the quoted names), so
# they become a .def file and leave the object. On 32-bit x86 ld looks every .def name
# up with the C prefix "_", which MSVC's C++ names do not carry: PREFIX renames the
# object's "?" symbols (defined and referenced) to "_?..." so the DLL exports them by
# their plain names.
execute_process(COMMAND ${READOBJ} --coff-directives ${RAW} OUTPUT_VARIABLE directives
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${READOBJ} failed on ${RAW}")
endif()
string(REGEX MATCHALL "/EXPORT:\"[^\"]+\"(,DATA)?" exports "${directives}")
if(NOT exports)
  message(FATAL_ERROR "${RAW} exports nothing")
endif()
set(def "LIBRARY vellix2.dll\nEXPORTS\n")
foreach(e ${exports})
  string(REGEX REPLACE "^/EXPORT:\"([^\"]+)\"(,DATA)?$" "\\1" name "${e}")
  if(e MATCHES ",DATA$")
    string(APPEND def "    \"${name}\" DATA\n")
  else()
    string(APPEND def "    \"${name}\"\n")
  endif()
endforeach()
file(WRITE ${DEF}.tmp "${def}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${DEF}.tmp ${DEF})

set(args --remove-section=.drectve)
if(PREFIX)
  execute_process(COMMAND ${NM} ${RAW} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${RAW}")
  endif()
  string(REGEX MATCHALL "[^\n ]+\n" names "${symbols}")
  set(renames "")
  foreach(n ${names})
    string(STRIP "${n}" n)
    if(n MATCHES "^\\?")
      string(APPEND renames "${n} _${n}\n")
    endif()
  endforeach()
  file(WRITE ${OBJ}.renames "${renames}")
  list(APPEND args --redefine-syms=${OBJ}.renames)
endif()
execute_process(COMMAND ${OBJCOPY} ${args} ${RAW} ${OBJ} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${OBJCOPY} failed on ${RAW}")
endif()
