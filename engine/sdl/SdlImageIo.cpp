// PNG reading and writing through SDL2_image.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/sdl/SdlBackend.h"

namespace bw::engine {

// Returns nullopt on failure and fills error if given. Whatever pixel layout the file has, the
// result is four bytes per pixel in the order R, G, B, A.
std::optional<Bitmap> LoadPng(const std::string& path, std::string* error) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    if (error) *error = "cannot read " + path + ": " + IMG_GetError();
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  // Freed before the check, so neither outcome of the conversion leaks it.
  SDL_FreeSurface(loaded);
  if (!rgba) {
    if (error) *error = "cannot convert " + path + ": " + SDL_GetError();
    return std::nullopt;
  }
  Bitmap image(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  // Copied row by row because a surface may pad its rows: pitch can exceed width * 4, while the
  // bitmap is packed.
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(image.Bytes().data() + size_t(y) * size_t(rgba->w) * 4,
                static_cast<const Uint8*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                size_t(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

bool WritePng(const Bitmap& image, const std::string& path, std::string* error) {
  if (image.Empty()) {
    if (error) *error = "no picture to write to " + path;
    return false;
  }
  // SDL only reads from the pixels here, the cast drops const for its API.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(image.Bytes().data()), image.Width(), image.Height(), 32,
      image.Width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    if (error) *error = std::string("cannot wrap the picture: ") + SDL_GetError();
    return false;
  }
  int rc = IMG_SavePNG(surface, path.c_str());
  // Frees only the wrapper; the pixels still belong to image. The result was saved in rc first, so
  // both outcomes release the surface.
  SDL_FreeSurface(surface);
  if (rc != 0) {
    if (error) *error = "cannot write " + path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace bw::engine
