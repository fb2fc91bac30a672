// Clippers: their references, their clip lists, a Blt onto a surface with a clipper drawn
// only inside it (colour fills, copies and stretches sampled as for the whole
// destination), and a clipper bound to a window clipped to the client size the window
// system tells (a stand-in for the SDL2 bridge's through softplatform/present.h).
#include <gtest/gtest.h>
#include <softplatform/hooks.h>
#include <softplatform/present.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include <ddraw.h>

namespace {

// A clip list of `rects` as SetClipList takes it.
struct ClipList {
    explicit ClipList(std::vector<RECT> rects) : bytes(sizeof(RGNDATAHEADER) + rects.size() * 16) {
        RGNDATA* data = get();
        data->rdh.dwSize = sizeof(RGNDATAHEADER);
        data->rdh.iType = RDH_RECTANGLES;
        data->rdh.nCount = static_cast<DWORD>(rects.size());
        data->rdh.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
        if (!rects.empty()) std::memcpy(data->Buffer, rects.data(), rects.size() * sizeof(RECT));
    }
    RGNDATA* get() { return reinterpret_cast<RGNDATA*>(bytes.data()); }
    std::vector<std::uint8_t> bytes;
};

class Clipping : public ::testing::Test {
protected:
    void SetUp() override {
        m_live = softplatform::LiveObjectCount();
        ASSERT_EQ(DD_OK, DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&dd),
                                            IID_IDirectDraw7, nullptr));
    }
    void TearDown() override {
        softplatform::SetClientSizeFunction(nullptr, nullptr);
        if (dd) dd->Release();
        EXPECT_EQ(m_live, softplatform::LiveObjectCount());
        EXPECT_EQ(0, softplatform::LockedSurfaceCount());
    }

    // A 32-bit surface of w x h, every pixel `fill`.
    IDirectDrawSurface7* Surface(LONG w, LONG h, DWORD fill) {
        DDSURFACEDESC2 desc;
        std::memset(&desc, 0, sizeof(desc));
        desc.dwSize = sizeof(desc);
        desc.dwFlags = DDSD_WIDTH | DDSD_HEIGHT;
        desc.dwWidth = static_cast<DWORD>(w);
        desc.dwHeight = static_cast<DWORD>(h);
        IDirectDrawSurface7* s = nullptr;
        EXPECT_EQ(DD_OK, dd->CreateSurface(&desc, &s, nullptr));
        Fill(s, nullptr, fill);
        return s;
    }
    static void Fill(IDirectDrawSurface7* s, RECT* rect, DWORD colour) {
        DDBLTFX fx;
        std::memset(&fx, 0, sizeof(fx));
        fx.dwSize = sizeof(fx);
        fx.dwFillColor = colour;
        ASSERT_EQ(DD_OK, s->Blt(rect, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx));
    }
    // The surface's pixels, row by row.
    static std::vector<DWORD> Pixels(IDirectDrawSurface7* s) {
        DDSURFACEDESC2 desc;
        std::memset(&desc, 0, sizeof(desc));
        desc.dwSize = sizeof(desc);
        std::vector<DWORD> out;
        EXPECT_EQ(DD_OK, s->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr));
        for (DWORD y = 0; y < desc.dwHeight; ++y)
            for (DWORD x = 0; x < desc.dwWidth; ++x)
                out.push_back(static_cast<const DWORD*>(
                    desc.lpSurface)[y * static_cast<DWORD>(desc.lPitch) / 4 + x]);
        EXPECT_EQ(DD_OK, s->Unlock(nullptr));
        return out;
    }

    IDirectDraw7* dd = nullptr;

private:
    int m_live = 0;
};

TEST_F(Clipping, References) {
    IDirectDrawClipper* clipper = nullptr;
    EXPECT_EQ(DDERR_INVALIDPARAMS, dd->CreateClipper(1, &clipper, nullptr));
    EXPECT_EQ(nullptr, clipper);
    ASSERT_EQ(DD_OK, dd->CreateClipper(0, &clipper, nullptr));
    ASSERT_NE(nullptr, clipper);
    EXPECT_EQ(1u, softplatform::RefCount(clipper));
    IDirectDrawSurface7* s = Surface(4, 4, 0);
    IDirectDrawClipper* got = clipper;
    EXPECT_EQ(DDERR_NOCLIPPERATTACHED, s->GetClipper(&got));
    EXPECT_EQ(nullptr, got);
    ASSERT_EQ(DD_OK, s->SetClipper(clipper));
    EXPECT_EQ(2u, softplatform::RefCount(clipper));
    ASSERT_EQ(DD_OK, s->GetClipper(&got));
    EXPECT_EQ(clipper, got);
    EXPECT_EQ(3u, softplatform::RefCount(clipper));
    got->Release();
    ASSERT_EQ(DD_OK, s->SetClipper(clipper));  // again: still one reference held
    EXPECT_EQ(2u, softplatform::RefCount(clipper));
    ASSERT_EQ(DD_OK, s->SetClipper(nullptr));
    EXPECT_EQ(1u, softplatform::RefCount(clipper));
    ASSERT_EQ(DD_OK, s->SetClipper(clipper));
    s->Release();  // the surface's reference goes with it
    EXPECT_EQ(1u, softplatform::RefCount(clipper));

    IUnknown* unknown = nullptr;
    ASSERT_EQ(S_OK, clipper->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)));
    EXPECT_EQ(static_cast<IUnknown*>(clipper), unknown);
    unknown->Release();
    EXPECT_EQ(DDERR_ALREADYINITIALIZED, clipper->Initialize(nullptr, 0));
    EXPECT_EQ(0u, clipper->Release());

    IDirectDrawClipper* own = nullptr;
    EXPECT_EQ(DDERR_INVALIDPARAMS, DirectDrawCreateClipper(0, nullptr, nullptr));
    ASSERT_EQ(DD_OK, DirectDrawCreateClipper(0, &own, nullptr));
    EXPECT_EQ(0u, own->Release());
}

TEST_F(Clipping, ClipList) {
    IDirectDrawClipper* clipper = nullptr;
    ASSERT_EQ(DD_OK, DirectDrawCreateClipper(0, &clipper, nullptr));
    DWORD size = 0;
    EXPECT_EQ(DDERR_NOCLIPLIST, clipper->GetClipList(nullptr, nullptr, &size));
    // Empty rectangles are dropped.
    ClipList list({{0, 0, 2, 2}, {5, 1, 5, 3}, {3, 3, 6, 5}});
    ASSERT_EQ(DD_OK, clipper->SetClipList(list.get(), 0));
    BOOL changed = FALSE;
    ASSERT_EQ(DD_OK, clipper->IsClipListChanged(&changed));
    EXPECT_TRUE(changed);
    ASSERT_EQ(DD_OK, clipper->GetClipList(nullptr, nullptr, &size));
    EXPECT_EQ(sizeof(RGNDATAHEADER) + 2 * sizeof(RECT), size);
    std::vector<std::uint8_t> buffer(size);
    auto* out = reinterpret_cast<RGNDATA*>(buffer.data());
    DWORD small = size - 1;
    EXPECT_EQ(DDERR_REGIONTOOSMALL, clipper->GetClipList(nullptr, out, &small));
    ASSERT_EQ(DD_OK, clipper->GetClipList(nullptr, out, &size));
    EXPECT_EQ(2u, out->rdh.nCount);
    EXPECT_EQ(static_cast<DWORD>(RDH_RECTANGLES), out->rdh.iType);
    const RECT bound = {0, 0, 6, 5};
    EXPECT_TRUE(EqualRect(&bound, &out->rdh.rcBound));
    RECT rects[2];
    std::memcpy(rects, out->Buffer, sizeof(rects));
    const RECT first = {0, 0, 2, 2}, second = {3, 3, 6, 5};
    EXPECT_TRUE(EqualRect(&first, &rects[0]));
    EXPECT_TRUE(EqualRect(&second, &rects[1]));
    ASSERT_EQ(DD_OK, clipper->IsClipListChanged(&changed));
    EXPECT_FALSE(changed);
    // Limited to a rectangle.
    RECT limit = {1, 1, 4, 4};
    ASSERT_EQ(DD_OK, clipper->GetClipList(&limit, out, &size));
    ASSERT_EQ(2u, out->rdh.nCount);
    std::memcpy(rects, out->Buffer, sizeof(rects));
    const RECT cut1 = {1, 1, 2, 2}, cut2 = {3, 3, 4, 4};
    EXPECT_TRUE(EqualRect(&cut1, &rects[0]));
    EXPECT_TRUE(EqualRect(&cut2, &rects[1]));

    ClipList bad({{0, 0, 1, 1}});
    bad.get()->rdh.iType = 2;
    EXPECT_EQ(DDERR_INVALIDCLIPLIST, clipper->SetClipList(bad.get(), 0));
    EXPECT_EQ(DDERR_INVALIDPARAMS, clipper->SetClipList(list.get(), 1));
    // A window takes the list's place; a list cannot then be set.
    HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x40));
    ASSERT_EQ(DD_OK, clipper->SetHWnd(0, window));
    HWND read = nullptr;
    ASSERT_EQ(DD_OK, clipper->GetHWnd(&read));
    EXPECT_EQ(window, read);
    EXPECT_EQ(DDERR_CLIPPERISUSINGHWND, clipper->SetClipList(list.get(), 0));
    ASSERT_EQ(DD_OK, clipper->SetHWnd(0, nullptr));
    ASSERT_EQ(DD_OK, clipper->SetClipList(nullptr, 0));
    EXPECT_EQ(DDERR_NOCLIPLIST, clipper->GetClipList(nullptr, nullptr, &size));
    clipper->Release();
}

// Fills and copies draw inside the clip list only; a clipped destination may lie partly
// outside the surface; a stretch is sampled as for the whole destination.
TEST_F(Clipping, BltDrawsInsideTheClipList) {
    IDirectDrawSurface7* dest = Surface(6, 4, 0x111111);
    IDirectDrawClipper* clipper = nullptr;
    ASSERT_EQ(DD_OK, dd->CreateClipper(0, &clipper, nullptr));
    ClipList list({{1, 0, 3, 2}, {4, 2, 9, 9}});
    ASSERT_EQ(DD_OK, clipper->SetClipList(list.get(), 0));
    ASSERT_EQ(DD_OK, dest->SetClipper(clipper));

    RECT wide = {-3, -3, 20, 20};  // outside the surface: clipped, not refused
    Fill(dest, &wide, 0xAA);
    const DWORD o = 0x111111, a = 0xAA;
    EXPECT_EQ((std::vector<DWORD>{o, a, a, o, o, o,  //
                                  o, a, a, o, o, o,  //
                                  o, o, o, o, a, a,  //
                                  o, o, o, o, a, a}),
              Pixels(dest));

    // A 2 x 2 source stretched over (0, 0)-(6, 4): each source pixel covers 3 x 2.
    IDirectDrawSurface7* src = Surface(2, 2, 0);
    RECT p = {1, 0, 2, 1};
    Fill(src, &p, 1);
    p = {0, 1, 1, 2};
    Fill(src, &p, 2);
    p = {1, 1, 2, 2};
    Fill(src, &p, 3);
    Fill(dest, nullptr, 0x111111);
    ASSERT_EQ(DD_OK, dest->Blt(nullptr, src, nullptr, DDBLT_WAIT, nullptr));
    EXPECT_EQ((std::vector<DWORD>{o, 0, 0, o, o, o,  //
                                  o, 0, 0, o, o, o,  //
                                  o, o, o, o, 3, 3,  //
                                  o, o, o, o, 3, 3}),
              Pixels(dest));
    // One to one, hanging off the top: source (0, 0) lands at (0, -1), and only (1, 0),
    // source (1, 1), is inside the list.
    Fill(dest, nullptr, 0x111111);
    RECT off = {0, -1, 2, 1};
    ASSERT_EQ(DD_OK, dest->Blt(&off, src, nullptr, DDBLT_WAIT, nullptr));
    EXPECT_EQ((std::vector<DWORD>{o, 3, o, o, o, o,  //
                                  o, o, o, o, o, o,  //
                                  o, o, o, o, o, o,  //
                                  o, o, o, o, o, o}),
              Pixels(dest));
    // Wholly outside the list: nothing drawn, no failure.
    RECT outside = {3, 0, 4, 1};
    ASSERT_EQ(DD_OK, dest->Blt(&outside, src, &p, DDBLT_WAIT, nullptr));
    // Reversed is still refused; so are BltFast (it does not clip) and a source rectangle
    // outside the source.
    RECT reversed = {3, 3, 1, 1};
    EXPECT_EQ(DDERR_INVALIDRECT, dest->Blt(&reversed, src, nullptr, DDBLT_WAIT, nullptr));
    EXPECT_EQ(DDERR_UNSUPPORTED, dest->BltFast(0, 0, src, nullptr, DDBLTFAST_WAIT));
    RECT beyond = {0, 0, 3, 3};
    EXPECT_EQ(DDERR_INVALIDRECT, dest->Blt(nullptr, src, &beyond, DDBLT_WAIT, nullptr));

    // A clipper with neither a list nor a window.
    ASSERT_EQ(DD_OK, clipper->SetClipList(nullptr, 0));
    EXPECT_EQ(DDERR_NOCLIPLIST, dest->Blt(nullptr, src, nullptr, DDBLT_WAIT, nullptr));
    // Detached, the old rules: a destination outside the surface is refused.
    ASSERT_EQ(DD_OK, dest->SetClipper(nullptr));
    EXPECT_EQ(DDERR_INVALIDRECT, dest->Blt(&off, src, nullptr, DDBLT_WAIT, nullptr));
    EXPECT_EQ(DD_OK, dest->BltFast(0, 0, src, nullptr, DDBLTFAST_WAIT));

    src->Release();
    clipper->Release();
    dest->Release();
}

// The window system's side: known windows and their client sizes.
struct Windows {
    HWND window;
    LONG width, height;
};

bool ClientSize(void* context, HWND window, LONG* width, LONG* height) {
    auto* known = static_cast<Windows*>(context);
    if (window != known->window) return false;
    *width = known->width;
    *height = known->height;
    return true;
}

// A clipper bound to a window clips to its client area while the window system knows it;
// the surface alone otherwise. A change of size counts as a changed clip list.
TEST_F(Clipping, WindowClipsToItsClientArea) {
    HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(7));
    Windows known = {window, 3, 2};
    softplatform::SetClientSizeFunction(ClientSize, &known);

    ASSERT_EQ(DD_OK, dd->SetCooperativeLevel(window, DDSCL_NORMAL));
    ASSERT_EQ(DD_OK, dd->SetDisplayMode(5, 3, 32, 0, 0));
    DDSURFACEDESC2 desc;
    std::memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    IDirectDrawSurface7* primary = nullptr;
    ASSERT_EQ(DD_OK, dd->CreateSurface(&desc, &primary, nullptr));
    IDirectDrawClipper* clipper = nullptr;
    ASSERT_EQ(DD_OK, dd->CreateClipper(0, &clipper, nullptr));
    ASSERT_EQ(DD_OK, clipper->SetHWnd(0, window));
    ASSERT_EQ(DD_OK, primary->SetClipper(clipper));

    Fill(primary, nullptr, 9);
    const DWORD z = 0;
    EXPECT_EQ((std::vector<DWORD>{9, 9, 9, z, z,  //
                                  9, 9, 9, z, z,  //
                                  z, z, z, z, z}),
              Pixels(primary));
    DWORD size = 0;
    ASSERT_EQ(DD_OK, clipper->GetClipList(nullptr, nullptr, &size));
    EXPECT_EQ(sizeof(RGNDATAHEADER) + sizeof(RECT), size);
    std::vector<std::uint8_t> buffer(size);
    auto* list = reinterpret_cast<RGNDATA*>(buffer.data());
    ASSERT_EQ(DD_OK, clipper->GetClipList(nullptr, list, &size));
    const RECT client = {0, 0, 3, 2};
    EXPECT_TRUE(EqualRect(&client, &list->rdh.rcBound));
    BOOL changed = TRUE;
    ASSERT_EQ(DD_OK, clipper->IsClipListChanged(&changed));
    EXPECT_FALSE(changed);

    // The window grows past the surface: clipped to the surface.
    known.width = 40;
    known.height = 1;
    ASSERT_EQ(DD_OK, clipper->IsClipListChanged(&changed));
    EXPECT_TRUE(changed);
    Fill(primary, nullptr, 4);
    EXPECT_EQ((std::vector<DWORD>{4, 4, 4, 4, 4,  //
                                  9, 9, 9, z, z,  //
                                  z, z, z, z, z}),
              Pixels(primary));

    // A window the system does not know (or no system at all): the surface.
    softplatform::SetClientSizeFunction(nullptr, nullptr);
    Fill(primary, nullptr, 5);
    EXPECT_EQ(std::vector<DWORD>(15, 5), Pixels(primary));
    EXPECT_EQ(DDERR_NOCLIPLIST, clipper->GetClipList(nullptr, nullptr, &size));

    clipper->Release();
    primary->Release();
}

}  // namespace
