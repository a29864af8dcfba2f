/*
 * Translates a FontSpec into a LOGFONT, runs the common font chooser on it and translates the
 * choice back. The hook runs inside ChooseFontA and receives its caption through the chooser's
 * custom data. On cancel the caller's description is left unchanged.
 */
#include "formdesign/SelectFont.h"

#include <string>

#include "platform/ctl3d/Ctl3d.h"
#include "platform/owl/Application.h"
#include "reports/output/PrinterSettings.h"
#include "resources/ResourceIds.h"
#include "services/windows/WindowHelpers.h"

namespace {

constexpr int kLargestPoints = 72;
// Initialise from the LOGFONT, hook, template, no vector fonts, ANSI only.
constexpr DWORD kChooserFlags =
    CF_INITTOLOGFONTSTRUCT | CF_ENABLEHOOK | CF_ENABLETEMPLATE | CF_NOVECTORFONTS | CF_ANSIONLY;

int ScreenPixelsPerInch() {
  HDC screen = GetDC(nullptr);
  const int perInch = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return perInch > 0 ? perInch : 96;
}

HINSTANCE ProgramInstance() {
  owl::Application* app = owl::Application::Current();
  return app ? app->Instance() : GetModuleHandleA(nullptr);
}

}  // namespace

UINT_PTR CALLBACK FONTHOOKPROC(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_INITDIALOG) return 0;
  CenterWindow(nullptr, dialog);
  Ctl3dSubclassDlgEx(dialog, kCtl3dAll);
  // For WM_INITDIALOG the common dialog passes its CHOOSEFONT structure in lParam.
  const auto* chooser = reinterpret_cast<const CHOOSEFONTA*>(lParam);
  if (chooser && chooser->lCustData)
    SetWindowTextA(dialog, reinterpret_cast<const char*>(chooser->lCustData));
  // Zero lets the chooser go on with its own handling of the message.
  return 0;
}

int SelectFont(HWND owner, FontSpec& spec, const char* roleName, int maxPoints,
               const PrinterSettings* printer, DWORD flags) {
  LOGFONTA logFont = {};
  lstrcpynA(logFont.lfFaceName, spec.face.c_str(), LF_FACESIZE);
  logFont.lfWeight = (spec.flags & kFontBold) ? FW_BOLD : FW_NORMAL;
  logFont.lfItalic = (spec.flags & kFontItalic) ? TRUE : FALSE;
  // A negative height asks for the character height without internal leading: 12 points at 96
  // pixels per inch give -16.
  logFont.lfHeight = -MulDiv(spec.points, ScreenPixelsPerInch(), 72);
  logFont.lfCharSet = ANSI_CHARSET;

  HDC context = nullptr;
  // A printer passed by the caller takes precedence over the default one, which is used only when
  // printer fonts were asked for.
  if (printer)
    context = printer->CreateDC(1);
  else if (flags & CF_PRINTERFONTS)
    context = CreateDefaultPrinterDC(1);

  std::string caption = "Select Font";
  if (roleName && *roleName) caption += std::string(" for ") + roleName;

  CHOOSEFONTA chooser = {};
  chooser.lStructSize = sizeof chooser;
  chooser.hwndOwner = owner;
  chooser.hDC = context;
  chooser.lpLogFont = &logFont;
  chooser.Flags =
      flags | kChooserFlags | (printer ? CF_PRINTERFONTS : 0) | (maxPoints > 0 ? CF_LIMITSIZE : 0);
  // Printer fonts need a context; without a printer the screen's remain.
  if (!context) chooser.Flags &= ~static_cast<DWORD>(CF_PRINTERFONTS);
  // The chooser needs at least one source of fonts, so the screen's are added if dropping the
  // printer's left none.
  if (!(chooser.Flags & (CF_SCREENFONTS | CF_PRINTERFONTS))) chooser.Flags |= CF_SCREENFONTS;
  chooser.rgbColors = spec.color;
  // The hook reads this text while the chooser is open, so `caption` has to live until ChooseFontA
  // returns.
  chooser.lCustData = reinterpret_cast<LPARAM>(caption.c_str());
  chooser.lpfnHook = FONTHOOKPROC;
  chooser.lpTemplateName = MAKEINTRESOURCEA(IDD_SELECT_FONT);
  chooser.hInstance = ProgramInstance();
  chooser.nSizeMin = 1;
  chooser.nSizeMax = maxPoints > 0 ? maxPoints : kLargestPoints;

  const BOOL chosen = ChooseFontA(&chooser);
  if (chosen) {
    spec.flags &= static_cast<uint16_t>(~(kFontBold | kFontItalic | kFontUnderline | kFontStrikeout));
    spec.face = logFont.lfFaceName;
    // The chooser reports tenths of a point, so 120 becomes 12 and 105 becomes 10.
    spec.points = static_cast<int16_t>(chooser.iPointSize / 10);
    // Weights below FW_BOLD, such as semibold at 600, come back as not bold.
    if (logFont.lfWeight >= FW_BOLD) spec.flags |= kFontBold;
    if (logFont.lfItalic) spec.flags |= kFontItalic;
  }
  // The context was created above for this call, so it is deleted after OK and cancel alike.
  if (context) DeleteDC(context);
  return chosen ? 1 : 0;
}
