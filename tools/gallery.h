// The gallery: every effect at every surface format on built-in procedural images,
// written as PNG files with an index.html that lays them out by effect and format.
#ifndef VELLIX2_TOOL_GALLERY_H
#define VELLIX2_TOOL_GALLERY_H

#include <string>

#include "image.h"

namespace vxtool {

// Renders the gallery into `directory` (made if missing); prints one progress line per
// effect and the page's path at the end. Returns the exit status. Effects with vector
// kernels are drawn twice, the second time with the plain kernels in a child process
// (DisableMMX lasts for the whole process). The page links to the API reference at
// `reference` (relative to the page), or, when that is empty, to one it lies inside.
int RunGallery(const std::string& directory, const std::string& reference);

// The built-in images.
Image SceneImage(int width, int height);      // sky, sun and fields
Image SpriteImage(int width, int height);     // a flower on the key colour #ff00ff
Image HeightMapImage(int width, int height);  // grey heights, 128 neutral
Image AlphaRampImage(int width, int height);  // grey, dark left to light right

}  // namespace vxtool

#endif  // VELLIX2_TOOL_GALLERY_H
