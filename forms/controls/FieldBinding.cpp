/*
 * Ties a control to one field of a view and moves text between them. Bind finds the field and its
 * index; the other methods test field_ first, so an unbound control gets harmless defaults instead
 * of a null access. The view owns the lookup, and this class just keeps pointers, which must not
 * outlive what they point to.
 */
#include "forms/controls/FieldBinding.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "db/dictionary/DataDictionary.h"
#include "db/views/DatabaseView.h"
#include "db/fields/Field.h"

namespace {

// Input case controls of a field definition.
constexpr int kCaseUpper = 1;
constexpr int kCaseDigits = 3;

const char kDigitsOnlyChars[] = "0123456789 ./+-()";

}  // namespace

void FieldBinding::Bind(DatabaseView* view, const std::string& fieldName) {
  Unbind();
  view_ = view;
  if (!view_) return;
  const string name(fieldName.c_str());
  field_ = view_->FindField(name);
  if (!field_) return;
  fieldIndex_ = view_->FindFieldIndex(name);
}

// view_ is kept, so GetView still answers after unbinding.
void FieldBinding::Unbind() {
  field_ = nullptr;
  fieldIndex_ = -1;
}

bool FieldBinding::IsFromLinkedTable() const {
  // The index is checked against the view's present field count before it is used on the
  // definitions.
  if (!field_ || !view_ || fieldIndex_ < 0 || fieldIndex_ >= view_->GetFieldCount()) return false;
  return (view_->GetFieldDefs()[fieldIndex_].Flags() & kFieldFromLink) != 0;
}

int FieldBinding::TextLimit() const {
  if (!field_) return 0;
  // A field declared without a size (a dictionary made elsewhere) is typed
  // with its type's usual edit length rather than not at all.
  int size = field_->GetSize();
  if (size == 0) size = DataDictionary::DefaultEditLength(field_->GetType());
  return size + 1;
}

bool FieldBinding::WantsUpperCase() const {
  return field_ && field_->GetFieldDef().CaseControl() == kCaseUpper;
}

std::string FieldBinding::LoadText(bool displayOnly, DataDictionary* dictionary) const {
  if (!field_) return std::string();
  std::string code = field_->TextOf();
  const FieldDef& def = field_->GetFieldDef();
  if (displayOnly && dictionary && def.Validation() == kValidateLookup) {
    // A description can be much longer than its code: a two-character code has a TextLimit of 3,
    // so the buffer gets at least 80 bytes.
    std::vector<char> description(static_cast<size_t>(std::max(TextLimit(), 80)), '\0');
    if (dictionary->LookupCode(def.TableId().c_str(), def.Id().c_str(), code.c_str(), description.data(),
                               static_cast<int>(description.size())) == 0 &&
        description[0] != '\0')
      return description.data();
  }
  return code;
}

std::string FieldBinding::LoadPlainText() const { return field_ ? field_->TextOf() : std::string(); }

int FieldBinding::StoreText(const char* text) const {
  if (!field_) return kStoreUnbound;
  // A null text is stored as an empty one, and Differs compares it the same way.
  return field_->SetText(text ? text : "") == kFieldOk ? kStoreOk : kStoreRefused;
}

bool FieldBinding::Differs(const char* controlText) const {
  if (!field_) return false;
  return field_->TextOf() != (controlText ? controlText : "");
}

bool AcceptsTypedChar(int caseControl, unsigned char c) {
  // Control characters such as backspace must pass or the box could not be edited. This also keeps
  // 0 away from strchr, which would match it with the string's terminator.
  if (caseControl != kCaseDigits || c < 32) return true;
  return std::strchr(kDigitsOnlyChars, c) != nullptr;
}

bool FieldBinding::AcceptsChar(unsigned char c) const {
  return !field_ || AcceptsTypedChar(field_->GetFieldDef().CaseControl(), c);
}
