// A tabbed dialog. Its template (the sheet resource) holds the tab strip
// (control 100), a placeholder for the page area (101) and the tab captions
// separated by "," (104); page i has the template sheet id + 1 + i. Pages
// are made when the sheet is set up, their controls when first shown.
//
// OK asks every page whose controls exist to validate, then saves and
// closes them all; Cancel only closes them. The pages' help contexts go to
// the main window as the user turns the pages: the first is pushed, later
// ones replace it, and closing the pages pops it.
#pragma once

#include <windows.h>
// The system's property-sheet call is a macro of that name; the program's
// class takes the name.
#undef PropertySheet

#include <memory>
#include <vector>

#include "services/dialogs/AppDialog.h"
#include "services/dialogs/PropertyPage.h"
#include "services/dialogs/PropertyTabs.h"

class PropertySheet : public AppDialog {
 public:
  // Answered by the page frame's painting outside WM_PAINT.
  static constexpr int kPaintAll = -1;
  static constexpr int kPaintInPaint = -2;
  static constexpr int kPageAreaId = 101;
  static constexpr int kCaptionsId = 104;

  PropertySheet(owl::Window* parent, int sheetId, int startPage);
  ~PropertySheet() override;

  // Close on every page whose controls exist, then the help context's pop.
  virtual void ClosePages();
  // Save on every page whose controls exist, in tab order.
  virtual void SavePages();
  // Shows the page of the tab strip's selection when it is not current.
  virtual void SelectPage();
  // Makes id the sheet's help context and tells the main window.
  virtual void SetHelpContext(unsigned id);
  // The page object for a page template; derived sheets make their own.
  virtual std::unique_ptr<PropertyPage> CreatePage(int resourceId);
  // Paints the frame around the page area (mode kPaintInPaint inside
  // WM_PAINT, kPaintAll outside), or for mode i >= 0 the strip under tab i
  // (`tab` its rectangle in the tab strip).
  virtual void PaintFrame(int mode, const RECT* tab, bool selected);

  void SetupWindow() override;
  void DefWndProc(owl::Message& msg) override;
  void DefChildProc(owl::Message& msg) override;
  void DrawItem(DRAWITEMSTRUCT& item) override;
  void Ok(owl::Message& msg) override;
  void Cancel(owl::Message& msg) override;

  // Selects the tab of page index and shows that page.
  void TurnTo(int index);
  int CurrentPage() const { return current_; }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  PropertyPage* Page(int index) const;
  HWND TabsHandle() const { return tabs_->Handle(); }
  POINT PageOrigin() const { return pageOrigin_; }
  const RECT& PageArea() const { return pageArea_; }

 protected:
  int pageCount_ = 1;

 private:
  void DrawTab(DRAWITEMSTRUCT& item);
  // The tab strip's and the page frame's rectangles in client coordinates.
  RECT TabsRect() const;
  RECT FrameRect() const;
  void PaintFrameOn(HDC dc, int mode, const RECT* tab, bool selected);
  void PaintTabStrip(HDC dc, const RECT& tab, bool open);

  PropertyTabs* tabs_;  // a child object, deleted with the sheet
  int current_ = -1;
  RECT pageArea_ = {0, 0, 0, 0};
  int sheetId_;
  int startPage_;
  POINT pageOrigin_ = {0, 0};
  std::vector<std::unique_ptr<PropertyPage>> pages_;
  bool contextPushed_ = false;
};
