// The style list of the label and envelope dialogs: the names of the
// styles of _STYLES of one category (and type), in the table's order,
// with an optional extra entry such as "(untitled)" first.
#pragma once

#include <string>

#include "platform/owl/ComboBox.h"

class ReportManager;

class StyleComboBox : public owl::ComboBox {
 public:
  // A combo box of a dialog resource, listing through `reports`.
  StyleComboBox(owl::Window* parent, int resourceId, ReportManager* reports);
  // A drop-down list made at that place of the parent.
  StyleComboBox(owl::Window* parent, int id, int x, int y, int w, int h, ReportManager* reports);

  // Lists the styles of the category and type (type -1: any), after
  // `extra` when it is not null.
  void Fill(int category, int type, const char* extra);
  // Selects the entry of exactly that name (a name that merely begins
  // another does not match it); without one the extra entry when there
  // is one. With `notify` the parent hears CBN_SELCHANGE.
  void SelectStyle(const std::string& name, bool notify);
  bool HasExtra() const { return hasExtra_; }
  // The entry of that name (the same name in another case when none is
  // exactly it), or -1.
  int IndexOf(const std::string& name) const;

 private:
  ReportManager* reports_;
  bool hasExtra_ = false;
};
