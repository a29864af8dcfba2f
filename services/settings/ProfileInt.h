// A stored value read as the profile-integer call reads it: leading blanks,
// an optional sign, then the digits up to the first other character ("3xyz"
// is 3, "abc" is 0).
#pragma once

#include <string>

// False, with `value` untouched, for an empty text or one whose digits pass
// 100000 (no setting holds such a number; the caller keeps its default).
bool ParseProfileInt(const std::string& text, long& value);
