// BltAlphaConst against the software platform's call log and injected failures: which
// surface is locked how and in which order, and that every failure path returns the
// right code, draws nothing and leaves nothing locked.
#include <softplatform/hooks.h>
#include <vellix2/surface_wrapper.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_surfaces.h"

namespace {
// These tests read the platform's call log, which is off until asked for.
const bool kRecordingCalls = (softplatform::RecordCalls(true), true);
}  // namespace

namespace {

using vxtest::Fmt;
using vxtest::SurfacePtr;

// A destination wrapped before any failure is injected, a source and a second surface.
struct Scene {
    SurfacePtr dst, src, sec;
    CSurfaceWrapper wrapper;
    Scene(Fmt f, int width, bool keyed)
        : dst(vxtest::CreateSurface(32, 16, f)),
          src(vxtest::CreateSurface(width, 6, f)),
          sec(vxtest::CreateSurface(width, 6, f)),
          wrapper(dst.get()) {
        vxtest::FillRandom(dst.get(), 1);
        vxtest::FillRandom(src.get(), 2);
        vxtest::FillRandom(sec.get(), 3);
        if (keyed) vxtest::SetSourceColorKey(src.get(), vxtest::GetPixelValue(src.get(), 1, 1));
    }
    HRESULT Blit(bool separate) {
        return wrapper.BltAlphaConst(4, 2, src.get(), nullptr, separate ? sec.get() : nullptr, 100,
                                     nullptr, nullptr);
    }
};

struct Path {
    Fmt fmt;
    bool keyed;
    int width;  // 3 takes a plain driver; 8 a vector one when the gate is open
};
const Path kPaths[] = {
    {Fmt::RGB565, false, 3}, {Fmt::RGB565, true, 3}, {Fmt::RGB565, false, 8},
    {Fmt::RGB565, true, 8},  {Fmt::RGB24, true, 8},  {Fmt::P8, true, 8},
};

std::string Describe(const Path& p, bool separate) {
    return std::string(vxtest::FormatName(p.fmt)) + (p.keyed ? " keyed" : "") + " width " +
           std::to_string(p.width) + (separate ? " separate" : " shared");
}

struct LockCall {
    std::string name;
    const void* object;
    bool has_rect;
    RECT rect;
    DWORD flags;
};

std::vector<LockCall> LockCalls() {
    std::vector<LockCall> out;
    for (const auto& c : softplatform::CallLog())
        if (c.name == "Lock" || c.name == "Unlock")
            out.push_back({c.name, c.object, c.has_rect, c.rect, c.flags});
    return out;
}

// Source on its clipped rectangle read-only, the whole destination for writing, a
// separate second surface on the source rectangle read-only; unlocked destination,
// source, second. The key is asked of the source with DDCKEY_SRCBLT.
TEST(BltAlphaConstFaults, LockOrderFlagsAndUnlockOrder) {
    for (const Path& p : kPaths)
        for (bool separate : {false, true}) {
            SCOPED_TRACE(Describe(p, separate));
            Scene s(p.fmt, p.width, p.keyed);
            softplatform::ResetHooks();
            ASSERT_EQ(s.Blit(separate), S_OK);
            const std::vector<LockCall> calls = LockCalls();
            std::vector<LockCall> want = {
                {"Lock", s.src.get(), true, {0, 0, p.width, 6}, DDLOCK_WAIT | DDLOCK_READONLY},
                {"Lock", s.dst.get(), false, {0, 0, 0, 0}, DDLOCK_WAIT}};
            if (separate)
                want.push_back(
                    {"Lock", s.sec.get(), true, {0, 0, p.width, 6}, DDLOCK_WAIT | DDLOCK_READONLY});
            want.push_back({"Unlock", s.dst.get(), false, {}, 0});
            want.push_back({"Unlock", s.src.get(), false, {}, 0});
            if (separate) want.push_back({"Unlock", s.sec.get(), false, {}, 0});
            ASSERT_EQ(calls.size(), want.size());
            for (std::size_t n = 0; n < want.size(); ++n) {
                SCOPED_TRACE("call " + std::to_string(n));
                EXPECT_EQ(calls[n].name, want[n].name);
                EXPECT_EQ(calls[n].object, want[n].object);
                if (want[n].name == "Lock") {
                    EXPECT_EQ(calls[n].has_rect, want[n].has_rect);
                    if (want[n].has_rect) {
                        EXPECT_TRUE(EqualRect(&calls[n].rect, &want[n].rect));
                    }
                    EXPECT_EQ(calls[n].flags, want[n].flags);
                }
            }
            int key_queries = 0;
            for (const auto& c : softplatform::CallLog())
                if (c.name == "GetColorKey") {
                    ++key_queries;
                    EXPECT_EQ(c.object, s.src.get());
                    EXPECT_EQ(c.flags, static_cast<DWORD>(DDCKEY_SRCBLT));
                }
            EXPECT_EQ(key_queries, 1);
        }
}

// Each lock failing in turn: its code comes back, the locks taken before it are
// released, nothing is drawn.
TEST(BltAlphaConstFaults, EveryLockFailure) {
    for (const Path& p : kPaths)
        for (bool separate : {false, true})
            for (int failing = 0; failing < (separate ? 3 : 2); ++failing) {
                SCOPED_TRACE(Describe(p, separate) + " lock " + std::to_string(failing));
                Scene s(p.fmt, p.width, p.keyed);
                const auto before = vxtest::Snapshot(s.dst.get());
                softplatform::ResetHooks();
                softplatform::FailCall("Lock", DDERR_SURFACELOST, 1, failing);
                EXPECT_EQ(s.Blit(separate), DDERR_SURFACELOST);
                EXPECT_EQ(softplatform::LockedSurfaceCount(), 0);
                int unlocks = 0;
                for (const auto& c : LockCalls()) unlocks += c.name == "Unlock";
                EXPECT_EQ(unlocks, failing);
                softplatform::ResetHooks();
                EXPECT_EQ(vxtest::Snapshot(s.dst.get()), before);
            }
}

// A source whose description cannot be read: ClipRects' E_FAIL, nothing locked.
TEST(BltAlphaConstFaults, SourceDescriptionFailure) {
    Scene s(Fmt::RGB32, 8, false);
    softplatform::ResetHooks();
    softplatform::FailCall("GetSurfaceDesc", DDERR_GENERIC);
    EXPECT_EQ(s.Blit(false), E_FAIL);
    EXPECT_TRUE(LockCalls().empty());
    softplatform::ResetHooks();
}

// A failing key query is no error: the source is then drawn as unkeyed.
TEST(BltAlphaConstFaults, KeyQueryFailureMeansUnkeyed) {
    for (int width : {3, 8}) {
        Scene keyed(Fmt::RGB565, width, true), plain(Fmt::RGB565, width, false);
        softplatform::ResetHooks();
        softplatform::FailCall("GetColorKey", DDERR_NOCOLORKEY);
        EXPECT_EQ(keyed.Blit(false), S_OK);
        softplatform::ResetHooks();
        EXPECT_EQ(plain.Blit(false), S_OK);
        EXPECT_EQ(vxtest::Snapshot(keyed.dst.get()), vxtest::Snapshot(plain.dst.get()));
    }
}

// Refusals after locking (surfaces of different bit counts) release every lock.
TEST(BltAlphaConstFaults, RefusalReleasesEveryLock) {
    SurfacePtr dst = vxtest::CreateSurface(16, 8, Fmt::RGB32);
    SurfacePtr src = vxtest::CreateSurface(8, 4, Fmt::RGB32);
    SurfacePtr sec = vxtest::CreateSurface(8, 4, Fmt::RGB565);
    CSurfaceWrapper w(dst.get());
    softplatform::ResetHooks();
    EXPECT_EQ(w.BltAlphaConst(0, 0, src.get(), nullptr, sec.get(), 10, nullptr, nullptr),
              E_INVALIDARG);
    EXPECT_EQ(softplatform::LockedSurfaceCount(), 0);
    softplatform::ResetHooks();
}

}  // namespace
