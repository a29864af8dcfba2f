// The Lookup dialog, which lists a field's lookup codes and lets the user
// pick one, and the Valid Values dialog, which explains the range or the
// set of characters the field accepts.
#pragma once

#include <string>

#include "db/dictionary/DictRecords.h"
#include "services/dialogs/AppDialog.h"

class DataDictionary;

class LookupDialog : public AppDialog {
 public:
  // `value` holds the current code on entry and, after OK with a row
  // chosen, the chosen code; `size` is its size with the terminator.
  LookupDialog(owl::Window* parent, DataDictionary& dictionary, const FieldDef& field, char* value, int size);
  void SetupWindow() override;
  void Ok(owl::Message& msg) override;
  void DefChildProc(owl::Message& msg) override;

 private:
  DataDictionary& dictionary_;
  FieldDef field_;
  char* value_;
  int size_;
};

class ValidValuesDialog : public AppDialog {
 public:
  // `title`: the control's title, naming the field in the text.
  ValidValuesDialog(owl::Window* parent, DataDictionary& dictionary, const FieldDef& field,
                    std::string title);
  void SetupWindow() override;

 private:
  DataDictionary& dictionary_;
  FieldDef field_;
  std::string title_;
};
