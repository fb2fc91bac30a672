// Module entry routine of the Windows DLL. The library keeps no state that needs
// setting up (its statics start zeroed), so it only declines thread notifications.
#ifdef _WIN32
#include "platform/platform.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID /*reserved*/) {
    if (reason == DLL_PROCESS_ATTACH) DisableThreadLibraryCalls(module);
    return TRUE;
}
#endif
