/*
 * Both readers load the whole file with DGifSlurp before looking at any image, and both close it
 * on every path once it has opened. decodeGif paints each image, in file order, onto one RGB
 * canvas and stores a copy after each image, so frames[i] is the picture after i+1 images. It
 * reads each image's delay and looks for a looping block. paintedPixels reads the file separately
 * and only counts the pixels each image does not leave transparent. A file that cannot be opened
 * or slurped gives ok false or an empty vector.
 */
#pragma once
// Reads a GIF back with giflib and composes its frames the way a viewer
// shows them (each frame drawn over the last, transparent pixels kept).

#include <gif_lib.h>

#include <cstdint>
#include <string>
#include <vector>

struct DecodedGif {
  bool ok = false;
  int width = 0, height = 0;
  bool loopsForever = false;
  std::vector<int> delays;                  // hundredths of a second, per frame
  std::vector<std::vector<uint8_t>> frames;  // composed RGB pictures
  // Sums every frame's delay, so six frames of 4 and one of 104 give 128.
  int totalCentiseconds() const {
    int t = 0;
    for (int d : delays) t += d;
    return t;
  }
};

inline DecodedGif decodeGif(const std::string& path) {
  DecodedGif out;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (!gif) return out;
  if (DGifSlurp(gif) != GIF_OK) {
    DGifCloseFile(gif, &error);
    return out;
  }
  out.width = gif->SWidth;
  out.height = gif->SHeight;
  // The canvas starts black and is never cleared, so any pixel a frame leaves unpainted keeps the
  // earlier frame's colour.
  std::vector<uint8_t> canvas(static_cast<size_t>(out.width) * out.height * 3, 0);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    // The application identifier and its data sub-block are checked as consecutive extension
    // blocks; the sub-block 1,0,0 is a loop count of zero, which means loop forever.
    for (int e = 0; e + 1 < image.ExtensionBlockCount; ++e) {
      const ExtensionBlock& b = image.ExtensionBlocks[e];
      const ExtensionBlock& next = image.ExtensionBlocks[e + 1];
      if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
          std::string(reinterpret_cast<char*>(b.Bytes), 11) == "NETSCAPE2.0" && next.ByteCount == 3 &&
          next.Bytes[0] == 1 && next.Bytes[1] == 0 && next.Bytes[2] == 0)
        out.loopsForever = true;
    }
    // The fields are set first so the delay and transparency have known values whatever extensions
    // the image carries.
    GraphicsControlBlock gcb;
    gcb.DelayTime = 0;
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(gif, i, &gcb);
    out.delays.push_back(gcb.DelayTime);
    // A local colour map takes precedence over the global one; with neither, map is null and every
    // pixel is skipped.
    const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    const GifImageDesc& d = image.ImageDesc;
    for (int y = 0; y < d.Height; ++y)
      for (int x = 0; x < d.Width; ++x) {
        int index = image.RasterBits[y * d.Width + x];
        if (index == gcb.TransparentColor || !map || index >= map->ColorCount) continue;
        size_t at = (static_cast<size_t>(d.Top + y) * out.width + static_cast<size_t>(d.Left + x)) * 3;
        // Pixels whose offset lands past the canvas end are dropped rather than written.
        if (at + 2 >= canvas.size()) continue;
        canvas[at] = map->Colors[index].Red;
        canvas[at + 1] = map->Colors[index].Green;
        canvas[at + 2] = map->Colors[index].Blue;
      }
    out.frames.push_back(canvas);
  }
  DGifCloseFile(gif, &error);
  out.ok = true;
  return out;
}

// Per frame, how many pixels it paints (those not left transparent), without
// composing the pictures: cheap for a long GIF. Empty when unreadable.
inline std::vector<long> paintedPixels(const std::string& path) {
  std::vector<long> out;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (!gif) return out;
  if (DGifSlurp(gif) == GIF_OK) {
    for (int i = 0; i < gif->ImageCount; ++i) {
      GraphicsControlBlock gcb;
      gcb.TransparentColor = NO_TRANSPARENT_COLOR;
      DGifSavedExtensionToGCB(gif, i, &gcb);
      const SavedImage& image = gif->SavedImages[i];
      long painted = 0;
      const long size = static_cast<long>(image.ImageDesc.Width) * image.ImageDesc.Height;
      // Raster bytes are unsigned and NO_TRANSPARENT_COLOR is negative, so with no transparency
      // every pixel counts; for example, a full 64 by 48 image gives 3072.
      for (long p = 0; p < size; ++p) painted += image.RasterBits[p] != gcb.TransparentColor;
      out.push_back(painted);
    }
  }
  DGifCloseFile(gif, &error);
  return out;
}
