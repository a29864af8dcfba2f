// The working state of the Fonts dialog without its window: a copy of each
// role's font and "Use Default" flag, the default role that others may
// follow, the size check, and the write-back on OK. The caller's roles are
// touched by WriteBack only, so Cancel leaves them as they were.
//
// Default-role following: a role whose useDefault is set holds a copy of
// the default role's font; changing the default role's font (SetFont,
// Apply) copies it into every such role at once. The default role itself
// never follows.
#pragma once

#include <cstdint>
#include <vector>

#include "services/fonts/FontColorRoles.h"
#include "services/fonts/FontSpec.h"

constexpr int kFontSizeOk = 0;
constexpr int kFontSizeOutOfRange = 1;
// The largest size the role list draws a role in.
constexpr int kRoleListMaxPoints = 24;

class FontRoleSet {
 public:
  // `roles` may be null when `count` is 0; `maxPoints` 0 sets no limit.
  FontRoleSet(int count, FontRole* roles, int maxPoints);

  int Count() const { return static_cast<int>(specs_.size()); }
  int MaxPoints() const { return maxPoints_; }
  // The first role marked isDefault, or -1.
  int DefaultRole() const { return defaultRole_; }
  const char* Name(int role) const { return roles_[role].name; }
  const FontSpec& Font(int role) const { return specs_[static_cast<size_t>(role)]; }
  bool UseDefault(int role) const { return useDefault_[static_cast<size_t>(role)] != 0; }
  // The font the role list draws the role in: its own, at most 24 points.
  FontSpec ListFont(int role) const;

  // Replaces the role's font; a default role's font spreads to its
  // followers. Answers the roles whose font changed, the role first.
  std::vector<int> SetFont(int role, const FontSpec& font);
  // kFontSizeOk for 1 to the maximum (any positive size without one).
  int CheckPoints(int points) const;
  // The controls read back: size, Bold, Italic and the colour; the style
  // bits other than bold and italic (underline, strikeout) are cleared, the
  // rest of the flags kept. kFontSizeOutOfRange changes nothing.
  int Apply(int role, int points, bool bold, bool italic, uint32_t color, std::vector<int>* changed);
  // Ticking copies the default role's font into the role; clearing keeps
  // the font it has. Nothing for the default role or without one.
  void SetUseDefault(int role, bool on);
  // Whether the role's size, Bold, Italic and font chooser are offered.
  bool OwnControlsEnabled(int role) const;
  bool UseDefaultEnabled(int role) const;

  // Writes every font and useDefault flag into the caller's roles.
  void WriteBack() const;

 private:
  void SpreadDefault(std::vector<int>* changed);

  FontRole* roles_;
  int maxPoints_;
  int defaultRole_ = -1;
  std::vector<FontSpec> specs_;
  std::vector<int16_t> useDefault_;
};
