// The text box of a form: a multi-line edit box, with an optional vertical
// scroll bar, that always shows its field's plain text.
#pragma once

#include "forms/controls/FormEditBox.h"

class FormTextBox : public FormEditBox {
 public:
  FormTextBox(owl::Window* parent, int id, const ControlDesc& desc, const ControlStyle& style,
              ControlHost* host, DatabaseView* view, DataDictionary* dictionary);

  const char* GetClassName() const override { return "edit"; }
  void DefWndProc(owl::Message& msg) override;
  void LoadValue() override;
};
