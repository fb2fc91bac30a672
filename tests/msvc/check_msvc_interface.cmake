cmake_policy(SET CMP0057 NEW)
# Checks that the DLL's two C++ interfaces are one: the MSVC-mode test host imports
# exactly the DLL's MSVC-decorated exports (all but the tables of virtual operations,
# which MSVC exports with a class and hosts never import), and the same host source
# compiled in GNU mode asks for g++ names the DLL exports, every one of them but the
# deleting destructors, tables, type information and private static data that hosts do
# not name. So the declarations the hosts see give the g++ names of the DLL in GNU mode
# and its MSVC names in MSVC mode: the same signatures in both decorations.
#   -DDLL=vellix2.dll -DHOST=msvc_host.exe -DGNU_OBJ=<host compiled in GNU mode>
#   -DOBJDUMP=<mingw objdump> -DNM=llvm-nm

function(read_dump file out)
  execute_process(COMMAND ${OBJDUMP} -p ${file} OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} failed on ${file}")
  endif()
  string(REPLACE ";" "," dump "${dump}")
  string(REPLACE "[" "<" dump "${dump}")
  string(REPLACE "]" ">" dump "${dump}")
  string(REPLACE "\n" ";" lines "${dump}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# The DLL's export table.
read_dump(${DLL} lines)
set(msvc_exports "")
set(gnu_exports "")
set(inside FALSE)
foreach(line ${lines})
  if(line MATCHES "<Ordinal/Name Pointer> Table")
    set(inside TRUE)
  elseif(inside AND line MATCHES "^[ \t]*<[ 0-9]+> ([^ \t]+)$")
    set(name "${CMAKE_MATCH_1}")
    if(name MATCHES "^\\?")
      list(APPEND msvc_exports "${name}")
    elseif(name MATCHES "^_+Z")
      string(REGEX REPLACE "^_+Z" "_Z" name "${name}")
      list(APPEND gnu_exports "${name}")
    endif()
  elseif(inside AND line MATCHES "^[ \t]*$")
    break()
  endif()
endforeach()

# The MSVC host's imports from vellix2.dll.
read_dump(${HOST} lines)
set(host_imports "")
set(inside FALSE)
foreach(line ${lines})
  if(line MATCHES "DLL Name: (.*)$")
    string(TOLOWER "${CMAKE_MATCH_1}" dll_name)
    if(dll_name STREQUAL "vellix2.dll")
      set(inside TRUE)
    else()
      set(inside FALSE)
    endif()
  elseif(inside AND line MATCHES "^[ \t]+[0-9a-fA-F]+[ \t]+[0-9]+[ \t]+([^ \t]+)")
    list(APPEND host_imports "${CMAKE_MATCH_1}")
  elseif(inside AND line MATCHES "^[ \t]*$" AND host_imports)
    set(inside FALSE)
  endif()
endforeach()

# The g++ names the GNU-mode compile of the host imports.
execute_process(COMMAND ${NM} --undefined-only ${GNU_OBJ} OUTPUT_VARIABLE nm_out
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${GNU_OBJ}")
endif()
string(REGEX MATCHALL "__imp_[^\n ]+" gnu_refs "${nm_out}")
set(gnu_imports "")
foreach(ref ${gnu_refs})
  string(REGEX REPLACE "^__imp_" "" name "${ref}")
  if(name MATCHES "^_+Z")
    string(REGEX REPLACE "^_+Z" "_Z" name "${name}")
    list(APPEND gnu_imports "${name}")
  endif()
endforeach()

set(problems "")
foreach(name ${host_imports})
  if(NOT name IN_LIST msvc_exports)
    string(APPEND problems "\n  the MSVC host imports ${name}, which the DLL does not export")
  endif()
endforeach()
foreach(name ${msvc_exports})
  # Exported with the class but never imported: its tables of virtual operations (a host
  # builds through the DLL's constructors) and the defaulted copy assignment of
  # PixelFormat, which is trivial (a host copies the bytes itself).
  if(NOT name IN_LIST host_imports AND NOT name MATCHES "^\\?\\?_7"
     AND NOT name MATCHES "^\\?\\?4PixelFormat@@")
    string(APPEND problems "\n  the DLL exports ${name}, which the MSVC host does not use")
  endif()
endforeach()
foreach(name ${gnu_imports})
  if(NOT name IN_LIST gnu_exports)
    string(APPEND problems "\n  in GNU mode the host asks for ${name}, which the DLL does not export")
  endif()
endforeach()
foreach(name ${gnu_exports})
  # Not named by hosts: base-object constructors and destructors (C2, D2: the complete
  # ones, C1 and D1, have the same signatures), deleting destructors (D0), tables (_ZTV), type information
  # (_ZTI, _ZTS) and the private static data of the MMX gate.
  if(name MATCHES "D0Ev$" OR name MATCHES "C2E" OR name MATCHES "D2Ev$" OR name MATCHES "^_ZT[VIS]" OR name MATCHES "s_already_run|s_use_mmx")
    continue()
  endif()
  if(NOT name IN_LIST gnu_imports)
    string(APPEND problems "\n  the DLL exports ${name}, which the host in GNU mode does not use")
  endif()
endforeach()
list(LENGTH msvc_exports n_msvc)
list(LENGTH gnu_exports n_gnu)
list(LENGTH host_imports n_host)
list(LENGTH gnu_imports n_gnu_host)
if(problems)
  message(FATAL_ERROR "the two C++ interfaces differ:${problems}")
endif()
if(n_host EQUAL 0 OR n_gnu_host EQUAL 0)
  message(FATAL_ERROR "no imports found (${n_host} MSVC, ${n_gnu_host} GNU)")
endif()
message(STATUS "one interface: ${n_msvc} MSVC exports (${n_host} imported by the MSVC host), "
               "${n_gnu} g++ exports (${n_gnu_host} named by the host in GNU mode)")
