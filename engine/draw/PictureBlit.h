#pragma once
// Copies a cached picture onto a 32-bit ARGB image (0xAARRGGBB per pixel), "source over":
// the picture's premultiplied colour + what is under it x (1 - the picture's alpha).
#include <cstdint>

#include "engine/draw/PictureCache.h"

namespace bw::engine {

/// Pixels of an image someone else owns: `height` rows of `width`, `pitch` bytes apart.
struct PixelTarget {
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;
};

/// Draws `picture` with its anchor on pixel (x, y), limited to the pixel rectangle
/// [clipX0, clipX1) x [clipY0, clipY1) and to the image.
void BlitPicture(const Picture& picture, const PixelTarget& target, int x, int y, int clipX0,
                 int clipY0, int clipX1, int clipY1);

/// Whether `picture`, anchored on pixel (x, y), is opaque over the whole pixel rectangle
/// [x0, x1) x [y0, y1).
bool PictureCovers(const Picture& picture, int x, int y, int x0, int y0, int x1, int y1);

}  // namespace bw::engine
