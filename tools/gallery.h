// The gallery: every effect at every depth on built-in procedural images, written as
// PNG files with an index.html that lays them out by effect and depth.
#ifndef VELLIX2_TOOL_GALLERY_H
#define VELLIX2_TOOL_GALLERY_H

#include <string>

#include "image.h"

namespace vxtool {

// Renders the gallery into `directory` (created if missing); prints one progress line
// per effect and the page's path at the end. Returns the process exit status.
int RunGallery(const std::string& directory);

// The built-in images, also used by the tool's tests.
Image SceneImage(int width, int height);
Image SpriteImage(int width, int height);  // key colour #ff00ff around a shape
Image HeightMapImage(int width, int height);
Image AlphaRampImage(int width, int height);

}  // namespace vxtool

#endif  // VELLIX2_TOOL_GALLERY_H
