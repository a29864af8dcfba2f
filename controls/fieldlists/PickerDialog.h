// The base of the two-list chooser dialogs: available fields (list 1000)
// and selected fields (list 1001), read from comma lists of field names at
// set-up and written back on OK, with the Add (130), Insert (131), Delete
// (133), Delete All (138) and Add All (139) buttons, double clicks, drags
// between the lists and a divider between them that the user can drag.
// Derived dialogs decide which fields they list through the two accept
// hooks.
#pragma once

#include <windows.h>

#include "services/dialogs/AppDialog.h"
#include "base/RtString.h"
#include "controls/fieldlists/FieldListBox.h"
#include "controls/fieldlists/PickerLayout.h"

class Database;

// Flags.
constexpr uint16_t kPickerAvailableList = 0x0001;
constexpr uint16_t kPickerSelectedList = 0x0002;
constexpr uint16_t kPickerDragBack = 0x0010;  // selected into available; available text written
constexpr uint16_t kPickerDragIn =
    0x0020;                                // available into selected; the list buttons; selected text written
constexpr uint16_t kPickerStars = 0x0040;  // names may end in "*"
constexpr uint16_t kPickerSideBySide = 0x0100;
constexpr uint16_t kPickerStacked = 0x0200;

// Controls.
constexpr int kPickerAvailableId = 1000;
constexpr int kPickerSelectedId = 1001;
constexpr int kPickerAdd = 130;
constexpr int kPickerInsert = 131;
constexpr int kPickerDelete = 133;
constexpr int kPickerDeleteAll = 138;
constexpr int kPickerAddAll = 139;

class PickerDialog : public AppDialog {
 public:
  // The texts are the caller's comma lists (null for a list not wanted);
  // names resolve from `tableId` through the database's dictionary.
  PickerDialog(owl::Window* parent, int resourceId, string* availableText, string* selectedText,
               uint16_t flags, Database* database, const string& tableId);

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }
  void SetupWindow() override;
  void DefChildProc(owl::Message& msg) override;
  void DefWndProc(owl::Message& msg) override;
  void Ok(owl::Message& msg) override;

  // Whether a field named in the available (selected) text is listed.
  virtual bool AcceptsAvailableField(const FieldDef& def);
  virtual bool AcceptsSelectedField(const FieldDef& def);
  virtual void AddSelected();
  virtual void DeleteSelected();
  virtual void InsertSelected();
  virtual void AddAll();
  virtual void DeleteAll();
  virtual void UpdateButtons();
  virtual void ConnectLists();
  virtual void FillLists();
  virtual void SaveLists();
  virtual void TextToList(FieldListBox* list, const string& text);
  virtual void ListToText(FieldListBox* list, string& text);
  // Moves the divider outline (orientation kPickerSideBySide or
  // kPickerStacked) to the position; -1 only erases it.
  virtual void TrackDivider(int orientation, int position);
  virtual void EndDividerDrag(POINT point);
  virtual void LimitDivider(bool sideBySide, RECT& range, FieldListBox* first, FieldListBox* second);

  FieldListBox* AvailableList() const { return availableList_; }
  FieldListBox* SelectedList() const { return selectedList_; }
  uint16_t Flags() const { return flags_; }
  bool HasDivider() const { return (flags_ & (kPickerSideBySide | kPickerStacked)) != 0; }
  // In the dialog's client coordinates.
  const RECT& Divider() const { return divider_; }

 protected:
  void WMLButtonDown(owl::Message& msg);
  void WMMouseMove(owl::Message& msg);
  void WMLButtonUp(owl::Message& msg);

  Database* database_;
  string tableId_;

 private:
  FieldListBox* ListOfId(int id) const;
  bool SideBySide() const { return (flags_ & kPickerSideBySide) != 0; }
  int Orientation() const { return SideBySide() ? kPickerSideBySide : kPickerStacked; }
  void DrawOutline(HDC dc, int at);
  void FocusList(FieldListBox* list);

  FieldListBox* availableList_ = nullptr;
  FieldListBox* selectedList_ = nullptr;
  string* availableText_;
  string* selectedText_;
  uint16_t flags_;
  bool dividerDragging_ = false;
  int lastOutline_ = -1;
  int grabOffset_ = 0;
  RECT divider_{0, 0, 0, 0};
  RECT dragRange_{0, 0, 0, 0};
  FieldListBox* firstList_ = nullptr;
  FieldListBox* secondList_ = nullptr;
};
