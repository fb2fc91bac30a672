// Software platform: DirectDraw's structures, constants and interfaces (versions 1, 2, 4
// and 7 of the object interface, 1, 2, 3, 4 and 7 of the surface's, palettes and
// clippers), with the published
// layouts, method order and values; C++ abstract classes, and under C the lpVtbl form
// with its IDirectDraw7_Blt(p, ...)-style macros. Surfaces live in system memory; see
// softplatform/hooks.h for the test hooks.
//
// How the platform behaves where DirectDraw leaves room:
// - Surfaces are off-screen system memory (caps DDSCAPS_OFFSCREENPLAIN |
//   DDSCAPS_SYSTEMMEMORY): 8-bit palettised or RGB of 1 to 32 bits with any masks; without
//   DDSD_PIXELFORMAT, as DirectDraw does, the display mode's format (8-bit palettised,
//   5-5-5, 5-6-5, 24 or 32 bits; 32-bit X8R8G8B8 while no mode has been set), whichever
//   interface version creates them. A surface's own memory has pitch = width x bytes per
//   pixel rounded up to 4 and is exactly pitch x height bytes, zeroed. DDSD_LPSURFACE with
//   DDSD_PITCH puts the surface over the caller's memory, which the caller keeps and frees.
//   Video memory, overlays, textures, z-buffers, mipmaps, 3-D devices and the caps of
//   DDSCAPS2's second to fourth words (cube maps, volumes, managed textures) are refused
//   with DDERR_INVALIDCAPS; there is no Direct3D (QueryInterface: E_NOINTERFACE).
// - One surface object answers QueryInterface for IDirectDrawSurface, IDirectDrawSurface2,
//   3, 4 and 7 (one reference count), and one DirectDraw object for IDirectDraw,
//   IDirectDraw2, 4 and 7. GetDDInterface gives the interface of the version whose
//   CreateSurface made the surface (IDirectDraw for the first and second).
// - The display is memory too: its mode (default 640 x 480, 32 bits) is set by
//   SetDisplayMode at 8 (palettised), 15 (5-5-5, reported as 16 bits with its masks),
//   16 (5-6-5), 24 or 32 bits (X8R8G8B8), else DDERR_INVALIDMODE; not while a primary
//   surface exists (DDERR_PRIMARYSURFACEALREADYEXISTS). EnumDisplayModes reports ten
//   common sizes from 320 x 200 to 1920 x 1080, and the mode set now, each at those five
//   depths (refresh rate 0). The primary surface
//   (DDSCAPS_PRIMARYSURFACE, after SetCooperativeLevel, no size or format of its own) has
//   the mode's size and format, one per DirectDraw object. With DDSCAPS_FLIP |
//   DDSCAPS_COMPLEX and DDSD_BACKBUFFERCOUNT (exclusive mode only, else
//   DDERR_NOEXCLUSIVEMODE) it has that many back buffers; GetAttachedSurface with
//   DDSCAPS_BACKBUFFER gives the next in the chain and Flip rotates the chain's contents
//   (DDFLIP_WAIT, DDFLIP_DONOTWAIT, DDFLIP_NOVSYNC and the intervals change nothing).
//   What shows the primary is set through softplatform/present.h. WaitForVerticalBlank
//   returns at once; GetAvailableVidMem reports no video memory (0 and 0).
// - One lock at a time: a second Lock, or a Blt on a locked surface, gives
//   DDERR_SURFACEBUSY. A locked rectangle must lie inside the surface and not be empty
//   (else DDERR_INVALIDPARAMS); the description keeps the whole surface's size.
// - GetDC holds the surface locked until ReleaseDC; GetDC twice gives
//   DDERR_DCALREADYCREATED.
// - Blt: colour fill, copy, nearest-sample stretch (source column left + x * srcW / dstW,
//   likewise rows), DDBLT_KEYSRC (DDERR_INVALIDPARAMS when the source has no key) and
//   DDBLT_KEYSRCOVERRIDE (the key in the DDBLTFX);
//   rectangles outside their surfaces give DDERR_INVALIDRECT; source and destination
//   must have one pixel format (else DDERR_INVALIDPIXELFORMAT). BltFast copies plainly
//   when DDBLTFAST_SRCCOLORKEY is asked of a source without a key. A colour key matches
//   its low value, or any value from low to high.
// - Clippers (CreateClipper, DirectDrawCreateClipper; flags 0): a surface holds a
//   reference to the clipper SetClipper gives it. A Blt onto a surface with a clipper
//   draws only inside the clipper's rectangles (a destination may then reach outside the
//   surface; each pixel is sampled as for the whole destination): the clip list
//   (SetClipList, RDH_RECTANGLES, in the surface's coordinates), or for a clipper bound
//   to a window (SetHWnd) the window's client area {0, 0, width, height} where the
//   window system tells its size (softplatform/present.h; the SDL2 bridge's
//   vx_sdl_window_handle), else the whole surface. A clipper with neither gives
//   DDERR_NOCLIPLIST; BltFast onto a surface with a clipper gives DDERR_UNSUPPORTED.
// - DirectDrawEnumerate(Ex)A reports one device: the null GUID, "display".
// - Methods of no use to system-memory surfaces answer DDERR_UNSUPPORTED.
// - Every call holds one process-wide mutex, so threads may share the platform.
#ifndef SOFTPLATFORM_DDRAW_H
#define SOFTPLATFORM_DDRAW_H

#include <windows.h>

// The facility number every DirectDraw-specific code carries in its upper half. With the failure
// bit it gives 0x80000000 | (0x876 << 16) = 0x88760000, the constant written out in
// MAKE_DDHRESULT. That macro does not read this one, so the two have to be kept in step by hand.
#define _FACDD 0x876
// Builds a failing HRESULT from a decimal DirectDraw code: 430 is 0x1AE, so DDERR_SURFACEBUSY
// becomes 0x887601AE. The top bit is set, so FAILED() is true of each result. A code has to stay
// below 65536, or its upper bits would be ORed into the facility. The outer cast brings the
// unsigned value back to the signed type that methods return.
#define MAKE_DDHRESULT(code) ((HRESULT)(0x88760000UL | (DWORD)(code)))

#define DD_OK S_OK
// S_FALSE is 1 and counts as a success, so SUCCEEDED() is true for it while a comparison with
// DD_OK is not. Code that must tell a plain yes from this answer has to compare with the exact
// value.
#define DD_FALSE S_FALSE
// This and the next four names are the general COM codes under DirectDraw names, so they lie
// outside the 0x8876 range. A test on the facility alone would not see them as DirectDraw errors,
// and a switch with both E_INVALIDARG and DDERR_INVALIDPARAMS as cases does not compile, because
// the labels are equal.
#define DDERR_GENERIC E_FAIL
#define DDERR_INVALIDPARAMS E_INVALIDARG
#define DDERR_OUTOFMEMORY E_OUTOFMEMORY
#define DDERR_UNSUPPORTED E_NOTIMPL
#define DDERR_ALREADYINITIALIZED MAKE_DDHRESULT(5)
#define DDERR_CURRENTLYNOTAVAIL MAKE_DDHRESULT(40)
// Code 100 is 0x64, so the value is 0x88760064. It speaks of the capability bits asked for in a
// description, where DDERR_INVALIDPIXELFORMAT speaks of the pixel layout and DDERR_INVALIDPARAMS
// of the arguments in general.
#define DDERR_INVALIDCAPS MAKE_DDHRESULT(100)
#define DDERR_INVALIDMODE MAKE_DDHRESULT(140)
#define DDERR_INVALIDOBJECT MAKE_DDHRESULT(130)
#define DDERR_INVALIDPIXELFORMAT MAKE_DDHRESULT(145)
#define DDERR_INVALIDRECT MAKE_DDHRESULT(150)
#define DDERR_NOCOOPERATIVELEVELSET MAKE_DDHRESULT(212)
#define DDERR_NOCOLORKEY MAKE_DDHRESULT(215)
#define DDERR_NOEXCLUSIVEMODE MAKE_DDHRESULT(225)
#define DDERR_NOTFOUND MAKE_DDHRESULT(255)
// The answer to a conflict with a lock that is still held. It differs from DDERR_WASSTILLDRAWING,
// which in DirectDraw means that a blit or flip has not finished; waiting flags help with that
// one, whereas a lock held by the same caller ends only with its own Unlock or ReleaseDC.
#define DDERR_SURFACEBUSY MAKE_DDHRESULT(430)
#define DDERR_SURFACELOST MAKE_DDHRESULT(450)
#define DDERR_WASSTILLDRAWING MAKE_DDHRESULT(540)
#define DDERR_PRIMARYSURFACEALREADYEXISTS MAKE_DDHRESULT(564)
#define DDERR_NOPALETTEATTACHED MAKE_DDHRESULT(572)
#define DDERR_NOTFLIPPABLE MAKE_DDHRESULT(582)
#define DDERR_NOTLOCKED MAKE_DDHRESULT(584)
#define DDERR_DCALREADYCREATED MAKE_DDHRESULT(620)
// A second run of codes starts here and its numbers interleave with the run above: 110 falls
// between DDERR_INVALIDCAPS (100) and DDERR_INVALIDOBJECT (130). Look through both runs before
// adding a code, as two names with one value would clash as case labels.
#define DDERR_INVALIDCLIPLIST MAKE_DDHRESULT(110)
#define DDERR_NO3D MAKE_DDHRESULT(170)
#define DDERR_NOCLIPLIST MAKE_DDHRESULT(205)
#define DDERR_NOOVERLAYHW MAKE_DDHRESULT(260)
#define DDERR_OUTOFVIDEOMEMORY MAKE_DDHRESULT(380)
#define DDERR_NODIRECTDRAWHW MAKE_DDHRESULT(563)
#define DDERR_REGIONTOOSMALL MAKE_DDHRESULT(566)
// DirectDraw gives this when a clip list is set on a clipper that already follows a window: the
// window decides the region then, and the two sources exclude each other. The window has to be
// taken off with a null SetHWnd first.
#define DDERR_CLIPPERISUSINGHWND MAKE_DDHRESULT(567)
#define DDERR_NOCLIPPERATTACHED MAKE_DDHRESULT(568)
#define DDERR_NOHWND MAKE_DDHRESULT(569)
#define DDERR_HWNDALREADYSET MAKE_DDHRESULT(571)
#define DDERR_BLTFASTCANTCLIP MAKE_DDHRESULT(574)
#define DDERR_EXCLUSIVEMODEALREADYSET MAKE_DDHRESULT(581)
#define DDERR_NODC MAKE_DDHRESULT(586)
#define DDERR_WRONGMODE MAKE_DDHRESULT(587)
#define DDERR_NOTPALETTIZED MAKE_DDHRESULT(589)
#define DDERR_TESTFINISHED MAKE_DDHRESULT(692)
#define DDERR_NEWMODE MAKE_DDHRESULT(693)

// Enumeration callbacks' answers.
#define DDENUMRET_CANCEL 0
// The two answers run against the habit of HRESULT: continuing is 1, the number of S_FALSE, and
// stopping is 0, the number of S_OK. A callback that ends with "return DD_OK" therefore stops the
// enumeration after its first item.
#define DDENUMRET_OK 1

// DDSURFACEDESC.dwFlags
#define DDSD_CAPS 0x00000001L
// Each DDSD_ bit says that one field of the description holds a value; a field without its bit is
// ignored on input and means nothing on output. An off-screen surface of a given size needs
// DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH = 0x7.
#define DDSD_HEIGHT 0x00000002L
#define DDSD_WIDTH 0x00000004L
// Vouches for lPitch. On creation it goes with DDSD_LPSURFACE, giving 0x808 together, since an
// address alone does not tell how far apart the rows are.
#define DDSD_PITCH 0x00000008L
// For a flipping primary surface this joins DDSD_CAPS only, 0x21 in all: height, width and format
// are left out because the display mode supplies them.
#define DDSD_BACKBUFFERCOUNT 0x00000020L
// This bit, DDSD_MIPMAPCOUNT and DDSD_REFRESHRATE all speak of the same storage in DDSURFACEDESC,
// a union of three names. At most one of them can be meaningful in one description.
#define DDSD_ZBUFFERBITDEPTH 0x00000040L
#define DDSD_ALPHABITDEPTH 0x00000080L
#define DDSD_LPSURFACE 0x00000800L
// Vouches for ddpfPixelFormat as a whole. Which members inside it count is decided by a second set
// of flags, the DDPF_ bits in its own dwFlags, so both levels have to be filled in.
#define DDSD_PIXELFORMAT 0x00001000L
#define DDSD_CKDESTOVERLAY 0x00002000L
#define DDSD_CKDESTBLT 0x00004000L
#define DDSD_CKSRCOVERLAY 0x00008000L
#define DDSD_CKSRCBLT 0x00010000L
#define DDSD_MIPMAPCOUNT 0x00020000L
#define DDSD_REFRESHRATE 0x00040000L
// Selects dwLinearSize in the union that DDSD_PITCH reads as lPitch. The two bits give different
// meanings to the same four bytes, a total size and a distance between rows, so they do not belong
// in one description together.
#define DDSD_LINEARSIZE 0x00080000L
// A fixed mask and not the OR of the names above, which would be 0xFF8EF. Bit 0x1 is outside it,
// so masking with DDSD_ALL drops DDSD_CAPS; test or add that bit separately when the caps matter.
#define DDSD_ALL 0x000ff9eeL
// DDSURFACEDESC2 only.
#define DDSD_TEXTURESTAGE 0x00100000L
// The four DDSURFACEDESC2 bits lie above DDSD_ALL, so that mask removes them. Three reuse storage
// under another name: DDSD_FVF that of the pixel format, DDSD_SRCVBHANDLE that of the mipmap count
// and DDSD_DEPTH that of the back buffer count. Setting a bit together with its older partner
// would describe one field in two ways.
#define DDSD_FVF 0x00200000L
#define DDSD_SRCVBHANDLE 0x00400000L
#define DDSD_DEPTH 0x00800000L

// DDPIXELFORMAT.dwFlags
#define DDPF_ALPHAPIXELS 0x00000001L
// The DDPF_ bits choose which name in each union of DDPIXELFORMAT is the valid one. Here it is
// dwAlphaBitDepth, for a surface of alpha alone, whereas DDPF_ALPHAPIXELS says that colour pixels
// carry alpha as well and makes the alpha mask valid.
#define DDPF_ALPHA 0x00000002L
#define DDPF_FOURCC 0x00000004L
#define DDPF_PALETTEINDEXED4 0x00000008L
#define DDPF_PALETTEINDEXEDTO8 0x00000010L
// An 8-bit palettised format in DirectDraw sets this with DDPF_RGB, 0x20 | 0x40 = 0x60, and a bit
// count of 8. The pixels are indexes, so the colour masks mean nothing and this bit has to be
// tested before DDPF_RGB alone is taken to mean direct colour.
#define DDPF_PALETTEINDEXED8 0x00000020L
// Makes dwRGBBitCount and the red, green and blue masks valid. The bit count does not settle the
// format: 5-5-5 and 5-6-5 both have 16, and only the masks, 0x7C00/0x03E0/0x001F against
// 0xF800/0x07E0/0x001F, tell them apart.
#define DDPF_RGB 0x00000040L
#define DDPF_COMPRESSED 0x00000080L
#define DDPF_RGBTOYUV 0x00000100L
#define DDPF_YUV 0x00000200L
// A depth format turns the same words to other uses: the bit count is read as dwZBufferBitDepth
// and the red mask as dwStencilBitDepth. Check this flag before reading any colour mask, or a
// stencil depth of 8 would pass for a red mask of 8.
#define DDPF_ZBUFFER 0x00000400L
#define DDPF_PALETTEINDEXED1 0x00000800L
#define DDPF_PALETTEINDEXED2 0x00001000L
#define DDPF_ZPIXELS 0x00002000L
#define DDPF_STENCILBUFFER 0x00004000L
#define DDPF_ALPHAPREMULT 0x00008000L
#define DDPF_LUMINANCE 0x00020000L
#define DDPF_BUMPLUMINANCE 0x00040000L
#define DDPF_BUMPDUDV 0x00080000L

// DDSCAPS.dwCaps
#define DDSCAPS_ALPHA 0x00000002L
// The bit by which a caller asks GetAttachedSurface for the next surface in a flipping chain. It
// is a search key there; when creating the chain the caller gives a count and leaves this bit out.
#define DDSCAPS_BACKBUFFER 0x00000004L
// Marks a surface created with others attached to it by the same call. A flipping primary asks for
// DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX = 0x218, and in DirectDraw releasing the
// root releases the surfaces created along with it.
#define DDSCAPS_COMPLEX 0x00000008L
#define DDSCAPS_FLIP 0x00000010L
#define DDSCAPS_FRONTBUFFER 0x00000020L
// With DDSCAPS_SYSTEMMEMORY this gives 0x840, the caps of an ordinary surface that is drawn to and
// copied from but not shown.
#define DDSCAPS_OFFSCREENPLAIN 0x00000040L
#define DDSCAPS_OVERLAY 0x00000080L
#define DDSCAPS_PALETTE 0x00000100L
#define DDSCAPS_PRIMARYSURFACE 0x00000200L
#define DDSCAPS_PRIMARYSURFACELEFT 0x00000400L
#define DDSCAPS_SYSTEMMEMORY 0x00000800L
#define DDSCAPS_TEXTURE 0x00001000L
#define DDSCAPS_3DDEVICE 0x00002000L
// The counterpart of DDSCAPS_SYSTEMMEMORY. A host that asks for it first needs a second attempt
// without it, since the two name opposite places for the memory and a description should carry at
// most one of them.
#define DDSCAPS_VIDEOMEMORY 0x00004000L
#define DDSCAPS_VISIBLE 0x00008000L
#define DDSCAPS_WRITEONLY 0x00010000L
#define DDSCAPS_ZBUFFER 0x00020000L
#define DDSCAPS_OWNDC 0x00040000L
#define DDSCAPS_LIVEVIDEO 0x00080000L
#define DDSCAPS_HWCODEC 0x00100000L
#define DDSCAPS_MODEX 0x00200000L
#define DDSCAPS_MIPMAP 0x00400000L
#define DDSCAPS_ALLOCONLOAD 0x04000000L
#define DDSCAPS_VIDEOPORT 0x08000000L
#define DDSCAPS_LOCALVIDMEM 0x10000000L
#define DDSCAPS_NONLOCALVIDMEM 0x20000000L
#define DDSCAPS_STANDARDVGAMODE 0x40000000L
// The top bit makes this literal too large for a 32-bit signed long, so its type is unsigned where
// long has 32 bits and signed where it has 64. Kept in a DWORD the bits are the same; compare it
// through a DWORD so that no sign or width rule comes in.
#define DDSCAPS_OPTIMIZED 0x80000000L

// DDSCAPS2.dwCaps2
#define DDSCAPS2_HARDWAREDEINTERLACE 0x00000002L
// These values belong in dwCaps2 and reuse the numbers of the dwCaps bits: DDSCAPS2_CUBEMAP and
// DDSCAPS_PRIMARYSURFACE are both 0x200. The compiler cannot tell them apart, so a constant put in
// the wrong word silently asks for something else.
#define DDSCAPS2_HINTDYNAMIC 0x00000004L
#define DDSCAPS2_HINTSTATIC 0x00000008L
#define DDSCAPS2_TEXTUREMANAGE 0x00000010L
#define DDSCAPS2_OPAQUE 0x00000080L
#define DDSCAPS2_HINTANTIALIASING 0x00000100L
#define DDSCAPS2_CUBEMAP 0x00000200L
#define DDSCAPS2_CUBEMAP_POSITIVEX 0x00000400L
#define DDSCAPS2_CUBEMAP_NEGATIVEX 0x00000800L
#define DDSCAPS2_CUBEMAP_POSITIVEY 0x00001000L
#define DDSCAPS2_CUBEMAP_NEGATIVEY 0x00002000L
#define DDSCAPS2_CUBEMAP_POSITIVEZ 0x00004000L
#define DDSCAPS2_CUBEMAP_NEGATIVEZ 0x00008000L
// The six face bits together: 0x0400 + 0x0800 + 0x1000 + 0x2000 + 0x4000 + 0x8000 = 0xFC00.
// DDSCAPS2_CUBEMAP itself, 0x200, is not included and has to be added.
#define DDSCAPS2_CUBEMAP_ALLFACES 0x0000FC00L
#define DDSCAPS2_MIPMAPSUBLEVEL 0x00010000L
#define DDSCAPS2_D3DTEXTUREMANAGE 0x00020000L
#define DDSCAPS2_DONOTPERSIST 0x00040000L
#define DDSCAPS2_STEREOSURFACELEFT 0x00080000L
#define DDSCAPS2_VOLUME 0x00200000L
#define DDSCAPS2_NOTUSERLOCKABLE 0x00400000L
#define DDSCAPS2_POINTS 0x00800000L
#define DDSCAPS2_RTPATCHES 0x01000000L
#define DDSCAPS2_NPATCHES 0x02000000L
#define DDSCAPS2_DISCARDBACKBUFFER 0x10000000L
#define DDSCAPS2_ENABLEALPHACHANNEL 0x20000000L
#define DDSCAPS2_EXTENDEDFORMATPRIMARY 0x40000000L
// As with DDSCAPS_OPTIMIZED, the literal's signedness depends on the width of long. Hold it in a
// DWORD before comparing or shifting.
#define DDSCAPS2_ADDITIONALPRIMARY 0x80000000L

// Flip
#define DDFLIP_WAIT 0x00000001L
#define DDFLIP_EVEN 0x00000002L
#define DDFLIP_ODD 0x00000004L
// A single bit, as are the other flags up to DDFLIP_DONOTWAIT, so these can be ORed and tested one
// by one; the interval values further down cannot.
#define DDFLIP_NOVSYNC 0x00000008L
#define DDFLIP_STEREO 0x00000010L
#define DDFLIP_DONOTWAIT 0x00000020L
// The intervals are a number in the top byte, not separate bits: 2, 3 and 4 shifted left by 24.
// DDFLIP_INTERVAL3 contains the bit of DDFLIP_INTERVAL2, so (flags & DDFLIP_INTERVAL2) is also
// true for 3. Mask the whole byte and compare, and never OR two intervals.
#define DDFLIP_INTERVAL2 0x02000000L
#define DDFLIP_INTERVAL3 0x03000000L
#define DDFLIP_INTERVAL4 0x04000000L

// Lock
#define DDLOCK_SURFACEMEMORYPTR 0x00000000L
// DDLOCK_SURFACEMEMORYPTR above is 0 and so cannot be tested for; returning the memory pointer is
// what a lock does when no flag says otherwise. This is the first flag of the group with a bit of
// its own.
#define DDLOCK_WAIT 0x00000001L
#define DDLOCK_EVENT 0x00000002L
// A promise by the caller and not a protection: the pointer that Lock gives is the same writable
// kind either way. DDLOCK_READONLY and DDLOCK_WRITEONLY contradict each other, and leaving both
// out means reading and writing.
#define DDLOCK_READONLY 0x00000010L
#define DDLOCK_WRITEONLY 0x00000020L
#define DDLOCK_NOSYSLOCK 0x00000800L
#define DDLOCK_NOOVERWRITE 0x00001000L
#define DDLOCK_DISCARDCONTENTS 0x00002000L
// A second name for the value of DDLOCK_DISCARDCONTENTS. A flag word with 0x2000 set cannot show
// which name the caller used, and both names in one switch would be duplicate labels.
#define DDLOCK_OKTOSWAP 0x00002000L
#define DDLOCK_DONOTWAIT 0x00004000L

// Blt
#define DDBLT_ALPHADEST 0x00000001L
#define DDBLT_ASYNC 0x00000200L
// Asks Blt to fill and not to copy: the value comes from dwFillColor in the DDBLTFX, which must
// therefore be passed, while the source surface and its rectangle are null.
#define DDBLT_COLORFILL 0x00000400L
// Makes dwDDFX in the DDBLTFX count. The structure may be passed for other reasons, such as a
// fill, so each part of it has its own flag in the call and is otherwise not looked at.
#define DDBLT_DDFX 0x00000800L
#define DDBLT_KEYDEST 0x00002000L
#define DDBLT_KEYDESTOVERRIDE 0x00004000L
// Skips source pixels that match the key stored on the source surface by SetColorKey with
// DDCKEY_SRCBLT. DDBLT_KEYSRCOVERRIDE takes the key from ddckSrcColorkey in the DDBLTFX, so a
// single blit can use another key without changing the surface.
#define DDBLT_KEYSRC 0x00008000L
#define DDBLT_KEYSRCOVERRIDE 0x00010000L
#define DDBLT_ROP 0x00020000L
#define DDBLT_WAIT 0x01000000L
// Shares its value field with DDBLT_COLORFILL, because dwFillDepth and dwFillColor are one union.
// Only one kind of fill can be asked for in a call.
#define DDBLT_DEPTHFILL 0x02000000L
#define DDBLT_DONOTWAIT 0x08000000L

// BltFast
#define DDBLTFAST_NOCOLORKEY 0x00000000
// BltFast has its own small flag set, not the DDBLT_ one. DDBLTFAST_WAIT is 0x10 but DDBLT_WAIT is
// 0x01000000, and DDBLT_KEYSRC (0x8000) is not DDBLTFAST_SRCCOLORKEY (0x1). DDBLTFAST_NOCOLORKEY
// is 0, the absence of both key bits, and cannot be tested with &.
#define DDBLTFAST_SRCCOLORKEY 0x00000001
#define DDBLTFAST_DESTCOLORKEY 0x00000002
#define DDBLTFAST_WAIT 0x00000010
#define DDBLTFAST_DONOTWAIT 0x00000020

// Colour keys
#define DDCKEY_COLORSPACE 0x00000001L
// Each of the four use bits names one key slot, and the same four slots appear as the ddckCK
// fields of a surface description. DDCKEY_COLORSPACE is not a slot: it accompanies one of them to
// say that the key is a range and not a single value.
#define DDCKEY_DESTBLT 0x00000002L
#define DDCKEY_DESTOVERLAY 0x00000004L
// The slot that DDBLT_KEYSRC and DDBLTFAST_SRCCOLORKEY read. A key stored under DDCKEY_DESTBLT has
// no effect on such a copy, however right its value is.
#define DDCKEY_SRCBLT 0x00000008L
#define DDCKEY_SRCOVERLAY 0x00000010L

// Palettes
#define DDPCAPS_4BIT 0x00000001L
#define DDPCAPS_8BITENTRIES 0x00000002L
// Sets how many entries CreatePalette reads: 256 for DDPCAPS_8BIT, so the caller's array has 256 x
// 4 = 1024 bytes; DDPCAPS_4BIT means 16 entries. No count is passed beside the flags, so an array
// shorter than they imply would be read past its end.
#define DDPCAPS_8BIT 0x00000004L
#define DDPCAPS_INITIALIZE 0x00000008L
#define DDPCAPS_PRIMARYSURFACE 0x00000010L
// In DirectDraw entries 0 and 255 of an 8-bit palette are kept for black and white unless this is
// given. A host that wants its own colours at both ends asks for DDPCAPS_8BIT | DDPCAPS_ALLOW256 =
// 0x44.
#define DDPCAPS_ALLOW256 0x00000040L

// Cooperative level
#define DDSCL_FULLSCREEN 0x00000001L
#define DDSCL_ALLOWREBOOT 0x00000002L
#define DDSCL_NOWINDOWCHANGES 0x00000004L
// Windowed use; it stands in place of DDSCL_EXCLUSIVE and not beside it. The modifiers further
// down, such as DDSCL_FPUPRESERVE, may accompany either.
#define DDSCL_NORMAL 0x00000008L
// DirectDraw wants this together with DDSCL_FULLSCREEN, 0x11 in all. Flipping chains depend on it,
// so a host asks for this level before it creates a primary surface with back buffers.
#define DDSCL_EXCLUSIVE 0x00000010L
#define DDSCL_ALLOWMODEX 0x00000040L
#define DDSCL_SETFOCUSWINDOW 0x00000080L
#define DDSCL_SETDEVICEWINDOW 0x00000100L
#define DDSCL_CREATEDEVICEWINDOW 0x00000200L
#define DDSCL_MULTITHREADED 0x00000400L
#define DDSCL_FPUSETUP 0x00000800L
#define DDSCL_FPUPRESERVE 0x00001000L

// EnumDisplayModes
#define DDEDM_REFRESHRATES 0x00000001L
#define DDEDM_STANDARDVGAMODES 0x00000002L

// WaitForVerticalBlank
#define DDWAITVB_BLOCKBEGIN 0x00000001L
#define DDWAITVB_BLOCKBEGINEVENT 0x00000002L
#define DDWAITVB_BLOCKEND 0x00000004L

// DirectDrawEnumerateEx
#define DDENUM_ATTACHEDSECONDARYDEVICES 0x00000001L
#define DDENUM_DETACHEDSECONDARYDEVICES 0x00000002L
#define DDENUM_NONDISPLAYDEVICES 0x00000004L

// DirectDrawCreate's special device GUIDs (as pointers)
#define DDCREATE_HARDWAREONLY 0x00000001L
// These small numbers are passed in place of the GUID pointer of DirectDrawCreate, cast to GUID*.
// They are not addresses, so a function with such a parameter must compare the pointer before it
// follows it. With only null accepted here, both are refused.
#define DDCREATE_EMULATIONONLY 0x00000002L

// GetDeviceIdentifier
#define MAX_DDDEVICEID_STRING 512
#define DDGDI_GETHOSTIDENTIFIER 0x00000001L

// A range of raw pixel values with both ends included. The values are in the surface's own format,
// not RGB triples: full magenta is 0xF81F in 5-6-5 but 0x00FF00FF in X8R8G8B8, and in an 8-bit
// surface the key is a palette index. For a single colour set both members to the same value.
typedef struct _DDCOLORKEY {
    DWORD dwColorSpaceLowValue;
    DWORD dwColorSpaceHighValue;
} DDCOLORKEY, *LPDDCOLORKEY;

// One word in a structure, so that interfaces could later take a longer one: DDSCAPS2 starts with
// this same word. The two are separate types, and a method that expects DDSCAPS2 reads 16 bytes
// where this has 4.
typedef struct _DDSCAPS {
    DWORD dwCaps;
} DDSCAPS, *LPDDSCAPS;

// Eight 32-bit words, 32 bytes in all: three plain ones and five unions. dwFlags says which name
// in each union applies, so the flags have to be read before anything below them.
typedef struct _DDPIXELFORMAT {
    // The caller sets this to sizeof(DDPIXELFORMAT), 32, before passing the structure, also when
    // it lies inside a surface description whose own dwSize is already set.
    DWORD dwSize;
    DWORD dwFlags;
    // Means something only with DDPF_FOURCC; a format described by bit count and masks leaves it
    // 0.
    DWORD dwFourCC;
    // The unions have no member name, so callers write format.dwRGBBitCount directly, as with the
    // published structures. Giving a union a name would break each such use in host code.
    SOFTPLATFORM_NAMELESS union {
        // Bits in a pixel, not bytes, and not always the number of bits used: 5-5-5 has 16 here
        // with one bit idle. Storage is the count rounded up to whole bytes, so 15 and 16 both
        // take (15 + 7) / 8 = (16 + 7) / 8 = 2 bytes.
        DWORD dwRGBBitCount;
        DWORD dwYUVBitCount;
        DWORD dwZBufferBitDepth;
        DWORD dwAlphaBitDepth;
        DWORD dwLuminanceBitCount;
        DWORD dwBumpBitCount;
        DWORD dwPrivateFormatBitCount;
    };
    SOFTPLATFORM_NAMELESS union {
        // The masks give position and width at once. For 0xF800 the lowest set bit is 11 and five
        // bits are set, so an 8-bit red value r is stored as (r >> 3) << 11; r = 255 gives 31 <<
        // 11 = 0xF800. A zero mask has no lowest bit, so test for it before searching for one.
        DWORD dwRBitMask;
        DWORD dwYBitMask;
        DWORD dwStencilBitDepth;
        DWORD dwLuminanceBitMask;
        DWORD dwBumpDuBitMask;
        DWORD dwOperations;
    };
    SOFTPLATFORM_NAMELESS union {
        DWORD dwGBitMask;
        DWORD dwUBitMask;
        DWORD dwZBitMask;
        DWORD dwBumpDvBitMask;
    };
    SOFTPLATFORM_NAMELESS union {
        DWORD dwBBitMask;
        DWORD dwVBitMask;
        DWORD dwStencilBitMask;
        DWORD dwBumpLuminanceBitMask;
    };
    SOFTPLATFORM_NAMELESS union {
        // Valid only with DDPF_ALPHAPIXELS. In X8R8G8B8 the top byte belongs to no channel: the
        // three colour masks cover 0x00FFFFFF, this stays 0, and code should not rely on what
        // those eight bits hold.
        DWORD dwRGBAlphaBitMask;
        DWORD dwYUVAlphaBitMask;
        DWORD dwLuminanceAlphaBitMask;
        DWORD dwRGBZBitMask;
        DWORD dwYUVZBitMask;
    };
} DDPIXELFORMAT, *LPDDPIXELFORMAT;

// One structure serves for asking and for answering: creation reads it, while GetSurfaceDesc,
// GetDisplayMode and Lock fill it. With 32-bit pointers it is 108 bytes; with 64-bit ones
// lpSurface moves from offset 36 to 40 and the size becomes 120, so sizeof must be used and never
// a written number.
typedef struct _DDSURFACEDESC {
    // Set by the caller to sizeof(DDSURFACEDESC) before each call, for output too. It lets the
    // callee tell how much memory it has been given, so a zeroed structure with this left at 0 is
    // not a valid argument.
    DWORD dwSize;
    DWORD dwFlags;
    // Height comes before width, the reverse of SetDisplayMode's arguments. An initialiser that
    // lists values by position has to follow this order, or a 640 x 480 surface turns into 480 x
    // 640 without any complaint from the compiler.
    DWORD dwHeight;
    DWORD dwWidth;
    SOFTPLATFORM_NAMELESS union {
        // Bytes from the start of one row to the start of the next, not pixels and not always
        // width times pixel size. Five pixels of 24 bits take 15 bytes, rounded up to a pitch of
        // 16; three such rows take 48 bytes. Step between rows with this value, and leave the
        // padding out of any comparison of pixels.
        LONG lPitch;
        DWORD dwLinearSize;
    };
    // Counts the back buffers only, without the front: 2 here means a chain of three surfaces.
    DWORD dwBackBufferCount;
    // Three names for one word, each with its own DDSD_ bit. DDSURFACEDESC2 has dwSrcVBHandle here
    // in place of the z-buffer depth, so a z-buffer depth written through this structure has no
    // named counterpart in the later one.
    SOFTPLATFORM_NAMELESS union {
        DWORD dwMipMapCount;
        DWORD dwZBufferBitDepth;
        DWORD dwRefreshRate;
    };
    DWORD dwAlphaBitDepth;
    // Holds its place so that the fields after it keep their published offsets; leave it 0.
    DWORD dwReserved;
    // On creation with DDSD_LPSURFACE this is the caller's buffer, which has to outlive the
    // surface's use of it. After Lock it is the address to draw at; in DirectDraw that is the
    // corner of the locked rectangle. With pitch 16, 3-byte pixels and a rectangle at left 3, top
    // 2, the corner lies 2 x 16 + 3 x 3 = 41 bytes into the surface. The address is good only
    // until Unlock.
    LPVOID lpSurface;
    // Four keys for four uses, each vouched for by its own DDSD_CK bit. A key whose bit is clear
    // is absent, which is not the same as a key of 0: black, or palette index 0, is a valid key.
    DDCOLORKEY ddckCKDestOverlay;
    DDCOLORKEY ddckCKDestBlt;
    DDCOLORKEY ddckCKSrcOverlay;
    DDCOLORKEY ddckCKSrcBlt;
    // A structure within the structure, with its own dwSize and dwFlags. Zeroing the whole
    // description and setting only the outer dwSize leaves this one without a size.
    DDPIXELFORMAT ddpfPixelFormat;
    DDSCAPS ddsCaps;
} DDSURFACEDESC, *LPDDSURFACEDESC;

// Sixteen bytes, starting with the same word as DDSCAPS. Zero all of it before setting dwCaps:
// leftovers in the later words ask for features, and a creation that should succeed would be
// refused for them.
typedef struct _DDSCAPS2 {
    DWORD dwCaps;
    // Takes the DDSCAPS2_ constants, while dwCaps takes the DDSCAPS_ ones. Both are plain DWORDs,
    // so a mix-up compiles.
    DWORD dwCaps2;
    DWORD dwCaps3;
    SOFTPLATFORM_NAMELESS union {
        DWORD dwCaps4;
        DWORD dwVolumeDepth;
    };
} DDSCAPS2, *LPDDSCAPS2;

// The DirectDraw 7 surface description: the first one's fields at the same offsets, with
// DDSCAPS2 for the caps and a texture stage after them.
typedef struct _DDSURFACEDESC2 {
    // Set to sizeof(DDSURFACEDESC2): 124 bytes with 32-bit pointers, 136 with 64-bit ones, against
    // 108 and 120 for the first structure. An older description passed through a cast gives itself
    // away by this number.
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwHeight;
    DWORD dwWidth;
    SOFTPLATFORM_NAMELESS union {
        LONG lPitch;
        DWORD dwLinearSize;
    };
    // The back buffer count shares its word with the depth of a volume. DDSD_BACKBUFFERCOUNT and
    // DDSD_DEPTH say which is meant, and a 2 without either flag means nothing.
    SOFTPLATFORM_NAMELESS union {
        DWORD dwBackBufferCount;
        DWORD dwDepth;
    };
    SOFTPLATFORM_NAMELESS union {
        DWORD dwMipMapCount;
        DWORD dwRefreshRate;
        DWORD dwSrcVBHandle;
    };
    DWORD dwAlphaBitDepth;
    DWORD dwReserved;
    // The only pointer in the structure and the only field whose width changes between 32-bit and
    // 64-bit builds. It follows nine 4-byte words, 36 bytes, so a 64-bit build inserts 4 bytes of
    // padding to align it at 40.
    LPVOID lpSurface;
    SOFTPLATFORM_NAMELESS union {
        DDCOLORKEY ddckCKDestOverlay;
        // Lies over the low value of the destination overlay key, so writing one changes the
        // other.
        DWORD dwEmptyFaceColor;
    };
    DDCOLORKEY ddckCKDestBlt;
    DDCOLORKEY ddckCKSrcOverlay;
    DDCOLORKEY ddckCKSrcBlt;
    // The larger member sets the size of this union: 32 bytes for the pixel format against 4 for
    // dwFVF. dwFVF lies over the format's own dwSize, so a description that uses it has no valid
    // pixel format.
    SOFTPLATFORM_NAMELESS union {
        DDPIXELFORMAT ddpfPixelFormat;
        DWORD dwFVF;
    };
    // Starts at the offset where DDSURFACEDESC has its caps, so the first caps word is in the same
    // place in both. What follows it differs: the first structure ends there, while this one goes
    // on with three more words and dwTextureStage.
    DDSCAPS2 ddsCaps;
    DWORD dwTextureStage;
} DDSURFACEDESC2, *LPDDSURFACEDESC2;

// No dwSize member, so the callee cannot check how much room the caller has. The method alone
// fixes the type: IDirectDraw4 fills this one and IDirectDraw7 the longer one below.
typedef struct tagDDDEVICEIDENTIFIER {
    // A fixed buffer of 512 bytes that includes the terminating zero, leaving 511 for the text. It
    // is char in all builds, whatever the character set of the host.
    char szDriver[MAX_DDDEVICEID_STRING];
    char szDescription[MAX_DDDEVICEID_STRING];
    // Windows packs four 16-bit parts into this number, product and version in the high half,
    // subversion and build in the low half. Compare QuadPart as a whole to see which driver is
    // newer.
    LARGE_INTEGER liDriverVersion;
    DWORD dwVendorId;
    DWORD dwDeviceId;
    DWORD dwSubSysId;
    DWORD dwRevision;
    GUID guidDeviceIdentifier;
} DDDEVICEIDENTIFIER, *LPDDDEVICEIDENTIFIER;

// Repeats the first identifier and adds one word at the end. The earlier fields take 512 + 512 + 8
// + 4 x 4 + 16 = 1064 bytes, so dwWHQLLevel begins at 1064, just past the end of the first
// structure. Giving IDirectDraw7's method a cast DDDEVICEIDENTIFIER would let it write beyond the
// caller's memory.
typedef struct tagDDDEVICEIDENTIFIER2 {
    char szDriver[MAX_DDDEVICEID_STRING];
    char szDescription[MAX_DDDEVICEID_STRING];
    LARGE_INTEGER liDriverVersion;
    DWORD dwVendorId;
    DWORD dwDeviceId;
    DWORD dwSubSysId;
    DWORD dwRevision;
    GUID guidDeviceIdentifier;
    DWORD dwWHQLLevel;
} DDDEVICEIDENTIFIER2, *LPDDDEVICEIDENTIFIER2;

// The names are declared ahead because the interfaces refer to each other: a surface method takes
// a clipper, and a DirectDraw method hands out surfaces. The same typedefs serve both languages,
// with the structs completed below as abstract classes in C++ and as a table pointer in C.
typedef struct IDirectDrawSurface IDirectDrawSurface;
typedef struct IDirectDrawSurface2 IDirectDrawSurface2;
typedef struct IDirectDrawPalette IDirectDrawPalette;
typedef struct IDirectDrawClipper IDirectDrawClipper;
typedef struct IDirectDraw IDirectDraw;
typedef struct IDirectDraw2 IDirectDraw2;
typedef struct IDirectDrawSurface3 IDirectDrawSurface3;
typedef struct IDirectDrawSurface4 IDirectDrawSurface4;
typedef struct IDirectDrawSurface7 IDirectDrawSurface7;
typedef struct IDirectDraw4 IDirectDraw4;
typedef struct IDirectDraw7 IDirectDraw7;
// The pointer names do not convert into one another, although one object may stand behind several
// of them. To go from one version to another use QueryInterface and later Release the result; a
// cast would call through the table of the wrong interface.
typedef IDirectDrawSurface* LPDIRECTDRAWSURFACE;
typedef IDirectDrawSurface2* LPDIRECTDRAWSURFACE2;
typedef IDirectDrawPalette* LPDIRECTDRAWPALETTE;
typedef IDirectDrawClipper* LPDIRECTDRAWCLIPPER;
typedef IDirectDraw* LPDIRECTDRAW;
typedef IDirectDraw2* LPDIRECTDRAW2;
typedef IDirectDrawSurface3* LPDIRECTDRAWSURFACE3;
typedef IDirectDrawSurface4* LPDIRECTDRAWSURFACE4;
typedef IDirectDrawSurface7* LPDIRECTDRAWSURFACE7;
typedef IDirectDraw4* LPDIRECTDRAW4;
typedef IDirectDraw7* LPDIRECTDRAW7;

// Carries the extra values of a Blt, each part read only when the call's flags ask for it. With
// 32-bit pointers it has 100 bytes; with 64-bit ones the five unions that hold a pointer widen,
// and padding brings it to 128. Zero it and set dwSize to sizeof before use.
typedef struct _DDBLTFX {
    DWORD dwSize;
    // Mirroring and similar effects, read only with DDBLT_DDFX. This is a different word from the
    // flags argument of Blt, and its values are a separate set.
    DWORD dwDDFX;
    DWORD dwROP;
    DWORD dwDDROP;
    DWORD dwRotationAngle;
    DWORD dwZBufferOpCode;
    DWORD dwZBufferLow;
    DWORD dwZBufferHigh;
    DWORD dwZBufferBaseDest;
    DWORD dwZDestConstBitDepth;
    // A constant or a surface in the same place. With 64-bit pointers the DWORD covers only half
    // of the union, so writing the constant leaves the other half as it was; a structure that was
    // not zeroed must not be read through the pointer name afterwards.
    SOFTPLATFORM_NAMELESS union {
        DWORD dwZDestConst;
        LPDIRECTDRAWSURFACE lpDDSZBufferDest;
    };
    DWORD dwZSrcConstBitDepth;
    SOFTPLATFORM_NAMELESS union {
        DWORD dwZSrcConst;
        LPDIRECTDRAWSURFACE lpDDSZBufferSrc;
    };
    DWORD dwAlphaEdgeBlendBitDepth;
    DWORD dwAlphaEdgeBlend;
    DWORD dwReserved;
    DWORD dwAlphaDestConstBitDepth;
    SOFTPLATFORM_NAMELESS union {
        DWORD dwAlphaDestConst;
        LPDIRECTDRAWSURFACE lpDDSAlphaDest;
    };
    DWORD dwAlphaSrcConstBitDepth;
    SOFTPLATFORM_NAMELESS union {
        DWORD dwAlphaSrcConst;
        LPDIRECTDRAWSURFACE lpDDSAlphaSrc;
    };
    SOFTPLATFORM_NAMELESS union {
        // A raw pixel in the destination's format, not a COLORREF. Pure red is 0xF800 on 5-6-5,
        // 0x00FF0000 on X8R8G8B8 and whichever index holds red on an 8-bit surface, so work the
        // value out again when the format changes. A narrower pixel uses the low bits.
        DWORD dwFillColor;
        DWORD dwFillDepth;
        DWORD dwFillPixel;
        LPDIRECTDRAWSURFACE lpDDSPattern;
    };
    DDCOLORKEY ddckDestColorkey;
    // Used with DDBLT_KEYSRCOVERRIDE, in place of the key on the source surface. It is a range
    // like any other DDCOLORKEY, so both ends have to be set: a low value of 5 with a high value
    // forgotten at 0 does not describe the single colour 5.
    DDCOLORKEY ddckSrcColorkey;
} DDBLTFX, *LPDDBLTFX;

// This and the next two structures are named but not defined, so only pointers to them can be
// used. Code that declares a DDCAPS variable or takes its sizeof does not compile against this
// header; a method that takes such a pointer can still keep its place in the table.
typedef struct _DDCAPS DDCAPS, *LPDDCAPS;
typedef struct _DDBLTBATCH DDBLTBATCH, *LPDDBLTBATCH;
typedef struct _DDOVERLAYFX DDOVERLAYFX, *LPDDOVERLAYFX;
// Called once for each mode, with the caller's context handed through unchanged. The CALLBACK
// convention is part of the type: on 32-bit Windows a function without it disagrees about who
// clears the stack, so declare the function properly and do not cast it.
typedef HRESULT(CALLBACK* LPDDENUMMODESCALLBACK)(LPDDSURFACEDESC, LPVOID);
typedef HRESULT(CALLBACK* LPDDENUMSURFACESCALLBACK)(LPDIRECTDRAWSURFACE, LPDDSURFACEDESC, LPVOID);
// The same job as the first callback but with the longer description. The callback types differ
// only in the pointer types they receive, so a cast hides the mismatch, and the function would
// then read the description with the wrong layout after the pixel format.
typedef HRESULT(CALLBACK* LPDDENUMMODESCALLBACK2)(LPDDSURFACEDESC2, LPVOID);
typedef HRESULT(CALLBACK* LPDDENUMSURFACESCALLBACK2)(LPDIRECTDRAWSURFACE4, LPDDSURFACEDESC2,
                                                     LPVOID);
// For IDirectDraw7 and its surfaces, whereas the type above belongs to the fourth version. The
// surface argument is an interface of that exact version, so calls on it go through the matching
// table.
typedef HRESULT(CALLBACK* LPDDENUMSURFACESCALLBACK7)(LPDIRECTDRAWSURFACE7, LPDDSURFACEDESC2,
                                                     LPVOID);
// Returns BOOL and not HRESULT, unlike the mode and surface callbacks, but uses the same
// DDENUMRET_ values. The strings are plain char, and the GUID pointer may be null, which names the
// display device; check it before copying the GUID.
typedef BOOL(WINAPI* LPDDENUMCALLBACKA)(GUID*, LPSTR, LPSTR, LPVOID);
typedef BOOL(WINAPI* LPDDENUMCALLBACKEXA)(GUID*, LPSTR, LPSTR, LPVOID, HMONITOR);
// The names without a suffix always mean the char version, whether or not the host builds with
// UNICODE, so a callback that takes wide strings does not fit.
typedef LPDDENUMCALLBACKA LPDDENUMCALLBACK;
typedef LPDDENUMCALLBACKEXA LPDDENUMCALLBACKEX;

// C linkage gives the identifiers one unmangled name for C and C++ hosts alike. The extern also
// matters in C++, where a const at namespace scope would otherwise be private to each source file.
SOFTPLATFORM_EXTERN_C_BEGIN
extern const IID IID_IDirectDraw;
// Each interface version has its own identifier because the methods' signatures differ from
// version to version. QueryInterface compares the identifier's value, so a host may use its own
// copy of the GUID.
extern const IID IID_IDirectDraw2;
extern const IID IID_IDirectDrawSurface;
extern const IID IID_IDirectDrawSurface2;
extern const IID IID_IDirectDrawPalette;
extern const IID IID_IDirectDrawClipper;
extern const IID IID_IDirectDraw4;
extern const IID IID_IDirectDraw7;
extern const IID IID_IDirectDrawSurface3;
extern const IID IID_IDirectDrawSurface4;
extern const IID IID_IDirectDrawSurface7;
SOFTPLATFORM_EXTERN_C_END

#ifdef __cplusplus
struct IDirectDrawPalette : IUnknown {
    // The order of declaration is the order of the method table. IUnknown takes slots 0 to 2, so
    // this is slot 3 and SetEntries slot 6. Moving, inserting or overloading a method shifts the
    // slots after it and breaks agreement with the C table of the same interface.
    virtual HRESULT STDMETHODCALLTYPE GetCaps(LPDWORD caps) = 0;
    // Copies count entries, beginning at index base, into the caller's array, which is indexed
    // from 0: base 240 and count 16 reads palette entries 240 to 255 into entries[0] to
    // entries[15]. The array has to hold count x 4 bytes.
    virtual HRESULT STDMETHODCALLTYPE GetEntries(DWORD flags, DWORD base, DWORD count,
                                                 LPPALETTEENTRY entries) = 0;
    // Present because the published table has it. In DirectDraw an object from CreatePalette is
    // ready at once, and calling this on it yields DDERR_ALREADYINITIALIZED.
    virtual HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTDRAW ddraw, DWORD flags,
                                                 LPPALETTEENTRY entries) = 0;
    // The caller's array is again indexed from 0, not from start. In DirectDraw a change shows on
    // a palettised primary without redrawing, as the pixels hold indexes and only their meaning
    // changes; that is how palette fades work.
    virtual HRESULT STDMETHODCALLTYPE SetEntries(DWORD flags, DWORD start, DWORD count,
                                                 LPPALETTEENTRY entries) = 0;

protected:
    // Protected, so that "delete palette" through the interface does not compile and Release stays
    // the only way to give up an object. It is also not virtual: a virtual destructor would take
    // places in the method table that the C form does not have.
    ~IDirectDrawPalette() = default;
};

// The first-version surface interface: the second version's methods but the last three,
// with first-version surfaces as arguments. A surface answers both.
struct IDirectDrawSurface : IUnknown {
    // Slot 3, the first after IUnknown. The surface argument has the interface's own version,
    // which is the main reason why each version is a separate class and does not derive from the
    // one before.
    virtual HRESULT STDMETHODCALLTYPE AddAttachedSurface(LPDIRECTDRAWSURFACE surface) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddOverlayDirtyRect(LPRECT rect) = 0;
    // A null rectangle means the whole surface, and right and bottom lie just outside the area, so
    // {0, 0, 640, 480} is 640 pixels wide. A source of another size is stretched: with 2 source
    // columns and 4 destination columns, x * 2 / 4 gives columns 0, 0, 1, 1.
    virtual HRESULT STDMETHODCALLTYPE Blt(LPRECT dest_rect, LPDIRECTDRAWSURFACE src,
                                          LPRECT src_rect, DWORD flags, LPDDBLTFX fx) = 0;
    virtual HRESULT STDMETHODCALLTYPE BltBatch(LPDDBLTBATCH batch, DWORD count, DWORD flags) = 0;
    // The destination is a point, not a rectangle: the size comes from src_rect, so there is no
    // stretching. x and y are unsigned, so -1 arrives as 4294967295 and not as a place just off
    // the left edge; cut the source rectangle before the call instead.
    virtual HRESULT STDMETHODCALLTYPE BltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE src,
                                              LPRECT src_rect, DWORD trans) = 0;
    // The flags come first here and the surface second, the reverse of Flip and
    // AddAttachedSurface.
    virtual HRESULT STDMETHODCALLTYPE DeleteAttachedSurface(DWORD flags,
                                                            LPDIRECTDRAWSURFACE attached) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumAttachedSurfaces(LPVOID context,
                                                           LPDDENUMSURFACESCALLBACK cb) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumOverlayZOrders(DWORD flags, LPVOID context,
                                                         LPDDENUMSURFACESCALLBACK cb) = 0;
    // The contents move and the interface pointers stay: with pictures a, b, c in the front and
    // two back buffers, one flip leaves b, c, a. The host goes on drawing through the same back
    // buffer pointer, but it then holds an older picture, not a copy of the one on show. Lock
    // again for an address after each flip.
    virtual HRESULT STDMETHODCALLTYPE Flip(LPDIRECTDRAWSURFACE target, DWORD flags) = 0;
    // Hands out a counted reference, so each successful call needs its Release. Calling it in
    // every frame without that keeps the chain alive for ever; fetch the back buffer once and keep
    // it.
    virtual HRESULT STDMETHODCALLTYPE GetAttachedSurface(LPDDSCAPS caps,
                                                         LPDIRECTDRAWSURFACE* attached) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetBltStatus(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCaps(LPDDSCAPS caps) = 0;
    // Gives the clipper that SetClipper attached, with a reference for the caller to Release. In
    // DirectDraw a surface without one answers DDERR_NOCLIPPERATTACHED.
    virtual HRESULT STDMETHODCALLTYPE GetClipper(LPDIRECTDRAWCLIPPER* clipper) = 0;
    // One DDCKEY_ slot is asked for at a time, since there is room for one answer.
    // DDERR_NOCOLORKEY says the slot is empty, which a returned key of 0 could not express.
    virtual HRESULT STDMETHODCALLTYPE GetColorKey(DWORD flags, LPDDCOLORKEY key) = 0;
    // Pairs with ReleaseDC on the same surface. The surface counts as locked in between, so finish
    // GDI drawing and give the context back before any Lock, Blt or Flip.
    virtual HRESULT STDMETHODCALLTYPE GetDC(HDC* hdc) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFlipStatus(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetOverlayPosition(LPLONG x, LPLONG y) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPalette(LPDIRECTDRAWPALETTE* palette) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPixelFormat(LPDDPIXELFORMAT format) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSurfaceDesc(LPDDSURFACEDESC desc) = 0;
    virtual HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTDRAW ddraw, LPDDSURFACEDESC desc) = 0;
    // Reads the opposite way to its name: DD_OK, which is 0, means that the surface is not lost,
    // and DDERR_SURFACELOST means that it is. "if (surface->IsLost())" is therefore right by
    // accident of the values, while SUCCEEDED(surface->IsLost()) means all is well.
    virtual HRESULT STDMETHODCALLTYPE IsLost() = 0;
    // Lends the pixels until Unlock. The caller passes a description with dwSize set and takes
    // lpSurface and lPitch from it; a null rectangle asks for the whole surface. The event
    // argument is kept for the table's sake and is null in DirectDraw. Leave no path between the
    // two calls that returns early, or the surface stays busy.
    virtual HRESULT STDMETHODCALLTYPE Lock(LPRECT rect, LPDDSURFACEDESC desc, DWORD flags,
                                           HANDLE event) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReleaseDC(HDC hdc) = 0;
    virtual HRESULT STDMETHODCALLTYPE Restore() = 0;
    // The surface takes its own reference, so the host may Release its clipper straight
    // afterwards. Null detaches the current one, after which plain rectangles have to lie inside
    // the surface again.
    virtual HRESULT STDMETHODCALLTYPE SetClipper(LPDIRECTDRAWCLIPPER clipper) = 0;
    // The flags choose the slot and the key fills it; in DirectDraw a null key empties the slot.
    // The pixels are not touched, as the key is compared only when a blit asks for it.
    virtual HRESULT STDMETHODCALLTYPE SetColorKey(DWORD flags, LPDDCOLORKEY key) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetOverlayPosition(LONG x, LONG y) = 0;
    // In DirectDraw the surface holds a reference to its palette and null detaches it. A palette
    // can serve several surfaces, and changing its entries then affects each of them.
    virtual HRESULT STDMETHODCALLTYPE SetPalette(LPDIRECTDRAWPALETTE palette) = 0;
    // Takes the address that Lock returned, or null when the whole surface was locked. From the
    // fourth version on the argument is a rectangle, so a call carried over to a newer interface
    // needs a different argument.
    virtual HRESULT STDMETHODCALLTYPE Unlock(LPVOID data) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateOverlay(LPRECT src_rect, LPDIRECTDRAWSURFACE dest,
                                                    LPRECT dest_rect, DWORD flags,
                                                    LPDDOVERLAYFX fx) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateOverlayDisplay(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateOverlayZOrder(DWORD flags,
                                                          LPDIRECTDRAWSURFACE reference) = 0;

protected:
    ~IDirectDrawSurface() = default;
};

// The same 33 methods in the same slots, 3 to 35, then three new ones in slots 36 to 38. It
// derives from IUnknown and not from the first interface, because its surface arguments are
// second-version pointers; the compiler therefore does not treat one as the other.
struct IDirectDrawSurface2 : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE AddAttachedSurface(LPDIRECTDRAWSURFACE2 surface) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddOverlayDirtyRect(LPRECT rect) = 0;
    virtual HRESULT STDMETHODCALLTYPE Blt(LPRECT dest_rect, LPDIRECTDRAWSURFACE2 src,
                                          LPRECT src_rect, DWORD flags, LPDDBLTFX fx) = 0;
    virtual HRESULT STDMETHODCALLTYPE BltBatch(LPDDBLTBATCH batch, DWORD count, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE BltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE2 src,
                                              LPRECT src_rect, DWORD trans) = 0;
    virtual HRESULT STDMETHODCALLTYPE DeleteAttachedSurface(DWORD flags,
                                                            LPDIRECTDRAWSURFACE2 attached) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumAttachedSurfaces(LPVOID context,
                                                           LPDDENUMSURFACESCALLBACK cb) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumOverlayZOrders(DWORD flags, LPVOID context,
                                                         LPDDENUMSURFACESCALLBACK cb) = 0;
    virtual HRESULT STDMETHODCALLTYPE Flip(LPDIRECTDRAWSURFACE2 target, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAttachedSurface(LPDDSCAPS caps,
                                                         LPDIRECTDRAWSURFACE2* attached) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetBltStatus(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCaps(LPDDSCAPS caps) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClipper(LPDIRECTDRAWCLIPPER* clipper) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetColorKey(DWORD flags, LPDDCOLORKEY key) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDC(HDC* hdc) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFlipStatus(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetOverlayPosition(LPLONG x, LPLONG y) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPalette(LPDIRECTDRAWPALETTE* palette) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPixelFormat(LPDDPIXELFORMAT format) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSurfaceDesc(LPDDSURFACEDESC desc) = 0;
    virtual HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTDRAW ddraw, LPDDSURFACEDESC desc) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsLost() = 0;
    virtual HRESULT STDMETHODCALLTYPE Lock(LPRECT rect, LPDDSURFACEDESC desc, DWORD flags,
                                           HANDLE event) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReleaseDC(HDC hdc) = 0;
    virtual HRESULT STDMETHODCALLTYPE Restore() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetClipper(LPDIRECTDRAWCLIPPER clipper) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetColorKey(DWORD flags, LPDDCOLORKEY key) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetOverlayPosition(LONG x, LONG y) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPalette(LPDIRECTDRAWPALETTE palette) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unlock(LPVOID data) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateOverlay(LPRECT src_rect, LPDIRECTDRAWSURFACE2 dest,
                                                    LPRECT dest_rect, DWORD flags,
                                                    LPDDOVERLAYFX fx) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateOverlayDisplay(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateOverlayZOrder(DWORD flags,
                                                          LPDIRECTDRAWSURFACE2 reference) = 0;
    // The result is typed as void* because the interface behind it depends on how the surface was
    // created. When a certain version is needed, call QueryInterface on the result and do not cast
    // it. The reference it carries has to be released.
    virtual HRESULT STDMETHODCALLTYPE GetDDInterface(LPVOID* ddraw) = 0;
    // Goes with PageUnlock, one for one. In DirectDraw it keeps system memory from being paged out
    // during a transfer, and is not a substitute for Lock: it gives no address.
    virtual HRESULT STDMETHODCALLTYPE PageLock(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE PageUnlock(DWORD flags) = 0;

protected:
    ~IDirectDrawSurface2() = default;
};

// The root object: clippers, palettes and surfaces come from it. The usual order is
// SetCooperativeLevel, then SetDisplayMode if a mode is wanted, then CreateSurface for the
// primary, because the primary takes its size and format from the mode at that moment.
struct IDirectDraw : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Compact() = 0;
    // The clipper starts without a region. Give it a list or a window before the first Blt that
    // uses it. In DirectDraw the outer argument, meant for COM aggregation, has to be null here
    // and in the other create methods.
    virtual HRESULT STDMETHODCALLTYPE CreateClipper(DWORD flags, LPDIRECTDRAWCLIPPER* clipper,
                                                    IUnknown* outer) = 0;
    // The entries array has no length argument; the DDPCAPS_ flags imply it. It is only read at
    // this call, and later changes go through SetEntries on the palette.
    virtual HRESULT STDMETHODCALLTYPE CreatePalette(DWORD flags, LPPALETTEENTRY entries,
                                                    LPDIRECTDRAWPALETTE* palette,
                                                    IUnknown* outer) = 0;
    // Whether a field is read depends on dwFlags. A 64 x 32 off-screen surface sets flags 0x7 and
    // caps DDSCAPS_OFFSCREENPLAIN, and takes its format from the display mode. A primary sets
    // flags 0x1 and caps DDSCAPS_PRIMARYSURFACE, and gives no size. On success the caller owns one
    // reference.
    virtual HRESULT STDMETHODCALLTYPE CreateSurface(LPDDSURFACEDESC desc,
                                                    LPDIRECTDRAWSURFACE* surface,
                                                    IUnknown* outer) = 0;
    // In DirectDraw the result is a second surface object over the same pixels, not a copy of
    // them: drawing through one shows in the other. For separate pixels create a surface and Blt
    // into it.
    virtual HRESULT STDMETHODCALLTYPE DuplicateSurface(LPDIRECTDRAWSURFACE src,
                                                       LPDIRECTDRAWSURFACE* dst) = 0;
    // A null description means no filter. Ten sizes at five depths already make 50 calls, before a
    // current mode of another size is counted, so a fixed array in the host needs a bounds check.
    // DDENUMRET_CANCEL stops early.
    virtual HRESULT STDMETHODCALLTYPE EnumDisplayModes(DWORD flags, LPDDSURFACEDESC desc,
                                                       LPVOID context,
                                                       LPDDENUMMODESCALLBACK cb) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumSurfaces(DWORD flags, LPDDSURFACEDESC desc,
                                                   LPVOID context, LPDDENUMSURFACESCALLBACK cb) = 0;
    virtual HRESULT STDMETHODCALLTYPE FlipToGDISurface() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCaps(LPDDCAPS driver_caps, LPDDCAPS hel_caps) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDisplayMode(LPDDSURFACEDESC desc) = 0;
    // Meant to be called twice: once with null codes to learn the count, then with an array of
    // that many DWORDs.
    virtual HRESULT STDMETHODCALLTYPE GetFourCCCodes(LPDWORD count, LPDWORD codes) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetGDISurface(LPDIRECTDRAWSURFACE* surface) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMonitorFrequency(LPDWORD frequency) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetScanLine(LPDWORD line) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetVerticalBlankStatus(BOOL* in_vb) = 0;
    virtual HRESULT STDMETHODCALLTYPE Initialize(GUID* guid) = 0;
    virtual HRESULT STDMETHODCALLTYPE RestoreDisplayMode() = 0;
    // Comes before anything that depends on the level, such as the primary surface. The window
    // comes first and the flags second, the other way round from the clipper's SetHWnd.
    virtual HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND window, DWORD flags) = 0;
    // Width comes before height. Depths 15 and 16 are different requests although both are
    // reported as 16 bits: the first gives masks 0x7C00/0x03E0/0x001F, the second
    // 0xF800/0x07E0/0x001F. A host that reads back the mode has to look at the masks.
    virtual HRESULT STDMETHODCALLTYPE SetDisplayMode(DWORD width, DWORD height, DWORD bpp) = 0;
    virtual HRESULT STDMETHODCALLTYPE WaitForVerticalBlank(DWORD flags, HANDLE event) = 0;

protected:
    ~IDirectDraw() = default;
};

// Still works with first-version surfaces and descriptions; only SetDisplayMode changes its
// arguments and GetAvailableVidMem is new. The other slots match IDirectDraw, 3 to 22, with the
// new method at 23.
struct IDirectDraw2 : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Compact() = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateClipper(DWORD flags, LPDIRECTDRAWCLIPPER* clipper,
                                                    IUnknown* outer) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreatePalette(DWORD flags, LPPALETTEENTRY entries,
                                                    LPDIRECTDRAWPALETTE* palette,
                                                    IUnknown* outer) = 0;
    // Hands out IDirectDrawSurface, not IDirectDrawSurface2. A host that wants PageLock or
    // GetDDInterface asks the surface for the second interface and then releases the first
    // pointer.
    virtual HRESULT STDMETHODCALLTYPE CreateSurface(LPDDSURFACEDESC desc,
                                                    LPDIRECTDRAWSURFACE* surface,
                                                    IUnknown* outer) = 0;
    virtual HRESULT STDMETHODCALLTYPE DuplicateSurface(LPDIRECTDRAWSURFACE src,
                                                       LPDIRECTDRAWSURFACE* dst) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumDisplayModes(DWORD flags, LPDDSURFACEDESC desc,
                                                       LPVOID context,
                                                       LPDDENUMMODESCALLBACK cb) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumSurfaces(DWORD flags, LPDDSURFACEDESC desc,
                                                   LPVOID context, LPDDENUMSURFACESCALLBACK cb) = 0;
    virtual HRESULT STDMETHODCALLTYPE FlipToGDISurface() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCaps(LPDDCAPS driver_caps, LPDDCAPS hel_caps) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDisplayMode(LPDDSURFACEDESC desc) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFourCCCodes(LPDWORD count, LPDWORD codes) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetGDISurface(LPDIRECTDRAWSURFACE* surface) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMonitorFrequency(LPDWORD frequency) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetScanLine(LPDWORD line) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetVerticalBlankStatus(BOOL* in_vb) = 0;
    virtual HRESULT STDMETHODCALLTYPE Initialize(GUID* guid) = 0;
    virtual HRESULT STDMETHODCALLTYPE RestoreDisplayMode() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND window, DWORD flags) = 0;
    // Same slot as in the first version, 21, but with two more arguments. In DirectDraw refresh 0
    // leaves the rate to the driver, and flags is 0 in ordinary use.
    virtual HRESULT STDMETHODCALLTYPE SetDisplayMode(DWORD width, DWORD height, DWORD bpp,
                                                     DWORD refresh, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE WaitForVerticalBlank(DWORD flags, HANDLE event) = 0;
    // With both results 0, a host that divides by the total or picks a cache size from the free
    // amount needs a branch for zero; it means system memory is to be used, not that creation will
    // fail.
    virtual HRESULT STDMETHODCALLTYPE GetAvailableVidMem(LPDDSCAPS caps, LPDWORD total,
                                                         LPDWORD free) = 0;

protected:
    ~IDirectDraw2() = default;
};
// The third and fourth surface versions: the second's methods with SetSurfaceDesc; the
// seventh's without priorities and levels of detail, with fourth-version surfaces.
struct IDirectDrawSurface3 : IUnknown {
    // Slots 3 to 38 follow the second version, so the first new method, SetSurfaceDesc, is slot
    // 39.
    virtual HRESULT STDMETHODCALLTYPE AddAttachedSurface(LPDIRECTDRAWSURFACE3 surface) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddOverlayDirtyRect(LPRECT rect) = 0;
    virtual HRESULT STDMETHODCALLTYPE Blt(LPRECT dest_rect, LPDIRECTDRAWSURFACE3 src,
                                          LPRECT src_rect, DWORD flags, LPDDBLTFX fx) = 0;
    virtual HRESULT STDMETHODCALLTYPE BltBatch(LPDDBLTBATCH batch, DWORD count, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE BltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE3 src,
                                              LPRECT src_rect, DWORD trans) = 0;
    virtual HRESULT STDMETHODCALLTYPE DeleteAttachedSurface(DWORD flags,
                                                            LPDIRECTDRAWSURFACE3 attached) = 0;
    // The callback still receives first-version surfaces and descriptions although this interface
    // is the third; a third-version pointer has to be asked for inside the callback.
    virtual HRESULT STDMETHODCALLTYPE EnumAttachedSurfaces(LPVOID context,
                                                           LPDDENUMSURFACESCALLBACK cb) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumOverlayZOrders(DWORD flags, LPVOID context,
                                                         LPDDENUMSURFACESCALLBACK cb) = 0;
    virtual HRESULT STDMETHODCALLTYPE Flip(LPDIRECTDRAWSURFACE3 target, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAttachedSurface(LPDDSCAPS caps,
                                                         LPDIRECTDRAWSURFACE3* attached) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetBltStatus(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCaps(LPDDSCAPS caps) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClipper(LPDIRECTDRAWCLIPPER* clipper) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetColorKey(DWORD flags, LPDDCOLORKEY key) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDC(HDC* hdc) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFlipStatus(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetOverlayPosition(LPLONG x, LPLONG y) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPalette(LPDIRECTDRAWPALETTE* palette) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPixelFormat(LPDDPIXELFORMAT format) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSurfaceDesc(LPDDSURFACEDESC desc) = 0;
    virtual HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTDRAW ddraw, LPDDSURFACEDESC desc) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsLost() = 0;
    virtual HRESULT STDMETHODCALLTYPE Lock(LPRECT rect, LPDDSURFACEDESC desc, DWORD flags,
                                           HANDLE event) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReleaseDC(HDC hdc) = 0;
    virtual HRESULT STDMETHODCALLTYPE Restore() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetClipper(LPDIRECTDRAWCLIPPER clipper) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetColorKey(DWORD flags, LPDDCOLORKEY key) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetOverlayPosition(LONG x, LONG y) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPalette(LPDIRECTDRAWPALETTE palette) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unlock(LPVOID data) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateOverlay(LPRECT src_rect, LPDIRECTDRAWSURFACE3 dest,
                                                    LPRECT dest_rect, DWORD flags,
                                                    LPDDOVERLAYFX fx) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateOverlayDisplay(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateOverlayZOrder(DWORD flags,
                                                          LPDIRECTDRAWSURFACE3 reference) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDDInterface(LPVOID* ddraw) = 0;
    virtual HRESULT STDMETHODCALLTYPE PageLock(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE PageUnlock(DWORD flags) = 0;
    // Moves a surface onto other memory in DirectDraw, with the new address, pitch and size given
    // in the description and flagged there. The buffer stays the caller's, to be freed only once
    // the surface has stopped using it. Do it while the surface is unlocked, or an address handed
    // out earlier would point at the old memory.
    virtual HRESULT STDMETHODCALLTYPE SetSurfaceDesc(LPDDSURFACEDESC desc, DWORD flags) = 0;

protected:
    ~IDirectDrawSurface3() = default;
};

// From this version on the structures are the longer ones, DDSURFACEDESC2 and DDSCAPS2. Code moved
// up from the third version has to change its variables and each dwSize, not only the interface
// name.
struct IDirectDrawSurface4 : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE AddAttachedSurface(LPDIRECTDRAWSURFACE4 surface) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddOverlayDirtyRect(LPRECT rect) = 0;
    virtual HRESULT STDMETHODCALLTYPE Blt(LPRECT dest_rect, LPDIRECTDRAWSURFACE4 src,
                                          LPRECT src_rect, DWORD flags, LPDDBLTFX fx) = 0;
    virtual HRESULT STDMETHODCALLTYPE BltBatch(LPDDBLTBATCH batch, DWORD count, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE BltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE4 src,
                                              LPRECT src_rect, DWORD trans) = 0;
    virtual HRESULT STDMETHODCALLTYPE DeleteAttachedSurface(DWORD flags,
                                                            LPDIRECTDRAWSURFACE4 attached) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumAttachedSurfaces(LPVOID context,
                                                           LPDDENUMSURFACESCALLBACK2 cb) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumOverlayZOrders(DWORD flags, LPVOID context,
                                                         LPDDENUMSURFACESCALLBACK2 cb) = 0;
    virtual HRESULT STDMETHODCALLTYPE Flip(LPDIRECTDRAWSURFACE4 target, DWORD flags) = 0;
    // The caps argument is now 16 bytes and its later words take part in the search. Zero the
    // structure, then set dwCaps; a DDSCAPS variable passed by cast would have 12 bytes of
    // unrelated memory read behind it.
    virtual HRESULT STDMETHODCALLTYPE GetAttachedSurface(LPDDSCAPS2 caps,
                                                         LPDIRECTDRAWSURFACE4* attached) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetBltStatus(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCaps(LPDDSCAPS2 caps) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClipper(LPDIRECTDRAWCLIPPER* clipper) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetColorKey(DWORD flags, LPDDCOLORKEY key) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDC(HDC* hdc) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFlipStatus(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetOverlayPosition(LPLONG x, LPLONG y) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPalette(LPDIRECTDRAWPALETTE* palette) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPixelFormat(LPDDPIXELFORMAT format) = 0;
    // Expects dwSize to be sizeof(DDSURFACEDESC2) on entry. The fields up to the pixel format keep
    // their offsets from the first structure, while the caps grow from one word to four.
    virtual HRESULT STDMETHODCALLTYPE GetSurfaceDesc(LPDDSURFACEDESC2 desc) = 0;
    virtual HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTDRAW ddraw, LPDDSURFACEDESC2 desc) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsLost() = 0;
    virtual HRESULT STDMETHODCALLTYPE Lock(LPRECT rect, LPDDSURFACEDESC2 desc, DWORD flags,
                                           HANDLE event) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReleaseDC(HDC hdc) = 0;
    virtual HRESULT STDMETHODCALLTYPE Restore() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetClipper(LPDIRECTDRAWCLIPPER clipper) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetColorKey(DWORD flags, LPDDCOLORKEY key) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetOverlayPosition(LONG x, LONG y) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPalette(LPDIRECTDRAWPALETTE palette) = 0;
    // Takes the rectangle that was given to Lock, null for the whole surface, and no longer the
    // pixel address. C++ rejects an old call that passes lpSurface, but in C a void* converts
    // silently, so the address would be read as a RECT.
    virtual HRESULT STDMETHODCALLTYPE Unlock(LPRECT rect) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateOverlay(LPRECT src_rect, LPDIRECTDRAWSURFACE4 dest,
                                                    LPRECT dest_rect, DWORD flags,
                                                    LPDDOVERLAYFX fx) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateOverlayDisplay(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateOverlayZOrder(DWORD flags,
                                                          LPDIRECTDRAWSURFACE4 reference) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDDInterface(LPVOID* ddraw) = 0;
    virtual HRESULT STDMETHODCALLTYPE PageLock(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE PageUnlock(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSurfaceDesc(LPDDSURFACEDESC2 desc, DWORD flags) = 0;
    // Attaches data of the host to the surface under a GUID of its choosing. DirectDraw copies
    // size bytes, so the caller's buffer may go away after the call; a pointer stored this way is
    // copied as a pointer, and what it points at stays the host's care.
    virtual HRESULT STDMETHODCALLTYPE SetPrivateData(REFGUID tag, LPVOID data, DWORD size,
                                                     DWORD flags) = 0;
    // size works both ways: on entry the room in the buffer, on return the number of bytes that
    // the data has. A host that does not know the length asks first and allocates afterwards.
    virtual HRESULT STDMETHODCALLTYPE GetPrivateData(REFGUID tag, LPVOID buffer, LPDWORD size) = 0;
    virtual HRESULT STDMETHODCALLTYPE FreePrivateData(REFGUID tag) = 0;
    // A number to compare with one saved earlier: in DirectDraw an unchanged value means unchanged
    // contents, and 0 means that nothing can be said, so 0 must not be taken as equal to a saved
    // 0.
    virtual HRESULT STDMETHODCALLTYPE GetUniquenessValue(LPDWORD value) = 0;
    virtual HRESULT STDMETHODCALLTYPE ChangeUniquenessValue() = 0;

protected:
    ~IDirectDrawSurface4() = default;
};

// The fourth object version: the seventh's methods but the mode tests, with
// fourth-version surfaces.
struct IDirectDraw4 : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Compact() = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateClipper(DWORD flags, LPDIRECTDRAWCLIPPER* clipper,
                                                    IUnknown* outer) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreatePalette(DWORD flags, LPPALETTEENTRY entries,
                                                    LPDIRECTDRAWPALETTE* palette,
                                                    IUnknown* outer) = 0;
    // Takes DDSURFACEDESC2 and hands out a fourth-version surface directly, so the extra
    // QueryInterface of the first two object versions is not needed.
    virtual HRESULT STDMETHODCALLTYPE CreateSurface(LPDDSURFACEDESC2 desc,
                                                    LPDIRECTDRAWSURFACE4* surface,
                                                    IUnknown* outer) = 0;
    virtual HRESULT STDMETHODCALLTYPE DuplicateSurface(LPDIRECTDRAWSURFACE4 src,
                                                       LPDIRECTDRAWSURFACE4* dst) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumDisplayModes(DWORD flags, LPDDSURFACEDESC2 desc,
                                                       LPVOID context,
                                                       LPDDENUMMODESCALLBACK2 cb) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumSurfaces(DWORD flags, LPDDSURFACEDESC2 desc,
                                                   LPVOID context,
                                                   LPDDENUMSURFACESCALLBACK2 cb) = 0;
    virtual HRESULT STDMETHODCALLTYPE FlipToGDISurface() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCaps(LPDDCAPS driver_caps, LPDDCAPS hel_caps) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDisplayMode(LPDDSURFACEDESC2 desc) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFourCCCodes(LPDWORD count, LPDWORD codes) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetGDISurface(LPDIRECTDRAWSURFACE4* surface) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMonitorFrequency(LPDWORD frequency) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetScanLine(LPDWORD line) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetVerticalBlankStatus(BOOL* in_vb) = 0;
    virtual HRESULT STDMETHODCALLTYPE Initialize(GUID* guid) = 0;
    virtual HRESULT STDMETHODCALLTYPE RestoreDisplayMode() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND window, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDisplayMode(DWORD width, DWORD height, DWORD bpp,
                                                     DWORD refresh, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE WaitForVerticalBlank(DWORD flags, HANDLE event) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAvailableVidMem(LPDDSCAPS2 caps, LPDWORD total,
                                                         LPDWORD free) = 0;
    // Slot 24, the first one after those of IDirectDraw2. It finds the surface to which a context
    // from GetDC belongs, and in DirectDraw the result carries a reference to be released.
    virtual HRESULT STDMETHODCALLTYPE GetSurfaceFromDC(HDC hdc, LPDIRECTDRAWSURFACE4* surface) = 0;
    virtual HRESULT STDMETHODCALLTYPE RestoreAllSurfaces() = 0;
    // Asks whether the object may be used now without changing anything. In DirectDraw the
    // failures differ in what to do next: with lost exclusive mode the host waits, with
    // DDERR_WRONGMODE it creates its surfaces again.
    virtual HRESULT STDMETHODCALLTYPE TestCooperativeLevel() = 0;
    // Fills the shorter identifier, 1064 bytes of fields. The same method in IDirectDraw7 writes
    // one word more, so the variable's type has to follow the interface.
    virtual HRESULT STDMETHODCALLTYPE GetDeviceIdentifier(LPDDDEVICEIDENTIFIER identifier,
                                                          DWORD flags) = 0;

protected:
    ~IDirectDraw4() = default;
};

// A clipper: a list of rectangles, or a window whose client area a Blt is limited to.
struct IDirectDrawClipper : IUnknown {
    // Meant to be called twice: with a null clip_list to learn the bytes needed, then with a
    // buffer of that size. RGNDATA is a 32-byte header followed by 16 bytes for each rectangle, so
    // three rectangles need 32 + 3 x 16 = 80 bytes.
    virtual HRESULT STDMETHODCALLTYPE GetClipList(LPRECT rect, LPRGNDATA clip_list,
                                                  LPDWORD size) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetHWnd(HWND* window) = 0;
    virtual HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTDRAW ddraw, DWORD flags) = 0;
    // Tells whether a region that follows a window has changed since it was last read, for hosts
    // that clip by themselves and keep a copy of the list.
    virtual HRESULT STDMETHODCALLTYPE IsClipListChanged(BOOL* changed) = 0;
    // The header's nCount says how many rectangles follow it, so it has to agree with the buffer
    // that was allocated. In DirectDraw a null list removes the present one. Pixels are drawn if
    // any rectangle holds them; overlaps add nothing.
    virtual HRESULT STDMETHODCALLTYPE SetClipList(LPRGNDATA clip_list, DWORD flags) = 0;
    // The flags come first, the window second. For an SDL window the handle is the one from
    // vx_sdl_window_handle, which holds the window's number and not its address; casting the
    // SDL_Window* itself gives a handle that ClientSize cannot look up. The size is read from SDL
    // at each ClientSize call, so a resized window needs no second SetHWnd.
    virtual HRESULT STDMETHODCALLTYPE SetHWnd(DWORD flags, HWND window) = 0;

protected:
    ~IDirectDrawClipper() = default;
};

// The DirectDraw 7 surface interface: the second version's methods with DDSURFACEDESC2,
// DDSCAPS2 and seventh-version surfaces, Unlock taking a rectangle, then the methods of
// versions 3, 4 and 7. The same surface object answers every version.
struct IDirectDrawSurface7 : IUnknown {
    // Slots 3 to 44 run parallel to the fourth version, with seventh-version surfaces in the
    // signatures; slots 45 to 48 are the priority and detail methods at the end.
    virtual HRESULT STDMETHODCALLTYPE AddAttachedSurface(LPDIRECTDRAWSURFACE7 surface) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddOverlayDirtyRect(LPRECT rect) = 0;
    virtual HRESULT STDMETHODCALLTYPE Blt(LPRECT dest_rect, LPDIRECTDRAWSURFACE7 src,
                                          LPRECT src_rect, DWORD flags, LPDDBLTFX fx) = 0;
    virtual HRESULT STDMETHODCALLTYPE BltBatch(LPDDBLTBATCH batch, DWORD count, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE BltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE7 src,
                                              LPRECT src_rect, DWORD trans) = 0;
    virtual HRESULT STDMETHODCALLTYPE DeleteAttachedSurface(DWORD flags,
                                                            LPDIRECTDRAWSURFACE7 attached) = 0;
    // Needs the seventh-version callback type. A callback written for the fourth version has a
    // different surface pointer type, and a cast would let it call through the wrong table.
    virtual HRESULT STDMETHODCALLTYPE EnumAttachedSurfaces(LPVOID context,
                                                           LPDDENUMSURFACESCALLBACK7 cb) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumOverlayZOrders(DWORD flags, LPVOID context,
                                                         LPDDENUMSURFACESCALLBACK7 cb) = 0;
    // A null target means the next surface in the chain; in DirectDraw a given one has to be a
    // member of that chain. It is called on the front surface, not on the back buffer that was
    // drawn.
    virtual HRESULT STDMETHODCALLTYPE Flip(LPDIRECTDRAWSURFACE7 target, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAttachedSurface(LPDDSCAPS2 caps,
                                                         LPDIRECTDRAWSURFACE7* attached) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetBltStatus(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCaps(LPDDSCAPS2 caps) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClipper(LPDIRECTDRAWCLIPPER* clipper) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetColorKey(DWORD flags, LPDDCOLORKEY key) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDC(HDC* hdc) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFlipStatus(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetOverlayPosition(LPLONG x, LPLONG y) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPalette(LPDIRECTDRAWPALETTE* palette) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPixelFormat(LPDDPIXELFORMAT format) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSurfaceDesc(LPDDSURFACEDESC2 desc) = 0;
    virtual HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTDRAW ddraw, LPDDSURFACEDESC2 desc) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsLost() = 0;
    // Give it a DDSURFACEDESC2 with dwSize set. The loop that follows steps by lPitch for each row
    // and by bytes per pixel within it: pixel (x, y) of a whole-surface lock at 16 bits lies at
    // lpSurface + y * lPitch + x * 2.
    virtual HRESULT STDMETHODCALLTYPE Lock(LPRECT rect, LPDDSURFACEDESC2 desc, DWORD flags,
                                           HANDLE event) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReleaseDC(HDC hdc) = 0;
    virtual HRESULT STDMETHODCALLTYPE Restore() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetClipper(LPDIRECTDRAWCLIPPER clipper) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetColorKey(DWORD flags, LPDDCOLORKEY key) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetOverlayPosition(LONG x, LONG y) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPalette(LPDIRECTDRAWPALETTE palette) = 0;
    // As in the fourth version, a rectangle and not an address. A whole-surface Lock with a null
    // rectangle is matched by null here.
    virtual HRESULT STDMETHODCALLTYPE Unlock(LPRECT rect) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateOverlay(LPRECT src_rect, LPDIRECTDRAWSURFACE7 dest,
                                                    LPRECT dest_rect, DWORD flags,
                                                    LPDDOVERLAYFX fx) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateOverlayDisplay(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateOverlayZOrder(DWORD flags,
                                                          LPDIRECTDRAWSURFACE7 reference) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDDInterface(LPVOID* ddraw) = 0;
    virtual HRESULT STDMETHODCALLTYPE PageLock(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE PageUnlock(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSurfaceDesc(LPDDSURFACEDESC2 desc, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPrivateData(REFGUID tag, LPVOID data, DWORD size,
                                                     DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPrivateData(REFGUID tag, LPVOID buffer, LPDWORD size) = 0;
    virtual HRESULT STDMETHODCALLTYPE FreePrivateData(REFGUID tag) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetUniquenessValue(LPDWORD value) = 0;
    virtual HRESULT STDMETHODCALLTYPE ChangeUniquenessValue() = 0;
    // This and the three methods after it deal with managed textures. In DirectDraw they fail on
    // any other surface, so a host should not treat an error from them as fatal.
    virtual HRESULT STDMETHODCALLTYPE SetPriority(DWORD priority) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPriority(LPDWORD priority) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetLOD(DWORD lod) = 0;
    // The last slot, 48, which makes a table of 49 entries. A further method can only go after
    // this one without disturbing existing callers.
    virtual HRESULT STDMETHODCALLTYPE GetLOD(LPDWORD lod) = 0;

protected:
    ~IDirectDrawSurface7() = default;
};

// The DirectDraw 7 object interface (DirectDrawCreateEx with IID_IDirectDraw7).
struct IDirectDraw7 : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Compact() = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateClipper(DWORD flags, LPDIRECTDRAWCLIPPER* clipper,
                                                    IUnknown* outer) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreatePalette(DWORD flags, LPPALETTEENTRY entries,
                                                    LPDIRECTDRAWPALETTE* palette,
                                                    IUnknown* outer) = 0;
    // The seventh version creates and takes only seventh-version surfaces. Surfaces from an older
    // DirectDraw interface have to be asked for IDirectDrawSurface7 before they can be used as a
    // Blt source here.
    virtual HRESULT STDMETHODCALLTYPE CreateSurface(LPDDSURFACEDESC2 desc,
                                                    LPDIRECTDRAWSURFACE7* surface,
                                                    IUnknown* outer) = 0;
    virtual HRESULT STDMETHODCALLTYPE DuplicateSurface(LPDIRECTDRAWSURFACE7 src,
                                                       LPDIRECTDRAWSURFACE7* dst) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumDisplayModes(DWORD flags, LPDDSURFACEDESC2 desc,
                                                       LPVOID context,
                                                       LPDDENUMMODESCALLBACK2 cb) = 0;
    // The callback type is the only difference in form from the fourth version's method, but it
    // matters: the surface it receives is an IDirectDrawSurface7.
    virtual HRESULT STDMETHODCALLTYPE EnumSurfaces(DWORD flags, LPDDSURFACEDESC2 desc,
                                                   LPVOID context,
                                                   LPDDENUMSURFACESCALLBACK7 cb) = 0;
    virtual HRESULT STDMETHODCALLTYPE FlipToGDISurface() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCaps(LPDDCAPS driver_caps, LPDDCAPS hel_caps) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDisplayMode(LPDDSURFACEDESC2 desc) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFourCCCodes(LPDWORD count, LPDWORD codes) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetGDISurface(LPDIRECTDRAWSURFACE7* surface) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMonitorFrequency(LPDWORD frequency) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetScanLine(LPDWORD line) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetVerticalBlankStatus(BOOL* in_vb) = 0;
    virtual HRESULT STDMETHODCALLTYPE Initialize(GUID* guid) = 0;
    virtual HRESULT STDMETHODCALLTYPE RestoreDisplayMode() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND window, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDisplayMode(DWORD width, DWORD height, DWORD bpp,
                                                     DWORD refresh, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE WaitForVerticalBlank(DWORD flags, HANDLE event) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAvailableVidMem(LPDDSCAPS2 caps, LPDWORD total,
                                                         LPDWORD free) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSurfaceFromDC(HDC hdc, LPDIRECTDRAWSURFACE7* surface) = 0;
    virtual HRESULT STDMETHODCALLTYPE RestoreAllSurfaces() = 0;
    virtual HRESULT STDMETHODCALLTYPE TestCooperativeLevel() = 0;
    // Takes the longer identifier, with dwWHQLLevel at its end. There is no size field to warn of
    // the shorter one.
    virtual HRESULT STDMETHODCALLTYPE GetDeviceIdentifier(LPDDDEVICEIDENTIFIER2 identifier,
                                                          DWORD flags) = 0;
    // modes points to an array of count SIZE values, width in cx and height in cy, so count has to
    // match the array. DirectDraw then steps through the modes, driven by calls to EvaluateMode.
    virtual HRESULT STDMETHODCALLTYPE StartModeTest(LPSIZE modes, DWORD count, DWORD flags) = 0;
    // timeout is written, not read: the seconds left for the mode on trial in DirectDraw. This is
    // slot 29, the last of 30.
    virtual HRESULT STDMETHODCALLTYPE EvaluateMode(DWORD flags, DWORD* timeout) = 0;

protected:
    ~IDirectDraw7() = default;
};

#else
// C: each interface is a pointer to its method table, in the order of the C++ classes
// above (IUnknown's three methods first), each method taking the object first; the
// Interface_Method(p, ...) macros call through it.
typedef struct IDirectDrawPaletteVtbl {
    // A function pointer for slot 0. The object is passed openly as This, where C++ passes it
    // behind the scenes; STDMETHODCALLTYPE on both sides makes the two calls alike, so an object
    // created by C++ code can be used from C.
    HRESULT(STDMETHODCALLTYPE* QueryInterface)
    (IDirectDrawPalette* This, REFIID riid, void** object);
    ULONG(STDMETHODCALLTYPE* AddRef)(IDirectDrawPalette* This);
    ULONG(STDMETHODCALLTYPE* Release)(IDirectDrawPalette* This);
    // Slot 3, which is byte 12 of the table with 32-bit pointers and byte 24 with 64-bit ones. The
    // offset is all that the compiled call contains, so an entry out of order would call another
    // method without any error at build time.
    HRESULT(STDMETHODCALLTYPE* GetCaps)(IDirectDrawPalette* This, LPDWORD caps);
    HRESULT(STDMETHODCALLTYPE* GetEntries)
    (IDirectDrawPalette* This, DWORD flags, DWORD base, DWORD count, LPPALETTEENTRY entries);
    HRESULT(STDMETHODCALLTYPE* Initialize)
    (IDirectDrawPalette* This, LPDIRECTDRAW ddraw, DWORD flags, LPPALETTEENTRY entries);
    HRESULT(STDMETHODCALLTYPE* SetEntries)
    (IDirectDrawPalette* This, DWORD flags, DWORD start, DWORD count, LPPALETTEENTRY entries);
} IDirectDrawPaletteVtbl;
// Only the table pointer is known here; the object's own data follow it unseen. A C host can
// therefore hold pointers to it but must not copy it by value or allocate it: sizeof gives the
// size of one pointer. The table is const because the objects of a class share it.
struct IDirectDrawPalette {
    const IDirectDrawPaletteVtbl* lpVtbl;
};
// The macro uses p twice, once to find the table and once as the object, so an argument with side
// effects runs twice: passing *list++ would read one object's table and pass the next object to
// it. Keep the pointer in a variable. The other call macros in this header follow the same
// pattern.
#define IDirectDrawPalette_QueryInterface(p, a, b) ((p)->lpVtbl->QueryInterface((p), (a), (b)))
#define IDirectDrawPalette_AddRef(p) ((p)->lpVtbl->AddRef((p)))
// Yields the remaining count. When it reaches 0 the object is gone, and since the macro does not
// clear the caller's pointer, the caller has to.
#define IDirectDrawPalette_Release(p) ((p)->lpVtbl->Release((p)))
#define IDirectDrawPalette_GetCaps(p, a) ((p)->lpVtbl->GetCaps((p), (a)))
// Arguments a to d are flags, base, count and entries. The backslash has to be the last character
// of the line, as a space after it would end the macro there.
#define IDirectDrawPalette_GetEntries(p, a, b, c, d) \
    ((p)->lpVtbl->GetEntries((p), (a), (b), (c), (d)))
#define IDirectDrawPalette_Initialize(p, a, b, c) ((p)->lpVtbl->Initialize((p), (a), (b), (c)))
#define IDirectDrawPalette_SetEntries(p, a, b, c, d) \
    ((p)->lpVtbl->SetEntries((p), (a), (b), (c), (d)))

// Has 36 entries: three of IUnknown and 33 of the surface. It mirrors the C++ class line by line,
// and a change to one has to be made in the other, since only one of them is seen by any one
// compilation.
typedef struct IDirectDrawSurfaceVtbl {
    HRESULT(STDMETHODCALLTYPE* QueryInterface)
    (IDirectDrawSurface* This, REFIID riid, void** object);
    ULONG(STDMETHODCALLTYPE* AddRef)(IDirectDrawSurface* This);
    ULONG(STDMETHODCALLTYPE* Release)(IDirectDrawSurface* This);
    HRESULT(STDMETHODCALLTYPE* AddAttachedSurface)
    (IDirectDrawSurface* This, LPDIRECTDRAWSURFACE surface);
    HRESULT(STDMETHODCALLTYPE* AddOverlayDirtyRect)(IDirectDrawSurface* This, LPRECT rect);
    // Slot 5. The source is a first-version pointer in this table and differs in each later one; C
    // gives only a warning for a wrong pointer type on many compilers, so treat that warning as an
    // error.
    HRESULT(STDMETHODCALLTYPE* Blt)
    (IDirectDrawSurface* This, LPRECT dest_rect, LPDIRECTDRAWSURFACE src, LPRECT src_rect,
     DWORD flags, LPDDBLTFX fx);
    HRESULT(STDMETHODCALLTYPE* BltBatch)
    (IDirectDrawSurface* This, LPDDBLTBATCH batch, DWORD count, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* BltFast)
    (IDirectDrawSurface* This, DWORD x, DWORD y, LPDIRECTDRAWSURFACE src, LPRECT src_rect,
     DWORD trans);
    HRESULT(STDMETHODCALLTYPE* DeleteAttachedSurface)
    (IDirectDrawSurface* This, DWORD flags, LPDIRECTDRAWSURFACE attached);
    HRESULT(STDMETHODCALLTYPE* EnumAttachedSurfaces)
    (IDirectDrawSurface* This, LPVOID context, LPDDENUMSURFACESCALLBACK cb);
    HRESULT(STDMETHODCALLTYPE* EnumOverlayZOrders)
    (IDirectDrawSurface* This, DWORD flags, LPVOID context, LPDDENUMSURFACESCALLBACK cb);
    // Slot 11, byte 44 or 88 by pointer size. A null target is passed as NULL through the macro,
    // not left out.
    HRESULT(STDMETHODCALLTYPE* Flip)
    (IDirectDrawSurface* This, LPDIRECTDRAWSURFACE target, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* GetAttachedSurface)
    (IDirectDrawSurface* This, LPDDSCAPS caps, LPDIRECTDRAWSURFACE* attached);
    HRESULT(STDMETHODCALLTYPE* GetBltStatus)(IDirectDrawSurface* This, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* GetCaps)(IDirectDrawSurface* This, LPDDSCAPS caps);
    HRESULT(STDMETHODCALLTYPE* GetClipper)(IDirectDrawSurface* This, LPDIRECTDRAWCLIPPER* clipper);
    HRESULT(STDMETHODCALLTYPE* GetColorKey)
    (IDirectDrawSurface* This, DWORD flags, LPDDCOLORKEY key);
    HRESULT(STDMETHODCALLTYPE* GetDC)(IDirectDrawSurface* This, HDC* hdc);
    HRESULT(STDMETHODCALLTYPE* GetFlipStatus)(IDirectDrawSurface* This, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* GetOverlayPosition)(IDirectDrawSurface* This, LPLONG x, LPLONG y);
    HRESULT(STDMETHODCALLTYPE* GetPalette)(IDirectDrawSurface* This, LPDIRECTDRAWPALETTE* palette);
    HRESULT(STDMETHODCALLTYPE* GetPixelFormat)(IDirectDrawSurface* This, LPDDPIXELFORMAT format);
    HRESULT(STDMETHODCALLTYPE* GetSurfaceDesc)(IDirectDrawSurface* This, LPDDSURFACEDESC desc);
    HRESULT(STDMETHODCALLTYPE* Initialize)
    (IDirectDrawSurface* This, LPDIRECTDRAW ddraw, LPDDSURFACEDESC desc);
    HRESULT(STDMETHODCALLTYPE* IsLost)(IDirectDrawSurface* This);
    // Slot 25. In C the description is an ordinary variable that starts with unknown contents:
    // clear it with memset and set dwSize before the call.
    HRESULT(STDMETHODCALLTYPE* Lock)
    (IDirectDrawSurface* This, LPRECT rect, LPDDSURFACEDESC desc, DWORD flags, HANDLE event);
    HRESULT(STDMETHODCALLTYPE* ReleaseDC)(IDirectDrawSurface* This, HDC hdc);
    HRESULT(STDMETHODCALLTYPE* Restore)(IDirectDrawSurface* This);
    HRESULT(STDMETHODCALLTYPE* SetClipper)(IDirectDrawSurface* This, LPDIRECTDRAWCLIPPER clipper);
    HRESULT(STDMETHODCALLTYPE* SetColorKey)
    (IDirectDrawSurface* This, DWORD flags, LPDDCOLORKEY key);
    HRESULT(STDMETHODCALLTYPE* SetOverlayPosition)(IDirectDrawSurface* This, LONG x, LONG y);
    HRESULT(STDMETHODCALLTYPE* SetPalette)(IDirectDrawSurface* This, LPDIRECTDRAWPALETTE palette);
    // Takes the pointer from lpSurface. LPVOID accepts any object pointer in C, so the compiler
    // does not notice if the address of the description is passed by mistake.
    HRESULT(STDMETHODCALLTYPE* Unlock)(IDirectDrawSurface* This, LPVOID data);
    HRESULT(STDMETHODCALLTYPE* UpdateOverlay)
    (IDirectDrawSurface* This, LPRECT src_rect, LPDIRECTDRAWSURFACE dest, LPRECT dest_rect,
     DWORD flags, LPDDOVERLAYFX fx);
    HRESULT(STDMETHODCALLTYPE* UpdateOverlayDisplay)(IDirectDrawSurface* This, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* UpdateOverlayZOrder)
    (IDirectDrawSurface* This, DWORD flags, LPDIRECTDRAWSURFACE reference);
} IDirectDrawSurfaceVtbl;
struct IDirectDrawSurface {
    const IDirectDrawSurfaceVtbl* lpVtbl;
};
// Argument a is the interface identifier and b the place for the result. In C, Windows' REFIID is
// a pointer, so the identifier is passed as &IID_IDirectDrawSurface2, where C++ passes it without
// the &. b is cast to void**.
#define IDirectDrawSurface_QueryInterface(p, a, b) ((p)->lpVtbl->QueryInterface((p), (a), (b)))
#define IDirectDrawSurface_AddRef(p) ((p)->lpVtbl->AddRef((p)))
#define IDirectDrawSurface_Release(p) ((p)->lpVtbl->Release((p)))
#define IDirectDrawSurface_AddAttachedSurface(p, a) ((p)->lpVtbl->AddAttachedSurface((p), (a)))
#define IDirectDrawSurface_AddOverlayDirtyRect(p, a) ((p)->lpVtbl->AddOverlayDirtyRect((p), (a)))
// a to e are the destination rectangle, source surface, source rectangle, flags and effects. A
// colour fill thus reads IDirectDrawSurface_Blt(p, NULL, NULL, NULL, DDBLT_COLORFILL, &fx).
#define IDirectDrawSurface_Blt(p, a, b, c, d, e) ((p)->lpVtbl->Blt((p), (a), (b), (c), (d), (e)))
#define IDirectDrawSurface_BltBatch(p, a, b, c) ((p)->lpVtbl->BltBatch((p), (a), (b), (c)))
// Here a and b are the destination x and y, c the source, d its rectangle and e the DDBLTFAST_
// flags; the order is not that of Blt, where the destination is a single argument.
#define IDirectDrawSurface_BltFast(p, a, b, c, d, e) \
    ((p)->lpVtbl->BltFast((p), (a), (b), (c), (d), (e)))
#define IDirectDrawSurface_DeleteAttachedSurface(p, a, b) \
    ((p)->lpVtbl->DeleteAttachedSurface((p), (a), (b)))
// The context comes before the callback, the order of the method itself. Most C libraries take
// them the other way round, as in a function followed by its data.
#define IDirectDrawSurface_EnumAttachedSurfaces(p, a, b) \
    ((p)->lpVtbl->EnumAttachedSurfaces((p), (a), (b)))
#define IDirectDrawSurface_EnumOverlayZOrders(p, a, b, c) \
    ((p)->lpVtbl->EnumOverlayZOrders((p), (a), (b), (c)))
#define IDirectDrawSurface_Flip(p, a, b) ((p)->lpVtbl->Flip((p), (a), (b)))
#define IDirectDrawSurface_GetAttachedSurface(p, a, b) \
    ((p)->lpVtbl->GetAttachedSurface((p), (a), (b)))
#define IDirectDrawSurface_GetBltStatus(p, a) ((p)->lpVtbl->GetBltStatus((p), (a)))
#define IDirectDrawSurface_GetCaps(p, a) ((p)->lpVtbl->GetCaps((p), (a)))
#define IDirectDrawSurface_GetClipper(p, a) ((p)->lpVtbl->GetClipper((p), (a)))
#define IDirectDrawSurface_GetColorKey(p, a, b) ((p)->lpVtbl->GetColorKey((p), (a), (b)))
#define IDirectDrawSurface_GetDC(p, a) ((p)->lpVtbl->GetDC((p), (a)))
#define IDirectDrawSurface_GetFlipStatus(p, a) ((p)->lpVtbl->GetFlipStatus((p), (a)))
#define IDirectDrawSurface_GetOverlayPosition(p, a, b) \
    ((p)->lpVtbl->GetOverlayPosition((p), (a), (b)))
#define IDirectDrawSurface_GetPalette(p, a) ((p)->lpVtbl->GetPalette((p), (a)))
#define IDirectDrawSurface_GetPixelFormat(p, a) ((p)->lpVtbl->GetPixelFormat((p), (a)))
#define IDirectDrawSurface_GetSurfaceDesc(p, a) ((p)->lpVtbl->GetSurfaceDesc((p), (a)))
#define IDirectDrawSurface_Initialize(p, a, b) ((p)->lpVtbl->Initialize((p), (a), (b)))
#define IDirectDrawSurface_IsLost(p) ((p)->lpVtbl->IsLost((p)))
// Four arguments follow the object: rectangle, description, flags and event. A whole-surface lock
// passes NULL first and NULL last.
#define IDirectDrawSurface_Lock(p, a, b, c, d) ((p)->lpVtbl->Lock((p), (a), (b), (c), (d)))
#define IDirectDrawSurface_ReleaseDC(p, a) ((p)->lpVtbl->ReleaseDC((p), (a)))
#define IDirectDrawSurface_Restore(p) ((p)->lpVtbl->Restore((p)))
#define IDirectDrawSurface_SetClipper(p, a) ((p)->lpVtbl->SetClipper((p), (a)))
#define IDirectDrawSurface_SetColorKey(p, a, b) ((p)->lpVtbl->SetColorKey((p), (a), (b)))
#define IDirectDrawSurface_SetOverlayPosition(p, a, b) \
    ((p)->lpVtbl->SetOverlayPosition((p), (a), (b)))
#define IDirectDrawSurface_SetPalette(p, a) ((p)->lpVtbl->SetPalette((p), (a)))
// Has to be reached on each path after a successful Lock. C has no destructor to do it, so a
// single exit point or a goto to a cleanup label helps.
#define IDirectDrawSurface_Unlock(p, a) ((p)->lpVtbl->Unlock((p), (a)))
#define IDirectDrawSurface_UpdateOverlay(p, a, b, c, d, e) \
    ((p)->lpVtbl->UpdateOverlay((p), (a), (b), (c), (d), (e)))
#define IDirectDrawSurface_UpdateOverlayDisplay(p, a) ((p)->lpVtbl->UpdateOverlayDisplay((p), (a)))
#define IDirectDrawSurface_UpdateOverlayZOrder(p, a, b) \
    ((p)->lpVtbl->UpdateOverlayZOrder((p), (a), (b)))

// Has 39 entries, the first 36 in the places of the first version's table and three more. The
// shared places do not make the tables interchangeable, since the surface arguments have other
// types.
typedef struct IDirectDrawSurface2Vtbl {
    HRESULT(STDMETHODCALLTYPE* QueryInterface)
    (IDirectDrawSurface2* This, REFIID riid, void** object);
    ULONG(STDMETHODCALLTYPE* AddRef)(IDirectDrawSurface2* This);
    ULONG(STDMETHODCALLTYPE* Release)(IDirectDrawSurface2* This);
    HRESULT(STDMETHODCALLTYPE* AddAttachedSurface)
    (IDirectDrawSurface2* This, LPDIRECTDRAWSURFACE2 surface);
    HRESULT(STDMETHODCALLTYPE* AddOverlayDirtyRect)(IDirectDrawSurface2* This, LPRECT rect);
    HRESULT(STDMETHODCALLTYPE* Blt)
    (IDirectDrawSurface2* This, LPRECT dest_rect, LPDIRECTDRAWSURFACE2 src, LPRECT src_rect,
     DWORD flags, LPDDBLTFX fx);
    HRESULT(STDMETHODCALLTYPE* BltBatch)
    (IDirectDrawSurface2* This, LPDDBLTBATCH batch, DWORD count, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* BltFast)
    (IDirectDrawSurface2* This, DWORD x, DWORD y, LPDIRECTDRAWSURFACE2 src, LPRECT src_rect,
     DWORD trans);
    HRESULT(STDMETHODCALLTYPE* DeleteAttachedSurface)
    (IDirectDrawSurface2* This, DWORD flags, LPDIRECTDRAWSURFACE2 attached);
    HRESULT(STDMETHODCALLTYPE* EnumAttachedSurfaces)
    (IDirectDrawSurface2* This, LPVOID context, LPDDENUMSURFACESCALLBACK cb);
    HRESULT(STDMETHODCALLTYPE* EnumOverlayZOrders)
    (IDirectDrawSurface2* This, DWORD flags, LPVOID context, LPDDENUMSURFACESCALLBACK cb);
    HRESULT(STDMETHODCALLTYPE* Flip)
    (IDirectDrawSurface2* This, LPDIRECTDRAWSURFACE2 target, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* GetAttachedSurface)
    (IDirectDrawSurface2* This, LPDDSCAPS caps, LPDIRECTDRAWSURFACE2* attached);
    HRESULT(STDMETHODCALLTYPE* GetBltStatus)(IDirectDrawSurface2* This, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* GetCaps)(IDirectDrawSurface2* This, LPDDSCAPS caps);
    HRESULT(STDMETHODCALLTYPE* GetClipper)(IDirectDrawSurface2* This, LPDIRECTDRAWCLIPPER* clipper);
    HRESULT(STDMETHODCALLTYPE* GetColorKey)
    (IDirectDrawSurface2* This, DWORD flags, LPDDCOLORKEY key);
    HRESULT(STDMETHODCALLTYPE* GetDC)(IDirectDrawSurface2* This, HDC* hdc);
    HRESULT(STDMETHODCALLTYPE* GetFlipStatus)(IDirectDrawSurface2* This, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* GetOverlayPosition)(IDirectDrawSurface2* This, LPLONG x, LPLONG y);
    HRESULT(STDMETHODCALLTYPE* GetPalette)(IDirectDrawSurface2* This, LPDIRECTDRAWPALETTE* palette);
    HRESULT(STDMETHODCALLTYPE* GetPixelFormat)(IDirectDrawSurface2* This, LPDDPIXELFORMAT format);
    HRESULT(STDMETHODCALLTYPE* GetSurfaceDesc)(IDirectDrawSurface2* This, LPDDSURFACEDESC desc);
    HRESULT(STDMETHODCALLTYPE* Initialize)
    (IDirectDrawSurface2* This, LPDIRECTDRAW ddraw, LPDDSURFACEDESC desc);
    HRESULT(STDMETHODCALLTYPE* IsLost)(IDirectDrawSurface2* This);
    HRESULT(STDMETHODCALLTYPE* Lock)
    (IDirectDrawSurface2* This, LPRECT rect, LPDDSURFACEDESC desc, DWORD flags, HANDLE event);
    HRESULT(STDMETHODCALLTYPE* ReleaseDC)(IDirectDrawSurface2* This, HDC hdc);
    HRESULT(STDMETHODCALLTYPE* Restore)(IDirectDrawSurface2* This);
    HRESULT(STDMETHODCALLTYPE* SetClipper)(IDirectDrawSurface2* This, LPDIRECTDRAWCLIPPER clipper);
    HRESULT(STDMETHODCALLTYPE* SetColorKey)
    (IDirectDrawSurface2* This, DWORD flags, LPDDCOLORKEY key);
    HRESULT(STDMETHODCALLTYPE* SetOverlayPosition)(IDirectDrawSurface2* This, LONG x, LONG y);
    HRESULT(STDMETHODCALLTYPE* SetPalette)(IDirectDrawSurface2* This, LPDIRECTDRAWPALETTE palette);
    HRESULT(STDMETHODCALLTYPE* Unlock)(IDirectDrawSurface2* This, LPVOID data);
    HRESULT(STDMETHODCALLTYPE* UpdateOverlay)
    (IDirectDrawSurface2* This, LPRECT src_rect, LPDIRECTDRAWSURFACE2 dest, LPRECT dest_rect,
     DWORD flags, LPDDOVERLAYFX fx);
    HRESULT(STDMETHODCALLTYPE* UpdateOverlayDisplay)(IDirectDrawSurface2* This, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* UpdateOverlayZOrder)
    (IDirectDrawSurface2* This, DWORD flags, LPDIRECTDRAWSURFACE2 reference);
    // Slot 36, the first entry beyond the first version's table. Calling it through a pointer that
    // is really a first-version interface would read past the end of that interface's table, which
    // is why QueryInterface has to come before, not a cast.
    HRESULT(STDMETHODCALLTYPE* GetDDInterface)(IDirectDrawSurface2* This, LPVOID* ddraw);
    HRESULT(STDMETHODCALLTYPE* PageLock)(IDirectDrawSurface2* This, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* PageUnlock)(IDirectDrawSurface2* This, DWORD flags);
} IDirectDrawSurface2Vtbl;
struct IDirectDrawSurface2 {
    const IDirectDrawSurface2Vtbl* lpVtbl;
};
#define IDirectDrawSurface2_QueryInterface(p, a, b) ((p)->lpVtbl->QueryInterface((p), (a), (b)))
#define IDirectDrawSurface2_AddRef(p) ((p)->lpVtbl->AddRef((p)))
#define IDirectDrawSurface2_Release(p) ((p)->lpVtbl->Release((p)))
#define IDirectDrawSurface2_AddAttachedSurface(p, a) ((p)->lpVtbl->AddAttachedSurface((p), (a)))
#define IDirectDrawSurface2_AddOverlayDirtyRect(p, a) ((p)->lpVtbl->AddOverlayDirtyRect((p), (a)))
#define IDirectDrawSurface2_Blt(p, a, b, c, d, e) ((p)->lpVtbl->Blt((p), (a), (b), (c), (d), (e)))
#define IDirectDrawSurface2_BltBatch(p, a, b, c) ((p)->lpVtbl->BltBatch((p), (a), (b), (c)))
// Arguments c and d, the source and its rectangle, stay in that order in all versions; only the
// type of the source changes.
#define IDirectDrawSurface2_BltFast(p, a, b, c, d, e) \
    ((p)->lpVtbl->BltFast((p), (a), (b), (c), (d), (e)))
#define IDirectDrawSurface2_DeleteAttachedSurface(p, a, b) \
    ((p)->lpVtbl->DeleteAttachedSurface((p), (a), (b)))
#define IDirectDrawSurface2_EnumAttachedSurfaces(p, a, b) \
    ((p)->lpVtbl->EnumAttachedSurfaces((p), (a), (b)))
#define IDirectDrawSurface2_EnumOverlayZOrders(p, a, b, c) \
    ((p)->lpVtbl->EnumOverlayZOrders((p), (a), (b), (c)))
#define IDirectDrawSurface2_Flip(p, a, b) ((p)->lpVtbl->Flip((p), (a), (b)))
#define IDirectDrawSurface2_GetAttachedSurface(p, a, b) \
    ((p)->lpVtbl->GetAttachedSurface((p), (a), (b)))
#define IDirectDrawSurface2_GetBltStatus(p, a) ((p)->lpVtbl->GetBltStatus((p), (a)))
#define IDirectDrawSurface2_GetCaps(p, a) ((p)->lpVtbl->GetCaps((p), (a)))
#define IDirectDrawSurface2_GetClipper(p, a) ((p)->lpVtbl->GetClipper((p), (a)))
#define IDirectDrawSurface2_GetColorKey(p, a, b) ((p)->lpVtbl->GetColorKey((p), (a), (b)))
#define IDirectDrawSurface2_GetDC(p, a) ((p)->lpVtbl->GetDC((p), (a)))
#define IDirectDrawSurface2_GetFlipStatus(p, a) ((p)->lpVtbl->GetFlipStatus((p), (a)))
#define IDirectDrawSurface2_GetOverlayPosition(p, a, b) \
    ((p)->lpVtbl->GetOverlayPosition((p), (a), (b)))
#define IDirectDrawSurface2_GetPalette(p, a) ((p)->lpVtbl->GetPalette((p), (a)))
#define IDirectDrawSurface2_GetPixelFormat(p, a) ((p)->lpVtbl->GetPixelFormat((p), (a)))
#define IDirectDrawSurface2_GetSurfaceDesc(p, a) ((p)->lpVtbl->GetSurfaceDesc((p), (a)))
#define IDirectDrawSurface2_Initialize(p, a, b) ((p)->lpVtbl->Initialize((p), (a), (b)))
#define IDirectDrawSurface2_IsLost(p) ((p)->lpVtbl->IsLost((p)))
#define IDirectDrawSurface2_Lock(p, a, b, c, d) ((p)->lpVtbl->Lock((p), (a), (b), (c), (d)))
#define IDirectDrawSurface2_ReleaseDC(p, a) ((p)->lpVtbl->ReleaseDC((p), (a)))
#define IDirectDrawSurface2_Restore(p) ((p)->lpVtbl->Restore((p)))
#define IDirectDrawSurface2_SetClipper(p, a) ((p)->lpVtbl->SetClipper((p), (a)))
#define IDirectDrawSurface2_SetColorKey(p, a, b) ((p)->lpVtbl->SetColorKey((p), (a), (b)))
#define IDirectDrawSurface2_SetOverlayPosition(p, a, b) \
    ((p)->lpVtbl->SetOverlayPosition((p), (a), (b)))
#define IDirectDrawSurface2_SetPalette(p, a) ((p)->lpVtbl->SetPalette((p), (a)))
// The argument is still the pixel address in this version, as in the first and third.
#define IDirectDrawSurface2_Unlock(p, a) ((p)->lpVtbl->Unlock((p), (a)))
#define IDirectDrawSurface2_UpdateOverlay(p, a, b, c, d, e) \
    ((p)->lpVtbl->UpdateOverlay((p), (a), (b), (c), (d), (e)))
#define IDirectDrawSurface2_UpdateOverlayDisplay(p, a) ((p)->lpVtbl->UpdateOverlayDisplay((p), (a)))
#define IDirectDrawSurface2_UpdateOverlayZOrder(p, a, b) \
    ((p)->lpVtbl->UpdateOverlayZOrder((p), (a), (b)))
// Pass the address of a void* variable. Storing straight into a typed pointer needs a cast and
// assumes a version which the surface may not have come from.
#define IDirectDrawSurface2_GetDDInterface(p, a) ((p)->lpVtbl->GetDDInterface((p), (a)))
#define IDirectDrawSurface2_PageLock(p, a) ((p)->lpVtbl->PageLock((p), (a)))
#define IDirectDrawSurface2_PageUnlock(p, a) ((p)->lpVtbl->PageUnlock((p), (a)))

// Has 23 entries: IUnknown's three and 20 of DirectDraw, in the order of the C++ class.
typedef struct IDirectDrawVtbl {
    HRESULT(STDMETHODCALLTYPE* QueryInterface)(IDirectDraw* This, REFIID riid, void** object);
    ULONG(STDMETHODCALLTYPE* AddRef)(IDirectDraw* This);
    ULONG(STDMETHODCALLTYPE* Release)(IDirectDraw* This);
    HRESULT(STDMETHODCALLTYPE* Compact)(IDirectDraw* This);
    HRESULT(STDMETHODCALLTYPE* CreateClipper)
    (IDirectDraw* This, DWORD flags, LPDIRECTDRAWCLIPPER* clipper, IUnknown* outer);
    HRESULT(STDMETHODCALLTYPE* CreatePalette)
    (IDirectDraw* This, DWORD flags, LPPALETTEENTRY entries, LPDIRECTDRAWPALETTE* palette,
     IUnknown* outer);
    // Slot 6, byte 24 or 48 by pointer size. surface is written only as a result, so set the
    // variable to NULL beforehand and test the HRESULT, not the pointer.
    HRESULT(STDMETHODCALLTYPE* CreateSurface)
    (IDirectDraw* This, LPDDSURFACEDESC desc, LPDIRECTDRAWSURFACE* surface, IUnknown* outer);
    HRESULT(STDMETHODCALLTYPE* DuplicateSurface)
    (IDirectDraw* This, LPDIRECTDRAWSURFACE src, LPDIRECTDRAWSURFACE* dst);
    HRESULT(STDMETHODCALLTYPE* EnumDisplayModes)
    (IDirectDraw* This, DWORD flags, LPDDSURFACEDESC desc, LPVOID context,
     LPDDENUMMODESCALLBACK cb);
    HRESULT(STDMETHODCALLTYPE* EnumSurfaces)
    (IDirectDraw* This, DWORD flags, LPDDSURFACEDESC desc, LPVOID context,
     LPDDENUMSURFACESCALLBACK cb);
    HRESULT(STDMETHODCALLTYPE* FlipToGDISurface)(IDirectDraw* This);
    HRESULT(STDMETHODCALLTYPE* GetCaps)
    (IDirectDraw* This, LPDDCAPS driver_caps, LPDDCAPS hel_caps);
    HRESULT(STDMETHODCALLTYPE* GetDisplayMode)(IDirectDraw* This, LPDDSURFACEDESC desc);
    HRESULT(STDMETHODCALLTYPE* GetFourCCCodes)(IDirectDraw* This, LPDWORD count, LPDWORD codes);
    HRESULT(STDMETHODCALLTYPE* GetGDISurface)(IDirectDraw* This, LPDIRECTDRAWSURFACE* surface);
    HRESULT(STDMETHODCALLTYPE* GetMonitorFrequency)(IDirectDraw* This, LPDWORD frequency);
    HRESULT(STDMETHODCALLTYPE* GetScanLine)(IDirectDraw* This, LPDWORD line);
    HRESULT(STDMETHODCALLTYPE* GetVerticalBlankStatus)(IDirectDraw* This, BOOL* in_vb);
    HRESULT(STDMETHODCALLTYPE* Initialize)(IDirectDraw* This, GUID* guid);
    HRESULT(STDMETHODCALLTYPE* RestoreDisplayMode)(IDirectDraw* This);
    HRESULT(STDMETHODCALLTYPE* SetCooperativeLevel)(IDirectDraw* This, HWND window, DWORD flags);
    // Slot 21 with three values after the object. Under the 32-bit stdcall convention the called
    // function removes its own arguments from the stack, so using this entry on an object of a
    // later version, which expects five, would leave the stack out of balance.
    HRESULT(STDMETHODCALLTYPE* SetDisplayMode)
    (IDirectDraw* This, DWORD width, DWORD height, DWORD bpp);
    HRESULT(STDMETHODCALLTYPE* WaitForVerticalBlank)(IDirectDraw* This, DWORD flags, HANDLE event);
} IDirectDrawVtbl;
struct IDirectDraw {
    const IDirectDrawVtbl* lpVtbl;
};
#define IDirectDraw_QueryInterface(p, a, b) ((p)->lpVtbl->QueryInterface((p), (a), (b)))
#define IDirectDraw_AddRef(p) ((p)->lpVtbl->AddRef((p)))
#define IDirectDraw_Release(p) ((p)->lpVtbl->Release((p)))
#define IDirectDraw_Compact(p) ((p)->lpVtbl->Compact((p)))
#define IDirectDraw_CreateClipper(p, a, b, c) ((p)->lpVtbl->CreateClipper((p), (a), (b), (c)))
#define IDirectDraw_CreatePalette(p, a, b, c, d) \
    ((p)->lpVtbl->CreatePalette((p), (a), (b), (c), (d)))
// a is the description, b the address of the surface pointer and c the outer object, NULL in
// ordinary use.
#define IDirectDraw_CreateSurface(p, a, b, c) ((p)->lpVtbl->CreateSurface((p), (a), (b), (c)))
#define IDirectDraw_DuplicateSurface(p, a, b) ((p)->lpVtbl->DuplicateSurface((p), (a), (b)))
#define IDirectDraw_EnumDisplayModes(p, a, b, c, d) \
    ((p)->lpVtbl->EnumDisplayModes((p), (a), (b), (c), (d)))
#define IDirectDraw_EnumSurfaces(p, a, b, c, d) ((p)->lpVtbl->EnumSurfaces((p), (a), (b), (c), (d)))
#define IDirectDraw_FlipToGDISurface(p) ((p)->lpVtbl->FlipToGDISurface((p)))
#define IDirectDraw_GetCaps(p, a, b) ((p)->lpVtbl->GetCaps((p), (a), (b)))
#define IDirectDraw_GetDisplayMode(p, a) ((p)->lpVtbl->GetDisplayMode((p), (a)))
#define IDirectDraw_GetFourCCCodes(p, a, b) ((p)->lpVtbl->GetFourCCCodes((p), (a), (b)))
#define IDirectDraw_GetGDISurface(p, a) ((p)->lpVtbl->GetGDISurface((p), (a)))
#define IDirectDraw_GetMonitorFrequency(p, a) ((p)->lpVtbl->GetMonitorFrequency((p), (a)))
#define IDirectDraw_GetScanLine(p, a) ((p)->lpVtbl->GetScanLine((p), (a)))
#define IDirectDraw_GetVerticalBlankStatus(p, a) ((p)->lpVtbl->GetVerticalBlankStatus((p), (a)))
#define IDirectDraw_Initialize(p, a) ((p)->lpVtbl->Initialize((p), (a)))
#define IDirectDraw_RestoreDisplayMode(p) ((p)->lpVtbl->RestoreDisplayMode((p)))
#define IDirectDraw_SetCooperativeLevel(p, a, b) ((p)->lpVtbl->SetCooperativeLevel((p), (a), (b)))
// Takes width, height and depth, three arguments; the same macro of the later versions takes five.
// A macro called with the wrong number of arguments fails to compile, so a port from one version
// to the next shows up here.
#define IDirectDraw_SetDisplayMode(p, a, b, c) ((p)->lpVtbl->SetDisplayMode((p), (a), (b), (c)))
#define IDirectDraw_WaitForVerticalBlank(p, a, b) ((p)->lpVtbl->WaitForVerticalBlank((p), (a), (b)))

// Has 24 entries. Slots 0 to 22 correspond to the first version and GetAvailableVidMem is added at
// 23.
typedef struct IDirectDraw2Vtbl {
    HRESULT(STDMETHODCALLTYPE* QueryInterface)(IDirectDraw2* This, REFIID riid, void** object);
    ULONG(STDMETHODCALLTYPE* AddRef)(IDirectDraw2* This);
    ULONG(STDMETHODCALLTYPE* Release)(IDirectDraw2* This);
    HRESULT(STDMETHODCALLTYPE* Compact)(IDirectDraw2* This);
    HRESULT(STDMETHODCALLTYPE* CreateClipper)
    (IDirectDraw2* This, DWORD flags, LPDIRECTDRAWCLIPPER* clipper, IUnknown* outer);
    HRESULT(STDMETHODCALLTYPE* CreatePalette)
    (IDirectDraw2* This, DWORD flags, LPPALETTEENTRY entries, LPDIRECTDRAWPALETTE* palette,
     IUnknown* outer);
    // Keeps the first version's description and surface types. After the call a C host uses the
    // IDirectDrawSurface_ macros on the result, not the IDirectDrawSurface2_ ones.
    HRESULT(STDMETHODCALLTYPE* CreateSurface)
    (IDirectDraw2* This, LPDDSURFACEDESC desc, LPDIRECTDRAWSURFACE* surface, IUnknown* outer);
    HRESULT(STDMETHODCALLTYPE* DuplicateSurface)
    (IDirectDraw2* This, LPDIRECTDRAWSURFACE src, LPDIRECTDRAWSURFACE* dst);
    HRESULT(STDMETHODCALLTYPE* EnumDisplayModes)
    (IDirectDraw2* This, DWORD flags, LPDDSURFACEDESC desc, LPVOID context,
     LPDDENUMMODESCALLBACK cb);
    HRESULT(STDMETHODCALLTYPE* EnumSurfaces)
    (IDirectDraw2* This, DWORD flags, LPDDSURFACEDESC desc, LPVOID context,
     LPDDENUMSURFACESCALLBACK cb);
    HRESULT(STDMETHODCALLTYPE* FlipToGDISurface)(IDirectDraw2* This);
    HRESULT(STDMETHODCALLTYPE* GetCaps)
    (IDirectDraw2* This, LPDDCAPS driver_caps, LPDDCAPS hel_caps);
    HRESULT(STDMETHODCALLTYPE* GetDisplayMode)(IDirectDraw2* This, LPDDSURFACEDESC desc);
    HRESULT(STDMETHODCALLTYPE* GetFourCCCodes)(IDirectDraw2* This, LPDWORD count, LPDWORD codes);
    HRESULT(STDMETHODCALLTYPE* GetGDISurface)(IDirectDraw2* This, LPDIRECTDRAWSURFACE* surface);
    HRESULT(STDMETHODCALLTYPE* GetMonitorFrequency)(IDirectDraw2* This, LPDWORD frequency);
    HRESULT(STDMETHODCALLTYPE* GetScanLine)(IDirectDraw2* This, LPDWORD line);
    HRESULT(STDMETHODCALLTYPE* GetVerticalBlankStatus)(IDirectDraw2* This, BOOL* in_vb);
    HRESULT(STDMETHODCALLTYPE* Initialize)(IDirectDraw2* This, GUID* guid);
    HRESULT(STDMETHODCALLTYPE* RestoreDisplayMode)(IDirectDraw2* This);
    HRESULT(STDMETHODCALLTYPE* SetCooperativeLevel)(IDirectDraw2* This, HWND window, DWORD flags);
    // Five values follow the object. The refresh rate stands before the flags, and both are
    // DWORDs, so swapping them compiles.
    HRESULT(STDMETHODCALLTYPE* SetDisplayMode)
    (IDirectDraw2* This, DWORD width, DWORD height, DWORD bpp, DWORD refresh, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* WaitForVerticalBlank)(IDirectDraw2* This, DWORD flags, HANDLE event);
    HRESULT(STDMETHODCALLTYPE* GetAvailableVidMem)
    (IDirectDraw2* This, LPDDSCAPS caps, LPDWORD total, LPDWORD free);
} IDirectDraw2Vtbl;
struct IDirectDraw2 {
    const IDirectDraw2Vtbl* lpVtbl;
};
// The way to this interface from IDirectDraw goes through that one's own QueryInterface macro;
// this one asks an object already held as IDirectDraw2 for something else.
#define IDirectDraw2_QueryInterface(p, a, b) ((p)->lpVtbl->QueryInterface((p), (a), (b)))
#define IDirectDraw2_AddRef(p) ((p)->lpVtbl->AddRef((p)))
#define IDirectDraw2_Release(p) ((p)->lpVtbl->Release((p)))
#define IDirectDraw2_Compact(p) ((p)->lpVtbl->Compact((p)))
#define IDirectDraw2_CreateClipper(p, a, b, c) ((p)->lpVtbl->CreateClipper((p), (a), (b), (c)))
#define IDirectDraw2_CreatePalette(p, a, b, c, d) \
    ((p)->lpVtbl->CreatePalette((p), (a), (b), (c), (d)))
#define IDirectDraw2_CreateSurface(p, a, b, c) ((p)->lpVtbl->CreateSurface((p), (a), (b), (c)))
#define IDirectDraw2_DuplicateSurface(p, a, b) ((p)->lpVtbl->DuplicateSurface((p), (a), (b)))
#define IDirectDraw2_EnumDisplayModes(p, a, b, c, d) \
    ((p)->lpVtbl->EnumDisplayModes((p), (a), (b), (c), (d)))
#define IDirectDraw2_EnumSurfaces(p, a, b, c, d) \
    ((p)->lpVtbl->EnumSurfaces((p), (a), (b), (c), (d)))
#define IDirectDraw2_FlipToGDISurface(p) ((p)->lpVtbl->FlipToGDISurface((p)))
#define IDirectDraw2_GetCaps(p, a, b) ((p)->lpVtbl->GetCaps((p), (a), (b)))
#define IDirectDraw2_GetDisplayMode(p, a) ((p)->lpVtbl->GetDisplayMode((p), (a)))
#define IDirectDraw2_GetFourCCCodes(p, a, b) ((p)->lpVtbl->GetFourCCCodes((p), (a), (b)))
#define IDirectDraw2_GetGDISurface(p, a) ((p)->lpVtbl->GetGDISurface((p), (a)))
#define IDirectDraw2_GetMonitorFrequency(p, a) ((p)->lpVtbl->GetMonitorFrequency((p), (a)))
#define IDirectDraw2_GetScanLine(p, a) ((p)->lpVtbl->GetScanLine((p), (a)))
#define IDirectDraw2_GetVerticalBlankStatus(p, a) ((p)->lpVtbl->GetVerticalBlankStatus((p), (a)))
#define IDirectDraw2_Initialize(p, a) ((p)->lpVtbl->Initialize((p), (a)))
#define IDirectDraw2_RestoreDisplayMode(p) ((p)->lpVtbl->RestoreDisplayMode((p)))
#define IDirectDraw2_SetCooperativeLevel(p, a, b) ((p)->lpVtbl->SetCooperativeLevel((p), (a), (b)))
// a to e are width, height, bits per pixel, refresh rate and flags. Passing 0 for the last two
// gives the same request as the first version's three-argument call.
#define IDirectDraw2_SetDisplayMode(p, a, b, c, d, e) \
    ((p)->lpVtbl->SetDisplayMode((p), (a), (b), (c), (d), (e)))
#define IDirectDraw2_WaitForVerticalBlank(p, a, b) \
    ((p)->lpVtbl->WaitForVerticalBlank((p), (a), (b)))
// a is the caps, b the place for the total and c the place for the free amount; both are written
// by the callee.
#define IDirectDraw2_GetAvailableVidMem(p, a, b, c) \
    ((p)->lpVtbl->GetAvailableVidMem((p), (a), (b), (c)))

// Has 40 entries, those of the second version and SetSurfaceDesc. Its structures are still the
// first, shorter ones.
typedef struct IDirectDrawSurface3Vtbl {
    HRESULT(STDMETHODCALLTYPE* QueryInterface)
    (IDirectDrawSurface3* This, REFIID riid, void** object);
    ULONG(STDMETHODCALLTYPE* AddRef)(IDirectDrawSurface3* This);
    ULONG(STDMETHODCALLTYPE* Release)(IDirectDrawSurface3* This);
    HRESULT(STDMETHODCALLTYPE* AddAttachedSurface)
    (IDirectDrawSurface3* This, LPDIRECTDRAWSURFACE3 surface);
    HRESULT(STDMETHODCALLTYPE* AddOverlayDirtyRect)(IDirectDrawSurface3* This, LPRECT rect);
    HRESULT(STDMETHODCALLTYPE* Blt)
    (IDirectDrawSurface3* This, LPRECT dest_rect, LPDIRECTDRAWSURFACE3 src, LPRECT src_rect,
     DWORD flags, LPDDBLTFX fx);
    HRESULT(STDMETHODCALLTYPE* BltBatch)
    (IDirectDrawSurface3* This, LPDDBLTBATCH batch, DWORD count, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* BltFast)
    (IDirectDrawSurface3* This, DWORD x, DWORD y, LPDIRECTDRAWSURFACE3 src, LPRECT src_rect,
     DWORD trans);
    HRESULT(STDMETHODCALLTYPE* DeleteAttachedSurface)
    (IDirectDrawSurface3* This, DWORD flags, LPDIRECTDRAWSURFACE3 attached);
    HRESULT(STDMETHODCALLTYPE* EnumAttachedSurfaces)
    (IDirectDrawSurface3* This, LPVOID context, LPDDENUMSURFACESCALLBACK cb);
    HRESULT(STDMETHODCALLTYPE* EnumOverlayZOrders)
    (IDirectDrawSurface3* This, DWORD flags, LPVOID context, LPDDENUMSURFACESCALLBACK cb);
    HRESULT(STDMETHODCALLTYPE* Flip)
    (IDirectDrawSurface3* This, LPDIRECTDRAWSURFACE3 target, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* GetAttachedSurface)
    (IDirectDrawSurface3* This, LPDDSCAPS caps, LPDIRECTDRAWSURFACE3* attached);
    HRESULT(STDMETHODCALLTYPE* GetBltStatus)(IDirectDrawSurface3* This, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* GetCaps)(IDirectDrawSurface3* This, LPDDSCAPS caps);
    HRESULT(STDMETHODCALLTYPE* GetClipper)(IDirectDrawSurface3* This, LPDIRECTDRAWCLIPPER* clipper);
    HRESULT(STDMETHODCALLTYPE* GetColorKey)
    (IDirectDrawSurface3* This, DWORD flags, LPDDCOLORKEY key);
    HRESULT(STDMETHODCALLTYPE* GetDC)(IDirectDrawSurface3* This, HDC* hdc);
    HRESULT(STDMETHODCALLTYPE* GetFlipStatus)(IDirectDrawSurface3* This, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* GetOverlayPosition)(IDirectDrawSurface3* This, LPLONG x, LPLONG y);
    HRESULT(STDMETHODCALLTYPE* GetPalette)(IDirectDrawSurface3* This, LPDIRECTDRAWPALETTE* palette);
    HRESULT(STDMETHODCALLTYPE* GetPixelFormat)(IDirectDrawSurface3* This, LPDDPIXELFORMAT format);
    HRESULT(STDMETHODCALLTYPE* GetSurfaceDesc)(IDirectDrawSurface3* This, LPDDSURFACEDESC desc);
    HRESULT(STDMETHODCALLTYPE* Initialize)
    (IDirectDrawSurface3* This, LPDIRECTDRAW ddraw, LPDDSURFACEDESC desc);
    HRESULT(STDMETHODCALLTYPE* IsLost)(IDirectDrawSurface3* This);
    HRESULT(STDMETHODCALLTYPE* Lock)
    (IDirectDrawSurface3* This, LPRECT rect, LPDDSURFACEDESC desc, DWORD flags, HANDLE event);
    HRESULT(STDMETHODCALLTYPE* ReleaseDC)(IDirectDrawSurface3* This, HDC hdc);
    HRESULT(STDMETHODCALLTYPE* Restore)(IDirectDrawSurface3* This);
    HRESULT(STDMETHODCALLTYPE* SetClipper)(IDirectDrawSurface3* This, LPDIRECTDRAWCLIPPER clipper);
    HRESULT(STDMETHODCALLTYPE* SetColorKey)
    (IDirectDrawSurface3* This, DWORD flags, LPDDCOLORKEY key);
    HRESULT(STDMETHODCALLTYPE* SetOverlayPosition)(IDirectDrawSurface3* This, LONG x, LONG y);
    HRESULT(STDMETHODCALLTYPE* SetPalette)(IDirectDrawSurface3* This, LPDIRECTDRAWPALETTE palette);
    // The last version in which Unlock takes the pixel address. From the fourth on the entry in
    // the same slot, 32, takes a rectangle pointer.
    HRESULT(STDMETHODCALLTYPE* Unlock)(IDirectDrawSurface3* This, LPVOID data);
    HRESULT(STDMETHODCALLTYPE* UpdateOverlay)
    (IDirectDrawSurface3* This, LPRECT src_rect, LPDIRECTDRAWSURFACE3 dest, LPRECT dest_rect,
     DWORD flags, LPDDOVERLAYFX fx);
    HRESULT(STDMETHODCALLTYPE* UpdateOverlayDisplay)(IDirectDrawSurface3* This, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* UpdateOverlayZOrder)
    (IDirectDrawSurface3* This, DWORD flags, LPDIRECTDRAWSURFACE3 reference);
    HRESULT(STDMETHODCALLTYPE* GetDDInterface)(IDirectDrawSurface3* This, LPVOID* ddraw);
    HRESULT(STDMETHODCALLTYPE* PageLock)(IDirectDrawSurface3* This, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* PageUnlock)(IDirectDrawSurface3* This, DWORD flags);
    // Slot 39, the one entry beyond the second version's 39. It takes the short description here
    // and DDSURFACEDESC2 in the next table.
    HRESULT(STDMETHODCALLTYPE* SetSurfaceDesc)
    (IDirectDrawSurface3* This, LPDDSURFACEDESC desc, DWORD flags);
} IDirectDrawSurface3Vtbl;
struct IDirectDrawSurface3 {
    const IDirectDrawSurface3Vtbl* lpVtbl;
};
#define IDirectDrawSurface3_QueryInterface(p, a, b) ((p)->lpVtbl->QueryInterface((p), (a), (b)))
#define IDirectDrawSurface3_AddRef(p) ((p)->lpVtbl->AddRef((p)))
#define IDirectDrawSurface3_Release(p) ((p)->lpVtbl->Release((p)))
#define IDirectDrawSurface3_AddAttachedSurface(p, a) ((p)->lpVtbl->AddAttachedSurface((p), (a)))
#define IDirectDrawSurface3_AddOverlayDirtyRect(p, a) ((p)->lpVtbl->AddOverlayDirtyRect((p), (a)))
#define IDirectDrawSurface3_Blt(p, a, b, c, d, e) ((p)->lpVtbl->Blt((p), (a), (b), (c), (d), (e)))
#define IDirectDrawSurface3_BltBatch(p, a, b, c) ((p)->lpVtbl->BltBatch((p), (a), (b), (c)))
#define IDirectDrawSurface3_BltFast(p, a, b, c, d, e) \
    ((p)->lpVtbl->BltFast((p), (a), (b), (c), (d), (e)))
#define IDirectDrawSurface3_DeleteAttachedSurface(p, a, b) \
    ((p)->lpVtbl->DeleteAttachedSurface((p), (a), (b)))
#define IDirectDrawSurface3_EnumAttachedSurfaces(p, a, b) \
    ((p)->lpVtbl->EnumAttachedSurfaces((p), (a), (b)))
#define IDirectDrawSurface3_EnumOverlayZOrders(p, a, b, c) \
    ((p)->lpVtbl->EnumOverlayZOrders((p), (a), (b), (c)))
#define IDirectDrawSurface3_Flip(p, a, b) ((p)->lpVtbl->Flip((p), (a), (b)))
#define IDirectDrawSurface3_GetAttachedSurface(p, a, b) \
    ((p)->lpVtbl->GetAttachedSurface((p), (a), (b)))
#define IDirectDrawSurface3_GetBltStatus(p, a) ((p)->lpVtbl->GetBltStatus((p), (a)))
#define IDirectDrawSurface3_GetCaps(p, a) ((p)->lpVtbl->GetCaps((p), (a)))
#define IDirectDrawSurface3_GetClipper(p, a) ((p)->lpVtbl->GetClipper((p), (a)))
#define IDirectDrawSurface3_GetColorKey(p, a, b) ((p)->lpVtbl->GetColorKey((p), (a), (b)))
#define IDirectDrawSurface3_GetDC(p, a) ((p)->lpVtbl->GetDC((p), (a)))
#define IDirectDrawSurface3_GetFlipStatus(p, a) ((p)->lpVtbl->GetFlipStatus((p), (a)))
#define IDirectDrawSurface3_GetOverlayPosition(p, a, b) \
    ((p)->lpVtbl->GetOverlayPosition((p), (a), (b)))
#define IDirectDrawSurface3_GetPalette(p, a) ((p)->lpVtbl->GetPalette((p), (a)))
#define IDirectDrawSurface3_GetPixelFormat(p, a) ((p)->lpVtbl->GetPixelFormat((p), (a)))
#define IDirectDrawSurface3_GetSurfaceDesc(p, a) ((p)->lpVtbl->GetSurfaceDesc((p), (a)))
#define IDirectDrawSurface3_Initialize(p, a, b) ((p)->lpVtbl->Initialize((p), (a), (b)))
#define IDirectDrawSurface3_IsLost(p) ((p)->lpVtbl->IsLost((p)))
#define IDirectDrawSurface3_Lock(p, a, b, c, d) ((p)->lpVtbl->Lock((p), (a), (b), (c), (d)))
#define IDirectDrawSurface3_ReleaseDC(p, a) ((p)->lpVtbl->ReleaseDC((p), (a)))
#define IDirectDrawSurface3_Restore(p) ((p)->lpVtbl->Restore((p)))
#define IDirectDrawSurface3_SetClipper(p, a) ((p)->lpVtbl->SetClipper((p), (a)))
#define IDirectDrawSurface3_SetColorKey(p, a, b) ((p)->lpVtbl->SetColorKey((p), (a), (b)))
#define IDirectDrawSurface3_SetOverlayPosition(p, a, b) \
    ((p)->lpVtbl->SetOverlayPosition((p), (a), (b)))
#define IDirectDrawSurface3_SetPalette(p, a) ((p)->lpVtbl->SetPalette((p), (a)))
#define IDirectDrawSurface3_Unlock(p, a) ((p)->lpVtbl->Unlock((p), (a)))
#define IDirectDrawSurface3_UpdateOverlay(p, a, b, c, d, e) \
    ((p)->lpVtbl->UpdateOverlay((p), (a), (b), (c), (d), (e)))
#define IDirectDrawSurface3_UpdateOverlayDisplay(p, a) ((p)->lpVtbl->UpdateOverlayDisplay((p), (a)))
#define IDirectDrawSurface3_UpdateOverlayZOrder(p, a, b) \
    ((p)->lpVtbl->UpdateOverlayZOrder((p), (a), (b)))
#define IDirectDrawSurface3_GetDDInterface(p, a) ((p)->lpVtbl->GetDDInterface((p), (a)))
#define IDirectDrawSurface3_PageLock(p, a) ((p)->lpVtbl->PageLock((p), (a)))
#define IDirectDrawSurface3_PageUnlock(p, a) ((p)->lpVtbl->PageUnlock((p), (a)))
// a is the description and b the flags. The fields to change are marked in the description's own
// dwFlags, which is not the same word as b.
#define IDirectDrawSurface3_SetSurfaceDesc(p, a, b) ((p)->lpVtbl->SetSurfaceDesc((p), (a), (b)))

// Has 45 entries: the 40 of the third version with longer structures in their signatures, and five
// for private data and change tracking.
typedef struct IDirectDrawSurface4Vtbl {
    HRESULT(STDMETHODCALLTYPE* QueryInterface)
    (IDirectDrawSurface4* This, REFIID riid, void** object);
    ULONG(STDMETHODCALLTYPE* AddRef)(IDirectDrawSurface4* This);
    ULONG(STDMETHODCALLTYPE* Release)(IDirectDrawSurface4* This);
    HRESULT(STDMETHODCALLTYPE* AddAttachedSurface)
    (IDirectDrawSurface4* This, LPDIRECTDRAWSURFACE4 surface);
    HRESULT(STDMETHODCALLTYPE* AddOverlayDirtyRect)(IDirectDrawSurface4* This, LPRECT rect);
    HRESULT(STDMETHODCALLTYPE* Blt)
    (IDirectDrawSurface4* This, LPRECT dest_rect, LPDIRECTDRAWSURFACE4 src, LPRECT src_rect,
     DWORD flags, LPDDBLTFX fx);
    HRESULT(STDMETHODCALLTYPE* BltBatch)
    (IDirectDrawSurface4* This, LPDDBLTBATCH batch, DWORD count, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* BltFast)
    (IDirectDrawSurface4* This, DWORD x, DWORD y, LPDIRECTDRAWSURFACE4 src, LPRECT src_rect,
     DWORD trans);
    HRESULT(STDMETHODCALLTYPE* DeleteAttachedSurface)
    (IDirectDrawSurface4* This, DWORD flags, LPDIRECTDRAWSURFACE4 attached);
    HRESULT(STDMETHODCALLTYPE* EnumAttachedSurfaces)
    (IDirectDrawSurface4* This, LPVOID context, LPDDENUMSURFACESCALLBACK2 cb);
    HRESULT(STDMETHODCALLTYPE* EnumOverlayZOrders)
    (IDirectDrawSurface4* This, DWORD flags, LPVOID context, LPDDENUMSURFACESCALLBACK2 cb);
    HRESULT(STDMETHODCALLTYPE* Flip)
    (IDirectDrawSurface4* This, LPDIRECTDRAWSURFACE4 target, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* GetAttachedSurface)
    (IDirectDrawSurface4* This, LPDDSCAPS2 caps, LPDIRECTDRAWSURFACE4* attached);
    HRESULT(STDMETHODCALLTYPE* GetBltStatus)(IDirectDrawSurface4* This, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* GetCaps)(IDirectDrawSurface4* This, LPDDSCAPS2 caps);
    HRESULT(STDMETHODCALLTYPE* GetClipper)(IDirectDrawSurface4* This, LPDIRECTDRAWCLIPPER* clipper);
    HRESULT(STDMETHODCALLTYPE* GetColorKey)
    (IDirectDrawSurface4* This, DWORD flags, LPDDCOLORKEY key);
    HRESULT(STDMETHODCALLTYPE* GetDC)(IDirectDrawSurface4* This, HDC* hdc);
    HRESULT(STDMETHODCALLTYPE* GetFlipStatus)(IDirectDrawSurface4* This, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* GetOverlayPosition)(IDirectDrawSurface4* This, LPLONG x, LPLONG y);
    HRESULT(STDMETHODCALLTYPE* GetPalette)(IDirectDrawSurface4* This, LPDIRECTDRAWPALETTE* palette);
    HRESULT(STDMETHODCALLTYPE* GetPixelFormat)(IDirectDrawSurface4* This, LPDDPIXELFORMAT format);
    HRESULT(STDMETHODCALLTYPE* GetSurfaceDesc)(IDirectDrawSurface4* This, LPDDSURFACEDESC2 desc);
    HRESULT(STDMETHODCALLTYPE* Initialize)
    (IDirectDrawSurface4* This, LPDIRECTDRAW ddraw, LPDDSURFACEDESC2 desc);
    HRESULT(STDMETHODCALLTYPE* IsLost)(IDirectDrawSurface4* This);
    HRESULT(STDMETHODCALLTYPE* Lock)
    (IDirectDrawSurface4* This, LPRECT rect, LPDDSURFACEDESC2 desc, DWORD flags, HANDLE event);
    HRESULT(STDMETHODCALLTYPE* ReleaseDC)(IDirectDrawSurface4* This, HDC hdc);
    HRESULT(STDMETHODCALLTYPE* Restore)(IDirectDrawSurface4* This);
    HRESULT(STDMETHODCALLTYPE* SetClipper)(IDirectDrawSurface4* This, LPDIRECTDRAWCLIPPER clipper);
    HRESULT(STDMETHODCALLTYPE* SetColorKey)
    (IDirectDrawSurface4* This, DWORD flags, LPDDCOLORKEY key);
    HRESULT(STDMETHODCALLTYPE* SetOverlayPosition)(IDirectDrawSurface4* This, LONG x, LONG y);
    HRESULT(STDMETHODCALLTYPE* SetPalette)(IDirectDrawSurface4* This, LPDIRECTDRAWPALETTE palette);
    // In C this is the entry to watch when moving from the third version: LPVOID converts to
    // LPRECT without a diagnostic, so a leftover lpSurface argument compiles and is then read as
    // four coordinates.
    HRESULT(STDMETHODCALLTYPE* Unlock)(IDirectDrawSurface4* This, LPRECT rect);
    HRESULT(STDMETHODCALLTYPE* UpdateOverlay)
    (IDirectDrawSurface4* This, LPRECT src_rect, LPDIRECTDRAWSURFACE4 dest, LPRECT dest_rect,
     DWORD flags, LPDDOVERLAYFX fx);
    HRESULT(STDMETHODCALLTYPE* UpdateOverlayDisplay)(IDirectDrawSurface4* This, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* UpdateOverlayZOrder)
    (IDirectDrawSurface4* This, DWORD flags, LPDIRECTDRAWSURFACE4 reference);
    HRESULT(STDMETHODCALLTYPE* GetDDInterface)(IDirectDrawSurface4* This, LPVOID* ddraw);
    HRESULT(STDMETHODCALLTYPE* PageLock)(IDirectDrawSurface4* This, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* PageUnlock)(IDirectDrawSurface4* This, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* SetSurfaceDesc)
    (IDirectDrawSurface4* This, LPDDSURFACEDESC2 desc, DWORD flags);
    // Slot 40. In Windows' C headers REFGUID is a pointer to a constant GUID, so the host passes
    // &tag; C++ code takes it by reference and passes the tag itself.
    HRESULT(STDMETHODCALLTYPE* SetPrivateData)
    (IDirectDrawSurface4* This, REFGUID tag, LPVOID data, DWORD size, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* GetPrivateData)
    (IDirectDrawSurface4* This, REFGUID tag, LPVOID buffer, LPDWORD size);
    HRESULT(STDMETHODCALLTYPE* FreePrivateData)(IDirectDrawSurface4* This, REFGUID tag);
    HRESULT(STDMETHODCALLTYPE* GetUniquenessValue)(IDirectDrawSurface4* This, LPDWORD value);
    HRESULT(STDMETHODCALLTYPE* ChangeUniquenessValue)(IDirectDrawSurface4* This);
} IDirectDrawSurface4Vtbl;
struct IDirectDrawSurface4 {
    const IDirectDrawSurface4Vtbl* lpVtbl;
};
#define IDirectDrawSurface4_QueryInterface(p, a, b) ((p)->lpVtbl->QueryInterface((p), (a), (b)))
#define IDirectDrawSurface4_AddRef(p) ((p)->lpVtbl->AddRef((p)))
#define IDirectDrawSurface4_Release(p) ((p)->lpVtbl->Release((p)))
#define IDirectDrawSurface4_AddAttachedSurface(p, a) ((p)->lpVtbl->AddAttachedSurface((p), (a)))
#define IDirectDrawSurface4_AddOverlayDirtyRect(p, a) ((p)->lpVtbl->AddOverlayDirtyRect((p), (a)))
#define IDirectDrawSurface4_Blt(p, a, b, c, d, e) ((p)->lpVtbl->Blt((p), (a), (b), (c), (d), (e)))
#define IDirectDrawSurface4_BltBatch(p, a, b, c) ((p)->lpVtbl->BltBatch((p), (a), (b), (c)))
#define IDirectDrawSurface4_BltFast(p, a, b, c, d, e) \
    ((p)->lpVtbl->BltFast((p), (a), (b), (c), (d), (e)))
#define IDirectDrawSurface4_DeleteAttachedSurface(p, a, b) \
    ((p)->lpVtbl->DeleteAttachedSurface((p), (a), (b)))
#define IDirectDrawSurface4_EnumAttachedSurfaces(p, a, b) \
    ((p)->lpVtbl->EnumAttachedSurfaces((p), (a), (b)))
#define IDirectDrawSurface4_EnumOverlayZOrders(p, a, b, c) \
    ((p)->lpVtbl->EnumOverlayZOrders((p), (a), (b), (c)))
#define IDirectDrawSurface4_Flip(p, a, b) ((p)->lpVtbl->Flip((p), (a), (b)))
// a points to a DDSCAPS2. A local variable in C has to be cleared in full first, since dwCaps2 to
// dwCaps4 would otherwise hold whatever was on the stack.
#define IDirectDrawSurface4_GetAttachedSurface(p, a, b) \
    ((p)->lpVtbl->GetAttachedSurface((p), (a), (b)))
#define IDirectDrawSurface4_GetBltStatus(p, a) ((p)->lpVtbl->GetBltStatus((p), (a)))
#define IDirectDrawSurface4_GetCaps(p, a) ((p)->lpVtbl->GetCaps((p), (a)))
#define IDirectDrawSurface4_GetClipper(p, a) ((p)->lpVtbl->GetClipper((p), (a)))
#define IDirectDrawSurface4_GetColorKey(p, a, b) ((p)->lpVtbl->GetColorKey((p), (a), (b)))
#define IDirectDrawSurface4_GetDC(p, a) ((p)->lpVtbl->GetDC((p), (a)))
#define IDirectDrawSurface4_GetFlipStatus(p, a) ((p)->lpVtbl->GetFlipStatus((p), (a)))
#define IDirectDrawSurface4_GetOverlayPosition(p, a, b) \
    ((p)->lpVtbl->GetOverlayPosition((p), (a), (b)))
#define IDirectDrawSurface4_GetPalette(p, a) ((p)->lpVtbl->GetPalette((p), (a)))
#define IDirectDrawSurface4_GetPixelFormat(p, a) ((p)->lpVtbl->GetPixelFormat((p), (a)))
#define IDirectDrawSurface4_GetSurfaceDesc(p, a) ((p)->lpVtbl->GetSurfaceDesc((p), (a)))
#define IDirectDrawSurface4_Initialize(p, a, b) ((p)->lpVtbl->Initialize((p), (a), (b)))
#define IDirectDrawSurface4_IsLost(p) ((p)->lpVtbl->IsLost((p)))
#define IDirectDrawSurface4_Lock(p, a, b, c, d) ((p)->lpVtbl->Lock((p), (a), (b), (c), (d)))
#define IDirectDrawSurface4_ReleaseDC(p, a) ((p)->lpVtbl->ReleaseDC((p), (a)))
#define IDirectDrawSurface4_Restore(p) ((p)->lpVtbl->Restore((p)))
#define IDirectDrawSurface4_SetClipper(p, a) ((p)->lpVtbl->SetClipper((p), (a)))
#define IDirectDrawSurface4_SetColorKey(p, a, b) ((p)->lpVtbl->SetColorKey((p), (a), (b)))
#define IDirectDrawSurface4_SetOverlayPosition(p, a, b) \
    ((p)->lpVtbl->SetOverlayPosition((p), (a), (b)))
#define IDirectDrawSurface4_SetPalette(p, a) ((p)->lpVtbl->SetPalette((p), (a)))
// Pass the RECT used for IDirectDrawSurface4_Lock, or NULL if that was NULL.
#define IDirectDrawSurface4_Unlock(p, a) ((p)->lpVtbl->Unlock((p), (a)))
#define IDirectDrawSurface4_UpdateOverlay(p, a, b, c, d, e) \
    ((p)->lpVtbl->UpdateOverlay((p), (a), (b), (c), (d), (e)))
#define IDirectDrawSurface4_UpdateOverlayDisplay(p, a) ((p)->lpVtbl->UpdateOverlayDisplay((p), (a)))
#define IDirectDrawSurface4_UpdateOverlayZOrder(p, a, b) \
    ((p)->lpVtbl->UpdateOverlayZOrder((p), (a), (b)))
#define IDirectDrawSurface4_GetDDInterface(p, a) ((p)->lpVtbl->GetDDInterface((p), (a)))
#define IDirectDrawSurface4_PageLock(p, a) ((p)->lpVtbl->PageLock((p), (a)))
#define IDirectDrawSurface4_PageUnlock(p, a) ((p)->lpVtbl->PageUnlock((p), (a)))
#define IDirectDrawSurface4_SetSurfaceDesc(p, a, b) ((p)->lpVtbl->SetSurfaceDesc((p), (a), (b)))
// a is the tag, b the data, c its size in bytes and d the flags. For an array c is the size of the
// whole array, not its number of elements.
#define IDirectDrawSurface4_SetPrivateData(p, a, b, c, d) \
    ((p)->lpVtbl->SetPrivateData((p), (a), (b), (c), (d)))
// c is the address of a DWORD and not the size itself, because the callee writes the length back.
#define IDirectDrawSurface4_GetPrivateData(p, a, b, c) \
    ((p)->lpVtbl->GetPrivateData((p), (a), (b), (c)))
#define IDirectDrawSurface4_FreePrivateData(p, a) ((p)->lpVtbl->FreePrivateData((p), (a)))
#define IDirectDrawSurface4_GetUniquenessValue(p, a) ((p)->lpVtbl->GetUniquenessValue((p), (a)))
#define IDirectDrawSurface4_ChangeUniquenessValue(p) ((p)->lpVtbl->ChangeUniquenessValue((p)))

// Has 28 entries: the 24 of IDirectDraw2, with the longer structures, and four more from slot 24.
typedef struct IDirectDraw4Vtbl {
    HRESULT(STDMETHODCALLTYPE* QueryInterface)(IDirectDraw4* This, REFIID riid, void** object);
    ULONG(STDMETHODCALLTYPE* AddRef)(IDirectDraw4* This);
    ULONG(STDMETHODCALLTYPE* Release)(IDirectDraw4* This);
    HRESULT(STDMETHODCALLTYPE* Compact)(IDirectDraw4* This);
    HRESULT(STDMETHODCALLTYPE* CreateClipper)
    (IDirectDraw4* This, DWORD flags, LPDIRECTDRAWCLIPPER* clipper, IUnknown* outer);
    HRESULT(STDMETHODCALLTYPE* CreatePalette)
    (IDirectDraw4* This, DWORD flags, LPPALETTEENTRY entries, LPDIRECTDRAWPALETTE* palette,
     IUnknown* outer);
    // Both structure and surface are of the fourth generation here. Passing a DDSURFACEDESC gets
    // only a pointer warning from many C compilers, and its shorter size would then be read beyond
    // its end.
    HRESULT(STDMETHODCALLTYPE* CreateSurface)
    (IDirectDraw4* This, LPDDSURFACEDESC2 desc, LPDIRECTDRAWSURFACE4* surface, IUnknown* outer);
    HRESULT(STDMETHODCALLTYPE* DuplicateSurface)
    (IDirectDraw4* This, LPDIRECTDRAWSURFACE4 src, LPDIRECTDRAWSURFACE4* dst);
    HRESULT(STDMETHODCALLTYPE* EnumDisplayModes)
    (IDirectDraw4* This, DWORD flags, LPDDSURFACEDESC2 desc, LPVOID context,
     LPDDENUMMODESCALLBACK2 cb);
    HRESULT(STDMETHODCALLTYPE* EnumSurfaces)
    (IDirectDraw4* This, DWORD flags, LPDDSURFACEDESC2 desc, LPVOID context,
     LPDDENUMSURFACESCALLBACK2 cb);
    HRESULT(STDMETHODCALLTYPE* FlipToGDISurface)(IDirectDraw4* This);
    HRESULT(STDMETHODCALLTYPE* GetCaps)
    (IDirectDraw4* This, LPDDCAPS driver_caps, LPDDCAPS hel_caps);
    HRESULT(STDMETHODCALLTYPE* GetDisplayMode)(IDirectDraw4* This, LPDDSURFACEDESC2 desc);
    HRESULT(STDMETHODCALLTYPE* GetFourCCCodes)(IDirectDraw4* This, LPDWORD count, LPDWORD codes);
    HRESULT(STDMETHODCALLTYPE* GetGDISurface)(IDirectDraw4* This, LPDIRECTDRAWSURFACE4* surface);
    HRESULT(STDMETHODCALLTYPE* GetMonitorFrequency)(IDirectDraw4* This, LPDWORD frequency);
    HRESULT(STDMETHODCALLTYPE* GetScanLine)(IDirectDraw4* This, LPDWORD line);
    HRESULT(STDMETHODCALLTYPE* GetVerticalBlankStatus)(IDirectDraw4* This, BOOL* in_vb);
    HRESULT(STDMETHODCALLTYPE* Initialize)(IDirectDraw4* This, GUID* guid);
    HRESULT(STDMETHODCALLTYPE* RestoreDisplayMode)(IDirectDraw4* This);
    HRESULT(STDMETHODCALLTYPE* SetCooperativeLevel)(IDirectDraw4* This, HWND window, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* SetDisplayMode)
    (IDirectDraw4* This, DWORD width, DWORD height, DWORD bpp, DWORD refresh, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* WaitForVerticalBlank)(IDirectDraw4* This, DWORD flags, HANDLE event);
    HRESULT(STDMETHODCALLTYPE* GetAvailableVidMem)
    (IDirectDraw4* This, LPDDSCAPS2 caps, LPDWORD total, LPDWORD free);
    HRESULT(STDMETHODCALLTYPE* GetSurfaceFromDC)
    (IDirectDraw4* This, HDC hdc, LPDIRECTDRAWSURFACE4* surface);
    HRESULT(STDMETHODCALLTYPE* RestoreAllSurfaces)(IDirectDraw4* This);
    HRESULT(STDMETHODCALLTYPE* TestCooperativeLevel)(IDirectDraw4* This);
    // Slot 27, with DDDEVICEIDENTIFIER. The seventh version's entry in the same slot takes
    // DDDEVICEIDENTIFIER2.
    HRESULT(STDMETHODCALLTYPE* GetDeviceIdentifier)
    (IDirectDraw4* This, LPDDDEVICEIDENTIFIER identifier, DWORD flags);
} IDirectDraw4Vtbl;
struct IDirectDraw4 {
    const IDirectDraw4Vtbl* lpVtbl;
};
#define IDirectDraw4_QueryInterface(p, a, b) ((p)->lpVtbl->QueryInterface((p), (a), (b)))
#define IDirectDraw4_AddRef(p) ((p)->lpVtbl->AddRef((p)))
#define IDirectDraw4_Release(p) ((p)->lpVtbl->Release((p)))
#define IDirectDraw4_Compact(p) ((p)->lpVtbl->Compact((p)))
#define IDirectDraw4_CreateClipper(p, a, b, c) ((p)->lpVtbl->CreateClipper((p), (a), (b), (c)))
#define IDirectDraw4_CreatePalette(p, a, b, c, d) \
    ((p)->lpVtbl->CreatePalette((p), (a), (b), (c), (d)))
// The result is used with the IDirectDrawSurface4_ macros. Each family of macros goes with one
// pointer type, which is how the compiler can tell a mix-up.
#define IDirectDraw4_CreateSurface(p, a, b, c) ((p)->lpVtbl->CreateSurface((p), (a), (b), (c)))
#define IDirectDraw4_DuplicateSurface(p, a, b) ((p)->lpVtbl->DuplicateSurface((p), (a), (b)))
#define IDirectDraw4_EnumDisplayModes(p, a, b, c, d) \
    ((p)->lpVtbl->EnumDisplayModes((p), (a), (b), (c), (d)))
#define IDirectDraw4_EnumSurfaces(p, a, b, c, d) \
    ((p)->lpVtbl->EnumSurfaces((p), (a), (b), (c), (d)))
#define IDirectDraw4_FlipToGDISurface(p) ((p)->lpVtbl->FlipToGDISurface((p)))
#define IDirectDraw4_GetCaps(p, a, b) ((p)->lpVtbl->GetCaps((p), (a), (b)))
#define IDirectDraw4_GetDisplayMode(p, a) ((p)->lpVtbl->GetDisplayMode((p), (a)))
#define IDirectDraw4_GetFourCCCodes(p, a, b) ((p)->lpVtbl->GetFourCCCodes((p), (a), (b)))
#define IDirectDraw4_GetGDISurface(p, a) ((p)->lpVtbl->GetGDISurface((p), (a)))
#define IDirectDraw4_GetMonitorFrequency(p, a) ((p)->lpVtbl->GetMonitorFrequency((p), (a)))
#define IDirectDraw4_GetScanLine(p, a) ((p)->lpVtbl->GetScanLine((p), (a)))
#define IDirectDraw4_GetVerticalBlankStatus(p, a) ((p)->lpVtbl->GetVerticalBlankStatus((p), (a)))
#define IDirectDraw4_Initialize(p, a) ((p)->lpVtbl->Initialize((p), (a)))
#define IDirectDraw4_RestoreDisplayMode(p) ((p)->lpVtbl->RestoreDisplayMode((p)))
#define IDirectDraw4_SetCooperativeLevel(p, a, b) ((p)->lpVtbl->SetCooperativeLevel((p), (a), (b)))
#define IDirectDraw4_SetDisplayMode(p, a, b, c, d, e) \
    ((p)->lpVtbl->SetDisplayMode((p), (a), (b), (c), (d), (e)))
#define IDirectDraw4_WaitForVerticalBlank(p, a, b) \
    ((p)->lpVtbl->WaitForVerticalBlank((p), (a), (b)))
#define IDirectDraw4_GetAvailableVidMem(p, a, b, c) \
    ((p)->lpVtbl->GetAvailableVidMem((p), (a), (b), (c)))
#define IDirectDraw4_GetSurfaceFromDC(p, a, b) ((p)->lpVtbl->GetSurfaceFromDC((p), (a), (b)))
#define IDirectDraw4_RestoreAllSurfaces(p) ((p)->lpVtbl->RestoreAllSurfaces((p)))
#define IDirectDraw4_TestCooperativeLevel(p) ((p)->lpVtbl->TestCooperativeLevel((p)))
#define IDirectDraw4_GetDeviceIdentifier(p, a, b) ((p)->lpVtbl->GetDeviceIdentifier((p), (a), (b)))

// Has nine entries, IUnknown's three and six of the clipper. One clipper type serves all versions
// of the surface and DirectDraw interfaces.
typedef struct IDirectDrawClipperVtbl {
    HRESULT(STDMETHODCALLTYPE* QueryInterface)
    (IDirectDrawClipper* This, REFIID riid, void** object);
    ULONG(STDMETHODCALLTYPE* AddRef)(IDirectDrawClipper* This);
    ULONG(STDMETHODCALLTYPE* Release)(IDirectDrawClipper* This);
    HRESULT(STDMETHODCALLTYPE* GetClipList)
    (IDirectDrawClipper* This, LPRECT rect, LPRGNDATA clip_list, LPDWORD size);
    HRESULT(STDMETHODCALLTYPE* GetHWnd)(IDirectDrawClipper* This, HWND* window);
    HRESULT(STDMETHODCALLTYPE* Initialize)
    (IDirectDrawClipper* This, LPDIRECTDRAW ddraw, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* IsClipListChanged)(IDirectDrawClipper* This, BOOL* changed);
    HRESULT(STDMETHODCALLTYPE* SetClipList)
    (IDirectDrawClipper* This, LPRGNDATA clip_list, DWORD flags);
    // Slot 8, the last. The flags stand before the window, and they are 0.
    HRESULT(STDMETHODCALLTYPE* SetHWnd)(IDirectDrawClipper* This, DWORD flags, HWND window);
} IDirectDrawClipperVtbl;
struct IDirectDrawClipper {
    const IDirectDrawClipperVtbl* lpVtbl;
};
#define IDirectDrawClipper_QueryInterface(p, a, b) ((p)->lpVtbl->QueryInterface((p), (a), (b)))
#define IDirectDrawClipper_AddRef(p) ((p)->lpVtbl->AddRef((p)))
#define IDirectDrawClipper_Release(p) ((p)->lpVtbl->Release((p)))
// a is the rectangle to limit the answer to, b the buffer and c the address of the size. For the
// first of the two calls b is NULL and c still has to be valid.
#define IDirectDrawClipper_GetClipList(p, a, b, c) ((p)->lpVtbl->GetClipList((p), (a), (b), (c)))
#define IDirectDrawClipper_GetHWnd(p, a) ((p)->lpVtbl->GetHWnd((p), (a)))
#define IDirectDrawClipper_Initialize(p, a, b) ((p)->lpVtbl->Initialize((p), (a), (b)))
#define IDirectDrawClipper_IsClipListChanged(p, a) ((p)->lpVtbl->IsClipListChanged((p), (a)))
// a is the region data and b the flags, so here the flags come last, whereas
// IDirectDrawClipper_SetHWnd has them first. In C a literal 0 fits both a pointer and a DWORD, so
// swapped zeros go unnoticed.
#define IDirectDrawClipper_SetClipList(p, a, b) ((p)->lpVtbl->SetClipList((p), (a), (b)))
#define IDirectDrawClipper_SetHWnd(p, a, b) ((p)->lpVtbl->SetHWnd((p), (a), (b)))

// The longest table: 49 entries, 45 in the order of the fourth version and then priority and level
// of detail.
typedef struct IDirectDrawSurface7Vtbl {
    HRESULT(STDMETHODCALLTYPE* QueryInterface)
    (IDirectDrawSurface7* This, REFIID riid, void** object);
    ULONG(STDMETHODCALLTYPE* AddRef)(IDirectDrawSurface7* This);
    ULONG(STDMETHODCALLTYPE* Release)(IDirectDrawSurface7* This);
    HRESULT(STDMETHODCALLTYPE* AddAttachedSurface)
    (IDirectDrawSurface7* This, LPDIRECTDRAWSURFACE7 surface);
    HRESULT(STDMETHODCALLTYPE* AddOverlayDirtyRect)(IDirectDrawSurface7* This, LPRECT rect);
    HRESULT(STDMETHODCALLTYPE* Blt)
    (IDirectDrawSurface7* This, LPRECT dest_rect, LPDIRECTDRAWSURFACE7 src, LPRECT src_rect,
     DWORD flags, LPDDBLTFX fx);
    HRESULT(STDMETHODCALLTYPE* BltBatch)
    (IDirectDrawSurface7* This, LPDDBLTBATCH batch, DWORD count, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* BltFast)
    (IDirectDrawSurface7* This, DWORD x, DWORD y, LPDIRECTDRAWSURFACE7 src, LPRECT src_rect,
     DWORD trans);
    HRESULT(STDMETHODCALLTYPE* DeleteAttachedSurface)
    (IDirectDrawSurface7* This, DWORD flags, LPDIRECTDRAWSURFACE7 attached);
    HRESULT(STDMETHODCALLTYPE* EnumAttachedSurfaces)
    (IDirectDrawSurface7* This, LPVOID context, LPDDENUMSURFACESCALLBACK7 cb);
    HRESULT(STDMETHODCALLTYPE* EnumOverlayZOrders)
    (IDirectDrawSurface7* This, DWORD flags, LPVOID context, LPDDENUMSURFACESCALLBACK7 cb);
    HRESULT(STDMETHODCALLTYPE* Flip)
    (IDirectDrawSurface7* This, LPDIRECTDRAWSURFACE7 target, DWORD flags);
    // Slot 12, with DDSCAPS2. The returned back buffer counts as a reference of its own, to be
    // given back with IDirectDrawSurface7_Release.
    HRESULT(STDMETHODCALLTYPE* GetAttachedSurface)
    (IDirectDrawSurface7* This, LPDDSCAPS2 caps, LPDIRECTDRAWSURFACE7* attached);
    HRESULT(STDMETHODCALLTYPE* GetBltStatus)(IDirectDrawSurface7* This, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* GetCaps)(IDirectDrawSurface7* This, LPDDSCAPS2 caps);
    HRESULT(STDMETHODCALLTYPE* GetClipper)(IDirectDrawSurface7* This, LPDIRECTDRAWCLIPPER* clipper);
    HRESULT(STDMETHODCALLTYPE* GetColorKey)
    (IDirectDrawSurface7* This, DWORD flags, LPDDCOLORKEY key);
    HRESULT(STDMETHODCALLTYPE* GetDC)(IDirectDrawSurface7* This, HDC* hdc);
    HRESULT(STDMETHODCALLTYPE* GetFlipStatus)(IDirectDrawSurface7* This, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* GetOverlayPosition)(IDirectDrawSurface7* This, LPLONG x, LPLONG y);
    HRESULT(STDMETHODCALLTYPE* GetPalette)(IDirectDrawSurface7* This, LPDIRECTDRAWPALETTE* palette);
    HRESULT(STDMETHODCALLTYPE* GetPixelFormat)(IDirectDrawSurface7* This, LPDDPIXELFORMAT format);
    HRESULT(STDMETHODCALLTYPE* GetSurfaceDesc)(IDirectDrawSurface7* This, LPDDSURFACEDESC2 desc);
    HRESULT(STDMETHODCALLTYPE* Initialize)
    (IDirectDrawSurface7* This, LPDIRECTDRAW ddraw, LPDDSURFACEDESC2 desc);
    HRESULT(STDMETHODCALLTYPE* IsLost)(IDirectDrawSurface7* This);
    // Slot 25 as in the older versions, byte 100 or 200 by pointer size, but the description it
    // fills is DDSURFACEDESC2. A shorter variable on the caller's stack would be written past its
    // end.
    HRESULT(STDMETHODCALLTYPE* Lock)
    (IDirectDrawSurface7* This, LPRECT rect, LPDDSURFACEDESC2 desc, DWORD flags, HANDLE event);
    HRESULT(STDMETHODCALLTYPE* ReleaseDC)(IDirectDrawSurface7* This, HDC hdc);
    HRESULT(STDMETHODCALLTYPE* Restore)(IDirectDrawSurface7* This);
    HRESULT(STDMETHODCALLTYPE* SetClipper)(IDirectDrawSurface7* This, LPDIRECTDRAWCLIPPER clipper);
    HRESULT(STDMETHODCALLTYPE* SetColorKey)
    (IDirectDrawSurface7* This, DWORD flags, LPDDCOLORKEY key);
    HRESULT(STDMETHODCALLTYPE* SetOverlayPosition)(IDirectDrawSurface7* This, LONG x, LONG y);
    HRESULT(STDMETHODCALLTYPE* SetPalette)(IDirectDrawSurface7* This, LPDIRECTDRAWPALETTE palette);
    HRESULT(STDMETHODCALLTYPE* Unlock)(IDirectDrawSurface7* This, LPRECT rect);
    HRESULT(STDMETHODCALLTYPE* UpdateOverlay)
    (IDirectDrawSurface7* This, LPRECT src_rect, LPDIRECTDRAWSURFACE7 dest, LPRECT dest_rect,
     DWORD flags, LPDDOVERLAYFX fx);
    HRESULT(STDMETHODCALLTYPE* UpdateOverlayDisplay)(IDirectDrawSurface7* This, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* UpdateOverlayZOrder)
    (IDirectDrawSurface7* This, DWORD flags, LPDIRECTDRAWSURFACE7 reference);
    HRESULT(STDMETHODCALLTYPE* GetDDInterface)(IDirectDrawSurface7* This, LPVOID* ddraw);
    HRESULT(STDMETHODCALLTYPE* PageLock)(IDirectDrawSurface7* This, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* PageUnlock)(IDirectDrawSurface7* This, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* SetSurfaceDesc)
    (IDirectDrawSurface7* This, LPDDSURFACEDESC2 desc, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* SetPrivateData)
    (IDirectDrawSurface7* This, REFGUID tag, LPVOID data, DWORD size, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* GetPrivateData)
    (IDirectDrawSurface7* This, REFGUID tag, LPVOID buffer, LPDWORD size);
    HRESULT(STDMETHODCALLTYPE* FreePrivateData)(IDirectDrawSurface7* This, REFGUID tag);
    HRESULT(STDMETHODCALLTYPE* GetUniquenessValue)(IDirectDrawSurface7* This, LPDWORD value);
    HRESULT(STDMETHODCALLTYPE* ChangeUniquenessValue)(IDirectDrawSurface7* This);
    // Slot 45, the first entry that the fourth version's table does not have.
    HRESULT(STDMETHODCALLTYPE* SetPriority)(IDirectDrawSurface7* This, DWORD priority);
    HRESULT(STDMETHODCALLTYPE* GetPriority)(IDirectDrawSurface7* This, LPDWORD priority);
    HRESULT(STDMETHODCALLTYPE* SetLOD)(IDirectDrawSurface7* This, DWORD lod);
    HRESULT(STDMETHODCALLTYPE* GetLOD)(IDirectDrawSurface7* This, LPDWORD lod);
} IDirectDrawSurface7Vtbl;
struct IDirectDrawSurface7 {
    const IDirectDrawSurface7Vtbl* lpVtbl;
};
#define IDirectDrawSurface7_QueryInterface(p, a, b) ((p)->lpVtbl->QueryInterface((p), (a), (b)))
#define IDirectDrawSurface7_AddRef(p) ((p)->lpVtbl->AddRef((p)))
#define IDirectDrawSurface7_Release(p) ((p)->lpVtbl->Release((p)))
#define IDirectDrawSurface7_AddAttachedSurface(p, a) ((p)->lpVtbl->AddAttachedSurface((p), (a)))
#define IDirectDrawSurface7_AddOverlayDirtyRect(p, a) ((p)->lpVtbl->AddOverlayDirtyRect((p), (a)))
// For a plain copy d is 0 or DDBLT_WAIT and e may be NULL; flags that read the effects, such as
// DDBLT_COLORFILL or DDBLT_KEYSRCOVERRIDE, need e to point to a DDBLTFX with dwSize set.
#define IDirectDrawSurface7_Blt(p, a, b, c, d, e) ((p)->lpVtbl->Blt((p), (a), (b), (c), (d), (e)))
#define IDirectDrawSurface7_BltBatch(p, a, b, c) ((p)->lpVtbl->BltBatch((p), (a), (b), (c)))
#define IDirectDrawSurface7_BltFast(p, a, b, c, d, e) \
    ((p)->lpVtbl->BltFast((p), (a), (b), (c), (d), (e)))
#define IDirectDrawSurface7_DeleteAttachedSurface(p, a, b) \
    ((p)->lpVtbl->DeleteAttachedSurface((p), (a), (b)))
#define IDirectDrawSurface7_EnumAttachedSurfaces(p, a, b) \
    ((p)->lpVtbl->EnumAttachedSurfaces((p), (a), (b)))
#define IDirectDrawSurface7_EnumOverlayZOrders(p, a, b, c) \
    ((p)->lpVtbl->EnumOverlayZOrders((p), (a), (b), (c)))
// p is the front surface and a normally NULL. The back buffer must be unlocked and its device
// context given back before this call.
#define IDirectDrawSurface7_Flip(p, a, b) ((p)->lpVtbl->Flip((p), (a), (b)))
#define IDirectDrawSurface7_GetAttachedSurface(p, a, b) \
    ((p)->lpVtbl->GetAttachedSurface((p), (a), (b)))
#define IDirectDrawSurface7_GetBltStatus(p, a) ((p)->lpVtbl->GetBltStatus((p), (a)))
#define IDirectDrawSurface7_GetCaps(p, a) ((p)->lpVtbl->GetCaps((p), (a)))
#define IDirectDrawSurface7_GetClipper(p, a) ((p)->lpVtbl->GetClipper((p), (a)))
#define IDirectDrawSurface7_GetColorKey(p, a, b) ((p)->lpVtbl->GetColorKey((p), (a), (b)))
#define IDirectDrawSurface7_GetDC(p, a) ((p)->lpVtbl->GetDC((p), (a)))
#define IDirectDrawSurface7_GetFlipStatus(p, a) ((p)->lpVtbl->GetFlipStatus((p), (a)))
#define IDirectDrawSurface7_GetOverlayPosition(p, a, b) \
    ((p)->lpVtbl->GetOverlayPosition((p), (a), (b)))
#define IDirectDrawSurface7_GetPalette(p, a) ((p)->lpVtbl->GetPalette((p), (a)))
#define IDirectDrawSurface7_GetPixelFormat(p, a) ((p)->lpVtbl->GetPixelFormat((p), (a)))
#define IDirectDrawSurface7_GetSurfaceDesc(p, a) ((p)->lpVtbl->GetSurfaceDesc((p), (a)))
#define IDirectDrawSurface7_Initialize(p, a, b) ((p)->lpVtbl->Initialize((p), (a), (b)))
#define IDirectDrawSurface7_IsLost(p) ((p)->lpVtbl->IsLost((p)))
#define IDirectDrawSurface7_Lock(p, a, b, c, d) ((p)->lpVtbl->Lock((p), (a), (b), (c), (d)))
#define IDirectDrawSurface7_ReleaseDC(p, a) ((p)->lpVtbl->ReleaseDC((p), (a)))
#define IDirectDrawSurface7_Restore(p) ((p)->lpVtbl->Restore((p)))
#define IDirectDrawSurface7_SetClipper(p, a) ((p)->lpVtbl->SetClipper((p), (a)))
#define IDirectDrawSurface7_SetColorKey(p, a, b) ((p)->lpVtbl->SetColorKey((p), (a), (b)))
#define IDirectDrawSurface7_SetOverlayPosition(p, a, b) \
    ((p)->lpVtbl->SetOverlayPosition((p), (a), (b)))
#define IDirectDrawSurface7_SetPalette(p, a) ((p)->lpVtbl->SetPalette((p), (a)))
// The argument is a RECT pointer. In a C host that moved up from the first interface, search for
// each Unlock call, as the compiler accepts the old argument.
#define IDirectDrawSurface7_Unlock(p, a) ((p)->lpVtbl->Unlock((p), (a)))
#define IDirectDrawSurface7_UpdateOverlay(p, a, b, c, d, e) \
    ((p)->lpVtbl->UpdateOverlay((p), (a), (b), (c), (d), (e)))
#define IDirectDrawSurface7_UpdateOverlayDisplay(p, a) ((p)->lpVtbl->UpdateOverlayDisplay((p), (a)))
#define IDirectDrawSurface7_UpdateOverlayZOrder(p, a, b) \
    ((p)->lpVtbl->UpdateOverlayZOrder((p), (a), (b)))
#define IDirectDrawSurface7_GetDDInterface(p, a) ((p)->lpVtbl->GetDDInterface((p), (a)))
#define IDirectDrawSurface7_PageLock(p, a) ((p)->lpVtbl->PageLock((p), (a)))
#define IDirectDrawSurface7_PageUnlock(p, a) ((p)->lpVtbl->PageUnlock((p), (a)))
#define IDirectDrawSurface7_SetSurfaceDesc(p, a, b) ((p)->lpVtbl->SetSurfaceDesc((p), (a), (b)))
#define IDirectDrawSurface7_SetPrivateData(p, a, b, c, d) \
    ((p)->lpVtbl->SetPrivateData((p), (a), (b), (c), (d)))
// Call it with the size of the buffer in the variable behind c, and read that variable again
// afterwards: it then tells how many bytes count.
#define IDirectDrawSurface7_GetPrivateData(p, a, b, c) \
    ((p)->lpVtbl->GetPrivateData((p), (a), (b), (c)))
#define IDirectDrawSurface7_FreePrivateData(p, a) ((p)->lpVtbl->FreePrivateData((p), (a)))
#define IDirectDrawSurface7_GetUniquenessValue(p, a) ((p)->lpVtbl->GetUniquenessValue((p), (a)))
#define IDirectDrawSurface7_ChangeUniquenessValue(p) ((p)->lpVtbl->ChangeUniquenessValue((p)))
#define IDirectDrawSurface7_SetPriority(p, a) ((p)->lpVtbl->SetPriority((p), (a)))
#define IDirectDrawSurface7_GetPriority(p, a) ((p)->lpVtbl->GetPriority((p), (a)))
#define IDirectDrawSurface7_SetLOD(p, a) ((p)->lpVtbl->SetLOD((p), (a)))
#define IDirectDrawSurface7_GetLOD(p, a) ((p)->lpVtbl->GetLOD((p), (a)))

// Has 30 entries: 28 in the order of the fourth version and the two mode-test methods.
typedef struct IDirectDraw7Vtbl {
    HRESULT(STDMETHODCALLTYPE* QueryInterface)(IDirectDraw7* This, REFIID riid, void** object);
    ULONG(STDMETHODCALLTYPE* AddRef)(IDirectDraw7* This);
    ULONG(STDMETHODCALLTYPE* Release)(IDirectDraw7* This);
    HRESULT(STDMETHODCALLTYPE* Compact)(IDirectDraw7* This);
    HRESULT(STDMETHODCALLTYPE* CreateClipper)
    (IDirectDraw7* This, DWORD flags, LPDIRECTDRAWCLIPPER* clipper, IUnknown* outer);
    HRESULT(STDMETHODCALLTYPE* CreatePalette)
    (IDirectDraw7* This, DWORD flags, LPPALETTEENTRY entries, LPDIRECTDRAWPALETTE* palette,
     IUnknown* outer);
    // Slot 6, as in each DirectDraw table, with the seventh version's types. This is the entry
    // reached after DirectDrawCreateEx, which hands out this interface directly.
    HRESULT(STDMETHODCALLTYPE* CreateSurface)
    (IDirectDraw7* This, LPDDSURFACEDESC2 desc, LPDIRECTDRAWSURFACE7* surface, IUnknown* outer);
    HRESULT(STDMETHODCALLTYPE* DuplicateSurface)
    (IDirectDraw7* This, LPDIRECTDRAWSURFACE7 src, LPDIRECTDRAWSURFACE7* dst);
    HRESULT(STDMETHODCALLTYPE* EnumDisplayModes)
    (IDirectDraw7* This, DWORD flags, LPDDSURFACEDESC2 desc, LPVOID context,
     LPDDENUMMODESCALLBACK2 cb);
    HRESULT(STDMETHODCALLTYPE* EnumSurfaces)
    (IDirectDraw7* This, DWORD flags, LPDDSURFACEDESC2 desc, LPVOID context,
     LPDDENUMSURFACESCALLBACK7 cb);
    HRESULT(STDMETHODCALLTYPE* FlipToGDISurface)(IDirectDraw7* This);
    HRESULT(STDMETHODCALLTYPE* GetCaps)
    (IDirectDraw7* This, LPDDCAPS driver_caps, LPDDCAPS hel_caps);
    HRESULT(STDMETHODCALLTYPE* GetDisplayMode)(IDirectDraw7* This, LPDDSURFACEDESC2 desc);
    HRESULT(STDMETHODCALLTYPE* GetFourCCCodes)(IDirectDraw7* This, LPDWORD count, LPDWORD codes);
    HRESULT(STDMETHODCALLTYPE* GetGDISurface)(IDirectDraw7* This, LPDIRECTDRAWSURFACE7* surface);
    HRESULT(STDMETHODCALLTYPE* GetMonitorFrequency)(IDirectDraw7* This, LPDWORD frequency);
    HRESULT(STDMETHODCALLTYPE* GetScanLine)(IDirectDraw7* This, LPDWORD line);
    HRESULT(STDMETHODCALLTYPE* GetVerticalBlankStatus)(IDirectDraw7* This, BOOL* in_vb);
    HRESULT(STDMETHODCALLTYPE* Initialize)(IDirectDraw7* This, GUID* guid);
    HRESULT(STDMETHODCALLTYPE* RestoreDisplayMode)(IDirectDraw7* This);
    HRESULT(STDMETHODCALLTYPE* SetCooperativeLevel)(IDirectDraw7* This, HWND window, DWORD flags);
    // Slot 21 with five values, the same form as in the second and fourth versions.
    HRESULT(STDMETHODCALLTYPE* SetDisplayMode)
    (IDirectDraw7* This, DWORD width, DWORD height, DWORD bpp, DWORD refresh, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* WaitForVerticalBlank)(IDirectDraw7* This, DWORD flags, HANDLE event);
    HRESULT(STDMETHODCALLTYPE* GetAvailableVidMem)
    (IDirectDraw7* This, LPDDSCAPS2 caps, LPDWORD total, LPDWORD free);
    HRESULT(STDMETHODCALLTYPE* GetSurfaceFromDC)
    (IDirectDraw7* This, HDC hdc, LPDIRECTDRAWSURFACE7* surface);
    HRESULT(STDMETHODCALLTYPE* RestoreAllSurfaces)(IDirectDraw7* This);
    HRESULT(STDMETHODCALLTYPE* TestCooperativeLevel)(IDirectDraw7* This);
    // Slot 27. The buffer has to be a DDDEVICEIDENTIFIER2, whose last word the shorter type does
    // not have.
    HRESULT(STDMETHODCALLTYPE* GetDeviceIdentifier)
    (IDirectDraw7* This, LPDDDEVICEIDENTIFIER2 identifier, DWORD flags);
    HRESULT(STDMETHODCALLTYPE* StartModeTest)
    (IDirectDraw7* This, LPSIZE modes, DWORD count, DWORD flags);
    // Slot 29, the end of the table. timeout is the address of a DWORD to be written.
    HRESULT(STDMETHODCALLTYPE* EvaluateMode)(IDirectDraw7* This, DWORD flags, DWORD* timeout);
} IDirectDraw7Vtbl;
struct IDirectDraw7 {
    const IDirectDraw7Vtbl* lpVtbl;
};
#define IDirectDraw7_QueryInterface(p, a, b) ((p)->lpVtbl->QueryInterface((p), (a), (b)))
#define IDirectDraw7_AddRef(p) ((p)->lpVtbl->AddRef((p)))
#define IDirectDraw7_Release(p) ((p)->lpVtbl->Release((p)))
#define IDirectDraw7_Compact(p) ((p)->lpVtbl->Compact((p)))
#define IDirectDraw7_CreateClipper(p, a, b, c) ((p)->lpVtbl->CreateClipper((p), (a), (b), (c)))
#define IDirectDraw7_CreatePalette(p, a, b, c, d) \
    ((p)->lpVtbl->CreatePalette((p), (a), (b), (c), (d)))
#define IDirectDraw7_CreateSurface(p, a, b, c) ((p)->lpVtbl->CreateSurface((p), (a), (b), (c)))
#define IDirectDraw7_DuplicateSurface(p, a, b) ((p)->lpVtbl->DuplicateSurface((p), (a), (b)))
#define IDirectDraw7_EnumDisplayModes(p, a, b, c, d) \
    ((p)->lpVtbl->EnumDisplayModes((p), (a), (b), (c), (d)))
#define IDirectDraw7_EnumSurfaces(p, a, b, c, d) \
    ((p)->lpVtbl->EnumSurfaces((p), (a), (b), (c), (d)))
#define IDirectDraw7_FlipToGDISurface(p) ((p)->lpVtbl->FlipToGDISurface((p)))
#define IDirectDraw7_GetCaps(p, a, b) ((p)->lpVtbl->GetCaps((p), (a), (b)))
#define IDirectDraw7_GetDisplayMode(p, a) ((p)->lpVtbl->GetDisplayMode((p), (a)))
#define IDirectDraw7_GetFourCCCodes(p, a, b) ((p)->lpVtbl->GetFourCCCodes((p), (a), (b)))
#define IDirectDraw7_GetGDISurface(p, a) ((p)->lpVtbl->GetGDISurface((p), (a)))
#define IDirectDraw7_GetMonitorFrequency(p, a) ((p)->lpVtbl->GetMonitorFrequency((p), (a)))
#define IDirectDraw7_GetScanLine(p, a) ((p)->lpVtbl->GetScanLine((p), (a)))
#define IDirectDraw7_GetVerticalBlankStatus(p, a) ((p)->lpVtbl->GetVerticalBlankStatus((p), (a)))
#define IDirectDraw7_Initialize(p, a) ((p)->lpVtbl->Initialize((p), (a)))
#define IDirectDraw7_RestoreDisplayMode(p) ((p)->lpVtbl->RestoreDisplayMode((p)))
#define IDirectDraw7_SetCooperativeLevel(p, a, b) ((p)->lpVtbl->SetCooperativeLevel((p), (a), (b)))
// As in the second version, a to e are width, height, depth, refresh rate and flags, so calls can
// move between the two with only the name and the pointer changed.
#define IDirectDraw7_SetDisplayMode(p, a, b, c, d, e) \
    ((p)->lpVtbl->SetDisplayMode((p), (a), (b), (c), (d), (e)))
#define IDirectDraw7_WaitForVerticalBlank(p, a, b) \
    ((p)->lpVtbl->WaitForVerticalBlank((p), (a), (b)))
#define IDirectDraw7_GetAvailableVidMem(p, a, b, c) \
    ((p)->lpVtbl->GetAvailableVidMem((p), (a), (b), (c)))
#define IDirectDraw7_GetSurfaceFromDC(p, a, b) ((p)->lpVtbl->GetSurfaceFromDC((p), (a), (b)))
#define IDirectDraw7_RestoreAllSurfaces(p) ((p)->lpVtbl->RestoreAllSurfaces((p)))
#define IDirectDraw7_TestCooperativeLevel(p) ((p)->lpVtbl->TestCooperativeLevel((p)))
#define IDirectDraw7_GetDeviceIdentifier(p, a, b) ((p)->lpVtbl->GetDeviceIdentifier((p), (a), (b)))
// b is the number of SIZE elements in the array a, not its size in bytes.
#define IDirectDraw7_StartModeTest(p, a, b, c) ((p)->lpVtbl->StartModeTest((p), (a), (b), (c)))
#define IDirectDraw7_EvaluateMode(p, a, b) ((p)->lpVtbl->EvaluateMode((p), (a), (b)))

#endif

// C linkage again, so that a C host finds the functions under their plain names. A host starts
// with one of the create functions, sets the cooperative level, creates its surfaces, and at the
// end releases the surfaces before the DirectDraw object. The results of the create functions
// belong to the caller and each needs one Release.
SOFTPLATFORM_EXTERN_C_BEGIN
// Creates a DirectDraw object (answering QueryInterface for IID_IDirectDraw2 as well). The
// software platform accepts a null GUID only.
HRESULT WINAPI DirectDrawCreate(GUID* guid, LPDIRECTDRAW* ddraw, IUnknown* outer);
// Creates a DirectDraw object and hands out its IDirectDraw7 interface: `iid` must be
// IID_IDirectDraw7 (else DDERR_INVALIDPARAMS), `guid` null.
HRESULT WINAPI DirectDrawCreateEx(GUID* guid, LPVOID* ddraw, REFIID iid, IUnknown* outer);
// Creates a clipper that belongs to no DirectDraw object; `flags` must be 0.
HRESULT WINAPI DirectDrawCreateClipper(DWORD flags, LPDIRECTDRAWCLIPPER* clipper, IUnknown* outer);
// Report the one device, the software platform's display (null GUID, driver "display",
// description "Vellix2 software platform"); the Ex form passes a null monitor, and
// reports nothing more for the DDENUM_ flags. A callback returning DDENUMRET_CANCEL
// ends the enumeration.
HRESULT WINAPI DirectDrawEnumerateA(LPDDENUMCALLBACKA callback, LPVOID context);
// Needs the callback type with the monitor argument, LPDDENUMCALLBACKEXA. Its arguments run
// callback, context, flags, whereas the methods' enumerations put the flags first and the callback
// last.
HRESULT WINAPI DirectDrawEnumerateExA(LPDDENUMCALLBACKEXA callback, LPVOID context, DWORD flags);
// A macro and not a function, so it replaces the word wherever it stands later in a source file,
// also in a host's own member function of that name. It always leads to the char version, even in
// a UNICODE build.
#define DirectDrawEnumerate DirectDrawEnumerateA
#define DirectDrawEnumerateEx DirectDrawEnumerateExA
SOFTPLATFORM_EXTERN_C_END

#endif  // SOFTPLATFORM_DDRAW_H
