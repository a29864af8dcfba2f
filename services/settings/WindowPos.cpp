/*
 * Converts the saved window place between text and four numbers: parsing starts from the defaults
 * and overwrites a field only when PositiveNumber gives a non-zero result, so 0 serves as the
 * signal to keep the default.
 */
#include "services/settings/WindowPos.h"

#include <climits>
#include <cstdio>

#include "base/Tokenizer.h"

namespace {

// A positive decimal number with optional blanks around it, or 0.
int PositiveNumber(const char* text) {
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  long value = 0;
  const char* digits = p;
  while (*p >= '0' && *p <= '9') {
    value = value * 10 + (*p - '0');
    if (value > INT_MAX) return 0;
    ++p;
  }
  if (p == digits) return 0;
  while (*p == ' ' || *p == '\t') ++p;
  return *p == '\0' ? static_cast<int>(value) : 0;
}

}  // namespace

WindowPos ParseWindowPos(const char* text, const WindowPos& defaults) {
  WindowPos pos = defaults;
  if (!text) return pos;
  int* fields[] = {&pos.x, &pos.y, &pos.w, &pos.h};
  Tokenizer tokens(text);
  for (int* field : fields) {
    const char* token = tokens.NextToken();
    if (!token) break;
    // With defaults 5,20,640,480 the text "10,-5,300" gives 10,20,300,480: the minus sign is no
    // digit, and the fourth field is missing.
    if (int value = PositiveNumber(token)) *field = value;
  }
  return pos;
}

std::string FormatWindowPos(const WindowPos& pos) {
  char text[64];
  std::snprintf(text, sizeof text, "%d,%d,%d,%d", pos.x, pos.y, pos.w, pos.h);
  return text;
}
