// A dialog resource of the program read into memory, so that windows which
// are not dialog boxes (property pages, process windows, the report start-up
// dialog) can be laid out from dialog templates. Reads the two Win32 forms
// the resource compiler writes, DLGTEMPLATE and DLGTEMPLATEEX. Every count
// and length is checked against the size of the resource: a template that
// does not fit in it is not loaded, and nothing of it is kept.
//
// This file has no windows.h; LoadDialogTemplate (DialogResource.h) finds
// the resource in a module and measures the template's font.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class FontSpec;

// Style bit of a template that names its font.
constexpr uint32_t kDialogSetFont = 0x40;

// The dialog's own record: style, item count and rectangle in dialog units.
struct DialogHeader {
  uint32_t style = 0;
  uint32_t exStyle = 0;
  uint32_t helpId = 0;  // extended templates only
  uint16_t count = 0;
  int16_t x = 0;
  int16_t y = 0;
  int16_t cx = 0;
  int16_t cy = 0;
};

struct DialogItem {
  int16_t x = 0;
  int16_t y = 0;
  int16_t cx = 0;
  int16_t cy = 0;
  uint32_t id = 0;
  uint32_t style = 0;
  uint32_t exStyle = 0;
  uint32_t helpId = 0;  // extended templates only
  // "Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox" for the
  // predefined classes, empty for other class numbers, else the class name.
  std::string className;
  // A resource number given as text reads "#" and the number.
  std::string text;
  // The creation data; empty when there is none.
  std::vector<uint8_t> extraData;
};

class DialogTemplate {
 public:
  // Strings are cut to this many characters.
  static constexpr size_t kMaxText = 159;

  // An empty template that is not loaded.
  DialogTemplate() = default;
  // Reads the bytes of a dialog resource; `loaded` tells whether they held
  // a whole template.
  DialogTemplate(const uint8_t* data, size_t size);

  // The dialog's rectangle in dialog units.
  void GetRect(int& x, int& y, int& cx, int& cy) const;
  bool HasFont() const { return (header.style & kDialogSetFont) != 0; }
  // Face (cut to what a FontSpec holds) and points of the template's font,
  // with the bold flag added; 1. Callers use it only when the template has
  // a font.
  int GetFont(FontSpec& out) const;
  long GetBaseUnits() const { return baseUnits; }
  void SetBaseUnits(long units) { baseUnits = units; }
  int Count() const { return static_cast<int>(items.size()); }
  // Item i; the first item for an i outside the items, null without items.
  const DialogItem* GetItem(int i) const;

  DialogHeader header;
  bool extended = false;  // read from a DLGTEMPLATEEX
  std::string menuName;
  std::string className;
  std::string caption;
  int16_t pointSize = 0;  // 0 without a font
  std::string faceName;
  std::vector<DialogItem> items;
  bool loaded = false;
  // Low word the average character width of the template's font, high word
  // its height; set by whoever measures the font.
  long baseUnits = 0;

 private:
  bool Read(const uint8_t* data, size_t size);
};
