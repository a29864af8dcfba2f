// EditWin: the child window of the report editor in which the text of one
// report element is shown and edited: the caret, mouse and Shift
// selection, field boxes, tab marks, moving to the neighbouring element's
// editor, the "Element" and "Selection" context menus, the clipboard and
// the element's dialogs. The decisions are ElementText's and EditLayout's;
// the window turns messages into calls on them and draws the result in
// report units (1000 an inch) under the host's magnification.
//
// The host (EditWinHost.h) is the parent window; it tells the editor its
// zoom, display mode and options and hears the EWN_... notifications.
// Focus states: unfocused (no caret, selection drawn plainly) and focused
// (caret, selection highlighted). A free-standing editor (no element)
// edits a text of its own.
//
// Creating one over an element, the host being its parent:
//   auto* editor = new EditWin(this, this, kEditWinFirstId + element->def.Id(),
//                              report, element);
//   editor->Create();  // sizes itself (DeviceSize()); the host places it
// The host calls Refresh() after a change of magnification, display mode,
// options or the element's tabs or margins, InsertField() for its Insert
// Field command and ShowStatus(true) when the editor becomes current; it
// offers the accelerator commands Cut, Copy, Paste and Delete (24320,
// 24321, 24322, 24324) to the focused editor.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/owl/Window.h"
#include "reportdesign/texteditor/DcTextMeasure.h"
#include "reportdesign/texteditor/EditLayout.h"
#include "reportdesign/texteditor/EditWinHost.h"
#include "reportdesign/texteditor/EditorFrame.h"
#include "reportdesign/texteditor/ElementText.h"
#include "services/fonts/AppFont.h"

class Report;
class ReportElement;

class EditWin : public owl::Window {
 public:
  // `element` null makes a free-standing editor; `report` is the element's.
  EditWin(owl::Window* parent, EditWinHost* host, int id, Report* report, ReportElement* element);
  ~EditWin() override;

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }
  const char* GetClassName() const override { return "EditWin"; }
  void GetWindowClass(WNDCLASSA& wc) override;
  void SetupWindow() override;
  void Destroy() override;
  void Paint(HDC dc, bool erase, PAINTSTRUCT& ps) override;

  // Takes another element (the text stays the one bound at creation);
  // posts EWN_SIZECHANGED when the size changed.
  void SetElement(ReportElement* element);
  // Rebuilds font, tabs, margins and options, repaints; 1 when the device
  // size changed.
  int Refresh();
  // The host's Insert Field command: the data view's field at that index.
  void InsertField(int viewFieldIndex);
  void ShowStatus(bool on);

  ReportElement* Element() const { return element_; }
  ElementText& Text() { return *text_; }
  const EditLayout& Layout() const { return *layout_; }
  bool HasFocus() const { return hasFocus_; }
  // Device size as last computed.
  SIZE DeviceSize() const { return SIZE{lastWidth_, lastHeight_}; }
  // Where the caret stands, device pixels of this window.
  POINT CaretPoint() const { return caretPoint_; }
  // Union of what was drawn highlighted at the last paint.
  const RECT& SelectionRect() const { return selectionRect_; }
  // The item under the last click (offset, -1 none) and what it is.
  int HitPos() const { return hitPos_; }
  int HitItem() const { return hitItem_; }

  // Takes the caret from a neighbouring editor: the position nearest to
  // `screenX` on the last line (`fromBelow`) or the first, then the focus.
  void TakeCaret(int screenX, bool fromBelow);

 private:
  void WMSetFocus(owl::Message& msg);
  void WMKillFocus(owl::Message& msg);
  void WMLButtonDown(owl::Message& msg);
  void WMMouseMove(owl::Message& msg);
  void WMLButtonUp(owl::Message& msg);
  void WMRButtonDown(owl::Message& msg);
  void WMChar(owl::Message& msg);
  void WMKeyDown(owl::Message& msg);
  void WMSetCursor(owl::Message& msg);
  void WMInitMenuPopup(owl::Message& msg);
  void WMMenuSelect(owl::Message& msg);
  void WMGetDlgCode(owl::Message& msg);
  void CmCollapse(owl::Message& msg);
  void CmDataView(owl::Message& msg);
  void CmEditElement(owl::Message& msg);
  void CmEditRegion(owl::Message& msg);
  void CmToReportEditor(owl::Message& msg);
  void CmEditFilter(owl::Message& msg);
  void CmEditFont(owl::Message& msg);
  void CmCut(owl::Message& msg);
  void CmCopy(owl::Message& msg);
  void CmPaste(owl::Message& msg);
  void CmDelete(owl::Message& msg);

  void Notify(int code, bool post);
  // Tells the text how much the stored report may still grow by.
  void TakeRoom();
  void InitMetrics();
  int CalcRect();
  // Finishes an edit in the window: beep, size, repaint, caret.
  void AfterEdit(const EditResult& result);
  void Moved(bool moved);
  void MoveLine(int d);
  void MoveToNeighbour(int d);
  void PlaceCaret(bool scroll);
  void MakeCaret();
  // Point (device) to logical units of this window, and back.
  POINT ToUnits(POINT device) const;
  POINT ToDevice(POINT units) const;
  int LineAt(int unitsY) const;
  LineHit HitTest(POINT device);
  bool HitSelection(POINT device) const;
  int Copy();
  void Paste();
  void ShowPopup(const char* name, POINT device);
  bool OwnPopup(HMENU popup) const;
  // The device context set up with the mapping and the element's font.
  void SetMapping(HDC dc, bool magnified) const;

  EditWinHost* host_;
  Report* report_;
  ReportElement* element_;
  std::unique_ptr<TokenBuffer> ownText_;
  std::vector<FieldRef> ownRefs_;
  int ownModified_ = 0;
  std::unique_ptr<ElementText> text_;
  // Measures in the element's font under the magnified mapping.
  HDC measureDc_ = nullptr;
  std::unique_ptr<DcTextMeasure> measure_;
  std::unique_ptr<EditLayout> layout_;
  std::unique_ptr<AppFont> font_;
  std::vector<TabStop> noTabs_;

  int lastHeight_ = 100;
  int lastWidth_ = 0;
  int zoom_ = 100;
  int zoomBase_ = 100;
  int dpiX_ = 96;
  int dpiY_ = 96;
  int lineHeight_ = 1;
  int fontLineHeight_ = 1;
  int boxHeight_ = 1;
  EditorFrame frame_;
  bool drawFrame_ = false;
  bool showTabMarks_ = false;
  int tabMarkWidth_ = 0;
  int tabMarkHeight_ = 0;
  HPEN framePen_ = nullptr;
  POINT caretPoint_{0, 0};
  RECT selectionRect_{0, 0, 0, 0};
  bool hasFocus_ = false;
  bool destroying_ = false;
  int hitPos_ = -1;
  int hitItem_ = 0;
};
