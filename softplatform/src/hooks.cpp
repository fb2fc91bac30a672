// The test hooks: injected failures, the call log and the inspection counters.
#include <softplatform/hooks.h>

#include <cstddef>
#include <thread>
#include <vector>

#include "internal.h"

namespace softplatform {
namespace detail {

// Atomic because objects come and go without the mutex while hooks are off.
std::atomic<int> g_live_objects{0};
std::atomic<int> g_locked_surfaces{0};
std::atomic<int> g_open_dcs{0};
std::atomic<bool> g_hooks_on{false};

std::recursive_mutex& Mutex() {
    // Made on first use, so it is ready even for code that runs during static initialisation.
    static std::recursive_mutex mutex;
    return mutex;
}

// Spins on plain reads until the lock looks free. Another thread may still take it first, so
// lock() tries its exchange again afterwards.
void SpinLock::Wait() {
    while (m_held.load(std::memory_order_relaxed)) std::this_thread::yield();
}

namespace {

// The switches behind g_hooks_on (changed with the mutex held): failure lookup is on from
// the first FailCall/FailNthCall until ResetHooks, recording while RecordCalls says so.
bool g_failures_on = false;
bool g_recording = false;

// Must follow any change to either switch, or calls would keep using the old state.
void UpdateHooksOn() {
    g_hooks_on.store(g_failures_on || g_recording, std::memory_order_relaxed);
}

// The armed FailNthCall: the call numbered `nth` since arming fails with `code`.
struct NthFailure {
    bool armed = false;
    int nth = 0;
    int counted = 0;
    HRESULT code = S_OK;
} g_nth;

// The first `skip` matching calls pass, then `times` calls fail. With skip 1 and times 2, the
// first call passes, the second and third fail, and the entry is gone.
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
    if (!g_failures_on) return false;
    // The count goes on after the failure has fired, so CountedCalls can report a whole run. An
    // `nth` of 0 or less counts without failing anything. The count stops at the largest int
    // instead of overflowing.
    if (g_nth.armed && g_nth.counted < 0x7FFFFFFF && ++g_nth.counted == g_nth.nth &&
        g_nth.nth > 0) {
        *code = g_nth.code;
        // Named failures are left untouched by this call: neither their skips nor their times are
        // used up.
        return true;
    }
    auto& failures = Failures();
    for (std::size_t i = 0; i < failures.size(); ++i) {
        PendingFailure& f = failures[i];
        if (f.name != name) continue;
        if (f.skip > 0) {
            --f.skip;
            // The first entry of a name decides alone, so a later entry for the same name waits
            // until this one is used up.
            return false;
        }
        *code = f.code;
        if (--f.times <= 0) failures.erase(failures.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    return false;
}

void LogCall(const char* name, const void* object, const RECT* rect, DWORD flags, HRESULT result) {
    if (!g_recording) return;
    auto& log = Log();
    // At 131072 records the oldest 65536 go at once, which spreads the cost of moving the rest
    // over many calls.
    if (log.size() >= 2 * kLogLimit)
        log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(kLogLimit));
    CallRecord record;
    record.name = name;
    record.object = object;
    record.has_rect = rect != nullptr;
    // Copied, because the caller's rectangle may not outlive the call.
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
    // Logged before Unref, which may delete the object.
    LogCall("Release", iface, nullptr, 0, S_OK);
    return object->Unref();
}

}  // namespace detail

using namespace detail;

void FailCall(const std::string& name, HRESULT code, int times, int skip) {
    Guard guard(Mutex());
    if (times <= 0) return;
    Failures().push_back(PendingFailure{name, code, times, skip < 0 ? 0 : skip});
    g_failures_on = true;
    UpdateHooksOn();
}

void FailNthCall(int nth, HRESULT code) {
    Guard guard(Mutex());
    // Replaces any earlier arming and starts the count again from 0.
    g_nth = NthFailure{true, nth, 0, code};
    g_failures_on = true;
    UpdateHooksOn();
}

int CountedCalls() {
    Guard guard(Mutex());
    return g_nth.counted;
}

void ResetHooks() {
    Guard guard(Mutex());
    Failures().clear();
    Log().clear();
    // Recording is left as it is; RecordCalls alone switches it.
    g_nth = NthFailure{};
    g_failures_on = false;
    UpdateHooksOn();
}

void RecordCalls(bool on) {
    Guard guard(Mutex());
    g_recording = on;
    UpdateHooksOn();
}

ULONG RefCount(IUnknown* object) {
    Guard guard(Mutex());
    // IUnknown and Object are unrelated bases, so the cast looks at the real type. Null or a
    // foreign object gives null, and so a count of 0.
    auto* o = dynamic_cast<Object*>(object);
    return o ? o->refs() : 0;
}

bool IsLocked(IDirectDrawSurface2* surface) {
    Guard guard(Mutex());
    // hold() takes the surface's own lock after the mutex, which is the permitted order.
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
    // Refers to the live log, which later recorded calls change; copy any record that must outlast
    // them.
    return Log();
}

void ClearCallLog() {
    Guard guard(Mutex());
    Log().clear();
}

}  // namespace softplatform
