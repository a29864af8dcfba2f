/*
 * Turns a frame's style bits into radio buttons and check boxes and back again. StoreStyle is the
 * one place that reads the buttons into a style word: set-up and each click pass its result to the
 * preview, and OK stores it in the descriptor. The preview draws from that word alone, so it shows
 * a choice before anything is saved.
 */
#include "formdesign/dialogs/FrameAttributesDialog.h"

#include "platform/ctl3d/Ctl3d.h"
#include "resources/ResourceIds.h"
#include "services/windows/Frame3D.h"

namespace {

// Bits the dialog leaves as they were.
constexpr uint32_t kKeptBits = 0xC0C0;
// A line's band across the preview, in pixels.
constexpr int kLineBand = 4;

}  // namespace

FrameStylePreview::FrameStylePreview(owl::Window* parent) : owl::Window(parent, nullptr) {
  attr.style = WS_CHILD | WS_VISIBLE;
  attr.exStyle = WS_EX_TRANSPARENT;
}

void FrameStylePreview::GetWindowClass(WNDCLASSA& wc) {
  owl::Window::GetWindowClass(wc);
  // Win32 takes a system colour as a class brush when it is given as the colour's index plus one.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
}

void FrameStylePreview::SetStyle(uint32_t style) {
  style_ = style;
  // Before the window exists there is nothing to repaint; the stored style is used at the first
  // paint.
  if (Handle()) InvalidateRect(Handle(), nullptr, TRUE);
}

void FrameStylePreview::Paint(HDC dc, bool, PAINTSTRUCT&) {
  if (!(style_ & kFrameStyleBorder)) return;
  RECT rect;
  GetClientRect(Handle(), &rect);
  if (style_ & kFrameStyleHorizontalLine) {
    // A line is a frame squeezed into a band around the middle: in a client area 40 pixels high,
    // top becomes 20 - 2 = 18 and bottom 22.
    rect.top = (rect.top + rect.bottom) / 2 - kLineBand / 2;
    rect.bottom = rect.top + kLineBand;
  } else if (style_ & kFrameStyleVerticalLine) {
    rect.left = (rect.left + rect.right) / 2 - kLineBand / 2;
    rect.right = rect.left + kLineBand;
  }
  // The first bit found decides, so raised wins over inset and inset over embossed. A border with
  // none of them is plain.
  const int kind = (style_ & kFrameStyleRaised)     ? kFrameRaised
                   : (style_ & kFrameStyleInset)    ? kFrameSunken
                   : (style_ & kFrameStyleEmbossed) ? kFrameRidge
                                                    : kFramePlain;
  const COLORREF light = kind == kFramePlain ? RGB(0, 0, 0) : RGB(255, 255, 255);
  DrawFrame3D(dc, rect, kind, 1, light, GetSysColor(COLOR_BTNSHADOW));
}

FrameAttributesDialog::FrameAttributesDialog(owl::Window* parent, ControlDesc* desc, ControlStyle* style,
                                             ControlHost* host, bool newControl)
    : ControlAttributesDialog(parent, IDD_FRAME_ATTRIBUTES, desc, style, host, newControl, false, true) {}

// Goes straight to AppDialog's set-up and then loads the font and colours itself. The buttons must
// be set before the preview gets its style, because StoreStyle reads them.
void FrameAttributesDialog::SetupWindow() {
  AppDialog::SetupWindow();
  CenterOver(Parent() ? Parent()->Handle() : nullptr);
  Ctl3dSubclassDlgEx(Handle(), kCtl3dAll & ~kCtl3dComboBoxes);
  LoadFontAndColors();
  // One character less than the width leaves room for the terminating null in the buffer that Ok
  // reads into.
  SendDlgItemMessageA(Handle(), IDC_CTL_TITLE, EM_LIMITTEXT, ControlDesc::kTitleWidth - 1, 0);
  const uint32_t flags = desc_->flags;
  // A new frame starts with these choices: title at the top left, inset border, box shape. For an
  // existing frame the flags decide, and left and box remain where no other bit is set.
  int align = IDC_FRAME_LEFT, place = IDC_FRAME_TOP, border = IDC_FRAME_INSET, shape = IDC_FRAME_BOX;
  if (!newControl_) {
    SetDlgItemTextA(Handle(), IDC_CTL_TITLE, desc_->title.c_str());
    align = (flags & kFrameStyleTitleRight)    ? IDC_FRAME_RIGHT
            : (flags & kFrameStyleTitleCentre) ? IDC_FRAME_CENTRED
                                               : align;
    place = (flags & kFrameStyleTitleTop) ? IDC_FRAME_TOP : IDC_FRAME_BOTTOM;
    Check(IDC_FRAME_OUTSIDE, (flags & kFrameStyleTitleOutside) != 0);
    border = !(flags & kFrameStyleBorder)    ? IDC_FRAME_NO_BORDER
             : (flags & kFrameStyleRaised)   ? IDC_FRAME_RAISED
             : (flags & kFrameStyleInset)    ? IDC_FRAME_INSET
             : (flags & kFrameStyleEmbossed) ? IDC_FRAME_EMBOSSED
                                             : IDC_FRAME_PLAIN;
    shape = (flags & kFrameStyleHorizontalLine) ? IDC_FRAME_HLINE
            : (flags & kFrameStyleVerticalLine) ? IDC_FRAME_VLINE
                                                : shape;
  }
  // CheckRadioButton clears every button in the ID range before checking one, so the IDs of each
  // group must run together between the two ends given.
  CheckRadioButton(Handle(), IDC_FRAME_LEFT, IDC_FRAME_RIGHT, align);
  CheckRadioButton(Handle(), IDC_FRAME_TOP, IDC_FRAME_BOTTOM, place);
  CheckRadioButton(Handle(), IDC_FRAME_NO_BORDER, IDC_FRAME_EMBOSSED, border);
  CheckRadioButton(Handle(), IDC_FRAME_BOX, IDC_FRAME_VLINE, shape);
  // The preview takes the place of its placeholder.
  HWND place160 = GetDlgItem(Handle(), IDC_FRAME_PREVIEW);
  RECT rect;
  GetWindowRect(place160, &rect);
  // Turns the placeholder's screen rectangle into dialog coordinates, as a child window's position
  // needs; the 2 counts the rectangle's corners.
  MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&rect), 2);
  ShowWindow(place160, SW_HIDE);
  preview_ = new FrameStylePreview(this);
  preview_->attr.x = rect.left;
  preview_->attr.y = rect.top;
  preview_->attr.w = rect.right - rect.left;
  preview_->attr.h = rect.bottom - rect.top;
  // The hidden placeholder still exists under its own ID, so the preview takes a different one.
  preview_->attr.id = IDC_FRAME_PREVIEW + 1000;
  preview_->Create();
  preview_->SetStyle(StoreStyle(desc_->flags));
}

// Rebuilds the low word from the buttons over the kept bits. Left, top, box and inset give 0x0001
// + 0x0004 + 0x0020 + 0x0200 = 0x0225. The mask also drops the high word, which Ok puts back.
uint32_t FrameAttributesDialog::StoreStyle(uint32_t style) const {
  style &= kKeptBits;
  if (Checked(IDC_FRAME_LEFT)) style |= kFrameStyleTitleLeft;
  if (Checked(IDC_FRAME_CENTRED)) style |= kFrameStyleTitleCentre;
  if (Checked(IDC_FRAME_RIGHT)) style |= kFrameStyleTitleRight;
  style |= Checked(IDC_FRAME_TOP) ? kFrameStyleTitleTop : kFrameStyleTitleBottom;
  if (Checked(IDC_FRAME_OUTSIDE)) style |= kFrameStyleTitleOutside;
  if (Checked(IDC_FRAME_HLINE)) style |= kFrameStyleHorizontalLine;
  if (Checked(IDC_FRAME_VLINE)) style |= kFrameStyleVerticalLine;
  // Without a border none of the three relief bits is stored, so a later set-up finds No Border
  // again.
  if (!Checked(IDC_FRAME_NO_BORDER)) {
    style |= kFrameStyleBorder;
    if (Checked(IDC_FRAME_RAISED)) style |= kFrameStyleRaised;
    if (Checked(IDC_FRAME_INSET)) style |= kFrameStyleInset;
    if (Checked(IDC_FRAME_EMBOSSED)) style |= kFrameStyleEmbossed;
  }
  return style;
}

// Clicks can only update the preview once set-up has created it, hence the test of preview_.
void FrameAttributesDialog::DefChildProc(owl::Message& msg) {
  ControlAttributesDialog::DefChildProc(msg);
  if (msg.message == WM_COMMAND && msg.NotifyCode() == BN_CLICKED && preview_)
    preview_->SetStyle(StoreStyle(desc_->flags));
}

void FrameAttributesDialog::DefWndProc(owl::Message& msg) {
  // Only the set-up's own choice of controls gets the 3-D look.
  if (msg.message == kCtl3dSubclassRequest) {
    // Clearing the value behind lParam answers the request with no control types, and returning
    // here keeps it from the base class.
    if (msg.lParam) *reinterpret_cast<DWORD*>(msg.lParam) = 0;
    msg.result = 0;
    return;
  }
  ControlAttributesDialog::DefWndProc(msg);
}

// Joins the descriptor's high word to the rebuilt low word: flags 0x00010225 with Raised picked
// instead of Inset become 0x00010125.
void FrameAttributesDialog::Ok(owl::Message&) {
  // The own-style bits are the font section's.
  desc_->flags = (desc_->flags & 0xFFFF0000) | StoreStyle(desc_->flags);
  SaveFontAndColors();
  char title[ControlDesc::kTitleWidth] = {};
  GetDlgItemTextA(Handle(), IDC_CTL_TITLE, title, sizeof title);
  desc_->title = title;
  Destroy(IDOK);
}
