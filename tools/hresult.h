// Failing calls: the library's and the platform's, reported by name and HRESULT.
#ifndef VELLIX2_TOOL_HRESULT_H
#define VELLIX2_TOOL_HRESULT_H

#include <windows.h>

#include <stdexcept>
#include <string>

namespace vxtool {

// A call that returned a failure. Exit status 1.
struct CallError : std::runtime_error {
    CallError(const std::string& call, HRESULT hr);
    std::string call;
    HRESULT hr;
};

// The symbolic name of a result ("E_INVALIDARG", "DDERR_SURFACEBUSY", ...), or null.
const char* HResultName(HRESULT hr);
// "0x80070057 (E_INVALIDARG)".
std::string DescribeHResult(HRESULT hr);
// Throws CallError when `hr` is a failure.
void Check(const char* call, HRESULT hr);

}  // namespace vxtool

#endif  // VELLIX2_TOOL_HRESULT_H
