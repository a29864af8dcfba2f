/*
 * Gathers one face's sizes in a sorted list until a scalable font makes the list pointless.
 */
#include "formdesign/FontSizeList.h"

#include <algorithm>

void FontSizeList::Clear() {
  sizes_.clear();
  scalable_ = false;
}

// A cell of 16 with leading 3 at 96 pixels per inch gives 13 * 72 / 96 = 9, the fraction dropped.
void FontSizeList::AddRaster(int cellHeight, int internalLeading, int pixelsPerInch) {
  if (scalable_ || pixelsPerInch <= 0) return;
  const int32_t points = (cellHeight - internalLeading) * 72 / pixelsPerInch;
  if (points <= 0) return;
  auto at = std::lower_bound(sizes_.begin(), sizes_.end(), points);
  if (at == sizes_.end() || *at != points) sizes_.insert(at, points);
}

void FontSizeList::AddScalable() {
  sizes_.clear();
  scalable_ = true;
}

FontSizeList& SharedFontSizes() {
  static FontSizeList sizes;
  return sizes;
}
