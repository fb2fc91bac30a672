// KERNEL32: the one call the library makes at start-up; nothing to do here.
#include <windows.h>

BOOL WINAPI DisableThreadLibraryCalls(HMODULE) {
    return TRUE;
}
