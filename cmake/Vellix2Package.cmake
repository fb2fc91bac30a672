# Packages made by cpack from the install rules (cmake/Vellix2Install.cmake):
#   Linux:   cpack -G DEB  ->  libvellix2-1 (shared objects), libvellix2-dev (headers, CMake
#            and pkg-config files; depends on libvellix2-1) and vellix2 (the tool)
#   Windows: cpack -G ZIP  ->  one archive with the DLL, its import library, the headers,
#            the CMake package and pkg-config files
set(CPACK_PACKAGE_NAME Vellix2)
set(CPACK_PACKAGE_VENDOR "The Vellix2 developers")
# MIT licence (Debian's short name Expat, in packaging/copyright).
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RPM_PACKAGE_LICENSE MIT)
set(CPACK_PACKAGE_CONTACT "Vellix2 maintainers <maintainers@vellix2.invalid>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME
      "Vellix2-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}")
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL runtime dev)
  if(TARGET vellix2_sdl2)
    list(APPEND CPACK_COMPONENTS_ALL sdl2)
  endif()
  if(TARGET vellix2_tool)
    list(APPEND CPACK_COMPONENTS_ALL tool)
  endif()
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://vellix2.invalid/")
  set(vellix2_deb_version "${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}")

  # Depends from the ELF files (dpkg-shlibdeps); the libraries of this build are found
  # in the build tree, and the packages that carry them are named by hand below.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
      ${PROJECT_BINARY_DIR}/src ${PROJECT_BINARY_DIR}/softplatform ${PROJECT_BINARY_DIR}/sdl2)
  # The shlibs file that lets other packages' dpkg-shlibdeps depend on libvellix2-1.
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")

  set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libvellix2-1)
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
  # ldconfig runs through dpkg's trigger when the libraries are installed or removed.
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/triggers)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  string(JOIN "\n" CPACK_DEBIAN_RUNTIME_DESCRIPTION
      "software 2-D effects for DirectDraw-style surfaces"
      "Vellix2 draws constant-alpha and alpha-plane blends, shadows, bump mapping,"
      "textured quads and rotation, clipped blits and masks onto DirectDraw-style"
      "surfaces, with SSE2 and AVX2 kernels chosen at run time. This package holds"
      "the shared library and its in-memory DirectDraw, GDI and USER platform.")
  set(CPACK_DEBIAN_DEV_PACKAGE_NAME libvellix2-dev)
  set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
  set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libvellix2-1 (= ${vellix2_deb_version})")
  set(CPACK_DEBIAN_DEV_PACKAGE_SHLIBDEPS OFF)
  string(JOIN "\n" CPACK_DEBIAN_DEV_DESCRIPTION
      "software 2-D effects for DirectDraw-style surfaces - development files"
      "Vellix2 draws blends, shadows, bump mapping, textured quads and rotation onto"
      "DirectDraw-style surfaces. This package holds the headers, the CMake package"
      "(find_package(Vellix2)) and the pkg-config files vellix2 and"
      "vellix2-softplatform.")
  # The SDL2 bridge: a runtime package of its own, so only hosts that show frames in
  # SDL windows (and the tool's viewer) pull SDL2 in.
  set(CPACK_DEBIAN_SDL2_PACKAGE_NAME libvellix2-sdl2-1)
  set(CPACK_DEBIAN_SDL2_PACKAGE_SECTION libs)
  set(CPACK_DEBIAN_SDL2_PACKAGE_DEPENDS "libvellix2-1 (= ${vellix2_deb_version})")
  set(CPACK_DEBIAN_SDL2_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/triggers)
  string(JOIN "\n" CPACK_DEBIAN_SDL2_DESCRIPTION
      "Vellix2's DirectDraw platform shown in SDL2 windows"
      "The bridge binds the in-memory DirectDraw platform's primary surface to an SDL2"
      "window, so a DirectDraw host program on Linux shows its frames on screen, and"
      "wraps SDL surfaces as DirectDraw surfaces.")
  set(CPACK_DEBIAN_TOOL_PACKAGE_NAME vellix2)
  set(CPACK_DEBIAN_TOOL_PACKAGE_SECTION graphics)
  set(CPACK_DEBIAN_TOOL_PACKAGE_DEPENDS "libvellix2-1 (>= ${vellix2_deb_version})")
  if(TARGET vellix2_sdl2)
    string(APPEND CPACK_DEBIAN_TOOL_PACKAGE_DEPENDS
           ", libvellix2-sdl2-1 (>= ${vellix2_deb_version})")
    # The -dev package carries the bridge's header and link-time name.
    string(APPEND CPACK_DEBIAN_DEV_PACKAGE_DEPENDS
           ", libvellix2-sdl2-1 (= ${vellix2_deb_version}), libsdl2-dev")
  endif()
  string(JOIN "\n" CPACK_DEBIAN_TOOL_DESCRIPTION
      "apply Vellix2's software 2-D effects to PNG images"
      "The vellix2 command turns PNG images into surfaces of a chosen format,"
      "runs one Vellix2 effect on them and writes the result; 'vellix2 gallery'"
      "renders every effect at every surface format into an HTML page.")

  # Each package's copyright and Debian changelog, in its own documentation folder;
  # installed only into the packages (component installs), not by a plain install.
  set(vellix2_changelog ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in
                 ${PROJECT_BINARY_DIR}/packaging/changelog @ONLY)
  add_custom_command(
    OUTPUT ${vellix2_changelog}
    COMMAND gzip -9 -n -c ${PROJECT_BINARY_DIR}/packaging/changelog > ${vellix2_changelog}
    DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog
    COMMENT "Compressing the Debian changelog")
  add_custom_target(vellix2_deb_changelog ALL DEPENDS ${vellix2_changelog})
  set(vellix2_deb_components runtime dev tool)
  if(TARGET vellix2_sdl2)
    list(APPEND vellix2_deb_components sdl2)
  endif()
  foreach(component IN LISTS vellix2_deb_components)
    string(TOUPPER ${component} upper)
    set(package ${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${vellix2_changelog}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package}
            COMPONENT ${component} EXCLUDE_FROM_ALL)
  endforeach()
endif()

include(CPack)
