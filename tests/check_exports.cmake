cmake_policy(SET CMP0057 NEW)
# Checks that the shared library exports exactly the public interface: every exported
# name belongs to an exported class, is an exported free function or a function of the
# C interface, and every exported class, free function and C function is there.
# On Linux LIBRARY is the .so (64-bit or i386), read with nm; for Windows it is the DLL
# (Win64 or Win32), whose export table OBJDUMP prints and CXXFILT demangles.
if(OBJDUMP)
  execute_process(COMMAND ${OBJDUMP} -p ${LIBRARY} OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} failed on ${LIBRARY}")
  endif()
  # The name table: "[   n] name" lines after "[Ordinal/Name Pointer] Table", up to the
  # next empty line. Brackets and semicolons would confuse CMake's lists.
  string(REPLACE "[" "<" dump "${dump}")
  string(REPLACE "]" ">" dump "${dump}")
  string(REPLACE ";" "," dump "${dump}")
  string(REPLACE "\n" ";" dump_lines "${dump}")
  set(mangled "")
  set(msvc_names "")
  set(inside FALSE)
  foreach(line ${dump_lines})
    if(line MATCHES "<Ordinal/Name Pointer> Table")
      set(inside TRUE)
    elseif(inside AND line MATCHES "^[ \t]*<[ 0-9]+> (\\?[^ \t]+)$")
      # MSVC-decorated: checked on their own below.
      list(APPEND msvc_names "${CMAKE_MATCH_1}")
    elseif(inside AND line MATCHES "^[ \t]*<[ 0-9]+> ([^ \t]+)$")
      # 32-bit Windows decorates __stdcall names with "@<argument bytes>" (and may keep
      # the C prefix "_"): undecorated, they demangle like the 64-bit ones.
      # The C interface's names must stay plain (__cdecl): only C++ names are undecorated.
      set(name "${CMAKE_MATCH_1}")
      if(name MATCHES "^_?_Z")
        string(REGEX REPLACE "@[0-9]+$" "" name "${name}")
        string(REGEX REPLACE "^_(_Z)" "\\1" name "${name}")
      endif()
      string(APPEND mangled "0 T ${name}\n")
    elseif(inside AND line MATCHES "^[ \t]*$")
      break()
    endif()
  endforeach()
  # In the same "<address> <type> <name>" form as nm's, demangled.
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/exports.txt "${mangled}")
  # -n: the names carry no C prefix now, whatever the demangler's target expects.
  execute_process(COMMAND ${CXXFILT} -n INPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/exports.txt
                  OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${CXXFILT} failed")
  endif()
else()
  execute_process(COMMAND nm -D -C --defined-only ${LIBRARY} OUTPUT_VARIABLE symbols
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "nm failed on ${LIBRARY}")
  endif()
endif()
set(classes CSurfaceWrapper CSurfaceDC PixelFormat MVector2 MVector3 MMatrix44)
set(functions HasMMXsupport ScaleRotatePoint BuildScaledRotatedVertexList
    GetBoundingRectOfVertexList Rotate RotateBoundRect RotateRect BltTex BltTexTrans BltTexTri
    BltTexTriTrans BltRotate BuildScaledRotatedVertexList3d AALine)
# The C interface (vellix2_c.h): plain names, on 32-bit Windows too (__cdecl).
set(c_functions
    vx_aa_line vx_blt_rotate vx_blt_tex vx_blt_tex_trans vx_blt_tex_tri vx_blt_tex_tri_trans
    vx_build_scaled_rotated_vertex_list vx_build_scaled_rotated_vertex_list_3d
    vx_get_bounding_rect_of_vertex_list vx_has_mmx_support vx_matrix44_add
    vx_matrix44_add_assign vx_matrix44_identity vx_matrix44_init vx_matrix44_mul
    vx_matrix44_mul_assign vx_matrix44_rotate vx_matrix44_scale vx_matrix44_sub
    vx_matrix44_translate vx_pixel_format_get_high_component vx_pixel_format_get_low_component
    vx_pixel_format_get_middle_component vx_pixel_format_get_rgb vx_pixel_format_init
    vx_pixel_format_init_format vx_pixel_format_set_format vx_rotate_bound_rect
    vx_rotate_points vx_rotate_rect vx_rotate_xy vx_scale_rotate_point
    vx_surface_dc_create_context vx_surface_dc_destroy vx_surface_dc_destroy_context
    vx_surface_dc_get_hdc vx_surface_dc_init vx_surface_wrapper_blt
    vx_surface_wrapper_blt_alpha_color vx_surface_wrapper_blt_alpha_const
    vx_surface_wrapper_blt_alpha_plane vx_surface_wrapper_blt_alpha_plane_rotate
    vx_surface_wrapper_blt_alpha_plane_rotate2 vx_surface_wrapper_blt_fast
    vx_surface_wrapper_bump_blt vx_surface_wrapper_clip_rects vx_surface_wrapper_destroy
    vx_surface_wrapper_disable_mmx vx_surface_wrapper_fill_surface
    vx_surface_wrapper_get_b_bit_mask vx_surface_wrapper_get_bytes_per_pixel
    vx_surface_wrapper_get_color_key vx_surface_wrapper_get_direct_draw
    vx_surface_wrapper_get_g_bit_mask vx_surface_wrapper_get_height
    vx_surface_wrapper_get_r_bit_mask vx_surface_wrapper_get_rgb_bit_count
    vx_surface_wrapper_get_surface vx_surface_wrapper_get_width vx_surface_wrapper_init
    vx_surface_wrapper_lock vx_surface_wrapper_make_mask vx_surface_wrapper_match_color
    vx_surface_wrapper_release vx_surface_wrapper_shadow_blt
    vx_surface_wrapper_shadow_blt_with_mask vx_surface_wrapper_unlock
    vx_surface_wrapper_use_mmx vx_vector2_add vx_vector2_add_assign vx_vector2_ccw
    vx_vector2_dot vx_vector2_equal vx_vector2_force_length vx_vector2_get_point
    vx_vector2_init vx_vector2_init_point vx_vector2_init_size vx_vector2_length
    vx_vector2_less vx_vector2_normalize vx_vector2_rotate vx_vector2_scale
    vx_vector2_scale_assign vx_vector2_sub vx_vector2_sub_assign vx_vector3_add
    vx_vector3_add_assign vx_vector3_cross vx_vector3_cross_assign vx_vector3_dot
    vx_vector3_equal vx_vector3_force_length vx_vector3_init vx_vector3_length vx_vector3_less
    vx_vector3_normalize vx_vector3_scale vx_vector3_scale_assign vx_vector3_sub
    vx_vector3_sub_assign vx_vector3_transform vx_version)
string(REPLACE "\n" ";" lines "${symbols}")
set(found "")
set(stray "")
foreach(line ${lines})
  # "<address> <type> <demangled name>"
  if(NOT line MATCHES "^[0-9a-fA-F]+ [A-Za-z] (.*)$")
    continue()
  endif()
  set(name "${CMAKE_MATCH_1}")
  string(REGEX REPLACE "@@?VELLIX2_1(\\.1)?$" "" name "${name}")
  if(name MATCHES "^VELLIX2_1(\\.1)?$")
    continue()
  endif()
  set(ok FALSE)
  foreach(c ${classes})
    if(name MATCHES "^${c}::" OR name MATCHES "^(vtable|typeinfo|typeinfo name) for ${c}$")
      set(ok TRUE)
      list(APPEND found ${c})
    endif()
  endforeach()
  foreach(f ${functions})
    if(name MATCHES "^${f}\\(")
      set(ok TRUE)
      list(APPEND found ${f})
    endif()
  endforeach()
  if(name IN_LIST c_functions)
    set(ok TRUE)
    list(APPEND found ${name})
  endif()
  if(NOT ok)
    list(APPEND stray "${name}")
  endif()
endforeach()
set(missing "")
foreach(x ${classes} ${functions} ${c_functions})
  if(NOT x IN_LIST found)
    list(APPEND missing ${x})
  endif()
endforeach()
if(stray OR missing)
  message(FATAL_ERROR "exported interface differs.\n  not part of the interface: ${stray}\n  missing: ${missing}")
endif()

# A DLL with the MSVC ABI too (UNDNAME given): its MSVC-decorated names, demangled, belong
# to the same classes and functions, and each class and function has them.
if(UNDNAME)
  string(REPLACE ";" "\n" msvc_text "${msvc_names}")
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/exports_msvc.txt "${msvc_text}\n")
  execute_process(COMMAND ${UNDNAME} INPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/exports_msvc.txt
                  OUTPUT_VARIABLE demangled RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${UNDNAME} failed")
  endif()
  string(REPLACE ";" "," demangled "${demangled}")
  string(REPLACE "\n" ";" lines "${demangled}")
  set(found "")
  set(stray "")
  foreach(name ${lines})
    # llvm-undname echoes each name before its demangled form.
    if(name STREQUAL "" OR name MATCHES "^\\?")
      continue()
    endif()
    set(ok FALSE)
    foreach(c ${classes})
      if(name MATCHES "[ ]${c}::" OR name MATCHES "^const ${c}::`vftable'$")
        set(ok TRUE)
        list(APPEND found ${c})
      endif()
    endforeach()
    foreach(f ${functions})
      if(name MATCHES " ${f}\\(")
        set(ok TRUE)
        list(APPEND found ${f})
      endif()
    endforeach()
    if(NOT ok)
      list(APPEND stray "${name}")
    endif()
  endforeach()
  set(missing "")
  foreach(x ${classes} ${functions})
    if(NOT x IN_LIST found)
      list(APPEND missing ${x})
    endif()
  endforeach()
  if(stray OR missing)
    message(FATAL_ERROR "MSVC-decorated exports differ.\n  not part of the interface: ${stray}\n  missing: ${missing}")
  endif()
  message(STATUS "MSVC-decorated exports: the public interface")
endif()
message(STATUS "exports: exactly the public interface")
