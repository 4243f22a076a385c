// Load and unload of velmorSdk.dll. The process-wide containers are built and
// destroyed by the C++ runtime around this; the library only declines thread
// notifications, and stops the ticks of timers still running when it is
// freed, so that no tick runs into code that is gone. At process exit the
// timer thread has ended already and nothing is stopped.
#include <windows.h>

#include "platform/windows/timers.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) DisableThreadLibraryCalls(instance);
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) velmor::platform::stopRunningTimers();
    return TRUE;
}
