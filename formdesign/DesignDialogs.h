// The Fonts, Colors and list dialogs as the folders below the form designer ask
// for them: the frame answers its data windows with these, and the program
// installs FontsDialogWindow for the report layout dialogs.
#pragma once

#include <cstdint>
#include <memory>

#include "reports/windows/ReportFonts.h"
#include "services/fonts/FontColorRoles.h"

class Database;
class DataView;
class DxTemplate;
class FormDef;
class ListOptions;

namespace owl {
class Window;
}

// The Fonts dialog over the roles, sizes up to `maxPoints` (0 no limit):
// true on OK, the roles then written.
bool EditFonts(owl::Window* parent, int count, FontRole* roles, int maxPoints);
// The Colors dialog over at most four roles: true on OK.
bool EditColors(owl::Window* parent, int count, ColorRole* roles);
// The Form Attributes dialog: true on OK, the definition written; `view`
// replaced (and `viewChanged` set) when its Data View dialog ended with OK.
bool EditFormAttributes(owl::Window* parent, Database* database, FormDef& def,
                        std::unique_ptr<DataView>& view, DxTemplate* exchange, bool& viewChanged);
// The List Attributes dialog: true on OK, the definition and options written.
bool EditListAttributes(owl::Window* parent, FormDef& def, ListOptions& list, bool embedded);
// The List Column Fields dialog: true on OK, the options written; `view`
// replaced (and `viewChanged` set) when its Data View dialog ended with OK.
bool EditListColumns(owl::Window* parent, Database* database, ListOptions& list,
                     std::unique_ptr<DataView>& view, uint16_t viewFlags, bool& viewChanged);

class FontsDialogWindow : public FontsDialogRunner {
 public:
  bool Run(owl::Window* parent, int count, FontRole* roles, int maxPoints) override {
    return EditFonts(parent, count, roles, maxPoints);
  }
};
