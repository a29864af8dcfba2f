/*
 * Takes text from a raw clipboard block without reading past its size, even when no NUL ends it,
 * then filters it byte by byte.
 */
#include "reportdesign/texteditor/EditorClipboard.h"

#include <cstring>

std::string ReadClipBlock(const char* data, size_t size) {
  if (!data) return std::string();
  const void* nul = std::memchr(data, 0, size);
  return std::string(data, nul ? static_cast<const char*>(nul) - data : size);
}

std::string CleanPastedText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\r') {
      out += '\r';
      // The LF of a CR LF pair is skipped: "a\r\nb" gives "a\rb", one break.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += '\r';
    } else if (c == '\t' || (c >= 32 && c != 127)) {
      out += static_cast<char>(c);
    }
  }
  return out;
}
