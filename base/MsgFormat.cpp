/*
 * Builds a message in one walk over the format: plain characters are copied, ParseSpec reads a
 * conversion into a Spec, and Convert renders it with the next argument. Digits handles the
 * numeric conversions, and MsgArg supplies its value in the form asked for, whatever its own kind.
 * A missing argument travels as a null pointer and prints as 0 or as no text.
 */
#include "base/MsgFormat.h"

#include <cstdio>

// A text argument under a numeric conversion counts as 0.
int64_t MsgArg::AsSigned() const {
  switch (kind_) {
    case kSigned:
      return signed_;
    case kUnsigned:
      return static_cast<int64_t>(unsigned_);
    case kText:
      break;
  }
  return 0;
}

// With %x, -1 prints as ffffffff rather than sixteen digits; values below INT32_MIN keep all 64
// bits.
uint64_t MsgArg::AsUnsigned() const {
  switch (kind_) {
    case kSigned:
      // Negative values show as the 32-bit numbers the conversions print.
      return signed_ < 0 && signed_ >= INT32_MIN ? static_cast<uint32_t>(signed_)
                                                 : static_cast<uint64_t>(signed_);
    case kUnsigned:
      return unsigned_;
    case kText:
      break;
  }
  return 0;
}

std::string MsgArg::AsText() const {
  switch (kind_) {
    case kSigned:
      return std::to_string(signed_);
    case kUnsigned:
      return std::to_string(unsigned_);
    case kText:
      break;
  }
  return text_ ? text_ : "(null)";
}

namespace {

struct Spec {
  bool left = false, zero = false, alternate = false;
  int width = 0;
  // -1 means none was given, unlike a typed 0: "%.0s" prints no text.
  int precision = -1;
  char conversion = 0;
};

// Reads the conversion after a '%'; answers where the text goes on.
const char* ParseSpec(const char* p, Spec& spec) {
  for (;; ++p) {
    if (*p == '-')
      spec.left = true;
    else if (*p == '0')
      spec.zero = true;
    else if (*p == '#')
      spec.alternate = true;
    else
      break;
  }
  // Digits stop counting once the width reaches 1000, so it stays at most 9999, but the whole run
  // is still skipped.
  for (; *p >= '0' && *p <= '9'; ++p)
    if (spec.width < 1000) spec.width = spec.width * 10 + (*p - '0');
  if (*p == '.') {
    spec.precision = 0;
    for (++p; *p >= '0' && *p <= '9'; ++p)
      if (spec.precision < 1000) spec.precision = spec.precision * 10 + (*p - '0');
  }
  while (*p == 'l' || *p == 'h') ++p;
  // At the end of the format this is 0 and the pointer stays on the NUL, so a lone closing '%' is
  // printed as it stands.
  spec.conversion = *p;
  return *p ? p + 1 : p;
}

std::string Digits(const Spec& spec, const MsgArg* arg) {
  char buffer[32];
  switch (spec.conversion) {
    case 'd':
    case 'i':
      std::snprintf(buffer, sizeof buffer, "%lld", arg ? static_cast<long long>(arg->AsSigned()) : 0LL);
      break;
    case 'u':
      std::snprintf(buffer, sizeof buffer, "%llu",
                    arg ? static_cast<unsigned long long>(arg->AsUnsigned()) : 0ULL);
      break;
    default:
      std::snprintf(buffer, sizeof buffer, spec.conversion == 'x' ? "%llx" : "%llX",
                    arg ? static_cast<unsigned long long>(arg->AsUnsigned()) : 0ULL);
      break;
  }
  std::string digits(buffer);
  // The sign is taken off so that zeros go between it and the digits: -5 under "%05d" gives
  // "-0005".
  bool negative = !digits.empty() && digits[0] == '-';
  std::string sign = negative ? "-" : "";
  if (negative) digits.erase(0, 1);
  if (spec.precision >= 0 && static_cast<int>(digits.size()) < spec.precision)
    digits.insert(0, spec.precision - digits.size(), '0');
  if (spec.alternate && (spec.conversion == 'x' || spec.conversion == 'X'))
    sign += spec.conversion == 'x' ? "0x" : "0X";
  // A "-" flag or a precision turns zero padding off; Convert then fills the width with blanks.
  if (spec.zero && !spec.left && spec.precision < 0) {
    int pad = spec.width - static_cast<int>(sign.size() + digits.size());
    if (pad > 0) digits.insert(0, pad, '0');
  }
  return sign + digits;
}

std::string Convert(const Spec& spec, const MsgArg* arg) {
  std::string text;
  switch (spec.conversion) {
    case 'd':
    case 'i':
    case 'u':
    case 'x':
    case 'X':
      text = Digits(spec, arg);
      break;
    case 'c':
      // A text argument or a zero value gives no character, but the width is still filled.
      if (arg && arg->kind() != MsgArg::kText) {
        char c = static_cast<char>(arg->AsSigned());
        if (c) text.assign(1, c);
      }
      break;
    case 's':
      text = arg ? arg->AsText() : std::string();
      if (spec.precision >= 0 && static_cast<int>(text.size()) > spec.precision) text.resize(spec.precision);
      break;
  }
  // The width is a minimum, so longer text is not cut.
  int pad = spec.width - static_cast<int>(text.size());
  if (pad > 0) {
    if (spec.left)
      text.append(pad, ' ');
    else
      text.insert(0, pad, ' ');
  }
  return text;
}

bool TakesArgument(char conversion) {
  switch (conversion) {
    case 'd':
    case 'i':
    case 'u':
    case 'x':
    case 'X':
    case 'c':
    case 's':
      return true;
  }
  return false;
}

}  // namespace

std::string FormatMessageText(const char* format, const MsgArgs& args, size_t limit) {
  std::string out;
  if (!format) return out;
  size_t next = 0;
  for (const char* p = format; *p && out.size() < limit;) {
    if (*p != '%') {
      out += *p++;
      continue;
    }
    if (p[1] == '%') {
      out += '%';
      p += 2;
      continue;
    }
    Spec spec;
    const char* after = ParseSpec(p + 1, spec);
    // An unknown conversion uses up no argument, so the next valid one still gets it.
    if (!TakesArgument(spec.conversion)) {
      // An unknown conversion shows as it stands.
      out.append(p, after);
      p = after;
      continue;
    }
    const MsgArg* arg = next < args.size() ? &args[next] : nullptr;
    ++next;
    out += Convert(spec, arg);
    p = after;
  }
  // The last conversion can run past the limit before the loop stops, so the excess is cut here.
  if (out.size() > limit) out.resize(limit);
  return out;
}
