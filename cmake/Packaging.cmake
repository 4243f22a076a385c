# Installing and packaging: the library with its SONAME, the header, the
# simulator (for the tool's --simulate and demo), pkg-config and CMake package
# files, udev rules generated from the support list, and Debian packages.
# Install components are the Debian packages: libvelmorsdk1 (library, udev
# rules), libvelmorsdk-dev (header, .so link, pkg-config, CMake package, API
# reference), velmor (tool, simulated keyboard, man pages, completions) and
# python3-velmor (Python package).

# Debian keeps libraries in the multiarch folder (lib/x86_64-linux-gnu), where
# its loader, pkg-config and CMake look under /usr and /usr/local alike;
# GNUInstallDirs would choose it for the prefix /usr only.
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE} CACHE PATH "Object code libraries (LIBDIR)")
endif()
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set_target_properties(velmorSdk PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
install(TARGETS velmorSdk EXPORT velmorSdkTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libvelmorsdk1 NAMELINK_COMPONENT libvelmorsdk-dev
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${CMAKE_SOURCE_DIR}/include/velmorSdk.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  COMPONENT libvelmorsdk-dev)

set(VELMOR_SIMULATOR_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/velmorSdk)
install(TARGETS simhid LIBRARY DESTINATION ${VELMOR_SIMULATOR_INSTALL_DIR} COMPONENT velmor)

set(VELMOR_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/velmorSdk)
install(EXPORT velmorSdkTargets NAMESPACE velmorSdk:: DESTINATION ${VELMOR_CMAKE_DIR} COMPONENT libvelmorsdk-dev)
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/velmorSdkConfig.cmake.in
  ${CMAKE_BINARY_DIR}/generated/velmorSdkConfig.cmake INSTALL_DESTINATION ${VELMOR_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/generated/velmorSdkConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/generated/velmorSdkConfig.cmake
  ${CMAKE_BINARY_DIR}/generated/velmorSdkConfigVersion.cmake DESTINATION ${VELMOR_CMAKE_DIR}
  COMPONENT libvelmorsdk-dev)

# The pkg-config file finds the prefix from its own place, so the tree can be
# installed under any prefix (the Debian packages use /usr).
file(RELATIVE_PATH VELMOR_PC_TO_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
configure_file(${CMAKE_SOURCE_DIR}/cmake/velmorSdk.pc.in ${CMAKE_BINARY_DIR}/generated/velmorSdk.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/generated/velmorSdk.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
  COMPONENT libvelmorsdk-dev)

# udev reads its rules from lib/udev/rules.d under the prefix, not from the
# multiarch library folder.
set(VELMOR_UDEV_RULES ${CMAKE_BINARY_DIR}/generated/70-velmor-keyboards.rules)
add_custom_command(OUTPUT ${VELMOR_UDEV_RULES}
  COMMAND ${CMAKE_COMMAND} -DLIST=${CMAKE_SOURCE_DIR}/src/device/tables/supportHidList.json
          -DGAMEPAD_IDS=${CMAKE_SOURCE_DIR}/src/device/gamepad_ids.h
          -DOUT=${VELMOR_UDEV_RULES} -P ${CMAKE_SOURCE_DIR}/cmake/UdevRules.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/src/device/tables/supportHidList.json ${CMAKE_SOURCE_DIR}/src/device/gamepad_ids.h
          ${CMAKE_SOURCE_DIR}/cmake/UdevRules.cmake)
add_custom_target(velmorSdk_udev_rules ALL DEPENDS ${VELMOR_UDEV_RULES})
install(FILES ${VELMOR_UDEV_RULES} DESTINATION lib/udev/rules.d COMPONENT libvelmorsdk1)

# The Debian packages, one per install component. Their metadata lives in
# packaging/debian: the copyright file and changelog that every package
# carries, and a folder per package with its description (summary on the
# first line) and the control files it needs beyond the generated ones.
set(VELMOR_DEBIAN_DIR ${CMAKE_SOURCE_DIR}/packaging/debian)
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_PACKAGE_NAME velmorsdk)
set(CPACK_PACKAGE_CONTACT "velmorSdk maintainers <maintainers@velmorsdk.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_LIBVELMORSDK1_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_LIBVELMORSDK-DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_VELMOR_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PYTHON3-VELMOR_PACKAGE_SECTION python)
set(CPACK_DEBIAN_PYTHON3-VELMOR_PACKAGE_ARCHITECTURE all)
# The packages take over the files of the one package velmorsdk 1.0.9.
foreach(package LIBVELMORSDK1 LIBVELMORSDK-DEV VELMOR)
  set(CPACK_DEBIAN_${package}_PACKAGE_BREAKS "velmorsdk (<< 1.0.9-1)")
  set(CPACK_DEBIAN_${package}_PACKAGE_REPLACES "velmorsdk (<< 1.0.9-1)")
endforeach()

# What a program needs of the library: the shlibs file tells dpkg-shlibdeps,
# for this build's packages and for everything built against the library.
set(VELMOR_LIBRARY_DEPENDENCY "libvelmorsdk1 (>= ${PROJECT_VERSION})")
set(VELMOR_LIBRARY_CONTROL ${CMAKE_BINARY_DIR}/generated/debian/libvelmorsdk1)
configure_file(${VELMOR_DEBIAN_DIR}/libvelmorsdk1/shlibs.in ${VELMOR_LIBRARY_CONTROL}/shlibs @ONLY)
set(CPACK_DEBIAN_LIBVELMORSDK1_PACKAGE_CONTROL_EXTRA ${VELMOR_LIBRARY_CONTROL}/shlibs
  ${VELMOR_DEBIAN_DIR}/libvelmorsdk1/triggers
  ${VELMOR_DEBIAN_DIR}/libvelmorsdk1/postinst ${VELMOR_DEBIAN_DIR}/libvelmorsdk1/postrm)
# The development files belong to exactly this build of the library; the
# Python package loads the library at run time, where dpkg-shlibdeps cannot
# see it.
set(CPACK_DEBIAN_LIBVELMORSDK-DEV_PACKAGE_DEPENDS "libvelmorsdk1 (= ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})")
set(CPACK_DEBIAN_PYTHON3-VELMOR_PACKAGE_DEPENDS "python3, ${VELMOR_LIBRARY_DEPENDENCY}")
# Copyright file and changelog are added to each package once it is
# installed into its folder, and its programs and libraries are stripped as
# Debian strips them and given their dependencies.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/DebianPackageFiles.cmake)
set(CPACK_VELMOR_STRIP ${CMAKE_STRIP})
set(CPACK_VELMOR_DEBIAN_DIR ${VELMOR_DEBIAN_DIR})
set(CPACK_VELMOR_SHLIBS ${VELMOR_LIBRARY_CONTROL}/shlibs)

# The packages are the components that the whole project installs, so CPack
# is set up once every folder has added its install rules; a component with
# no folder in packaging/debian is a mistake, not a package.
function(velmor_debian_packages)
  get_cmake_property(components COMPONENTS)
  foreach(component IN LISTS components)
    set(description ${VELMOR_DEBIAN_DIR}/${component}/description)
    if(NOT EXISTS ${description})
      message(FATAL_ERROR "Install component '${component}' has no Debian package: add ${description}")
    endif()
    string(TOUPPER ${component} name)
    set(CPACK_DEBIAN_${name}_PACKAGE_NAME ${component})
    file(READ ${description} CPACK_DEBIAN_${name}_DESCRIPTION)
  endforeach()
  set(CPACK_COMPONENTS_ALL ${components})
  include(CPack)
endfunction()
cmake_language(DEFER CALL velmor_debian_packages)
