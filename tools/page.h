// The gallery's page: index.html laying out every case of every effect by format.
#ifndef VELLIX2_TOOL_PAGE_H
#define VELLIX2_TOOL_PAGE_H

#include <string>
#include <vector>

#include "cases.h"
#include "effect_table.h"

namespace vxtool {

// One drawn (or refused) picture.
struct Cell {
    std::string file;   // empty when not drawn
    std::string error;  // the failure when not drawn
    HRESULT hr = S_OK;  // its result
    std::string note;   // comparison with the vector path
};

struct Outcome {
    Cell vector[kAllDepths.size()];  // the first (or only) drawing
    Cell plain[kAllDepths.size()];
    bool plain_drawn = false;
};

// A case as drawn: its effect, its variant and what became of it.
struct DrawnCase {
    const EffectDef* effect;
    const Variant* variant;
    Outcome outcome;
};

// The picture's file: "<id>-<format>.png", with "-vector" or "-plain" before ".png" for
// effects drawn on both paths.
std::string CaseFileName(const DrawnCase& c, Depth d, const char* path);

// Writes the page to `page` (under a temporary name, renamed into place), linking to the
// API reference at `reference` when not empty. Throws UsageError when it cannot.
void WritePage(const std::string& page, const std::string& reference,
               const std::vector<CaseInput>& inputs, const std::vector<DrawnCase>& cases);

}  // namespace vxtool

#endif  // VELLIX2_TOOL_PAGE_H
