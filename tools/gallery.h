// The gallery: every case of every effect of the table at every surface format on the
// built-in pictures, written as PNG files with an index.html that lays them out by
// effect and format.
#ifndef VELLIX2_TOOL_GALLERY_H
#define VELLIX2_TOOL_GALLERY_H

#include <string>

namespace vxtool {

// Renders the gallery into `directory` (made if missing); prints one progress line per
// case and the page's path at the end. Returns the exit status. Effects with vector
// kernels are drawn twice, the second time with the plain kernels in a child process
// (DisableMMX lasts for the whole process). The page links to the API reference at
// `reference` (relative to the page), or, when that is empty, to one it lies inside.
int RunGallery(const std::string& directory, const std::string& reference);

}  // namespace vxtool

#endif  // VELLIX2_TOOL_GALLERY_H
