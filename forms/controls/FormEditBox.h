// The edit box of a form: one line of text bound to a view field, with an
// optional border in the 3-D look or an underline, upper case for fields
// that ask for it, and the typing filter of digits-only fields.
#pragma once

#include "forms/controls/FormControl.h"

class DataDictionary;

class FormEditBox : public FormControl {
 public:
  FormEditBox(owl::Window* parent, int id, const ControlDesc& desc, const ControlStyle& style,
              ControlHost* host, DatabaseView* view, DataDictionary* dictionary);

  const char* GetClassName() const override { return "EDIT"; }
  void SetupWindow() override;
  void DefWndProc(owl::Message& msg) override;
  void DefCommandProc(owl::Message& msg) override;

  void Bind(DatabaseView* view) override;
  void LoadValue() override;
  int StoreValue() override;
  bool IsModified() const override;
  bool IsDirty() const override;
  void DrawTitle(HDC dc) override;
  virtual void SetText(const char* text);
  virtual std::string GetText() const;

 protected:
  EditMetrics SizingMetrics() const override;
  // Sets ES_UPPERCASE on the creation style and the live window.
  void ApplyCase();

  DataDictionary* dictionary_;
  int textLimit_ = 0;
};
