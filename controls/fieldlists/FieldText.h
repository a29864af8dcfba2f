// The texts of field entries in lists and combo boxes: a field's name and
// description composed for a display mode, with a tab between the two
// columns, and the name and description read back from such a text.
#pragma once

#include <string>

// Display modes of field lists and value combos.
constexpr int kFieldShowName = 0;
constexpr int kFieldShowDescription = 1;
constexpr int kFieldShowNameDescription = 2;
constexpr int kFieldShowDescriptionName = 3;

// Mode 0 the name and a tab, 1 the description and a tab, 2 name, tab,
// description, 3 description, tab, name; a leading tab (an empty first
// part) is dropped.
std::string ComposeFieldText(const std::string& name, const std::string& description, int mode);
// Part 1 is the text up to the first tab, part 2 the text after it; a text
// without a tab is, whole, both its parts.
std::string FieldTextPart(const std::string& text, int part);
// The name: part 1 in modes 0 and 2, part 2 in mode 3, empty in mode 1.
std::string FieldTextName(const std::string& text, int mode);
// The description: part 1 in modes 1 and 3, part 2 in mode 2, empty in mode 0.
std::string FieldTextDescription(const std::string& text, int mode);
