// The header in C++ whose standard library has another container layout
// (the build compiles this file with the old string ABI and with debug
// containers): no container export is declared, the C forms are.
#include "velmorSdk.h"

#ifdef VELMOR_CONTAINER_EXPORTS
#error "container exports declared for a standard library of another layout"
#endif

int32_t (*const listPaths)(VelmorPathText*, int32_t, int32_t*) = velmor_GetHidInfoList;
