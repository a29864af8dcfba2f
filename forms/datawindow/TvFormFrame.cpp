/*
 * Draws one frame or line of a form: it measures the title in the chosen font, passes the height
 * to FrameBorderRect, draws the border, then writes the title where FrameTitleAnchor puts it.
 * SelectFont picks the font that Paint uses, and SetupWindow calls it with null to get the default
 * choice. Nothing here fills the background, so what lies beneath shows through.
 */
#include "forms/datawindow/TvFormFrame.h"

#include "forms/controls/ControlHost.h"
#include "services/fonts/AppFont.h"
#include "services/windows/Frame3D.h"

namespace {

constexpr uint32_t kBorder = 0x0020;
constexpr uint32_t kRaised = 0x0100;
constexpr uint32_t kInset = 0x0200;
constexpr uint32_t kEmbossed = 0x0400;
constexpr uint32_t kHorizontalLine = 0x0800;
constexpr uint32_t kVerticalLine = 0x1000;

// The first set bit wins, in the order raised, inset, embossed: 0x0300 gives kFrameRaised. With
// none of them the border is plain.
int BorderKind(uint32_t flags) {
  if (flags & kRaised) return kFrameRaised;
  if (flags & kInset) return kFrameSunken;
  if (flags & kEmbossed) return kFrameRidge;
  return kFramePlain;
}

}  // namespace

TvFormFrame::TvFormFrame(owl::Window* parent, int id, const ControlDesc& desc, const ControlStyle& style,
                         ControlHost* host)
    : FormControl(parent, id, desc, style, host, nullptr) {
  attr.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  // Makes Windows paint the siblings beneath first, so the frame lands on top of their output.
  attr.exStyle |= WS_EX_TRANSPARENT;
}

TvFormFrame::~TvFormFrame() = default;

void TvFormFrame::GetWindowClass(WNDCLASSA& wc) {
  FormControl::GetWindowClass(wc);
  wc.hbrBackground = nullptr;
}

void TvFormFrame::SetupWindow() {
  FormControl::SetupWindow();
  SelectFont(nullptr);
}

void TvFormFrame::GetPixelSize(int& width, int& height) {
  bool vertical = (desc_.flags & kVerticalLine) != 0;
  bool horizontal = (desc_.flags & kHorizontalLine) != 0;
  // A zero right or bottom means no size was given, and fixed pixels apply. Otherwise dialog units
  // are converted: 80 units at a character width of 8 make 80 * 8 / 4 = 160 pixels.
  width = desc_.right ? MulDiv(desc_.right - desc_.left, GetCharWidth(), 4) : (vertical ? 2 : 100);
  height = desc_.bottom ? MulDiv(desc_.bottom - desc_.top, GetCharHeight(), 8) : (horizontal ? 2 : 60);
}

void TvFormFrame::SelectFont(HFONT font) {
  HFONT chosen = font;
  if (desc_.HasOwnStyle() && style_.ownFont) {
    if (!font) {
      // styleFont_ owns this font and must live as long as currentFont_ holds its bare handle.
      styleFont_ = std::make_unique<AppFont>(style_.font, nullptr);
      chosen = styleFont_->Handle();
    } else {
      chosen = currentFont_;
    }
  } else if (!chosen && host_ && host_->GetTitleFont()) {
    chosen = host_->GetTitleFont()->Handle();
  }
  if (chosen != currentFont_) {
    currentFont_ = chosen;
    if (Handle()) InvalidateRect(Handle(), nullptr, TRUE);
  }
}

void TvFormFrame::Paint(HDC dc, bool, PAINTSTRUCT&) {
  int saved = SaveDC(dc);
  if (currentFont_) SelectObject(dc, currentFont_);
  SetBkMode(dc, TRANSPARENT);
  bool isFrame = !(desc_.flags & (kHorizontalLine | kVerticalLine));
  // Stays zero without a title or for a line, so no title height reaches FrameBorderRect.
  SIZE extent = {0, 0};
  if (!desc_.title.empty() && isFrame)
    GetTextExtentPoint32A(dc, desc_.title.c_str(), static_cast<int>(desc_.title.size()), &extent);
  RECT client;
  GetClientRect(Handle(), &client);
  PixelRect border =
      FrameBorderRect(desc_, {client.left, client.top, client.right, client.bottom}, extent.cy, FormUnits());
  if (desc_.flags & kBorder) {
    int kind = BorderKind(desc_.flags);
    COLORREF light = kind == kFramePlain ? RGB(0, 0, 0) : RGB(255, 255, 255);
    RECT r = {border.left, border.top, border.right, border.bottom};
    DrawFrame3D(dc, r, kind, 1, light, GetSysColor(COLOR_BTNSHADOW));
  }
  TitleAnchor anchor = FrameTitleAnchor(desc_, border, FormUnits());
  if (anchor.drawn && isFrame) {
    if (desc_.HasOwnStyle() && style_.ownTextColor) {
      SetTextColor(dc, style_.font.color);
    } else {
      // The parent may set the text colour here; the brush it returns is ignored. Brush and
      // background mode are set again afterwards because its handler can change them.
      SendMessageA(GetParent(Handle()), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                   reinterpret_cast<LPARAM>(Handle()));
      SelectObject(dc, GetStockObject(NULL_BRUSH));
      SetBkMode(dc, TRANSPARENT);
    }
    UINT align = (anchor.alignCentre  ? TA_CENTER
                  : anchor.alignRight ? TA_RIGHT
                                      : TA_LEFT) |
                 (anchor.alignBottom ? TA_BOTTOM : TA_TOP);
    SetTextAlign(dc, align);
    TextOutA(dc, anchor.x, anchor.y, desc_.title.c_str(), static_cast<int>(desc_.title.size()));
  }
  RestoreDC(dc, saved);
}

void TvFormFrame::DefWndProc(owl::Message& msg) {
  if (msg.message == WM_ERASEBKGND) {
    msg.result = 1;
    return;
  }
  FormControl::DefWndProc(msg);
}
