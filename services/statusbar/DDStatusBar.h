// The status bar at the bottom of the main frame: framed indicator panes, a
// message area for status texts, and a menu-help mode in which the whole bar
// shows the help line of the highlighted menu item. What it shows and where
// is kept by StatusBarLayout; this window draws it.
#pragma once

#include <windows.h>

#include <vector>

#include "services/fonts/AppFont.h"
#include "services/statusbar/StatusBarLayout.h"
#include "services/statusbar/StatusPanes.h"
#include "platform/owl/Window.h"

class DDStatusBar : public owl::Window, public StatusPanes {
 public:
  static constexpr int kChildId = 3005;
  // The height that follows from the font.
  static constexpr int kFontHeight = -1;

  // A bar with the panes laid out from (width, alignment) pairs; a height of
  // kFontHeight is 7/4 of the default font's line, at least a menu bar's.
  DDStatusBar(owl::Window* parent, const std::vector<PaneSpec>& panes, int height);

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }
  const char* GetClassName() const override { return "DDStatusBar"; }
  void GetWindowClass(WNDCLASSA& wc) override;
  void Paint(HDC dc, bool erase, PAINTSTRUCT& ps) override;

  // Sets the text colour of a pane (kMessageArea for the message area); the
  // old colour, or 0 for a pane that does not exist. Nothing is repainted.
  COLORREF SetColor(COLORREF color, int pane);
  void SetPanes(const std::vector<PaneSpec>& panes);
  // Switches the mode, discards the help text and repaints the bar at once.
  void SetMenuHelpMode(bool on);
  bool IsMenuHelpMode() const { return layout_.IsMenuHelpMode(); }
  // Ignored outside menu-help mode; otherwise replaces the help text (null
  // clears it) and shows it at once.
  void SetMenuHelpText(const char* text);
  // Replaces the text of a pane or the message area (null clears it) and
  // shows it at once; for a pane that does not exist nothing is stored and
  // the message area is repainted.
  void SetText(const char* text, int pane) override;

  const StatusBarLayout& Layout() const { return layout_; }
  const AppFont& Font() const { return font_; }

 private:
  void PaintMenuHelp(HDC dc);
  void PaneText(HDC dc, const Rect& area, const char* text, COLORREF color);
  // The bar's size inside its border.
  SIZE Inner() const;
  int InnerHeightFor(int windowHeight) const;
  void Repaint(const Rect& area);

  StatusBarLayout layout_;
  AppFont font_;
};
