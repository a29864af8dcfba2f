// The Fonts and Colors dialogs as the folders below the form designer ask
// for them: the frame answers its data windows with these, and the program
// installs FontsDialogWindow for the report layout dialogs.
#pragma once

#include "reports/windows/ReportFonts.h"
#include "services/fonts/FontColorRoles.h"

namespace owl {
class Window;
}

// The Fonts dialog over the roles, sizes up to `maxPoints` (0 no limit):
// true on OK, the roles then written.
bool EditFonts(owl::Window* parent, int count, FontRole* roles, int maxPoints);
// The Colors dialog over at most four roles: true on OK.
bool EditColors(owl::Window* parent, int count, ColorRole* roles);

class FontsDialogWindow : public FontsDialogRunner {
 public:
  bool Run(owl::Window* parent, int count, FontRole* roles, int maxPoints) override {
    return EditFonts(parent, count, roles, maxPoints);
  }
};
