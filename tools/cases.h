// The gallery's cases: each draws one use of an effect on the built-in pictures at one
// surface format, and throws CallError when the library refuses it.
#ifndef VELLIX2_TOOL_CASES_H
#define VELLIX2_TOOL_CASES_H

#include "effects.h"

namespace vxtool {

// The size of the gallery's pictures.
constexpr int kCaseWidth = 256, kCaseHeight = 192;

Image CaseShadow(const Target& t);
Image CaseShadowMask(const Target& t);
Image CaseAlphaConst(const Target& t);
Image CaseAlphaConstSecond(const Target& t);
Image CaseAlphaPlane(const Target& t);
Image CaseAlphaColor(const Target& t);
Image CaseAlphaRotate(const Target& t);
Image CaseAlphaRotateParts(const Target& t);
Image CaseBump(const Target& t);
Image CaseRotate(const Target& t);
Image CaseQuad(const Target& t);
Image CaseQuad3d(const Target& t);
Image CaseQuadKeyed(const Target& t);
Image CaseTriangle(const Target& t);
Image CaseTriangleKeyed(const Target& t);
Image CaseBlit(const Target& t);
Image CaseStretch(const Target& t);
Image CaseFill(const Target& t);
Image CaseMask(const Target& t);
Image CaseLine(const Target& t);

// The pictures the cases draw with, and the gallery's titles for them.
struct CaseInput {
    const char* file;
    const char* title;
    const Image* image;
};
const std::vector<CaseInput>& CaseInputs();

}  // namespace vxtool

#endif  // VELLIX2_TOOL_CASES_H
