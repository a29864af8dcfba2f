/*
 * Builds an element's text in one pass over the lines, turning each braced name into an index in
 * the element's field references.
 */
#include "samples/ElementLines.h"

#include <cstring>
#include <string>
#include <vector>

void SetElementLines(ReportElement& element, std::initializer_list<const char*> lines) {
  std::vector<FieldRef>& refs = element.FieldRefs();
  std::string text;
  for (const char* line : lines) {
    if (!text.empty()) text += '\r';
    for (const char* p = line; *p; ++p) {
      // A brace left unclosed in its line stays plain text.
      const char* close = *p == '{' ? std::strchr(p, '}') : nullptr;
      if (!close) {
        text += *p;
        continue;
      }
      const std::string name(p + 1, close);
      size_t index = 0;
      while (index < refs.size() && refs[index].name != name) ++index;
      if (index == refs.size()) refs.push_back(FieldRef{kFieldRefKind, name, nullptr});
      // A new name after two existing references gets index 2, so id kFirstFieldId + 2.
      text +=
          {kTokenStart, static_cast<char>(kTokenField), static_cast<char>(kFirstFieldId + index), kTokenEnd};
      p = close;
    }
  }
  element.SetText(text.data(), text.size());
}
