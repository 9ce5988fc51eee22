#pragma once

#include <string>

namespace eng {

// No picture of the game is larger; a bigger one would take gigabytes once decoded.
constexpr int kMaxPictureSide = 4096;

// What a picture file's header says. A trimmed PNG stores only a rectangle of the whole picture and
// records where it sits (the pack's format, assets/gen/trim.py): a vpAg chunk with the whole width and
// height and an oFFs chunk with the rectangle's top-left corner, both in pixels, before the first IDAT.
struct PictureHeader {
  int width = 0, height = 0;              // the whole picture: what nodes are sized by
  int storedX = 0, storedY = 0;           // the stored rectangle's top-left corner in it (y down)
  int storedWidth = 0, storedHeight = 0;  // the pixels the file holds
  bool trimmed() const { return storedWidth != width || storedHeight != height; }
};

// Reads a PNG's or JPEG's header; "" when it is one, else why not (then `out` is left unspecified).
// A recorded place that does not fit the whole picture, or that is not in pixels, is refused.
std::string readPictureHeader(const std::string& path, PictureHeader& out);
// Reads the pixel size of a PNG or JPEG file (a trimmed one's whole size); false when it is neither.
bool readImageSize(const std::string& path, int& width, int& height);
// "" when the file is a PNG or JPEG of at most kMaxPictureSide a side, else why not. Read before decoding.
std::string checkImageHeader(const std::string& path);
// "" when the header says the picture is at most kMaxPictureSide a side, else why not.
std::string checkPictureSize(const PictureHeader& head);
// checkImageHeader(), and for a PNG that every chunk lies whole inside the file up to IEND with pixel
// data before it: a cut or empty file is refused before any pixel is inflated. One read of the file.
std::string checkPicture(const std::string& path);

}  // namespace eng
