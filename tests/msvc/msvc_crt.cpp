// The start of an MSVC-ABI test host linked against msvcrt.dll with no Visual Studio
// runtime: the entry point, and the pieces of MSVC's C++ runtime that mingw-w64's
// libmsvcrt.a does not provide.
extern "C" int main();
extern "C" __declspec(dllimport) void __cdecl exit(int status);
extern "C" __declspec(dllimport) void __cdecl abort();

// Marks a program that uses floating point; MSVC's runtime defines it.
extern "C" int _fltused = 0;

extern "C" void mainCRTStartup() {
    exit(main());
}

// The table of virtual operations of std::type_info, which objects built with RTTI
// point their type descriptors at. msvcrt.dll exports the other members of type_info,
// but mingw's import library does not name this one. Nothing in the host deletes a
// type_info, the only call through it.
static void TypeInfoDeletingDestructor() {
    abort();
}
extern "C" void (*const vx_type_info_vftable[1])() __asm__("??_7type_info@@6B@");
extern "C" void (*const vx_type_info_vftable[1])() = {TypeInfoDeletingDestructor};
