// Test hooks of the software platform: inject failures into any call, and inspect
// reference counts, locks and the calls made. Not part of DirectDraw; only tests and
// tools that run on the software platform include this header. Until a test turns
// failures or recording on, calls cost nothing beyond their own work.
#ifndef SOFTPLATFORM_HOOKS_H
#define SOFTPLATFORM_HOOKS_H

#include <ddraw.h>

#include <string>
#include <vector>

namespace softplatform {

// Makes the named call fail with `code` `times` times, after letting `skip` calls of
// that name succeed first. Names are the method or function names without the
// interface: "Lock", "Unlock", "GetSurfaceDesc", "GetColorKey", "Blt", "BltFast",
// "GetDC", "ReleaseDC", "GetDDInterface", "GetPalette", "QueryInterface",
// "CreateSurface", "CreatePalette", "GetEntries", "SetDIBitsToDevice", "CreateDCA",
// "GetSystemPaletteEntries", "GetPixel", "SetPixelV", "DirectDrawCreate", ...
// GDI calls that do not return an HRESULT fail in their own way (0, CLR_INVALID).
// A failing QueryInterface, GetDDInterface or CreateSurface sets its out pointer to null.
// Failure lookup stays on from the first FailCall until ResetHooks.
void FailCall(const std::string& name, HRESULT code, int times = 1, int skip = 0);
// Makes the `nth` platform call from now on (1 = the next one), whatever its name, fail
// with `code` once; replaces an earlier FailNthCall. Counted are the calls FailCall can
// fail (every call but AddRef and Release). An `nth` of 0 or less only counts. Stays on
// until ResetHooks.
void FailNthCall(int nth, HRESULT code);
// Number of platform calls counted since the last FailNthCall: the armed failure was
// reached when this is at least its `nth`.
int CountedCalls();
// Removes every pending failure (FailCall and FailNthCall), turns failure lookup off and
// clears the call log; recording stays as RecordCalls left it.
void ResetHooks();
// Turns the call log on or off (off at start).
void RecordCalls(bool on);

// The reference count of any platform object (surface, DirectDraw object, palette, clipper),
// read without changing it.
ULONG RefCount(IUnknown* object);
// Whether the surface is locked now.
bool IsLocked(IDirectDrawSurface2* surface);
// Number of platform objects alive now (surfaces, DirectDraw objects, palettes, clippers), and
// of surfaces locked now, across the process.
int LiveObjectCount();
int LockedSurfaceCount();
// Number of device contexts handed out by GetDC and not yet released.
int OpenDCCount();

// One record per platform call made while recording since the last ResetHooks/ClearCallLog
// (AddRef and Release included; only the latest 65,536 are sure to be kept). Read it while no other
// thread calls the platform.
struct CallRecord {
    std::string name;    // as for FailCall
    const void* object;  // the interface the call was made on (null for free functions)
    bool has_rect;       // whether a rectangle was passed (Lock, Blt dest, BltFast src)
    RECT rect;           // that rectangle
    DWORD flags;         // the flags argument, where the call has one
    HRESULT result;      // what the call returned; for calls without an HRESULT, S_OK,
                         // or the injected code (E_INVALIDARG: unknown device context)
};
const std::vector<CallRecord>& CallLog();
void ClearCallLog();

}  // namespace softplatform

#endif  // SOFTPLATFORM_HOOKS_H
