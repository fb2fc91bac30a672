// The built-in procedural pictures the gallery and the viewer draw with. Plain C++ over
// Image: no PNG, no SDL, so any host (the web page too) can make them.
#ifndef VELLIX2_TOOL_PICTURES_H
#define VELLIX2_TOOL_PICTURES_H

#include "image.h"

namespace vxtool {

Image SceneImage(int width, int height);      // sky, sun and fields
Image EveningImage(int width, int height);    // the scene with red and blue swapped
Image SpriteImage(int width, int height);     // a flower on the key colour #ff00ff
Image PanelImage(int width, int height);      // framed and checked, a red top-left corner
Image HeightMapImage(int width, int height);  // grey heights, 128 neutral
Image LitReliefImage(int width, int height);  // the heights with a bright spot in the middle
Image AlphaRampImage(int width, int height);  // grey, dark left to light right
Image RadialImage(int width, int height);     // grey 255 in the middle to 0 at the rim

}  // namespace vxtool

#endif  // VELLIX2_TOOL_PICTURES_H
