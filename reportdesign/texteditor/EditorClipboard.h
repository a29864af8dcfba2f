// The element editor's clipboard text. Copy writes the registered format
// "RepEditorCBFormat": the selected characters as stored, line breaks as
// single 0x0D bytes, each field token as "{" + its stored name (+ "?" when
// the name is no field of the report's view) + "}", other tokens left out,
// and one terminating 0x00. Paste reads that format, or plain CF_TEXT
// without field names; either is read only within the block's size and
// loses every control byte but tab and the line end, so that pasted text
// never carries a token delimiter.
#pragma once

#include <cstddef>
#include <string>

constexpr const char* kEditorClipFormat = "RepEditorCBFormat";

// The text of a clipboard block of `size` bytes: up to its first NUL, or
// the whole block when it has none.
std::string ReadClipBlock(const char* data, size_t size);
// Line ends (CR LF, LF or CR) become single carriage returns; tab stays;
// every other byte below 32, and 127, goes.
std::string CleanPastedText(const std::string& text);
