/*
 * Turns stored text into what the editor shows, one line at a time. ExpandLine copies plain
 * characters, has FieldBoxText word each field token, and records where every stored offset ends
 * up in the display.
 */
#include "reportdesign/texteditor/FieldBoxText.h"

#include "db/views/DataView.h"
#include "reportdesign/texteditor/ElementText.h"

std::string FieldBoxText(const std::string& name, const DataView* view, int mode, const SampleText& sample) {
  const int index = view ? view->FindField(string(name.c_str(), name.size())) : -1;
  if (index < 0) return name + "?";
  if (mode == kShowSample) return sample ? sample(name) : name;
  const ViewField* field = view->GetViewField(index);
  if ((mode == kShowFieldId || mode == kShowDescription) && field && field->kind == kViewFieldDatabase) {
    const std::string id = field->def.Id();
    std::string text = mode == kShowFieldId ? id : field->def.Description();
    // Marks a field whose name in the view differs from its database id.
    if (std::string(field->name.CStr()) != id) text += '+';
    return text;
  }
  return name;
}

// For "ab" and a token shown as "{Name}", the stored offsets 0 to 6 map to 0, 1, 2, 2, 2, 2, 8. A
// line number out of range gives an empty result, without even the end entry in indexOf.
DisplayLine ExpandLine(const ElementText& text, int line, int mode, const SampleText& sample) {
  DisplayLine out;
  TokenBuffer& buffer = const_cast<ElementText&>(text).Text();
  if (line < 0 || line >= buffer.NumLines()) return out;
  out.head = buffer.LineHead(line);
  const int end = buffer.LineTail(line);
  const char* data = buffer.PData();
  for (int i = out.head; i < end;) {
    out.indexOf.push_back(static_cast<int>(out.text.size()));
    if (data[i] != kTokenStart) {
      out.text += data[i++];
      continue;
    }
    const int start = i;
    const bool field = i + 2 < end && static_cast<unsigned char>(data[i + 1]) == kTokenField;
    const size_t index = field ? static_cast<unsigned char>(data[i + 2]) - kFirstFieldId : 0;
    if (field && index < text.Refs().size()) {
      const int begin = static_cast<int>(out.text.size());
      out.text += '{' + FieldBoxText(text.Refs()[index].name, text.View(), mode, sample) + '}';
      out.fields.push_back(FieldSpan{begin, static_cast<int>(out.text.size()), start});
    }
    // Offsets inside the token map to its box.
    for (++i; i < end && i < start + kTokenSize; ++i) out.indexOf.push_back(out.indexOf.back());
  }
  // The extra entry gives the line's end a display position, so a caret behind the last character
  // can be placed.
  out.indexOf.push_back(static_cast<int>(out.text.size()));
  return out;
}
