# Install rules, the CMake package, pkg-config files and packages (cpack: DEB on Linux,
# ZIP for Windows). Layout under the prefix P:
#   P/include/vellix2/*.h                  the library's headers and version.h
#   P/include/vellix2/softplatform/        the software platform's windows.h, ddraw.h and
#                                          softplatform/hooks.h (Linux)
#   P/lib/libvellix2.so.1 ...              the shared libraries (Windows: P/bin/vellix2.dll,
#                                          P/lib/libvellix2.dll.a for mingw hosts and
#                                          P/lib/vellix2.lib for MSVC hosts)
#   P/lib/cmake/Vellix2/                   find_package(Vellix2 CONFIG)
#   P/lib/pkgconfig/vellix2*.pc            pkg-config
#   P/include/vellix2/sdl2.h, P/lib/libvellix2-sdl2.so.1
#                                          the SDL2 bridge, where SDL2 was found
#   P/bin/vellix2, P/share/man/man1/       the tool and its manual page
# Components: runtime (shared objects), sdl2 (the SDL2 bridge's shared object), dev (headers, CMake and pkg-config files, the
# link-time names), tool (the command-line tool and its manual page), docs (the API
# reference, P/share/doc/Vellix2/html with the gallery in html/gallery, when built). The
# licence goes with the shared objects: P/share/doc/Vellix2/LICENSE.
include(CMakePackageConfigHelpers)

set(VELLIX2_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Vellix2)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/vellix2
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev)
install(FILES ${PROJECT_BINARY_DIR}/include/vellix2/version.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vellix2 COMPONENT dev)

set(VELLIX2_EXPORTED_TARGETS vellix2)
if(NOT WIN32)
  list(APPEND VELLIX2_EXPORTED_TARGETS softplatform)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/softplatform/include/
          DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vellix2/softplatform COMPONENT dev)
endif()
install(TARGETS ${VELLIX2_EXPORTED_TARGETS} EXPORT Vellix2Targets
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime
                NAMELINK_COMPONENT dev
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev)

# Windows: vellix2.lib beside libvellix2.dll.a, the import library of the DLL's MSVC-ABI
# names and C functions for hosts built by MSVC (the package chooses it for them).
if(WIN32 AND VELLIX2_MSVC_ABI)
  install(FILES ${VELLIX2_MSVC_IMPLIB} DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev)
endif()

# The SDL2 bridge: an export set of its own, which find_package(Vellix2 COMPONENTS sdl2)
# loads (Vellix2::sdl2).
if(TARGET vellix2_sdl2)
  install(FILES ${PROJECT_SOURCE_DIR}/sdl2/include/vellix2/sdl2.h
          DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vellix2 COMPONENT dev)
  install(TARGETS vellix2_sdl2 EXPORT Vellix2Sdl2Targets
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT sdl2 NAMELINK_COMPONENT dev)
  install(EXPORT Vellix2Sdl2Targets NAMESPACE Vellix2:: DESTINATION ${VELLIX2_CMAKE_DIR}
          COMPONENT dev)
endif()

# The CMake package: Vellix2::vellix2 (and Vellix2::softplatform), paths relative to the
# package's own folder so the installed tree can move.
install(EXPORT Vellix2Targets NAMESPACE Vellix2:: DESTINATION ${VELLIX2_CMAKE_DIR}
        COMPONENT dev)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/Vellix2Config.cmake.in
                              ${PROJECT_BINARY_DIR}/Vellix2Config.cmake
                              INSTALL_DESTINATION ${VELLIX2_CMAKE_DIR})
# A host asking for 1.x gets any 1.y, y >= x: the major version is the ABI.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/Vellix2ConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/Vellix2Config.cmake
              ${PROJECT_BINARY_DIR}/Vellix2ConfigVersion.cmake
        DESTINATION ${VELLIX2_CMAKE_DIR} COMPONENT dev)

# pkg-config: the prefix is found from the .pc file's own place, so it moves with it.
file(RELATIVE_PATH VELLIX2_PC_TO_PREFIX
     /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" VELLIX2_PC_TO_PREFIX "${VELLIX2_PC_TO_PREFIX}")
if(WIN32)
  set(VELLIX2_PC_REQUIRES "")
  set(VELLIX2_PC_PLATFORM_LIBS "-lddraw -lgdi32 -ldxguid")
else()
  set(VELLIX2_PC_REQUIRES "Requires: vellix2-softplatform = ${SOFTPLATFORM_VERSION}")
  set(VELLIX2_PC_PLATFORM_LIBS "")
  configure_file(${PROJECT_SOURCE_DIR}/packaging/vellix2-softplatform.pc.in
                 ${PROJECT_BINARY_DIR}/vellix2-softplatform.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/vellix2-softplatform.pc
          DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)
endif()
configure_file(${PROJECT_SOURCE_DIR}/packaging/vellix2.pc.in ${PROJECT_BINARY_DIR}/vellix2.pc
               @ONLY)
if(TARGET vellix2_sdl2)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/vellix2-sdl2.pc.in
                 ${PROJECT_BINARY_DIR}/vellix2-sdl2.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/vellix2-sdl2.pc
          DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)
endif()
install(FILES ${PROJECT_BINARY_DIR}/vellix2.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)

# The tool and its manual page, written by help2man from --help and --version.
if(TARGET vellix2_tool)
  install(TARGETS vellix2_tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tool)
  find_program(VELLIX2_HELP2MAN help2man)
  if(VELLIX2_HELP2MAN)
    set(page ${PROJECT_BINARY_DIR}/man/vellix2.1)
    add_custom_command(
      OUTPUT ${page}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
      COMMAND ${VELLIX2_HELP2MAN} --no-info --section=1 --source=Vellix2
              "--name=apply the Vellix2 2-D effects to PNG images"
              --output=${page} $<TARGET_FILE:vellix2_tool>
      COMMAND gzip -9 -n -f ${page}
      DEPENDS vellix2_tool
      COMMENT "Writing the vellix2(1) manual page" VERBATIM)
    add_custom_target(vellix2_man ALL DEPENDS ${page}.gz)
    install(FILES ${page}.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT tool)
  else()
    message(STATUS "help2man not found: no manual page for the vellix2 tool")
  endif()
endif()

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT runtime)

# The API reference, when the docs target has built it.
install(DIRECTORY ${PROJECT_BINARY_DIR}/docs/html DESTINATION ${CMAKE_INSTALL_DOCDIR}
        COMPONENT docs OPTIONAL)

include(${PROJECT_SOURCE_DIR}/cmake/Vellix2Package.cmake)
