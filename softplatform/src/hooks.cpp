// The test hooks: injected failures, the call log and the inspection counters.
#include <softplatform/hooks.h>

#include <cstddef>
#include <vector>

#include "internal.h"

namespace softplatform {
namespace detail {

int g_live_objects = 0;
int g_locked_surfaces = 0;
int g_open_dcs = 0;

std::recursive_mutex& Mutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

namespace {

struct PendingFailure {
    std::string name;
    HRESULT code;
    int times;
    int skip;
};

std::vector<PendingFailure>& Failures() {
    static std::vector<PendingFailure> failures;
    return failures;
}

std::vector<CallRecord>& Log() {
    static std::vector<CallRecord> log;
    return log;
}

// A long run (a benchmark) would grow the log without end: past this size the older
// half is dropped, so the latest records are always there.
constexpr std::size_t kLogLimit = 1 << 16;

}  // namespace

bool TakeInjectedFailure(const char* name, HRESULT* code) {
    auto& failures = Failures();
    for (std::size_t i = 0; i < failures.size(); ++i) {
        PendingFailure& f = failures[i];
        if (f.name != name) continue;
        if (f.skip > 0) {
            --f.skip;
            return false;
        }
        *code = f.code;
        if (--f.times <= 0) failures.erase(failures.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    return false;
}

void LogCall(const char* name, const void* object, const RECT* rect, DWORD flags, HRESULT result) {
    auto& log = Log();
    if (log.size() >= 2 * kLogLimit)
        log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(kLogLimit));
    CallRecord record;
    record.name = name;
    record.object = object;
    record.has_rect = rect != nullptr;
    record.rect = rect ? *rect : RECT{0, 0, 0, 0};
    record.flags = flags;
    record.result = result;
    log.push_back(record);
}

ULONG LoggedAddRef(Object* object, const void* iface) {
    Guard guard(Mutex());
    ULONG refs = object->Ref();
    LogCall("AddRef", iface, nullptr, 0, S_OK);
    return refs;
}

ULONG LoggedRelease(Object* object, const void* iface) {
    Guard guard(Mutex());
    LogCall("Release", iface, nullptr, 0, S_OK);
    return object->Unref();
}

}  // namespace detail

using namespace detail;

void FailCall(const std::string& name, HRESULT code, int times, int skip) {
    Guard guard(Mutex());
    if (times <= 0) return;
    Failures().push_back(PendingFailure{name, code, times, skip < 0 ? 0 : skip});
}

void ResetHooks() {
    Guard guard(Mutex());
    Failures().clear();
    Log().clear();
}

ULONG RefCount(IUnknown* object) {
    Guard guard(Mutex());
    auto* o = dynamic_cast<Object*>(object);
    return o ? o->refs() : 0;
}

bool IsLocked(IDirectDrawSurface2* surface) {
    Guard guard(Mutex());
    return surface && Surface::From(surface)->hold() != Hold::None;
}

int LiveObjectCount() {
    Guard guard(Mutex());
    return g_live_objects;
}

int LockedSurfaceCount() {
    Guard guard(Mutex());
    return g_locked_surfaces;
}

int OpenDCCount() {
    Guard guard(Mutex());
    return g_open_dcs;
}

const std::vector<CallRecord>& CallLog() {
    return Log();
}

void ClearCallLog() {
    Guard guard(Mutex());
    Log().clear();
}

}  // namespace softplatform
