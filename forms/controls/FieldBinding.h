// The tie of one form control to one field of its form's view: finding the
// field by name, the text a control shows for the field's value and the
// value it stores from a control's text. The control window holds one and
// moves the text between it and its edit window; what a control may type
// is decided here too.
#pragma once

#include <string>

class DataDictionary;
class DatabaseView;
class Field;

// Answers of StoreText.
constexpr int kStoreOk = 0;
constexpr int kStoreUnbound = 1;
constexpr int kStoreRefused = 2;

// Whether a box takes a typed character for a field of that input case
// control: digits-only (3) takes control characters and "0123456789 ./+-()"
// only; the others take everything.
bool AcceptsTypedChar(int caseControl, unsigned char c);

class FieldBinding {
 public:
  // Drops any field, then binds to the view's field of that name; stays
  // unbound without a view or when the view has no such field.
  void Bind(DatabaseView* view, const std::string& fieldName);
  void Unbind();

  bool IsBound() const { return field_ != nullptr; }
  Field* GetField() const { return field_; }
  int GetFieldIndex() const { return fieldIndex_; }
  DatabaseView* GetView() const { return view_; }
  // The field belongs to a linked member table: the control only shows it.
  bool IsFromLinkedTable() const;
  // Bytes of the field's text with its terminator: its declared size, or
  // the type's default edit length when declared 0; 0 unbound.
  int TextLimit() const;
  // The field's input case control asks for upper case.
  bool WantsUpperCase() const;

  // The text for the field's current value. A display-only control on a
  // lookup-validated field shows the code's description when there is one.
  // Empty when unbound.
  // The dictionary gives the description; without one the code is shown.
  std::string LoadText(bool displayOnly, DataDictionary* dictionary) const;
  // The text box shows the plain text whatever the field's validation.
  std::string LoadPlainText() const;
  // kStoreUnbound, kStoreRefused when the field does not take the text.
  int StoreText(const char* text) const;
  // The control's text differs (case counts) from the field's text; never
  // for an unbound control.
  bool Differs(const char* controlText) const;

  // AcceptsTypedChar for the bound field; everything when unbound.
  bool AcceptsChar(unsigned char c) const;

 private:
  DatabaseView* view_ = nullptr;
  Field* field_ = nullptr;
  int fieldIndex_ = -1;
};
