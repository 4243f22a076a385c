# Shared part of the Windows toolchain files: Debian's mingw-w64 for
# VELMOR_WINDOWS_ARCH (i686 or x86_64), posix thread model (std::thread,
# std::mutex). The libraries it links come from
# `scripts/setup-windows <arch>`, in VELMOR_WINDOWS_DEPS (default
# ~/.cache/velmor-windows)/<arch>/prefix, found through their pkg-config files.
# Tests run under Wine (cmake/Windows.cmake).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${VELMOR_WINDOWS_ARCH})
set(VELMOR_WINDOWS_HOST ${VELMOR_WINDOWS_ARCH}-w64-mingw32)
set(CMAKE_C_COMPILER ${VELMOR_WINDOWS_HOST}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELMOR_WINDOWS_HOST}-g++-posix)
set(CMAKE_RC_COMPILER ${VELMOR_WINDOWS_HOST}-windres)

if(DEFINED ENV{VELMOR_WINDOWS_DEPS})
  set(VELMOR_WINDOWS_PREFIX "$ENV{VELMOR_WINDOWS_DEPS}/${VELMOR_WINDOWS_ARCH}/prefix")
else()
  set(VELMOR_WINDOWS_PREFIX "$ENV{HOME}/.cache/velmor-windows/${VELMOR_WINDOWS_ARCH}/prefix")
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${VELMOR_WINDOWS_HOST} ${VELMOR_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} "${VELMOR_WINDOWS_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
