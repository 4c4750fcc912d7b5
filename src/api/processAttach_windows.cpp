// Process attach on Windows: the library wants no per-thread attach and detach notifications.
// Nothing is initialised at attach and nothing is released at detach. Compiled only on Windows.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
    if (reason == DLL_PROCESS_ATTACH) DisableThreadLibraryCalls(instance);
    return TRUE;
}
