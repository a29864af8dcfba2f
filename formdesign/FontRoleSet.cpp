/*
 * Holds copies of the fonts and "Use Default" flags that an edit works on until WriteBack. Font
 * changes by SetFont or Apply go through SpreadDefault when they hit the default role, and the
 * returned role numbers tell the caller what to redraw. The caller's array is borrowed, since
 * names are read from it and results written to it, so it must outlive the set.
 */
#include "formdesign/FontRoleSet.h"

namespace {

constexpr uint16_t kStyleBits = kFontBold | kFontItalic | kFontUnderline | kFontStrikeout;

}  // namespace

// A null array counts as no roles, and a role without a font starts from a default FontSpec. When
// several roles are marked as default, the first one wins.
FontRoleSet::FontRoleSet(int count, FontRole* roles, int maxPoints) : roles_(roles), maxPoints_(maxPoints) {
  if (!roles) count = 0;
  for (int i = 0; i < count; ++i) {
    specs_.push_back(roles[i].spec ? *roles[i].spec : FontSpec());
    useDefault_.push_back(roles[i].useDefault ? 1 : 0);
    if (roles[i].isDefault && defaultRole_ < 0) defaultRole_ = i;
  }
  // The default role follows no one.
  if (defaultRole_ >= 0) useDefault_[static_cast<size_t>(defaultRole_)] = 0;
}

FontSpec FontRoleSet::ListFont(int role) const {
  FontSpec font = Font(role);
  if (font.points > kRoleListMaxPoints) font.points = kRoleListMaxPoints;
  return font;
}

std::vector<int> FontRoleSet::SetFont(int role, const FontSpec& font) {
  std::vector<int> changed{role};
  specs_[static_cast<size_t>(role)] = font;
  if (role == defaultRole_) SpreadDefault(&changed);
  return changed;
}

// Needs a default role; SetFont calls it only when the role just set is that one.
void FontRoleSet::SpreadDefault(std::vector<int>* changed) {
  for (int i = 0; i < Count(); ++i) {
    if (i == defaultRole_ || !UseDefault(i)) continue;
    specs_[static_cast<size_t>(i)] = specs_[static_cast<size_t>(defaultRole_)];
    changed->push_back(i);
  }
}

// With a maximum of 72, 0 and 73 are refused; with a maximum of 0, 73 passes.
int FontRoleSet::CheckPoints(int points) const {
  if (points <= 0 || (maxPoints_ != 0 && points > maxPoints_)) return kFontSizeOutOfRange;
  return kFontSizeOk;
}

int FontRoleSet::Apply(int role, int points, bool bold, bool italic, uint32_t color,
                       std::vector<int>* changed) {
  if (CheckPoints(points) != kFontSizeOk) return kFontSizeOutOfRange;
  FontSpec font = Font(role);
  font.points = static_cast<int16_t>(points);
  // A font that was bold and underlined, applied with italic alone ticked, ends up italic only.
  font.flags =
      static_cast<uint16_t>((font.flags & ~kStyleBits) | (bold ? kFontBold : 0) | (italic ? kFontItalic : 0));
  font.color = color;
  std::vector<int> touched = SetFont(role, font);
  if (changed) *changed = touched;
  return kFontSizeOk;
}

void FontRoleSet::SetUseDefault(int role, bool on) {
  if (defaultRole_ < 0 || role == defaultRole_) return;
  useDefault_[static_cast<size_t>(role)] = on ? 1 : 0;
  if (on) specs_[static_cast<size_t>(role)] = specs_[static_cast<size_t>(defaultRole_)];
}

bool FontRoleSet::OwnControlsEnabled(int role) const { return defaultRole_ < 0 || !UseDefault(role); }

bool FontRoleSet::UseDefaultEnabled(int role) const { return defaultRole_ >= 0 && role != defaultRole_; }

void FontRoleSet::WriteBack() const {
  for (int i = 0; i < Count(); ++i) {
    // A role that came without a font gets just its flag back.
    if (roles_[i].spec) *roles_[i].spec = specs_[static_cast<size_t>(i)];
    roles_[i].useDefault = useDefault_[static_cast<size_t>(i)];
  }
}
