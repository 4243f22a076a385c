# Installing and packaging: the library with its SONAME, the header, the
# simulator (for the tool's --simulate and demo), pkg-config and CMake package
# files, udev rules generated from the support list, and a Debian package.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set_target_properties(velmorSdk PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
install(TARGETS velmorSdk EXPORT velmorSdkTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${CMAKE_SOURCE_DIR}/include/velmorSdk.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

set(VELMOR_SIMULATOR_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/velmorSdk)
install(TARGETS simhid LIBRARY DESTINATION ${VELMOR_SIMULATOR_INSTALL_DIR})

set(VELMOR_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/velmorSdk)
install(EXPORT velmorSdkTargets NAMESPACE velmorSdk:: DESTINATION ${VELMOR_CMAKE_DIR})
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/velmorSdkConfig.cmake.in
  ${CMAKE_BINARY_DIR}/generated/velmorSdkConfig.cmake INSTALL_DESTINATION ${VELMOR_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/generated/velmorSdkConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/generated/velmorSdkConfig.cmake
  ${CMAKE_BINARY_DIR}/generated/velmorSdkConfigVersion.cmake DESTINATION ${VELMOR_CMAKE_DIR})

# The pkg-config file finds the prefix from its own place, so the tree can be
# installed under any prefix (the Debian package uses /usr).
file(RELATIVE_PATH VELMOR_PC_TO_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
configure_file(${CMAKE_SOURCE_DIR}/cmake/velmorSdk.pc.in ${CMAKE_BINARY_DIR}/generated/velmorSdk.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/generated/velmorSdk.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# udev reads its rules from lib/udev/rules.d under the prefix, not from the
# multiarch library folder.
set(VELMOR_UDEV_RULES ${CMAKE_BINARY_DIR}/generated/70-velmor-keyboards.rules)
add_custom_command(OUTPUT ${VELMOR_UDEV_RULES}
  COMMAND ${CMAKE_COMMAND} -DLIST=${CMAKE_SOURCE_DIR}/src/device/tables/supportHidList.json
          -DOUT=${VELMOR_UDEV_RULES} -P ${CMAKE_SOURCE_DIR}/cmake/UdevRules.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/src/device/tables/supportHidList.json ${CMAKE_SOURCE_DIR}/cmake/UdevRules.cmake)
add_custom_target(velmorSdk_udev_rules ALL DEPENDS ${VELMOR_UDEV_RULES})
install(FILES ${VELMOR_UDEV_RULES} DESTINATION lib/udev/rules.d)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmorsdk)
set(CPACK_PACKAGE_CONTACT "velmorSdk maintainers <maintainers@velmorsdk.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Keyboard SDK for RGB and Hall-effect gaming keyboards, with the velmor tool")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_STRIP_FILES ON)
# Debian's runtime packages of the libraries that the library and the tool load.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libc6, libstdc++6, libgcc-s1, libtinyxml2.6.2v5, libcjson1, libhidapi-hidraw0, libfmt9, libgif7")
include(CPack)
