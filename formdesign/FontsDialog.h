// The Fonts dialog: several named fonts edited at once, one row of the
// owner-drawn role list per font role, each drawn in its own font (at most
// 24 points). Size, Bold and Italic edit the selected role; "Use Default"
// makes a role follow the default role; "Select Font..." opens the common
// font chooser. The decisions are FontRoleSet's; OK writes every font and
// flag back into the caller's roles, Cancel writes nothing.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "formdesign/FontRoleSet.h"
#include "services/dialogs/AppDialog.h"

class AppFont;
class NumericEdit;

namespace owl {
class ListBox;
}

class FontsDialog : public AppDialog {
 public:
  // `maxPoints` 0 sets no limit.
  FontsDialog(owl::Window* parent, int count, FontRole* roles, int maxPoints);
  ~FontsDialog() override;

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }

  void SetupWindow() override;
  void Ok(owl::Message& msg) override;
  void DefWndProc(owl::Message& msg) override;
  void DrawItem(DRAWITEMSTRUCT& item) override;

  int Current() const { return current_; }
  const FontRoleSet& Roles() const { return roles_; }

 private:
  void AddRoleItem(int role);
  void BuildRoleFont(int role, bool refresh);
  void ShowRole(int role);
  void ShowSample(int role);
  void FillSizes(int role);
  // Reads the size, Bold and Italic into the current role; false (with
  // the message, the focus in the size edit) when the size is refused.
  bool ReadControls();
  // After an edit of the current role: its item, its followers' and the
  // sample renewed.
  void Refresh(const std::vector<int>& changed);

  void RoleListNotify(owl::Message& msg);
  void StyleChanged(owl::Message& msg);
  void UseDefaultClicked(owl::Message& msg);
  void ChooseFontForRole(owl::Message& msg);
  void MeasureRoleItem(MEASUREITEMSTRUCT& item);
  void DrawRoleItem(const DRAWITEMSTRUCT& item);
  void DrawSample(const DRAWITEMSTRUCT& item);

  FontRoleSet roles_;
  std::vector<std::unique_ptr<AppFont>> fonts_;
  std::vector<SIZE> itemSizes_;
  std::unique_ptr<AppFont> sampleFont_;
  owl::ListBox* roleList_;
  NumericEdit* sizeEdit_;
  int current_ = -1;
  COLORREF colour_ = 0;
};

// The font enumeration callback that collects a face's sizes.
int CALLBACK FONTSPROC(const LOGFONTA* logFont, const TEXTMETRICA* metrics, DWORD fontType, LPARAM data);
