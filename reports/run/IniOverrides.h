// Reading a font of the settings file's [Fonts] section: "face,points,flags"
// (flags 1 bold, 2 italic). The run's overrides themselves are
// Report::ReadIniOverrides (IniOverrides.cpp).
#pragma once

#include <string>

#include "services/fonts/FontSpec.h"

// The font of such a value, its missing or unreadable parts at their
// defaults (8 points, no style); false, with `font` unchanged, when the face
// is empty or too long.
bool ParseIniFont(const std::string& value, FontSpec& font);
