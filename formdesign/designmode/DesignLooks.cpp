// The form's fonts and colours as design mode changes them: the dialogs run
// on copies or on the definition's own fields, the history keeps the old.
#include <windows.h>

#include "designs/FormDef.h"
#include "formdesign/designmode/FormDesignMode.h"
#include "formdesign/undo/UndoKinds.h"
#include "forms/datawindow/DataWindowHost.h"
#include "forms/datawindow/Form.h"

namespace {

constexpr int kMaxFormFontPoints = 24;

}  // namespace

// Both dialogs' results reach the form through different paths. Here EditFonts works on local
// copies, so a cancelled dialog leaves the definition untouched, and Record runs after it but
// before SetFonts, while the old fonts still stand.
void FormDesignMode::ChangeFonts() {
  DataWindowHost* host = FormsHost();
  if (!host) return;
  FontSpec title = form_.Def().titleFont;
  FontSpec data = form_.Def().dataFont;
  FontRole roles[2];
  roles[0].spec = &title;
  roles[0].name = "Titles";
  roles[1].spec = &data;
  roles[1].name = "Data";
  if (!host->EditFonts(&form_, 2, roles, kMaxFormFontPoints, 0)) return;
  Record(kUndoChangeFonts);
  form_.SetFonts(title, data);
  form_.MarkDesignChanged();
  RedrawFrames();
}

// The roles point into the live definition, so EditColors may write to it directly. Record
// therefore has to run before the dialog opens, and DropRecord takes the step back when the dialog
// reports no change.
void FormDesignMode::ChangeColors() {
  DataWindowHost* host = FormsHost();
  if (!host) return;
  FormDef& def = form_.Def();
  ColorRole roles[4];
  // A text colour is a member of its FontSpec, so the copies made in ChangeFonts carry it as well.
  roles[0] = {&def.titleColorSet, &def.titleFont.color, GetSysColor(COLOR_WINDOWTEXT), "Title Text", 1};
  roles[1] = {&def.dataColorSet, &def.dataFont.color, GetSysColor(COLOR_WINDOWTEXT), "Data Text", 1};
  roles[2] = {&def.formColorSet, &def.formColor, GetSysColor(COLOR_WINDOW), "Form Background", 0};
  roles[3] = {&def.dataBackColorSet, &def.dataBackColor, GetSysColor(COLOR_WINDOW), "Data Background", 0};
  Record(kUndoChangeColors);
  if (!host->EditColors(&form_, 4, roles)) {
    DropRecord();
    return;
  }
  form_.ApplyColors();
  form_.MarkDesignChanged();
  RedrawFrames();
}
