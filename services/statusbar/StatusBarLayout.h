// What the status bar shows and where, without drawing: the framed panes laid
// out from (width, alignment) pairs, their texts and colours, the message
// area between the left and right panes, and the menu-help mode in which the
// whole bar shows one help line. DDStatusBar draws it.
#pragma once

#include "base/Rect.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Alignment of a pane; any other value than kPaneLeft aligns right.
constexpr int kPaneLeft = 1;
constexpr int kPaneRight = 2;
// The pane number of the message area.
constexpr int kMessageArea = -1;

struct PaneSpec {
  int width;
  int align;
};

class StatusBarLayout {
 public:
  // Lays the panes out for a bar whose inner area is `innerHeight` high:
  // right-aligned panes stack from the right edge leftward in the order
  // given, left-aligned ones from the left edge rightward. Texts are cleared.
  void SetPanes(const std::vector<PaneSpec>& panes, int innerHeight);
  int PaneCount() const { return static_cast<int>(panes_.size()); }
  bool HasPane(int pane) const { return pane >= 0 && pane < PaneCount(); }

  // The frame rectangle of a pane in the inner area's coordinates; the frame's
  // white edges lie on its right column and bottom row.
  // REQUIRES: HasPane(pane).
  Rect PaneRect(int pane, int innerWidth, int innerHeight) const;
  // Where the message text goes, before shrinking.
  Rect MessageRect(int innerWidth, int innerHeight) const;
  // Where the menu help line is drawn.
  Rect MenuHelpRect(int innerWidth, int innerHeight) const;
  // A text's rectangle inside a pane or the message area.
  static Rect TextRect(const Rect& area);

  // Replaces a pane's text (null clears it); false, and nothing stored, for
  // a pane that does not exist.
  bool SetText(const char* text, int pane);
  // The text of a pane or the message area, or null.
  const char* Text(int pane) const;
  // Sets the text colour; answers the old one, or 0 for a pane that does not
  // exist.
  uint32_t SetColor(uint32_t color, int pane);
  uint32_t Color(int pane) const;

  // Switching the mode either way discards the help text.
  void SetMenuHelpMode(bool on);
  bool IsMenuHelpMode() const { return menuHelpMode_; }
  // Ignored (false) outside menu-help mode; null clears the help text.
  bool SetMenuHelpText(const char* text);
  const char* MenuHelpText() const;

  int LeftEdge() const { return leftEdge_; }
  int RightEdge() const { return rightEdge_; }

 private:
  struct Pane {
    int align;
    Rect rect;  // a right-aligned pane's is relative to the bottom-right corner
    std::optional<std::string> text;
    uint32_t color;
  };
  Pane* Find(int pane);
  const Pane* Find(int pane) const;

  std::vector<Pane> panes_;
  Pane message_{kPaneLeft, {0, 0, 0, 0}, std::nullopt, 0};
  bool menuHelpMode_ = false;
  std::optional<std::string> menuHelpText_;
  int leftEdge_ = 0;
  int rightEdge_ = 0;
};
