/*
 * Sets up the About box as it opens: centres it, gives the title its font, then fills in the
 * version texts. When no version text is found, both text controls keep what the dialog template
 * gave them.
 */
#include "shell/AboutDialog.h"

#include <string>

#include "services/fonts/FontSpec.h"
#include "shell/TvSprite.h"
#include "resources/ResourceIds.h"

AboutDialog::AboutDialog(owl::Window* parent, int resourceId)
    : AppDialog(parent, resourceId),
      font_("Times New Roman", 18, kFontBold | kFontItalic, nullptr, AppFont::DefaultTextColor()) {
  // A dialog is a popup of its parent, never one of the frame's MDI children.
  attr.style = WS_POPUP;
}

void AboutDialog::SetupWindow() {
  AppDialog::SetupWindow();
  CenterOver(nullptr);
  // The control uses this font without owning it, so it is kept in a member.
  SendDlgItemMessageA(Handle(), IDC_ABOUT_TITLE, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), FALSE);
  std::string notice, version;
  TvSprite::GetVersionTexts(notice, version);
  if (version.empty()) return;
  SetDlgItemTextA(Handle(), IDC_ABOUT_VERSION, version.c_str());
  SetDlgItemTextA(Handle(), IDC_ABOUT_NOTICE, notice.c_str());
}
