// The Form Links dialog: the windows linked to a data window, the desktop's
// other forms and lists that may be linked to it, and Link, Unlink and Edit,
// which change the window's links at once. The rows and buttons are
// FormLinksModel's.
#pragma once

#include <vector>

#include "forms/links/FormLinksModel.h"
#include "services/dialogs/AppDialog.h"

class Database;
class DataWindow;

class FormLinksDialog : public AppDialog {
 public:
  FormLinksDialog(owl::Window* parent, Database* database, DataWindow& window);
  void SetupWindow() override;
  void DefChildProc(owl::Message& msg) override;

 private:
  void Fill();
  void SetButtons();
  int SelectedLink() const;
  DataWindow* SelectedCandidate() const;
  void Link();
  void Unlink();
  void Edit();

  Database* database_;
  DataWindow& window_;
  // The desktop's other data windows when the lists were last filled; the
  // unlinked rows keep their index as item data.
  std::vector<DataWindow*> candidates_;
};

// The desktop's form and list windows other than `window`, topmost first.
std::vector<DataWindow*> DesktopDataWindows(const DataWindow& window);
// Whether `child` may follow `parent`: it follows no other window (a window
// has one link parent, which takes the link away when the child goes), and
// `parent` does not follow it, directly or through others (no ring).
bool MayFollow(const DataWindow& child, const DataWindow& parent);
