/*
 * Turns a failed HRESULT into an exception whose text gives the call, the code in hex and, where
 * the table has it, the symbol. Check throws CallError, whose constructor builds the text through
 * DescribeHResult, which asks HResultName for the symbol.
 */
#include "hresult.h"

#include <ddraw.h>

#include <cstdio>

namespace vxtool {

// The base is built before the members, so the text is made from the parameters.
CallError::CallError(const std::string& c, HRESULT h)
    : std::runtime_error(c + " failed: " + DescribeHResult(h)), call(c), hr(h) {}

const char* HResultName(HRESULT hr) {
    struct Named {
        HRESULT hr;
        const char* name;
    };
    // DirectDraw's generic codes are the COM ones (DDERR_INVALIDPARAMS is E_INVALIDARG).
    static const Named kNames[] = {
        {S_OK, "S_OK"},
        {E_NOTIMPL, "E_NOTIMPL"},
        {E_NOINTERFACE, "E_NOINTERFACE"},
        {E_POINTER, "E_POINTER"},
        {E_FAIL, "E_FAIL"},
        {E_OUTOFMEMORY, "E_OUTOFMEMORY"},
        {E_INVALIDARG, "E_INVALIDARG"},
        {DDERR_ALREADYINITIALIZED, "DDERR_ALREADYINITIALIZED"},
        {DDERR_CURRENTLYNOTAVAIL, "DDERR_CURRENTLYNOTAVAIL"},
        {DDERR_INVALIDCAPS, "DDERR_INVALIDCAPS"},
        {DDERR_INVALIDOBJECT, "DDERR_INVALIDOBJECT"},
        {DDERR_INVALIDPIXELFORMAT, "DDERR_INVALIDPIXELFORMAT"},
        {DDERR_INVALIDRECT, "DDERR_INVALIDRECT"},
        {DDERR_NOCOLORKEY, "DDERR_NOCOLORKEY"},
        {DDERR_SURFACEBUSY, "DDERR_SURFACEBUSY"},
        {DDERR_SURFACELOST, "DDERR_SURFACELOST"},
        {DDERR_WASSTILLDRAWING, "DDERR_WASSTILLDRAWING"},
        {DDERR_NOPALETTEATTACHED, "DDERR_NOPALETTEATTACHED"},
        {DDERR_NOTLOCKED, "DDERR_NOTLOCKED"},
        {DDERR_DCALREADYCREATED, "DDERR_DCALREADYCREATED"},
    };
    // The first match wins, so a second name for an equal code would never be returned.
    for (const Named& n : kNames)
        if (n.hr == hr) return n.name;
    return nullptr;
}

std::string DescribeHResult(HRESULT hr) {
    char text[32];
    // The cast gives %X its unsigned argument: a negative hr prints as eight digits from 8 up.
    std::snprintf(text, sizeof(text), "0x%08X", static_cast<unsigned>(hr));
    const char* name = HResultName(hr);
    return name ? std::string(text) + " (" + name + ")" : std::string(text);
}

void Check(const char* call, HRESULT hr) {
    // Only negative values are failures; S_FALSE (1) passes like S_OK.
    if (hr < 0) throw CallError(call, hr);
}

}  // namespace vxtool
