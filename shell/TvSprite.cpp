/*
 * Loads, measures and lays out the splash window wholly in the constructor, so its size, position
 * and texts are settled before a window exists. Paint then draws from those members and loads
 * nothing itself. The texts come from the version block of the running module, and the window is
 * widened to fit them.
 */
#include "shell/TvSprite.h"

#include <algorithm>

#include "services/fonts/FontSpec.h"
#include "services/files/ModuleName.h"
#include "services/messages/ResourceStrings.h"
#include "shell/TavrinApp.h"
#include "services/files/VersionInfo.h"
#include "resources/ResourceIds.h"

namespace {

constexpr unsigned kUsEnglish = 1033;
constexpr unsigned kWindowsLatin1 = 1252;

HINSTANCE ModuleInstance() {
  TavrinApp* app = App();
  return app ? app->Instance() : GetModuleHandleA(nullptr);
}

int TextWidth(HDC dc, const std::string& text) {
  SIZE size{0, 0};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
  RECT r{left, top, right, bottom};
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

}  // namespace

TvSprite::TvSprite()
    : owl::Window(nullptr, nullptr),
      font_("MS Sans Serif", 8, kFontBold, nullptr, AppFont::DefaultTextColor()) {
  attr.style = WS_POPUP | WS_VISIBLE | WS_BORDER;
  EnableAutoDelete();
  bitmap_ = LoadBitmapA(ModuleInstance(), MAKEINTRESOURCEA(IDB_SPLASH));
  BITMAP info;
  if (bitmap_ && GetObjectA(bitmap_, sizeof info, &info)) {
    bitmapWidth_ = info.bmWidth;
    bitmapHeight_ = info.bmHeight;
    // Paint puts the bitmap at (20, 20), so 40 extra pixels give side margins, and 50 leave more
    // room below than above for the text.
    attr.w = bitmapWidth_ + 40;
    attr.h = bitmapHeight_ + 50;
  } else {
    attr.w = 100;
    attr.h = 60;
  }
  GetVersionTexts(notice_, version_);
  HDC screen = GetDC(nullptr);
  // Text extents depend on the font selected into the device context. The old font goes back
  // before the shared screen context is released.
  HGDIOBJ old = SelectObject(screen, font_.Handle());
  int wider = std::max(TextWidth(screen, version_), TextWidth(screen, notice_));
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  // Leaves 15 pixels on either side of the longer text. A 200-pixel bitmap gives 240, and a
  // 300-pixel text raises that to 330.
  if (wider + 30 > attr.w) attr.w = wider + 30;
  attr.x = (GetSystemMetrics(SM_CXSCREEN) - attr.w) / 2;
  attr.y = (GetSystemMetrics(SM_CYSCREEN) - attr.h) / 2;
}

TvSprite::~TvSprite() {
  if (bitmap_) DeleteObject(bitmap_);
}

void TvSprite::GetWindowClass(WNDCLASSA& wc) {
  owl::Window::GetWindowClass(wc);
  // Windows takes a system colour as a class brush when it is passed as its index plus one.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
}

void TvSprite::GetVersionTexts(std::string& notice, std::string& version) {
  notice.clear();
  version.clear();
  HINSTANCE instance = ModuleInstance();
  VersionInfo info(ModuleFileName(instance).c_str());
  if (!info.IsValid()) return;
  // Set before the key is loaded, so a missing key string leaves the notice empty but keeps the
  // version.
  version = info.VersionText();
  std::string key;
  if (!ResourceStrings(instance).Load(IDS_VERSION_NOTICE_KEY, key)) return;
  unsigned length = 0;
  if (const char* text = info.GetString(key.c_str(), &length, kUsEnglish, kWindowsLatin1))
    notice.assign(text, length);
}

void TvSprite::Paint(HDC dc, bool, PAINTSTRUCT&) {
  RECT client;
  GetClientRect(Handle(), &client);
  int w = client.right, h = client.bottom;
  COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  COLORREF white = RGB(255, 255, 255);
  Fill(dc, 2, 2, w - 2, 4, shadow);
  Fill(dc, 2, 2, 4, h - 2, shadow);
  // The white strips come last and so cover the shadow at the top right and bottom left corners.
  Fill(dc, w - 4, 2, w - 2, h - 2, white);
  Fill(dc, 2, h - 4, w - 2, h - 2, white);

  if (bitmap_) {
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap_);
    BitBlt(dc, 20, 20, bitmapWidth_, bitmapHeight_, memory, 0, 0, SRCCOPY);
    SelectObject(memory, oldBitmap);
    DeleteDC(memory);
  }

  HGDIOBJ oldFont = SelectObject(dc, font_.Handle());
  UINT oldAlign = SetTextAlign(dc, TA_CENTER);
  int oldMode = SetBkMode(dc, TRANSPARENT);
  TEXTMETRICA metrics;
  GetTextMetricsA(dc, &metrics);
  int lineHeight = metrics.tmHeight;
  int x = w / 2;
  // With 13-pixel lines and a height of 100, the version starts at 100 - 32 = 68 and the notice at
  // 84, ending at 97.
  int y = h - lineHeight * 5 / 2;
  auto draw = [dc](int tx, int ty, const std::string& text) {
    TextOutA(dc, tx, ty, text.c_str(), static_cast<int>(text.size()));
  };
  // The white copies go first and the black ones partly cover them, leaving a light edge. The
  // transparent background mode keeps the second pass from wiping out the first.
  SetTextColor(dc, white);
  draw(x - 1, y - 1, version_);
  draw(x, y + lineHeight + 2, notice_);
  SetTextColor(dc, RGB(0, 0, 0));
  draw(x, y, version_);
  draw(x, y + lineHeight + 3, notice_);
  SetBkMode(dc, oldMode);
  SetTextAlign(dc, oldAlign);
  SelectObject(dc, oldFont);
}
