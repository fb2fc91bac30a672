// The one place where library code reaches DirectDraw, GDI, USER and KERNEL32: the
// real Windows headers on Windows, the software platform everywhere else.
#ifndef VELLIX2_PLATFORM_H
#define VELLIX2_PLATFORM_H

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <ddraw.h>
#else
#include <windows.h>
#include <ddraw.h>
#endif

#include "platform/layout.h"

#endif  // VELLIX2_PLATFORM_H
