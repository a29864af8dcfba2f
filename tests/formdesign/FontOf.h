// A font description in one expression, for the font tests.
#pragma once

#include "services/fonts/FontSpec.h"

inline FontSpec FontOf(const char* face, int points, uint16_t flags = 0) {
  FontSpec spec;
  spec.face = face;
  spec.points = static_cast<int16_t>(points);
  spec.flags = flags;
  return spec;
}
