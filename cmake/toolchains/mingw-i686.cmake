# 32-bit Windows with Debian's mingw-w64, posix thread model (std::thread,
# std::mutex). The libraries it links come from scripts/setup-windows, in
# VELMOR_WINDOWS_DEPS (default ~/.cache/velmor-windows)/prefix, found through
# their pkg-config files. Tests run under Wine (cmake/Windows.cmake).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)

if(DEFINED ENV{VELMOR_WINDOWS_DEPS})
  set(VELMOR_WINDOWS_PREFIX "$ENV{VELMOR_WINDOWS_DEPS}/prefix")
else()
  set(VELMOR_WINDOWS_PREFIX "$ENV{HOME}/.cache/velmor-windows/prefix")
endif()
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32 ${VELMOR_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} "${VELMOR_WINDOWS_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

