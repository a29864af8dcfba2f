// The New Database dialog (1509): collects the id, description and
// directory of a database to be created, creating the directory when the
// user agrees, and shows the dictionary file the entries name. The caller
// builds the database from the request it fills on OK.
#pragma once

#include <windows.h>

#include <string>

#include "services/dialogs/AppDialog.h"

class FileDialogs;

// What the dialog fills on OK; the caller may preset the directory.
struct NewDatabaseRequest {
  std::string databaseId;   // 1 to 7 characters
  std::string description;  // 1 to 32 characters
  std::string directory;    // as typed: the database's directory
};

class NewDatabaseDialog : public AppDialog {
 public:
  // `dialogs` shows the directory browser (null: Windows' own).
  NewDatabaseDialog(owl::Window* parent, int resourceId, NewDatabaseRequest& request,
                    FileDialogs* dialogs = nullptr);

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }

  void SetupWindow() override;
  // Checks the entries in order; the first failure is shown and its edit
  // takes the focus with its text selected, and the dialog stays.
  void Ok(owl::Message& msg) override;

  // The dictionary file the entries name, in the path static.
  void UpdatePath();
  // Lets the user choose the directory with the Save As dialog.
  void BrowseDirectory();

  // The hook of the Save As dialog used as a directory chooser.
  static UINT_PTR CALLBACK FILEOPENHOOKPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  // Puts the text into the directory edit with its end in sight.
  void ShowDirectory(const std::string& directory);
  void EntryChanged(owl::Message& msg);
  void CmBrowse(owl::Message& msg);
  std::string ItemText(int id) const;
  // Shows message `id` (with `argument` when given) and puts the focus on
  // the edit, its text selected.
  void Refuse(int id, int edit, const char* argument = nullptr);

  NewDatabaseRequest& request_;
  FileDialogs* dialogs_;
};
