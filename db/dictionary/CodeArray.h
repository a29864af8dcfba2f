// A code list: the validation records of a table's fields as DdCode
// entries, keyed on the table id and then the field id, so that entries of
// one field keep the order in which they were added. The list owns every
// entry's description.
#pragma once

#include <memory>

#include "db/fields/FixedText.h"
#include "db/dictionary/KArray.h"

// The entry of a code list (44 bytes as the program counts its arrays).
struct DdCode {
  char tableId[kIdWidth];
  char fieldId[kIdWidth];
  char recordType[5];
  char code[17];
  char* description;  // NUL-terminated, owned by the list holding the entry
};

template <>
struct SArrayElement<DdCode, void> {
  static constexpr int kSize = 44;
  static constexpr bool kStreamable = false;
};

class CodeArray : public KArray<DdCode> {
 public:
  CodeArray();
  ~CodeArray() override;

  // Adds an entry whose strings are cut to their widths (8, 8, 4 and 16
  // characters) and whose description is a copy of `description` (null
  // counts as empty). Answers the index or a negative code of SArray.
  int AddCode(const char* tableId, const char* fieldId, const char* recordType, const char* code,
              const char* description);

  // As KArray's, freeing the descriptions of the entries that go.
  int Remove(int index) override;
  void Clear() override;
};

std::unique_ptr<CodeArray> NewCodeArray();
// Frees the list with its descriptions and nulls the reference.
void FreeCodeArray(std::unique_ptr<CodeArray>& list);
