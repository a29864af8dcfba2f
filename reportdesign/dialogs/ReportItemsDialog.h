// The Report Elements and Report Regions lists (both on resource 5100):
// the names of the report's elements or regions in list order ("untitled"
// for an empty name) and an empty last line for the place after the last
// one, with Add, Insert, Edit, Delete and Close. Every change goes through
// the editor's operations (ReportItemEditor), and the list is kept in step
// with the report after each.
//
// Running one from the editor (commands 503 and 502):
//   ReportElementsDialog dialog(editorWindow, itemEditor);  // or ReportRegionsDialog
//   dialog.Execute();
#pragma once

#include <windows.h>

#include <string>

#include "reportdesign/dialogs/ItemChecks.h"
#include "services/dialogs/AppDialog.h"

class ReportItemEditor;
class Report;

class ReportItemsDialog : public AppDialog {
 public:
  ReportItemsDialog(owl::Window* parent, ReportItemEditor& editor);

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }
  void SetupWindow() override;

  void UpdateButtons();

 protected:
  virtual int ItemCount() const = 0;
  virtual std::string ItemName(int index) const = 0;
  virtual ListButtons Buttons(int lines, int selection) const = 0;
  // Add (`append`) or Insert at the selected line.
  virtual void NewItem(int line, bool append) = 0;
  virtual void EditItem(int index) = 0;
  virtual void DeleteItem(int index) = 0;

  static std::string ShownName(const std::string& name) { return name.empty() ? "untitled" : name; }
  void Fill();
  int Lines() const;
  int Selection() const;
  void InsertLine(int index, const std::string& name);
  void ReplaceLine(int index, const std::string& name);
  void RemoveLine(int index);

  ReportItemEditor& editor_;
  Report& report_;

 private:
  void CmAdd(owl::Message& msg);
  void CmInsert(owl::Message& msg);
  void CmEdit(owl::Message& msg);
  void CmDelete(owl::Message& msg);
  void CmClose(owl::Message& msg);
  void ListNotice(owl::Message& msg);
};

class ReportElementsDialog : public ReportItemsDialog {
 public:
  ReportElementsDialog(owl::Window* parent, ReportItemEditor& editor);
  void NewElement(int index);

 protected:
  int ItemCount() const override;
  std::string ItemName(int index) const override;
  ListButtons Buttons(int lines, int selection) const override;
  void NewItem(int line, bool append) override;
  void EditItem(int index) override;
  void DeleteItem(int index) override;
};

class ReportRegionsDialog : public ReportItemsDialog {
 public:
  ReportRegionsDialog(owl::Window* parent, ReportItemEditor& editor);
  void SetupWindow() override;
  // -1 appends.
  void NewRegion(int index);

 protected:
  int ItemCount() const override;
  std::string ItemName(int index) const override;
  ListButtons Buttons(int lines, int selection) const override;
  void NewItem(int line, bool append) override;
  void EditItem(int index) override;
  void DeleteItem(int index) override;
};
