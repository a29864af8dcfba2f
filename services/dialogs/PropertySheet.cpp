/*
 * Runs a dialog whose pages take turns in one area under an owner-drawn list box that serves as
 * the tab strip. SetupWindow measures the area, fills the strip and makes the page objects, then
 * posts a selection change; DefChildProc turns that, like a user's click, into SelectPage, which
 * hides the old page and shows the new one. The strip's selection moves first and current_ follows
 * in SelectPage, so the two can differ for a moment, and the painting code allows for that.
 * Drawing is split between DrawTab, inside the strip, and PaintFrame, on the sheet around the
 * page.
 */
#include "services/dialogs/PropertySheet.h"

#include <algorithm>

#include "services/help/HelpMessages.h"
#include "base/Tokenizer.h"

namespace {

// Bounds both the whole caption list read in SetupWindow and the single caption drawn by DrawTab.
constexpr int kCaptionsLength = 160;
// The page area starts at least this far below the tab strip.
constexpr int kPageGap = 10;
// Height of the strip under each tab that opens it to the page.
constexpr int kStripHeight = 4;
constexpr int kTabCorner = 10;

// The child's rectangle in the parent's client coordinates, mapped from the screen as two points;
// all zero when there is no child.
RECT ChildRect(HWND parent, HWND child) {
  RECT r = {0, 0, 0, 0};
  if (child && GetWindowRect(child, &r)) MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// LineTo leaves out the end point, so callers pass an end one pixel past the last one drawn, or
// the corner where the next line starts.
void Line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

void Fill(HDC dc, int left, int top, int right, int bottom, int color) {
  RECT r = {left, top, right, bottom};
  FillRect(dc, &r, GetSysColorBrush(color));
}

}  // namespace

// startPage is a page's template id, not its index: for sheet 200 the first page is 201. A derived
// sheet has to set pageCount_ before SetupWindow, which reads it.
PropertySheet::PropertySheet(owl::Window* parent, int sheetId, int startPage)
    : AppDialog(parent, sheetId), tabs_(new PropertyTabs(this)), sheetId_(sheetId), startPage_(startPage) {}

PropertySheet::~PropertySheet() = default;

PropertyPage* PropertySheet::Page(int index) const {
  // The index -1, current_ before the first page is shown, gives null, and SelectPage and
  // DefChildProc rely on it.
  if (index < 0 || index >= PageCount()) return nullptr;
  return pages_[static_cast<size_t>(index)].get();
}

std::unique_ptr<PropertyPage> PropertySheet::CreatePage(int resourceId) {
  return std::make_unique<PropertyPage>(this, resourceId);
}

void PropertySheet::SetupWindow() {
  AppDialog::SetupWindow();
  CenterOver(nullptr);
  HWND sheet = Handle();
  RECT tabs = TabsRect();

  // The placeholder only carries a position; its rectangle has to be taken before the window is
  // destroyed.
  if (HWND area = GetDlgItem(sheet, kPageAreaId)) {
    pageArea_ = ChildRect(sheet, area);
    DestroyWindow(area);
  }
  // With the strip's bottom at 40 the area starts at 50 or lower; a placeholder already below that
  // stays where it is.
  if (pageArea_.top < tabs.bottom + kPageGap) pageArea_.top = tabs.bottom + kPageGap;
  pageOrigin_ = {pageArea_.left, pageArea_.top};

  // One column a tab, the strip no wider than its tabs.
  int count = std::max(pageCount_, 1);
  // The division drops the remainder, so the strip is then narrowed to match: 400 pixels and 3
  // tabs give columns of 133 and a strip of 399.
  int width = (tabs.right - tabs.left) / count;
  tabs_->Send(LB_SETCOLUMNWIDTH, static_cast<WPARAM>(width));
  SetWindowPos(TabsHandle(), nullptr, 0, 0, count * width, tabs.bottom - tabs.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

  char captions[kCaptionsLength + 1] = "";
  GetDlgItemTextA(sheet, kCaptionsId, captions, sizeof captions);
  if (HWND captionsControl = GetDlgItem(sheet, kCaptionsId)) DestroyWindow(captionsControl);
  int selection = 0;
  Tokenizer split(captions);
  // Ends at pageCount_ pages or when the captions run out, whichever comes first, so a tab and its
  // page object are added together.
  while (PageCount() < pageCount_) {
    const char* caption = split.NextToken();
    if (!caption) break;
    int id = sheetId_ + 1 + PageCount();
    // When no page has the id startPage_, the selection stays on the first tab.
    if (id == startPage_) selection = PageCount();
    tabs_->AddString(caption);
    std::unique_ptr<PropertyPage> page = CreatePage(id);
    // The qualified call skips the override, so a derived CreatePage may return null for pages
    // that need nothing special, and pages_ never holds a null.
    if (!page) page = PropertySheet::CreatePage(id);
    pages_.push_back(std::move(page));
  }
  tabs_->SetSelIndex(selection);
  Post(WM_COMMAND, MAKEWPARAM(PropertyTabs::kControlId, LBN_SELCHANGE),
       reinterpret_cast<LPARAM>(TabsHandle()));
}

void PropertySheet::SelectPage() {
  int selection = tabs_->GetSelIndex();
  // Rejects an empty selection and a repeated choice of the current tab, so extra notifications
  // from the strip do nothing.
  if (selection < 0 || selection >= PageCount() || selection == current_) return;
  if (PropertyPage* old = Page(current_)) old->Hide();
  // Set before Show and the repaint, because PaintFrame keeps the strip under current_ open.
  current_ = selection;
  Page(current_)->Show();
  // The strip under the tab that was current closes again.
  PaintFrame(kPaintAll, nullptr, false);
}

void PropertySheet::TurnTo(int index) {
  if (!Page(index)) return;
  tabs_->SetSelIndex(index);
  // Called directly instead of waiting for a notification; should one follow, SelectPage finds the
  // page already current.
  SelectPage();
}

void PropertySheet::SetHelpContext(unsigned id) {
  // The first context is pushed and later ones replace it, so that closing
  // the pages pops exactly what the sheet put on the stack.
  unsigned action = contextPushed_ ? kHelpContextSet : kHelpContextPush;
  // The flag may change only after the action has been chosen from its old value.
  helpContext_ = id;
  contextPushed_ = true;
  if (HWND main = MainWindowHandle()) SendHelpContext(main, Handle(), id, action);
}

void PropertySheet::SavePages() {
  for (auto& page : pages_)
    if (page->GetState() == PropertyPage::kCreated) page->Save();
}

void PropertySheet::ClosePages() {
  for (auto& page : pages_)
    if (page->GetState() == PropertyPage::kCreated) page->Close();
  if (!contextPushed_) return;
  // Cleared before the pop, so that a second call does not pop again.
  contextPushed_ = false;
  if (HWND main = MainWindowHandle()) SendHelpContext(main, Handle(), helpContext_, kHelpContextPop);
}

void PropertySheet::Ok(owl::Message& msg) {
  // Every created page must agree before the first one saves, so a refusal leaves no page's data
  // half stored. Pages never shown have no controls and are not asked.
  for (auto& page : pages_)
    if (page->GetState() == PropertyPage::kCreated && !page->Validate()) return;
  SavePages();
  ClosePages();
  owl::Dialog::Ok(msg);
}

void PropertySheet::Cancel(owl::Message& msg) {
  ClosePages();
  owl::Dialog::Cancel(msg);
}

void PropertySheet::DefWndProc(owl::Message& msg) {
  switch (msg.message) {
    case WM_PAINT:
      PaintFrame(kPaintInPaint, nullptr, false);
      msg.result = 0;
      return;
    case WM_MEASUREITEM: {
      auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(msg.lParam);
      if (item.CtlType != ODT_LISTBOX || item.CtlID != PropertyTabs::kControlId) break;
      RECT r;
      // This message can arrive while the dialog is still being created, so the strip is looked up
      // by id in the message's window and not through tabs_.
      GetWindowRect(GetDlgItem(msg.hwnd, PropertyTabs::kControlId), &r);
      item.itemWidth = static_cast<UINT>((r.right - r.left) / std::max(pageCount_, 1));
      // An item as tall as the strip leaves one item to a column, which puts the tabs side by
      // side.
      item.itemHeight = static_cast<UINT>(r.bottom - r.top);
      msg.result = TRUE;
      return;
    }
    case kMsgSetupDone:
      MoveFocus(TabsHandle(), false);
      msg.result = 0;
      return;
    case PropertyTabs::kMsgPaintFrame:
      PaintFrame(kPaintAll, nullptr, false);
      msg.result = 0;
      return;
    default:
      break;
  }
  // Not AppDialog's: a sheet's help context follows its pages, not its
  // activation.
  owl::Dialog::DefWndProc(msg);
}

void PropertySheet::DefChildProc(owl::Message& msg) {
  // WM_COMMAND carries the control's id itself; for other child messages lParam is taken as the
  // control's window and the id is read from that.
  int id = msg.message == WM_COMMAND ? msg.CommandId() : GetDlgCtrlID(reinterpret_cast<HWND>(msg.lParam));
  if (id == PropertyTabs::kControlId) {
    if (msg.message == WM_COMMAND) SelectPage();
    msg.result = 0;
    return;
  }
  // The current page sees the message before the sheet does, and its 0 keeps AppDialog from
  // handling it.
  if (PropertyPage* page = Page(current_)) {
    if (page->Command(msg) == 0) {
      msg.result = 0;
      return;
    }
  }
  AppDialog::DefChildProc(msg);
}

void PropertySheet::DrawItem(DRAWITEMSTRUCT& item) {
  if (item.CtlType == ODT_LISTBOX && item.CtlID == PropertyTabs::kControlId) {
    // Windows sends item -1 for a list box without items, where there is no tab to draw.
    if (item.itemID != static_cast<UINT>(-1)) DrawTab(item);
    return;
  }
  AppDialog::DrawItem(item);
}

void PropertySheet::DrawTab(DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  RECT r = item.rcItem;
  bool selected = (item.itemState & ODS_SELECTED) != 0;
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);

  FillRect(dc, &r, face);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  HGDIOBJ oldBrush = SelectObject(dc, GetSysColorBrush(COLOR_BTNSHADOW));
  // The shape reaches 10 pixels below the item, which is as tall as the strip, so the lower round
  // corners are clipped and the tab stands open at its foot. The face drawn over it next is inset,
  // which leaves part of the shadow colour showing at the right.
  RoundRect(dc, r.left, r.top, r.right, r.bottom + 10, kTabCorner, kTabCorner);
  HPEN white = CreatePen(PS_SOLID, selected ? 2 : 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  SelectObject(dc, white);
  SelectObject(dc, face);
  if (selected)
    RoundRect(dc, r.left + 2, r.top + 2, r.right - 1, r.bottom + 10, kTabCorner, kTabCorner);
  else
    RoundRect(dc, r.left + 1, r.top + 1, r.right - 2, r.bottom + 10, kTabCorner, kTabCorner);
  // A pen must not be deleted while it is selected, so a stock pen takes its place first.
  SelectObject(dc, GetStockObject(BLACK_PEN));
  DeleteObject(white);
  // A gap between neighbouring tabs.
  Fill(dc, r.right - 1, r.top + 4, r.right, r.bottom, COLOR_BTNFACE);
  if (!selected) Line(dc, r.left, r.bottom - 1, r.right, r.bottom - 1);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);

  char caption[kCaptionsLength + 1] = "";
  // LB_GETTEXT takes no buffer size, so the length is checked first: 160 characters and the
  // terminator just fit, and a longer caption is left blank.
  if (SendMessageA(item.hwndItem, LB_GETTEXTLEN, item.itemID, 0) <= kCaptionsLength)
    SendMessageA(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(caption));
  int oldMode = SetBkMode(dc, TRANSPARENT);
  COLORREF oldColor = SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  DrawTextA(dc, caption, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  // The focus mark is redrawn with the whole tab, so it goes only on the
  // tab that has the focus.
  if (item.itemState & ODS_FOCUS) {
    RECT text = {0, 0, 0, 0};
    DrawTextA(dc, caption, -1, &text, DT_CALCRECT | DT_SINGLELINE);
    int w = text.right - text.left, h = text.bottom - text.top;
    // Centred like the text, with 2 pixels to spare at the sides and 1 above and below: a tab from
    // 0 to 100 with text 40 wide gets a mark from 28 to 72.
    RECT mark = {(r.left + r.right - w) / 2 - 2, (r.top + r.bottom - h) / 2 - 1,
                 (r.left + r.right + w) / 2 + 2, (r.top + r.bottom + h) / 2 + 1};
    DrawFocusRect(dc, &mark);
  }
  SetTextColor(dc, oldColor);
  SetBkMode(dc, oldMode);

  // ODA_SELECT also covers the tab that is losing the selection, whose strip has to be repainted
  // as well.
  if (selected || item.itemAction == ODA_SELECT) PaintFrame(static_cast<int>(item.itemID), &r, selected);
}

RECT PropertySheet::TabsRect() const { return ChildRect(Handle(), TabsHandle()); }

// Starts right at the strip's bottom edge, above the page area, so the gap between them lies
// inside the frame.
RECT PropertySheet::FrameRect() const {
  RECT tabs = TabsRect();
  return RECT{tabs.left, tabs.bottom, pageArea_.right, pageArea_.bottom};
}

void PropertySheet::PaintFrame(int mode, const RECT* tab, bool selected) {
  if (mode == kPaintInPaint) {
    PAINTSTRUCT ps;
    // BeginPaint also validates the window; painting through GetDC here would make WM_PAINT come
    // again and again.
    HDC dc = BeginPaint(Handle(), &ps);
    PaintFrameOn(dc, mode, tab, selected);
    EndPaint(Handle(), &ps);
  } else {
    HDC dc = GetDC(Handle());
    PaintFrameOn(dc, mode, tab, selected);
    ReleaseDC(Handle(), dc);
  }
}

void PropertySheet::PaintFrameOn(HDC dc, int mode, const RECT* tab, bool selected) {
  // Nothing to paint before the sheet is set up.
  if (IsRectEmpty(&pageArea_)) return;
  RECT f = FrameRect();
  RECT tabs = TabsRect();
  if (mode >= 0) {
    if (!tab) return;
    RECT r = *tab;
    // DrawTab passes the rectangle in the strip's own coordinates, while the frame is drawn in the
    // sheet's.
    MapWindowPoints(TabsHandle(), Handle(), reinterpret_cast<POINT*>(&r), 2);
    // The tab being left is still current_ until SelectPage runs, so its strip stays open until
    // the repaint there.
    PaintTabStrip(dc, r, selected || mode == current_);
    return;
  }

  // Clears a band along all four sides first, which wipes out old edge lines without touching the
  // controls further in.
  Fill(dc, f.left, f.top, f.right, f.top + kStripHeight, COLOR_BTNFACE);
  Fill(dc, f.left, f.top, f.left + kStripHeight, f.bottom, COLOR_BTNFACE);
  Fill(dc, f.right - kStripHeight, f.top, f.right, f.bottom, COLOR_BTNFACE);
  Fill(dc, f.left, f.bottom - kStripHeight, f.right, f.bottom, COLOR_BTNFACE);

  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  Line(dc, f.left, f.top, f.left, f.bottom - 1);
  Line(dc, f.left, f.bottom - 1, f.right - 1, f.bottom - 1);
  Line(dc, f.right - 1, f.bottom - 1, f.right - 1, f.top - 1);
  // The top edge runs only from the right corner back to the end of the tabs; under the tabs
  // PaintTabStrip decides what is drawn.
  Line(dc, f.right - 1, f.top - 1, tabs.right - 1, f.top - 1);
  HPEN white = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  SelectObject(dc, white);
  // White at the left and top and shadow at the right and bottom, one pixel inside the black
  // outline, make the page look raised.
  Line(dc, f.left + 1, f.bottom - 2, f.left + 1, f.top);
  Line(dc, f.left + 1, f.top, f.right - 2, f.top);
  HPEN grey = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  SelectObject(dc, grey);
  Line(dc, f.right - 2, f.top, f.right - 2, f.bottom - 2);
  Line(dc, f.left + 1, f.bottom - 2, f.right - 1, f.bottom - 2);
  SelectObject(dc, oldPen);
  DeleteObject(white);
  DeleteObject(grey);

  int selection = tabs_->GetSelIndex();
  // Goes last, because the white top line just drawn crosses the open tab and has to be erased
  // there.
  for (int i = 0; i < tabs_->GetCount(); ++i) {
    RECT r;
    if (tabs_->Send(LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r)) == LB_ERR) continue;
    MapWindowPoints(TabsHandle(), Handle(), reinterpret_cast<POINT*>(&r), 2);
    PaintTabStrip(dc, r, i == selection || i == current_);
  }
}

void PropertySheet::PaintTabStrip(HDC dc, const RECT& tab, bool open) {
  RECT f = FrameRect();
  Fill(dc, tab.left + 1, f.top, tab.right - 2, f.top + kStripHeight, COLOR_BTNFACE);
  if (open) return;
  HPEN white = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  HGDIOBJ oldPen = SelectObject(dc, white);
  Line(dc, tab.left, f.top, tab.right, f.top);
  SelectObject(dc, oldPen);
  DeleteObject(white);
}
