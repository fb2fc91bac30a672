# Checks that the software platform exports its Win32 functions and interface IDs under
# their C names (C linkage, as Windows' own DLLs do), so C hosts link against it.
# LIBRARY is the platform's shared object, read with nm.
execute_process(COMMAND nm -D --defined-only ${LIBRARY} OUTPUT_VARIABLE symbols
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
set(c_names SetRect SetRectEmpty CopyRect IsRectEmpty EqualRect IntersectRect UnionRect
    OffsetRect PtInRect GetPixel SetPixel SetPixelV SetDIBitsToDevice IntersectClipRect
    GetClipBox GdiFlush CreateDCA DeleteDC GetSystemPaletteEntries DisableThreadLibraryCalls
    DirectDrawCreate IID_IUnknown IID_IDirectDraw IID_IDirectDraw2 IID_IDirectDrawSurface
    IID_IDirectDrawSurface2 IID_IDirectDrawPalette
    DirectDrawCreateEx DirectDrawCreateClipper DirectDrawEnumerateA DirectDrawEnumerateExA
    IID_IDirectDraw4 IID_IDirectDraw7 IID_IDirectDrawSurface3 IID_IDirectDrawSurface4
    IID_IDirectDrawSurface7 IID_IDirectDrawClipper)
set(missing "")
foreach(name ${c_names})
  if(NOT symbols MATCHES "[ \t]${name}\n")
    list(APPEND missing ${name})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "not exported under its C name: ${missing}")
endif()
message(STATUS "platform exports: every function under its C name")
