/*
 * Converts font descriptions to and from stored bytes, cutting the face to 31 characters so that
 * its NUL still fits.
 */
#include "designs/StoredFont.h"

void EncodeFontSpec(const FontSpec& font, uint8_t* out) {
  FontSpec cut = font;
  if (cut.face.size() >= FontSpec::kFaceSize) cut.face.resize(FontSpec::kFaceSize - 1);
  cut.Encode(out);
}

void DecodeFontSpec(const uint8_t* in, FontSpec& font) {
  font.Decode(in, FontSpec::kStoredSize);
  if (font.face.size() >= FontSpec::kFaceSize) font.face.resize(FontSpec::kFaceSize - 1);
}
