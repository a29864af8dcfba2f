/*
 * Keeps the content of the status bar and computes its rectangles from pane widths and the inner
 * size. SetPanes advances two running edges; left panes are stored in final coordinates, right
 * ones relative to the bottom-right pixel, so PaneRect can place them for the current size. The
 * message area takes what lies between the edges. Find maps a pane number to its record for the
 * text and colour methods.
 */
#include "services/statusbar/StatusBarLayout.h"

void StatusBarLayout::SetPanes(const std::vector<PaneSpec>& panes, int innerHeight) {
  panes_.clear();
  leftEdge_ = 0;
  rightEdge_ = 0;
  const int h = innerHeight;
  for (const PaneSpec& spec : panes) {
    // The 2 extra pixels hold the frame's edges. In an inner area 400 wide, a left pane of width
    // 50 runs from 0 to 51 and the next starts at 52; a right pane is stored as -51 to 0 and
    // placed at 348 to 399.
    const int w = spec.width + 2;
    Pane pane{spec.align, {0, 0, 0, 0}, std::nullopt, 0};
    if (spec.align == kPaneLeft) {
      pane.rect = {leftEdge_, 2, leftEdge_ + w - 1, h - 2};
      leftEdge_ += w;
    } else {
      pane.rect = {rightEdge_ - w + 1, 3 - h, rightEdge_, -1};
      rightEdge_ -= w;
    }
    panes_.push_back(pane);
  }
}

Rect StatusBarLayout::PaneRect(int pane, int innerWidth, int innerHeight) const {
  const Pane& p = panes_[pane];
  if (p.align == kPaneLeft) return p.rect;
  const int dx = innerWidth - 1, dy = innerHeight - 1;
  return {p.rect.left + dx, p.rect.top + dy, p.rect.right + dx, p.rect.bottom + dy};
}

Rect StatusBarLayout::MessageRect(int innerWidth, int innerHeight) const {
  // rightEdge_ counts down from 0, so adding it moves the limit left: one right pane of width 50
  // makes it 400 - 52 = 348.
  return {leftEdge_, 2, innerWidth + rightEdge_, innerHeight};
}

Rect StatusBarLayout::MenuHelpRect(int innerWidth, int innerHeight) const {
  // The inner area raised by 2 pixels, shrunk by 3 across and 5 down.
  return {3, -2 + 5, innerWidth - 3, innerHeight - 5};
}

Rect StatusBarLayout::TextRect(const Rect& area) {
  return {area.left + 3, area.top + 2, area.right - 3, area.bottom - 2};
}

StatusBarLayout::Pane* StatusBarLayout::Find(int pane) {
  if (pane == kMessageArea) return &message_;
  return HasPane(pane) ? &panes_[pane] : nullptr;
}

const StatusBarLayout::Pane* StatusBarLayout::Find(int pane) const {
  if (pane == kMessageArea) return &message_;
  return HasPane(pane) ? &panes_[pane] : nullptr;
}

bool StatusBarLayout::SetText(const char* text, int pane) {
  Pane* p = Find(pane);
  if (!p) return false;
  if (text)
    p->text = std::string(text);
  else
    p->text.reset();
  return true;
}

const char* StatusBarLayout::Text(int pane) const {
  const Pane* p = Find(pane);
  // Null means that no text is set; an empty text comes back as "". The pointer refers to the
  // stored string and lasts only until that text is replaced or the panes are laid out anew.
  return p && p->text ? p->text->c_str() : nullptr;
}

uint32_t StatusBarLayout::SetColor(uint32_t color, int pane) {
  Pane* p = Find(pane);
  if (!p) return 0;
  uint32_t old = p->color;
  p->color = color;
  return old;
}

uint32_t StatusBarLayout::Color(int pane) const {
  const Pane* p = Find(pane);
  return p ? p->color : 0;
}

void StatusBarLayout::SetMenuHelpMode(bool on) {
  menuHelpMode_ = on;
  menuHelpText_.reset();
}

bool StatusBarLayout::SetMenuHelpText(const char* text) {
  if (!menuHelpMode_) return false;
  if (text)
    menuHelpText_ = std::string(text);
  else
    menuHelpText_.reset();
  return true;
}

const char* StatusBarLayout::MenuHelpText() const { return menuHelpText_ ? menuHelpText_->c_str() : nullptr; }
