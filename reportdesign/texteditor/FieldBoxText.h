// What an element editor shows for its text: each field token as a box
// holding "{" + the field's text + "}", by the editor's display mode, and
// the stored position of every shown character, so that the caret and the
// mouse can go from one to the other. Tokens of other kinds show nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

class DataView;
class ElementText;

// Display modes of field boxes.
constexpr int kShowStoredName = 0;   // "Extended ID"
constexpr int kShowFieldId = 1;      // "Short ID"
constexpr int kShowDescription = 2;  // "Name"
constexpr int kShowSample = 3;       // "Sample Data"

// The sample value of a field name (display mode 3).
using SampleText = std::function<std::string(const std::string& name)>;

// The text of a field's box: the stored name with "?" when it is no field
// of the view; in mode 3 the sample; in modes 1 and 2 for a database field
// its id or description, with "+" when the view knows it under another
// name; otherwise the stored name.
std::string FieldBoxText(const std::string& name, const DataView* view, int mode, const SampleText& sample);

struct FieldSpan {
  int begin;   // display index of the "{"
  int end;     // display index behind the "}"
  int offset;  // stored offset of the token
};

struct DisplayLine {
  std::string text;
  // Display index of each stored offset of the line, from its head to its
  // end inclusive; an offset inside a token maps to the token's box.
  std::vector<int> indexOf;
  std::vector<FieldSpan> fields;
  int head = 0;  // stored offset of the line's first byte
};

DisplayLine ExpandLine(const ElementText& text, int line, int mode, const SampleText& sample);
