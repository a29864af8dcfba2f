// Font descriptions inside designs: the face always ends in a NUL within
// its 32 bytes, whatever the stored bytes or the caller's text hold.
#pragma once

#include <cstdint>

#include "services/fonts/FontSpec.h"

// REQUIRES: `out` holds FontSpec::kStoredSize bytes.
void EncodeFontSpec(const FontSpec& font, uint8_t* out);
// REQUIRES: `in` holds FontSpec::kStoredSize bytes.
void DecodeFontSpec(const uint8_t* in, FontSpec& font);
