// The point sizes a face offers, collected while its fonts are enumerated:
// a scalable (TrueType) font empties the list and ends the collection, since
// any size is allowed; a raster font adds its size, the list kept ascending
// and without duplicates. One list serves the whole program, refilled for
// each face.
#pragma once

#include <cstdint>
#include <vector>

class FontSizeList {
 public:
  // Empty and collecting again.
  void Clear();
  // A raster font: its size in points is (cell height - internal leading)
  // x 72 / pixels per inch. Ignored once a scalable font was seen.
  void AddRaster(int cellHeight, int internalLeading, int pixelsPerInch);
  // A scalable font: the list empties and stays so until Clear.
  void AddScalable();

  bool Scalable() const { return scalable_; }
  const std::vector<int32_t>& Sizes() const { return sizes_; }

 private:
  std::vector<int32_t> sizes_;
  bool scalable_ = false;
};

FontSizeList& SharedFontSizes();
