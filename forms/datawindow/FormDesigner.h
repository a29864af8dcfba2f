// Design mode of a form: while a form is designed, the form designer (a
// layer above the forms) takes its mouse, keys, cursor, design commands and
// the marks it paints. The form makes one designer when design mode starts
// and deletes it when design mode ends; the program installs the maker.
// Without a maker installed design mode shows the controls and changes
// nothing.
#pragma once

#include <windows.h>

#include <memory>

#include "forms/datawindow/FormMenuState.h"

class ControlPad;
class Form;

namespace owl {
struct Message;
}

class FormDesigner {
 public:
  virtual ~FormDesigner() = default;
  // Mouse buttons and moves, WM_SETCURSOR and WM_KEYDOWN of the form (the
  // controls forward theirs in form coordinates); true when handled.
  virtual bool Input(owl::Message& msg) = 0;
  // A design command of the menus, the keys or the tool strip; true when
  // handled.
  virtual bool Command(int id) = 0;
  // After the form painted its titles: the marks, the tab numbers.
  virtual void Paint(HDC dc, const RECT& area) = 0;
  // The form's size changed: the status text follows.
  virtual void Sized() = 0;
  // The selection and tab-order mode, for the menus.
  virtual void FillMenuState(FormMenuState& state) const = 0;
  // The design strip's own buttons, appended to the form's.
  virtual void AddAlignmentButtons(ControlPad& pad) = 0;
  // Design mode ends: a keyboard move is cancelled, tab-order mode ends.
  virtual void Leave() = 0;
};

class FormDesignerMaker {
 public:
  virtual std::unique_ptr<FormDesigner> Make(Form& form) = 0;

 protected:
  ~FormDesignerMaker() = default;
};

// REQUIRES: `maker` outlives every form designed with it (null uninstalls).
void SetFormDesignerMaker(FormDesignerMaker* maker);
FormDesignerMaker* InstalledFormDesigner();
