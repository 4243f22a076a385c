# 64-bit Windows (see mingw.cmake).
set(VELMOR_WINDOWS_ARCH x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
