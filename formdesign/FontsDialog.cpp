/*
 * Runs the Fonts dialog by moving values between its controls and a FontRoleSet. ShowRole loads
 * the current role into the controls, and ReadControls takes them back and has to succeed before
 * another role is selected or OK closes the dialog. Each role also has a list font and a measured
 * item size, which are renewed after a change so that the owner-drawn list shows it. The sizes
 * offered come from a font enumeration that fills the shared FontSizeList.
 */
#include "formdesign/FontsDialog.h"

#include <algorithm>

#include "controls/numeric/NumericEdit.h"
#include "controls/numeric/NumericText.h"
#include "formdesign/FontSizeList.h"
#include "formdesign/SelectFont.h"
#include "platform/owl/ListBox.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/fonts/AppFont.h"
#include "services/messages/MsgMgr.h"

namespace {

// The largest value of the 16-bit field that FontRoleSet stores points in.
constexpr int kLargestEditPoints = 32767;
constexpr int kSampleChars = 16;

NumericEditSpec SizeSpec(int maxPoints) {
  NumericEditSpec spec;
  spec.min = 1;
  spec.max = maxPoints > 0 ? maxPoints : kLargestEditPoints;
  spec.decimals = 0;
  spec.unitSuffix = "pt";
  spec.flags = kNumDefaultFlags | kNumShowSuffix;
  return spec;
}

// The fallback of 96 keeps the result positive; FONTSPROC receives it as its data and AddRaster
// divides by it.
int ScreenPixelsPerInch(HDC dc) {
  const int perInch = GetDeviceCaps(dc, LOGPIXELSY);
  return perInch > 0 ? perInch : 96;
}

}  // namespace

// Returns 1 to keep the enumeration going, even after a TrueType font, because the list itself
// ignores raster sizes from then on. Fonts of neither kind add nothing.
int CALLBACK FONTSPROC(const LOGFONTA*, const TEXTMETRICA* metrics, DWORD fontType, LPARAM data) {
  FontSizeList& sizes = SharedFontSizes();
  if (fontType & TRUETYPE_FONTTYPE)
    sizes.AddScalable();
  else if (fontType & RASTER_FONTTYPE)
    sizes.AddRaster(metrics->tmHeight, metrics->tmInternalLeading, static_cast<int>(data));
  return 1;
}

FontsDialog::FontsDialog(owl::Window* parent, int count, FontRole* roles, int maxPoints)
    : AppDialog(parent, IDD_FONTS), roles_(count, roles, maxPoints) {
  roleList_ = new owl::ListBox(this, IDC_FONTS_ROLES);
  sizeEdit_ = new NumericEdit(this, IDC_FONTS_SIZE, SizeSpec(maxPoints));
  // Both vectors get one entry per role here, so they can be indexed by role before the window
  // exists; the zero sizes stand until AddRoleItem measures the names.
  for (int i = 0; i < roles_.Count(); ++i) {
    fonts_.push_back(std::make_unique<AppFont>(roles_.ListFont(i), nullptr));
    itemSizes_.push_back(SIZE{0, 0});
  }
}

// Defined here because AppFont is only declared in the header, and destroying the unique_ptr
// members needs the complete type.
FontsDialog::~FontsDialog() = default;

const owl::MessageMap& FontsDialog::ClassMap() {
  static const owl::MessageMap map(&AppDialog::ClassMap(),
                                   {
                                       owl::OnChild(IDC_FONTS_ROLES, &FontsDialog::RoleListNotify),
                                       owl::OnChild(IDC_FONTS_SIZE, &FontsDialog::StyleChanged),
                                       owl::OnChild(IDC_FONTS_BOLD, &FontsDialog::StyleChanged),
                                       owl::OnChild(IDC_FONTS_ITALIC, &FontsDialog::StyleChanged),
                                       owl::OnChild(IDC_FONTS_USE_DEFAULT, &FontsDialog::UseDefaultClicked),
                                       owl::OnChild(IDC_FONTS_SELECT, &FontsDialog::ChooseFontForRole),
                                   });
  return map;
}

void FontsDialog::SetupWindow() {
  // The base setup comes first, since the steps below use the window handles of the dialog and its
  // controls.
  AppDialog::SetupWindow();
  CenterOver(nullptr);
  if (roles_.DefaultRole() < 0) ShowWindow(GetDlgItem(Handle(), IDC_FONTS_USE_DEFAULT), SW_HIDE);
  RECT list = {};
  GetClientRect(roleList_->Handle(), &list);
  // Tab stops are given in dialog units, 4 of which span one base character width, so the mapped
  // rectangle tells how many pixels 4 units take. A list 300 pixels wide with 6 pixels per 4 units
  // gets its stop at 150 * 4 / 6 = 100 units, half its width.
  RECT units = {0, 0, 4, 8};
  MapDialogRect(Handle(), &units);
  int tab = units.right > 0 ? (list.right / 2) * 4 / units.right : 0;
  roleList_->Send(LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tab));
  for (int i = 0; i < roles_.Count(); ++i) AddRoleItem(i);
  if (roles_.Count() > 0) {
    roleList_->SetSelIndex(0);
    current_ = 0;
  }
  // With no roles current_ is still -1, and ShowRole then blanks the controls.
  ShowRole(current_);
  FocusControl(roleList_, false);
}

void FontsDialog::AddRoleItem(int role) {
  HDC dc = GetDC(roleList_->Handle());
  HGDIOBJ old = SelectObject(dc, fonts_[static_cast<size_t>(role)]->Handle());
  const char* name = roles_.Name(role);
  SIZE extent = {0, 0};
  GetTextExtentPoint32A(dc, name, lstrlenA(name), &extent);
  SelectObject(dc, old);
  ReleaseDC(roleList_->Handle(), dc);
  // The size has to be stored before InsertString, because a list with items of varying height
  // asks for the measurement while inserting and MeasureRoleItem answers from this entry. The 2
  // extra pixels leave room for the offset at which DrawRoleItem puts the text.
  itemSizes_[static_cast<size_t>(role)] = SIZE{extent.cx + 2, extent.cy + 2};
  roleList_->InsertString(name, role);
}

// Without `refresh` only the font object is replaced. With it the item is deleted and inserted
// again at the same index, which makes the list measure it anew.
void FontsDialog::BuildRoleFont(int role, bool refresh) {
  fonts_[static_cast<size_t>(role)] = std::make_unique<AppFont>(roles_.ListFont(role), nullptr);
  if (!refresh) return;
  roleList_->DeleteString(role);
  AddRoleItem(role);
}

void FontsDialog::Refresh(const std::vector<int>& changed) {
  for (int role : changed) BuildRoleFont(role, true);
  // Deleting the current item in BuildRoleFont took the selection with it, so it is set again.
  roleList_->SetSelIndex(current_);
  InvalidateRect(roleList_->Handle(), nullptr, TRUE);
  ShowSample(current_);
}

void FontsDialog::ShowRole(int role) {
  HWND dialog = Handle();
  if (role < 0) {
    SetDlgItemTextA(dialog, IDC_FONTS_SIZE, "");
    SetDlgItemTextA(dialog, IDC_FONTS_DESCRIPTION, "");
    CheckDlgButton(dialog, IDC_FONTS_BOLD, BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_FONTS_ITALIC, BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_FONTS_USE_DEFAULT, BST_UNCHECKED);
    return;
  }
  const FontSpec& font = roles_.Font(role);
  if (!sizeEdit_->SetValue(font.points, false)) {
    // A size beyond the limit is shown as it is, for the check on OK.
    SetWindowTextA(sizeEdit_->Handle(), std::to_string(font.points).c_str());
    sizeEdit_->SetModified(true);
  }
  CheckDlgButton(dialog, IDC_FONTS_BOLD, (font.flags & kFontBold) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, IDC_FONTS_ITALIC, (font.flags & kFontItalic) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, IDC_FONTS_USE_DEFAULT, roles_.UseDefault(role) ? BST_CHECKED : BST_UNCHECKED);
  // No control shows the colour, so it is carried in this member: DrawSample paints with it and
  // ReadControls hands it back to Apply. It must be set before the role is edited, or the previous
  // role's colour would be stored in this one.
  colour_ = font.color;
  ShowSample(role);
  FillSizes(role);
}

void FontsDialog::ShowSample(int role) {
  if (role < 0) return;
  const FontSpec& font = roles_.Font(role);
  SetDlgItemTextA(Handle(), IDC_FONTS_DESCRIPTION, font.Describe());
  // The sample uses the role's real size, unlike the list, whose fonts are capped by ListFont. The
  // invalidated control is painted later by DrawSample.
  sampleFont_ = std::make_unique<AppFont>(font, nullptr);
  InvalidateRect(GetDlgItem(Handle(), IDC_FONTS_SAMPLE), nullptr, TRUE);
}

// Offers the sizes of the role's face and enables the controls the role may use. The enumeration
// calls FONTSPROC before it returns, so the shared list is complete when it is read below; it must
// be cleared first, or sizes of the previous face would remain. A scalable face leaves it empty
// and the edit gets no list.
void FontsDialog::FillSizes(int role) {
  FontSizeList& sizes = SharedFontSizes();
  sizes.Clear();
  const FontSpec& font = roles_.Font(role);
  if (!font.face.empty()) {
    HDC dc = GetDC(Handle());
    EnumFontFamiliesA(dc, font.face.c_str(), reinterpret_cast<FONTENUMPROCA>(FONTSPROC),
                      static_cast<LPARAM>(ScreenPixelsPerInch(dc)));
    ReleaseDC(Handle(), dc);
  }
  sizeEdit_->SetValueList(static_cast<int>(sizes.Sizes().size()),
                          sizes.Sizes().empty() ? nullptr : sizes.Sizes().data());
  // Without a default role nothing can follow, so the controls are never disabled.
  if (roles_.DefaultRole() < 0) return;
  const BOOL own = roles_.OwnControlsEnabled(role) ? TRUE : FALSE;
  for (int id : {IDC_FONTS_SIZE, IDC_FONTS_BOLD, IDC_FONTS_ITALIC, IDC_FONTS_SELECT})
    EnableWindow(GetDlgItem(Handle(), id), own);
  EnableWindow(GetDlgItem(Handle(), IDC_FONTS_USE_DEFAULT), roles_.UseDefaultEnabled(role) ? TRUE : FALSE);
}

bool FontsDialog::ReadControls() {
  // No current role means nothing to check, so OK can still close an empty dialog.
  if (current_ < 0) return true;
  char text[NumericEdit::kTextLimit] = "";
  GetWindowTextA(sizeEdit_->Handle(), text, sizeof text);
  FilterText(text);
  int32_t points = 0;
  // Text that is no number becomes 0, a size that Apply refuses, so both errors take the same
  // path.
  if (!ParseScaled(text, 0, &points)) points = 0;
  const bool bold = IsDlgButtonChecked(Handle(), IDC_FONTS_BOLD) == BST_CHECKED;
  const bool italic = IsDlgButtonChecked(Handle(), IDC_FONTS_ITALIC) == BST_CHECKED;
  std::vector<int> changed;
  if (roles_.Apply(current_, points, bold, italic, colour_, &changed) != kFontSizeOk) {
    if (MsgMgr* messages = Services() ? Services()->Messages() : nullptr)
      messages->Notify(IDS_FONT_SIZE_RANGE, roles_.MaxPoints());
    FocusControl(sizeEdit_, true);
    return false;
  }
  sizeEdit_->ReadValue(false);
  // Followers of the default role are rebuilt here; the current role's own item is left to the
  // caller.
  for (int role : changed)
    if (role != current_) BuildRoleFont(role, true);
  return true;
}

void FontsDialog::RoleListNotify(owl::Message& msg) {
  if (msg.NotifyCode() == LBN_DBLCLK) {
    // A double click is turned into a press of the Select button, which reaches ChooseFontForRole.
    // Posting lets the list finish handling the click before the chooser opens.
    Post(WM_COMMAND, MAKEWPARAM(IDC_FONTS_SELECT, BN_CLICKED),
         reinterpret_cast<LPARAM>(GetDlgItem(Handle(), IDC_FONTS_SELECT)));
    return;
  }
  if (msg.NotifyCode() != LBN_SELCHANGE) return;
  const int chosen = roleList_->GetSelIndex();
  if (chosen == current_) return;
  // The list already shows the new row, but current_ must still name the old role here, since
  // ReadControls stores the edits there. If the size is refused, the selection goes back to that
  // role.
  if (!ReadControls()) {
    roleList_->SetSelIndex(current_);
    return;
  }
  current_ = chosen;
  ShowRole(current_);
  BuildRoleFont(current_, false);
  ShowSample(current_);
}

void FontsDialog::StyleChanged(owl::Message& msg) {
  const bool edit = msg.CommandId() == IDC_FONTS_SIZE;
  // The size edit and the two check boxes share this handler but announce a change by different
  // codes.
  if (edit ? msg.NotifyCode() != kNumericChanged : msg.NotifyCode() != BN_CLICKED) return;
  if (current_ < 0 || !ReadControls()) return;
  // Naming the current role is enough, as ReadControls has already rebuilt its followers.
  Refresh({current_});
}

void FontsDialog::UseDefaultClicked(owl::Message& msg) {
  if (msg.NotifyCode() != BN_CLICKED || current_ < 0 || roles_.DefaultRole() < 0) return;
  const bool on = IsDlgButtonChecked(Handle(), IDC_FONTS_USE_DEFAULT) == BST_CHECKED;
  roles_.SetUseDefault(current_, on);
  // Clearing the box keeps the font, so only the enabled state of the controls changes. Ticking it
  // copies the default font in, so the controls, the list item and the sample all have to be
  // renewed.
  if (!on) {
    FillSizes(current_);
    return;
  }
  ShowRole(current_);
  Refresh({current_});
}

void FontsDialog::ChooseFontForRole(owl::Message& msg) {
  if (msg.NotifyCode() != BN_CLICKED || current_ < 0) return;
  // The chooser works on a copy, so cancelling it leaves the role as it was.
  FontSpec font = roles_.Font(current_);
  if (!SelectFont(Handle(), font, roles_.Name(current_), roles_.MaxPoints(), nullptr,
                  kSelectFontScreen | kSelectFontPrinter | kSelectFontMustExist))
    return;
  std::vector<int> changed = roles_.SetFont(current_, font);
  ShowRole(current_);
  Refresh(changed);
}

void FontsDialog::Ok(owl::Message&) {
  // A refused size keeps the dialog open and the caller's roles untouched.
  if (!ReadControls()) return;
  roles_.WriteBack();
  Destroy(IDOK);
}

void FontsDialog::DefWndProc(owl::Message& msg) {
  if (msg.message == WM_MEASUREITEM) {
    auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(msg.lParam);
    if (item.CtlID == IDC_FONTS_ROLES) {
      MeasureRoleItem(item);
      msg.result = TRUE;
      return;
    }
  }
  AppDialog::DefWndProc(msg);
}

void FontsDialog::MeasureRoleItem(MEASUREITEMSTRUCT& item) {
  if (item.itemID >= itemSizes_.size()) return;
  item.itemWidth = static_cast<UINT>(itemSizes_[item.itemID].cx);
  // The height is kept at 1 or more even when the measured size is zero.
  item.itemHeight = static_cast<UINT>(std::max<LONG>(1, itemSizes_[item.itemID].cy));
}

void FontsDialog::DrawItem(DRAWITEMSTRUCT& item) {
  if (item.CtlID == IDC_FONTS_ROLES)
    DrawRoleItem(item);
  else if (item.CtlID == IDC_FONTS_SAMPLE)
    DrawSample(item);
  else
    AppDialog::DrawItem(item);
}

void FontsDialog::DrawSample(const DRAWITEMSTRUCT& item) {
  // Changes of focus or selection alone do not alter the sample, so they are skipped.
  if (!(item.itemAction & ODA_DRAWENTIRE)) return;
  HDC dc = item.hDC;
  // The dialog is asked for the background as it would be for an ordinary static control. Its
  // handler may set colours in the context, so the sample's own are set afterwards.
  auto brush = reinterpret_cast<HBRUSH>(SendMessageA(
      Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(item.hwndItem)));
  FillRect(dc, &item.rcItem, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
  char text[kSampleChars + 1] = "";
  GetWindowTextA(item.hwndItem, text, sizeof text);
  HGDIOBJ old = sampleFont_ ? SelectObject(dc, sampleFont_->Handle()) : nullptr;
  SetTextColor(dc, colour_);
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  SetBkMode(dc, OPAQUE);
  SIZE extent = {0, 0};
  GetTextExtentPoint32A(dc, text, lstrlenA(text), &extent);
  // Text 120 pixels wide in a 200 pixel control starts 40 from the left; wider text starts left of
  // the control and is clipped.
  const int x = item.rcItem.left + (item.rcItem.right - item.rcItem.left - extent.cx) / 2;
  ExtTextOutA(dc, x, item.rcItem.top + 4, ETO_OPAQUE | ETO_CLIPPED, &item.rcItem, text, lstrlenA(text),
              nullptr);
  if (old) SelectObject(dc, old);
}

void FontsDialog::DrawRoleItem(const DRAWITEMSTRUCT& item) {
  // An empty list can ask for its focus to be drawn with item number -1, which as an unsigned
  // value is beyond the last font and is skipped here.
  if (item.itemID >= fonts_.size()) return;
  HDC dc = item.hDC;
  const bool selected = item.itemState & ODS_SELECTED;
  const bool focus = item.itemState & ODS_FOCUS;
  RECT rect = item.rcItem;
  // A selected row is filled with the highlight colour only while the list has the focus;
  // otherwise it gets just a frame in that colour.
  if (selected && focus) {
    FillRect(dc, &rect, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  } else {
    auto brush = reinterpret_cast<HBRUSH>(SendMessageA(
        Handle(), WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(item.hwndItem)));
    FillRect(dc, &rect, brush ? brush : GetSysColorBrush(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    if (selected) FrameRect(dc, &rect, GetSysColorBrush(COLOR_HIGHLIGHT));
  }
  SetBkMode(dc, TRANSPARENT);
  // The old font goes back into the context before the function ends, because a font must not be
  // deleted while selected and BuildRoleFont may replace this one at any later edit.
  HGDIOBJ old = SelectObject(dc, fonts_[item.itemID]->Handle());
  const char* name = roles_.Name(static_cast<int>(item.itemID));
  TabbedTextOutA(dc, rect.left + 2, rect.top + 1, name, lstrlenA(name), 0, nullptr, rect.left + 2);
  SelectObject(dc, old);
  // DrawFocusRect inverts pixels, so it comes last, on a background filled afresh in this call.
  if (selected && focus) DrawFocusRect(dc, &rect);
}
