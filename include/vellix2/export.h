/// @file
/// Symbol visibility of the Vellix2 interface: only what carries VELLIX2_API is
/// exported from the shared library; everything else stays internal.
#ifndef VELLIX2_EXPORT_H
#define VELLIX2_EXPORT_H

#if defined(VELLIX2_STATIC)
#define VELLIX2_API
#elif defined(_WIN32)
#if defined(VELLIX2_BUILDING)
#define VELLIX2_API __declspec(dllexport)
#else
#define VELLIX2_API __declspec(dllimport)
#endif
#else
/// Marks a class or function of the public interface: exported from the shared library
/// (dllexport while building the DLL, dllimport for its hosts on Windows; default
/// visibility elsewhere), and nothing when the host defines VELLIX2_STATIC.
#define VELLIX2_API __attribute__((visibility("default")))
#endif

#endif  // VELLIX2_EXPORT_H
