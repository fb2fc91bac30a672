// What each effect's subcommand does with its options: loads its pictures (through
// Args::load), checks what the command line cannot (parts that must lie inside a
// picture, options that exclude each other) and makes the call. Throws UsageError or
// CallError.
#ifndef VELLIX2_TOOL_SUBCOMMANDS_H
#define VELLIX2_TOOL_SUBCOMMANDS_H

#include "effect_table.h"

namespace vxtool {

Image RunShadow(const Args& a);
Image RunShadowMask(const Args& a);
Image RunAlphaConst(const Args& a);
Image RunAlphaPlane(const Args& a);
Image RunAlphaColor(const Args& a);
Image RunAlphaRotate(const Args& a);
Image RunBump(const Args& a);
Image RunRotate(const Args& a);
Image RunQuad(const Args& a);
Image RunTriangle(const Args& a);
Image RunBlit(const Args& a);
Image RunStretch(const Args& a);
Image RunFill(const Args& a);
Image RunMask(const Args& a);
Image RunLine(const Args& a);

}  // namespace vxtool

#endif  // VELLIX2_TOOL_SUBCOMMANDS_H
