// The C++ interface under Microsoft's ABI: every exported member and free function with
// MSVC decoration, calling conventions and object model, for hosts built by MSVC. Built
// by clang in MSVC mode and linked into the same DLL as the g++ build of the library,
// each definition forwards to the C interface, which works on the data after the table
// of virtual operations, so both C++ ABIs and C share one implementation and one object
// layout. Nothing here calls through a table of virtual operations: destructors end the
// object through the C functions, never through an override a host may have installed.
#include <vellix2/aa_line.h>
#include <vellix2/cpu.h>
#include <vellix2/mmatrix44.h>
#include <vellix2/mvector2.h>
#include <vellix2/mvector3.h>
#include <vellix2/pixel_format.h>
#include <vellix2/projected_vertex_list.h>
#include <vellix2/quad_geometry.h>
#include <vellix2/surface_dc.h>
#include <vellix2/surface_wrapper.h>
#include <vellix2/textured_blit.h>
#include <vellix2/vellix2_c.h>

// The C runtime's heap, the one the g++ half of the DLL allocates from.
extern "C" void* __cdecl malloc(size_t size);
// Must release from the same heap that malloc above takes from, since objects are created and
// freed through this pair.
extern "C" void __cdecl free(void* memory);

// One object layout in both ABIs: the table pointer, then the C interface's struct.
static_assert(sizeof(CSurfaceWrapper) == sizeof(void*) + sizeof(vx_surface_wrapper),
              "CSurfaceWrapper: table pointer and vx_surface_wrapper");
// An extra table pointer or padding between the parts would change the sum and stop the build
// here.
static_assert(sizeof(CSurfaceDC) == sizeof(void*) + sizeof(vx_surface_dc),
              "CSurfaceDC: table pointer and vx_surface_dc");
// These four types have no table pointer, so their size must equal that of the C struct alone.
static_assert(sizeof(PixelFormat) == sizeof(vx_pixel_format), "PixelFormat size");
static_assert(sizeof(MVector2) == sizeof(vx_vector2), "MVector2 size");
static_assert(sizeof(MVector3) == sizeof(vx_vector3), "MVector3 size");
static_assert(sizeof(MMatrix44) == sizeof(vx_matrix44), "MMatrix44 size");
// The published layouts of the SDK's structures (those of mingw-w64's headers too), and
// the classes built of them: table pointer, m_surface, m_desc; table pointer, m_surface,
// m_hdc, m_clip.
#define VX_OFFSET(type, member) __builtin_offsetof(type, member)
#if !defined(_WIN64)
// Checked because a different packing setting would shift the fields without any other compile
// error.
static_assert(sizeof(DDSURFACEDESC) == 108 && sizeof(DDBLTFX) == 100 && sizeof(DDPIXELFORMAT) == 32,
              "DirectDraw structure sizes");
// A right total size does not prove the fields sit in the right places, so the offsets of three
// fields are checked as well.
static_assert(VX_OFFSET(DDSURFACEDESC, lpSurface) == 36 &&
                  VX_OFFSET(DDSURFACEDESC, ddpfPixelFormat) == 72 &&
                  VX_OFFSET(DDBLTFX, dwFillColor) == 80,
              "DirectDraw structure layout");
// The table pointer and m_surface take 4 bytes each and m_desc 108, which makes 116.
static_assert(sizeof(CSurfaceWrapper) == 116, "CSurfaceWrapper is 4 + 4 + 108 bytes");
static_assert(sizeof(CSurfaceDC) == 28, "CSurfaceDC is 4 + 4 + 4 + 16 bytes");
#else
// With 8-byte pointers the first two structures grow through wider fields and alignment;
// DDPIXELFORMAT stays at 32 bytes.
static_assert(sizeof(DDSURFACEDESC) == 120 && sizeof(DDBLTFX) == 128 && sizeof(DDPIXELFORMAT) == 32,
              "DirectDraw structure sizes");
// lpSurface moves from 36 to 40 because an 8-byte pointer needs an offset divisible by 8.
static_assert(VX_OFFSET(DDSURFACEDESC, lpSurface) == 40 &&
                  VX_OFFSET(DDSURFACEDESC, ddpfPixelFormat) == 80 &&
                  VX_OFFSET(DDBLTFX, dwFillColor) == 104,
              "DirectDraw structure layout");
static_assert(sizeof(CSurfaceWrapper) == 8 + 8 + 120, "CSurfaceWrapper is 8 + 8 + 120 bytes");
static_assert(sizeof(CSurfaceDC) == 8 + 8 + 8 + 16, "CSurfaceDC is 8 + 8 + 8 + 16 bytes");
#endif

// Each class derives from its C struct: a wrapper or device context holds it after its
// table pointer, the math classes and PixelFormat are nothing else.
#define WRAPPER static_cast<vx_surface_wrapper*>(this)
// The static_cast moves the pointer past the table pointer, 4 or 8 bytes, to the C struct. A
// reinterpret_cast would leave it on the table pointer, and the C function would read that as its
// first field.
#define CWRAPPER static_cast<const vx_surface_wrapper*>(this)
#define SURFACE_DC static_cast<vx_surface_dc*>(this)
#define FORMAT static_cast<vx_pixel_format*>(this)
// The math macros take a pointer argument, unlike those above, because operators convert their
// operands and results as well as this.
#define V2(p) static_cast<vx_vector2*>(p)
#define CV2(p) static_cast<const vx_vector2*>(p)
#define V3(p) static_cast<vx_vector3*>(p)
#define CV3(p) static_cast<const vx_vector3*>(p)
#define M44(p) static_cast<vx_matrix44*>(p)
#define CM44(p) static_cast<const vx_matrix44*>(p)

// CSurfaceWrapper

void* CSurfaceWrapper::operator new(size_t size) noexcept {
    // As the operator is noexcept, a null from malloc makes the new expression give null without
    // running the constructor.
    return malloc(size);
}
void CSurfaceWrapper::operator delete(void* memory) noexcept {
    // Counterpart of the malloc above; free accepts null and does nothing then.
    free(memory);
}

CSurfaceWrapper::CSurfaceWrapper(IDirectDrawSurface2* surface) {
    // The compiler sets the table pointer before this body runs, so the C function has only the
    // data after it to fill.
    vx_surface_wrapper_init(WRAPPER, surface);
}
CSurfaceWrapper::~CSurfaceWrapper() {
    // In a delete expression this runs before operator delete gives the memory back, so the data
    // is still there for the C function.
    vx_surface_wrapper_destroy(WRAPPER);
}
void CSurfaceWrapper::Release() {
    // Calls the release function, not the destroy function that the destructor uses; the two must
    // not be exchanged.
    vx_surface_wrapper_release(WRAPPER);
}

IDirectDrawSurface2* CSurfaceWrapper::GetSurface() {
    // The member is not const, so a const wrapper cannot call it, although the C getter is handed
    // a const pointer.
    return vx_surface_wrapper_get_surface(CWRAPPER);
}
int CSurfaceWrapper::GetWidth() const {
    return vx_surface_wrapper_get_width(CWRAPPER);
}
int CSurfaceWrapper::GetHeight() const {
    return vx_surface_wrapper_get_height(CWRAPPER);
}
int CSurfaceWrapper::GetRGBBitCount() const {
    // The result is in bits here, while the next getter gives bytes.
    return vx_surface_wrapper_get_rgb_bit_count(CWRAPPER);
}
int CSurfaceWrapper::GetBytesPrPixel() const {
    return vx_surface_wrapper_get_bytes_per_pixel(CWRAPPER);
}
DWORD CSurfaceWrapper::GetRBitMask() const {
    return vx_surface_wrapper_get_r_bit_mask(CWRAPPER);
}
DWORD CSurfaceWrapper::GetGBitMask() const {
    return vx_surface_wrapper_get_g_bit_mask(CWRAPPER);
}
DWORD CSurfaceWrapper::GetBBitMask() const {
    return vx_surface_wrapper_get_b_bit_mask(CWRAPPER);
}

HRESULT CSurfaceWrapper::Lock(RECT* rect, DDSURFACEDESC* desc, DWORD flags, void* event) {
    // Pointers and flags go on as given, and the HRESULT comes back unchanged, so checks on the
    // arguments belong in the C function.
    return vx_surface_wrapper_lock(WRAPPER, rect, desc, flags, event);
}
HRESULT CSurfaceWrapper::Unlock(void* data) {
    return vx_surface_wrapper_unlock(WRAPPER, data);
}
HRESULT CSurfaceWrapper::GetDirectDraw(IDirectDraw2** out) {
    return vx_surface_wrapper_get_direct_draw(WRAPPER, out);
}

bool CSurfaceWrapper::UseMMX() {
    // No object is passed, so the answer cannot depend on this wrapper. The comparison turns the C
    // int into a bool.
    return vx_surface_wrapper_use_mmx() != 0;
}
void CSurfaceWrapper::DisableMMX() {
    // Passes no object either, so the call cannot be limited to this wrapper.
    vx_surface_wrapper_disable_mmx();
}

DWORD CSurfaceWrapper::MatchColor(DWORD colour) {
    return vx_surface_wrapper_match_color(WRAPPER, colour);
}
DWORD CSurfaceWrapper::GetColorKey(DWORD flags) {
    return vx_surface_wrapper_get_color_key(WRAPPER, flags);
}
HRESULT CSurfaceWrapper::FillSurface(DWORD colour, RECT* rect) {
    return vx_surface_wrapper_fill_surface(WRAPPER, colour, rect);
}
HRESULT CSurfaceWrapper::ClipRects(RECT& dest_rect, RECT& src_rect, int x, int y,
                                   IDirectDrawSurface2* src_surface, RECT* requested_src_rect,
                                   RECT* clip_rect) {
    // The two references become addresses of real rectangles that the C function can write to; the
    // last two rectangles are pointers already and may arrive there as null.
    return vx_surface_wrapper_clip_rects(WRAPPER, &dest_rect, &src_rect, x, y, src_surface,
                                         requested_src_rect, clip_rect);
}
HRESULT CSurfaceWrapper::BltFast(int x, int y, IDirectDrawSurface2* src_surface,
                                 RECT* requested_src_rect, DWORD flags, RECT* clip_rect,
                                 RECT* out_dest_rect) {
    // x and y come before the source here, whereas Blt takes a target rectangle; the order of
    // arguments is otherwise that of the member.
    return vx_surface_wrapper_blt_fast(WRAPPER, x, y, src_surface, requested_src_rect, flags,
                                       clip_rect, out_dest_rect);
}
HRESULT CSurfaceWrapper::Blt(RECT* target_rect, IDirectDrawSurface2* src_surface,
                             RECT* requested_src_rect, DWORD flags, DDBLTFX* fx, RECT* clip_rect,
                             RECT* out_dest_rect) {
    // Both flags and fx are passed on as they are, so whether they fit together is not decided
    // here.
    return vx_surface_wrapper_blt(WRAPPER, target_rect, src_surface, requested_src_rect, flags, fx,
                                  clip_rect, out_dest_rect);
}
HRESULT CSurfaceWrapper::MakeMask(IDirectDrawSurface2** out, int border,
                                  unsigned char outside_value, unsigned char inside_value) {
    // The new surface comes back through out, while the return value carries the HRESULT.
    return vx_surface_wrapper_make_mask(WRAPPER, out, border, outside_value, inside_value);
}
HRESULT CSurfaceWrapper::BltAlphaConst(int x, int y, IDirectDrawSurface2* src_surface,
                                       RECT* src_rect, IDirectDrawSurface2* second_surface,
                                       int alpha, RECT* clip_rect, RECT* out_dest_rect) {
    // alpha is passed as a full int without clamping, so the range it may have is a matter for the
    // C function.
    return vx_surface_wrapper_blt_alpha_const(WRAPPER, x, y, src_surface, src_rect, second_surface,
                                              alpha, clip_rect, out_dest_rect);
}
HRESULT CSurfaceWrapper::BltAlphaPlane(int x, int y, IDirectDrawSurface2* src_surface,
                                       RECT* src_rect, IDirectDrawSurface2* alpha_plane,
                                       RECT* clip_rect, RECT* out_dest_rect) {
    // Takes a surface as alpha_plane where BltAlphaConst takes a second surface and a number.
    return vx_surface_wrapper_blt_alpha_plane(WRAPPER, x, y, src_surface, src_rect, alpha_plane,
                                              clip_rect, out_dest_rect);
}
HRESULT CSurfaceWrapper::BltAlphaColor(int x, int y, DWORD colour, IDirectDrawSurface2* alpha_plane,
                                       RECT* alpha_rect, RECT* clip_rect, RECT* out_dest_rect) {
    // A colour stands in for the source surface, so the rectangle given belongs to the alpha
    // plane.
    return vx_surface_wrapper_blt_alpha_color(WRAPPER, x, y, colour, alpha_plane, alpha_rect,
                                              clip_rect, out_dest_rect);
}
HRESULT CSurfaceWrapper::BltAlphaPlaneRotate(RECT* rect, double angle, POINT* centre,
                                             IDirectDrawSurface2* src_surface, RECT* src_rect,
                                             IDirectDrawSurface2* alpha_plane, RECT* alpha_rect,
                                             RECT* clip_rect) {
    // Source and alpha plane have separate rectangles here. Four parameters are RECT pointers, so
    // swapping two of them would compile without an error.
    return vx_surface_wrapper_blt_alpha_plane_rotate(WRAPPER, rect, angle, centre, src_surface,
                                                     src_rect, alpha_plane, alpha_rect, clip_rect);
}
HRESULT CSurfaceWrapper::BltAlphaPlaneRotate2(RECT* rect, double angle, POINT* centre,
                                              IDirectDrawSurface2* src_surface,
                                              IDirectDrawSurface2* alpha_plane, RECT* clip_rect) {
    // Takes no rectangle for the source or the alpha plane, unlike the call above.
    return vx_surface_wrapper_blt_alpha_plane_rotate2(WRAPPER, rect, angle, centre, src_surface,
                                                      alpha_plane, clip_rect);
}
HRESULT CSurfaceWrapper::ShadowBlt(RECT* area, short strength, RECT* clip_rect) {
    // strength is a short here and in ShadowBltWithMask but an int in BumpBlt; the types are part
    // of the decorated names, so they have to stay as declared.
    return vx_surface_wrapper_shadow_blt(WRAPPER, area, strength, clip_rect);
}
HRESULT CSurfaceWrapper::ShadowBltWithMask(int x, int y, short strength, IDirectDrawSurface2* mask,
                                           RECT* clip_rect) {
    return vx_surface_wrapper_shadow_blt_with_mask(WRAPPER, x, y, strength, mask, clip_rect);
}
HRESULT CSurfaceWrapper::BumpBlt(int x, int y, IDirectDrawSurface2* bump_map, RECT* src_rect,
                                 int strength, RECT* clip_rect, RECT* out_dest_rect) {
    return vx_surface_wrapper_bump_blt(WRAPPER, x, y, bump_map, src_rect, strength, clip_rect,
                                       out_dest_rect);
}

// CSurfaceDC

void* CSurfaceDC::operator new(size_t size) noexcept {
    // Returns null on failure like the wrapper's operator, and the new expression then skips the
    // constructor.
    return malloc(size);
}
void CSurfaceDC::operator delete(void* memory) noexcept {
    free(memory);
}

CSurfaceDC::CSurfaceDC(IDirectDrawSurface2* surface, RECT* rect) {
    // The surface and rectangle pointers are handed on unchecked.
    vx_surface_dc_init(SURFACE_DC, surface, rect);
}
CSurfaceDC::~CSurfaceDC() {
    // Ends the whole object through vx_surface_dc_destroy, not through the function behind Destroy
    // below.
    vx_surface_dc_destroy(SURFACE_DC);
}
void CSurfaceDC::Destroy() {
    // Despite the similar name this calls vx_surface_dc_destroy_context, the counterpart of
    // Create, and not the function the destructor uses.
    vx_surface_dc_destroy_context(SURFACE_DC);
}
void CSurfaceDC::Create() {
    vx_surface_dc_create_context(SURFACE_DC);
}
CSurfaceDC::operator HDC() {
    // A conversion operator, so the object can be passed directly where an HDC is expected.
    return vx_surface_dc_get_hdc(SURFACE_DC);
}

// PixelFormat

PixelFormat::PixelFormat() {
    vx_pixel_format_init(FORMAT);
}
PixelFormat::PixelFormat(DDPIXELFORMAT& format) {
    // The reference becomes a pointer that is not null; SetFormat passes its argument in the same
    // way.
    vx_pixel_format_init_format(FORMAT, &format);
}
void PixelFormat::SetFormat(DDPIXELFORMAT& format) {
    vx_pixel_format_set_format(FORMAT, &format);
}
unsigned char PixelFormat::GetLowComponent(DDPIXELFORMAT& format, unsigned char red,
                                           unsigned char green, unsigned char blue) {
    // Works from the format passed in; this object's own data is not handed over. The same holds
    // for the middle and high versions.
    return vx_pixel_format_get_low_component(&format, red, green, blue);
}
unsigned char PixelFormat::GetMiddleComponent(DDPIXELFORMAT& format, unsigned char red,
                                              unsigned char green, unsigned char blue) {
    return vx_pixel_format_get_middle_component(&format, red, green, blue);
}
unsigned char PixelFormat::GetHighComponent(DDPIXELFORMAT& format, unsigned char red,
                                            unsigned char green, unsigned char blue) {
    return vx_pixel_format_get_high_component(&format, red, green, blue);
}

// MVector2: the default constructor leaves the components as they are, as in the g++ build.

MVector2::MVector2() {}
// Copies the C struct directly, which is the whole object.
MVector2::MVector2(const MVector2& v) : vx_vector2(v) {}
MVector2::MVector2(double x_, double y_) {
    vx_vector2_init(V2(this), x_, y_);
}
MVector2::MVector2(POINT& p) {
    // The address of a reference is not null, so the C function's null case, which would leave the
    // components unset, does not arise.
    vx_vector2_init_point(V2(this), &p);
}
MVector2::MVector2(SIZE& s) {
    vx_vector2_init_size(V2(this), &s);
}
MVector2& MVector2::operator=(const MVector2& v) {
    // Assigns the base struct, because a plain *this = v would call this operator again.
    static_cast<vx_vector2&>(*this) = v;
    return *this;
}
double MVector2::Dot(const MVector2& v) const {
    return vx_vector2_dot(CV2(this), CV2(&v));
}
double MVector2::Length() const {
    return vx_vector2_length(CV2(this));
}
int MVector2::Normalize() {
    // Gives 0 and leaves the vector alone when its length is 0, otherwise 1.
    return vx_vector2_normalize(V2(this));
}
void MVector2::ForceLength(double length) {
    vx_vector2_force_length(V2(this), length);
}
MVector2 MVector2::operator+(const MVector2& v) const {
    // Left unset by the constructor, then filled completely by the C function; the other operators
    // that return a vector work the same way.
    MVector2 r;
    vx_vector2_add(CV2(this), CV2(&v), V2(&r));
    return r;
}
MVector2 MVector2::operator-(const MVector2& v) const {
    MVector2 r;
    vx_vector2_sub(CV2(this), CV2(&v), V2(&r));
    return r;
}
MVector2& MVector2::operator+=(const MVector2& v) {
    // v += v is allowed: the C function computes both sums before it stores them.
    vx_vector2_add_assign(V2(this), CV2(&v));
    return *this;
}
MVector2& MVector2::operator-=(const MVector2& v) {
    vx_vector2_sub_assign(V2(this), CV2(&v));
    return *this;
}
MVector2 MVector2::operator*(double s) const {
    MVector2 r;
    vx_vector2_scale(CV2(this), s, V2(&r));
    return r;
}
MVector2& MVector2::operator*=(double s) {
    vx_vector2_scale_assign(V2(this), s);
    return *this;
}
bool MVector2::operator==(const MVector2& v) const {
    // Compares components exactly, without a tolerance.
    return vx_vector2_equal(CV2(this), CV2(&v)) != 0;
}
bool MVector2::operator<(const MVector2& v) const {
    // Orders by object address, not by components, so the result for two equal vectors depends on
    // where they are stored.
    return vx_vector2_less(CV2(this), CV2(&v)) != 0;
}
int MVector2::CCW(const MVector2& a, const MVector2& b) const {
    // The three points go in as start, a and b; exchanging a and b can change the sign of the
    // result.
    return vx_vector2_ccw(CV2(this), CV2(&a), CV2(&b));
}
void MVector2::Rotate(double angle) {
    vx_vector2_rotate(V2(this), angle);
}
POINT MVector2::GetPOINT() const {
    POINT p;
    // Truncates toward zero, so (2.9, -2.9) gives (2, -2).
    vx_vector2_get_point(CV2(this), &p);
    return p;
}

// MVector3

MVector3::MVector3() {}
MVector3::MVector3(const MVector3& v) : vx_vector3(v) {}
MVector3::MVector3(double x_, double y_, double z_) {
    vx_vector3_init(V3(this), x_, y_, z_);
}
MVector3& MVector3::operator=(const MVector3& v) {
    static_cast<vx_vector3&>(*this) = v;
    return *this;
}
double MVector3::Dot(const MVector3& v) const {
    return vx_vector3_dot(CV3(this), CV3(&v));
}
double MVector3::Length() const {
    return vx_vector3_length(CV3(this));
}
int MVector3::Normalize() {
    // Returns 0 without a change for a zero vector, so a caller can tell that there is no
    // direction.
    return vx_vector3_normalize(V3(this));
}
void MVector3::ForceLength(double length) {
    // (3, 0, 4) forced to length 10 becomes (6, 0, 8); a zero vector stays as it is.
    vx_vector3_force_length(V3(this), length);
}
MVector3 MVector3::operator+(const MVector3& v) const {
    MVector3 r;
    vx_vector3_add(CV3(this), CV3(&v), V3(&r));
    return r;
}
MVector3 MVector3::operator-(const MVector3& v) const {
    MVector3 r;
    vx_vector3_sub(CV3(this), CV3(&v), V3(&r));
    return r;
}
MVector3& MVector3::operator+=(const MVector3& v) {
    vx_vector3_add_assign(V3(this), CV3(&v));
    return *this;
}
MVector3& MVector3::operator-=(const MVector3& v) {
    vx_vector3_sub_assign(V3(this), CV3(&v));
    return *this;
}
MVector3 MVector3::operator*(const MVector3& v) const {
    MVector3 r;
    // The cross product, so a * b is the negative of b * a; scaling is the overload that takes a
    // double.
    vx_vector3_cross(CV3(this), CV3(&v), V3(&r));
    return r;
}
MVector3& MVector3::operator*=(const MVector3& v) {
    // Writes over its own operand, which works because the C function forms the three components
    // before storing them.
    vx_vector3_cross_assign(V3(this), CV3(&v));
    return *this;
}
MVector3 MVector3::operator*(double s) const {
    MVector3 r;
    vx_vector3_scale(CV3(this), s, V3(&r));
    return r;
}
MVector3& MVector3::operator*=(double s) {
    vx_vector3_scale_assign(V3(this), s);
    return *this;
}
bool MVector3::operator==(const MVector3& v) const {
    return vx_vector3_equal(CV3(this), CV3(&v)) != 0;
}
bool MVector3::operator<(const MVector3& v) const {
    // An address comparison, as for MVector2.
    return vx_vector3_less(CV3(this), CV3(&v)) != 0;
}
MVector3& MVector3::operator*=(const MMatrix44& m) {
    // Applies the rotation and scale part of the matrix and rounds the results to float precision;
    // the translation row has no effect.
    vx_vector3_transform(V3(this), CM44(&m));
    return *this;
}

// MMatrix44: the default constructor leaves the entries as they are, as in the g++ build.

MMatrix44::MMatrix44() {}
MMatrix44::MMatrix44(float m00, float m01, float m02, float m03, float m10, float m11, float m12,
                     float m13, float m20, float m21, float m22, float m23, float m30, float m31,
                     float m32, float m33) {
    // Gathers the arguments row by row, the order in which the C struct stores them: m01 becomes
    // entry 1 and m10 entry 4.
    const float entries[16] = {m00, m01, m02, m03, m10, m11, m12, m13,
                               m20, m21, m22, m23, m30, m31, m32, m33};
    vx_matrix44_init(M44(this), entries);
}
MMatrix44& MMatrix44::operator=(const MMatrix44& other) {
    // Passes this without the macro; the implicit conversion to the base struct does the same.
    // Assigning a matrix to itself copies each entry onto itself.
    vx_matrix44_init(this, other.m);
    return *this;
}
void MMatrix44::Identity() {
    vx_matrix44_identity(M44(this));
}
MMatrix44 MMatrix44::operator+(const MMatrix44& other) const {
    // Unset until the C function writes its sixteen entries.
    MMatrix44 r;
    vx_matrix44_add(CM44(this), CM44(&other), M44(&r));
    return r;
}
MMatrix44& MMatrix44::operator+=(const MMatrix44& other) {
    vx_matrix44_add_assign(M44(this), CM44(&other));
    return *this;
}
MMatrix44 MMatrix44::operator-(const MMatrix44& other) const {
    MMatrix44 r;
    vx_matrix44_sub(CM44(this), CM44(&other), M44(&r));
    return r;
}
MMatrix44 MMatrix44::operator*(const MMatrix44& other) const {
    MMatrix44 r;
    vx_matrix44_mul(CM44(this), CM44(&other), M44(&r));
    return r;
}
MMatrix44& MMatrix44::operator*=(const MMatrix44& other) {
    // m *= m works because the product is built in a local array before it is stored. The other
    // matrix is the right-hand factor.
    vx_matrix44_mul_assign(M44(this), CM44(&other));
    return *this;
}
MMatrix44& MMatrix44::Rotate(float ax, float ay, float az) {
    // Multiplies the turns about x, y and z onto the present contents, in that order.
    vx_matrix44_rotate(M44(this), ax, ay, az);
    return *this;
}
MMatrix44& MMatrix44::Translate(float tx, float ty, float tz) {
    // Replaces the matrix with a pure translation, so it has to come before Rotate or Scale in a
    // chain; called after them, it discards their work.
    vx_matrix44_translate(M44(this), tx, ty, tz);
    return *this;
}
MMatrix44& MMatrix44::Scale(float sx, float sy, float sz) {
    // Multiplies onto the present contents, so offsets set by an earlier Translate are scaled too.
    vx_matrix44_scale(M44(this), sx, sy, sz);
    return *this;
}

// Free functions

int HasMMXsupport() {
    // Returns the C int unchanged, whereas UseMMX reduces its result to a bool.
    return vx_has_mmx_support();
}
POINT ScaleRotatePoint(POINT const& point, POINT const& centre, double angle, double scale) {
    // The C function writes through a pointer, so no structure is returned by value between code
    // from the two compilers; the RECT results below are handled the same way.
    POINT out;
    vx_scale_rotate_point(&point, &centre, angle, scale, &out);
    return out;
}
void BuildScaledRotatedVertexList(RECT const& rect, POINT const& centre, double angle, double scale,
                                  POINT (&vertices)[4]) {
    // The reference to an array makes the compiler insist on exactly four points; the C function
    // receives a bare pointer without a count.
    vx_build_scaled_rotated_vertex_list(&rect, &centre, angle, scale, vertices);
}
RECT GetBoundingRectOfVertexList(POINT (&vertices)[4]) {
    RECT out;
    vx_get_bounding_rect_of_vertex_list(vertices, &out);
    return out;
}
void Rotate(POINT* points, int count, double angle, POINT const& centre) {
    // Works on the caller's array in place; count is the only thing that tells the C function its
    // length.
    vx_rotate_points(points, count, angle, &centre);
}
void Rotate(double& x, double& y, double angle, double cx, double cy) {
    // This overload turns one point held in two doubles and writes the result back through the
    // references.
    vx_rotate_xy(&x, &y, angle, cx, cy);
}
RECT RotateBoundRect(RECT const& rect, double angle, POINT const& centre) {
    RECT out;
    vx_rotate_bound_rect(&rect, angle, &centre, &out);
    return out;
}
void RotateRect(POINT* vertices, RECT const& rect, double angle, POINT const& centre) {
    // vertices is a plain pointer here, so the compiler does not check the size of the array as it
    // does for the functions that take POINT (&)[4].
    vx_rotate_rect(vertices, &rect, angle, &centre);
}
void BuildScaledRotatedVertexList3d(RECT const& rect, POINT const& centre, double angle_x,
                                    double angle_y, double angle_z, double scale,
                                    POINT (&vertex_list)[4]) {
    // Takes three angles, passed in the order x, y, z, with the scale after them.
    vx_build_scaled_rotated_vertex_list_3d(&rect, &centre, angle_x, angle_y, angle_z, scale,
                                           vertex_list);
}
HRESULT BltTex(IDirectDrawSurface2* dest, POINT* const quad, RECT* clip, IDirectDrawSurface2* src,
               RECT* src_rect) {
    // The destination comes first and the source fourth, after the clip rectangle; both are the
    // same pointer type, so a swap would compile.
    return vx_blt_tex(dest, quad, clip, src, src_rect);
}
HRESULT BltTexTrans(IDirectDrawSurface2* dest, POINT* const quad, RECT* clip,
                    IDirectDrawSurface2* src, RECT* src_rect, DWORD key) {
    return vx_blt_tex_trans(dest, quad, clip, src, src_rect, key);
}
HRESULT BltTexTri(IDirectDrawSurface2* dest, POINT* const triangle, RECT* clip,
                  IDirectDrawSurface2* src, RECT* src_rect, bool upper_right) {
    // The C interface has an int for the flag, so the bool is turned into exactly 1 or 0.
    return vx_blt_tex_tri(dest, triangle, clip, src, src_rect, upper_right ? 1 : 0);
}
HRESULT BltTexTriTrans(IDirectDrawSurface2* dest, POINT* const triangle, RECT* clip,
                       IDirectDrawSurface2* src, RECT* src_rect, bool upper_right, DWORD key) {
    // The key follows the flag. Both are integers in the C call, so exchanging them would not be
    // an error for the compiler.
    return vx_blt_tex_tri_trans(dest, triangle, clip, src, src_rect, upper_right ? 1 : 0, key);
}
HRESULT BltRotate(IDirectDrawSurface2* dest, RECT* dest_rect, double angle, POINT* centre,
                  IDirectDrawSurface2* src, RECT* src_rect, RECT* clip) {
    // Takes a rectangle and an angle instead of a list of corner points.
    return vx_blt_rotate(dest, dest_rect, angle, centre, src, src_rect, clip);
}
void AALine(HDC hdc, double x1, double y1, double x2, double y2, DWORD colour) {
    // Coordinates stay double all the way to the C function, so fractions of a pixel are not lost
    // here.
    vx_aa_line(hdc, x1, y1, x2, y2, colour);
}
