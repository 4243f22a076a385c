# 32-bit Windows (see mingw.cmake).
set(VELMOR_WINDOWS_ARCH i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
