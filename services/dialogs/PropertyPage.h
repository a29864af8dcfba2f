// One page of a property sheet. A page has no window of its own: its
// controls are children of the sheet, made from the page's dialog template
// when the page is first shown, and shown or hidden together as the user
// switches tabs.
//
// States: kNotCreated --Create--> kCreated, or kNoTemplate when the template
// is missing or has no controls. Show creates and loads a page that is not
// created yet; a page in kNoTemplate shows nothing.
#pragma once

#include <windows.h>
// The system's property-sheet call is a macro of that name; the program's
// class takes the name.
#undef PropertySheet

#include <string>
#include <vector>

#include "platform/owl/Message.h"

class PropertySheet;

class PropertyPage {
 public:
  enum State { kNotCreated = 0, kNoTemplate = 1, kCreated = 2 };

  PropertyPage(PropertySheet* sheet, int resourceId);
  virtual ~PropertyPage();
  PropertyPage(const PropertyPage&) = delete;
  PropertyPage& operator=(const PropertyPage&) = delete;

  // Makes the controls of the page's template, hidden, in the sheet's page
  // area, with the 3-D look and the sheet's font.
  virtual void Create();
  // Fill the controls from their data, when the page is first shown.
  virtual void Load() {}
  // When the sheet ends, for every page whose controls exist.
  virtual void Close() {}
  // Store the controls' data, on OK, for every page whose controls exist.
  virtual void Save() {}
  // Shows the controls behind the tab strip in template order, their texts
  // back, and makes the page's help context the sheet's; 0 for a page
  // without a template, else 1.
  virtual int Show();
  // Hides the controls. Buttons and labels give up their texts until shown
  // again, so that a hidden page's mnemonics do nothing; edits and labels
  // without mnemonics keep theirs.
  virtual void Hide();
  // A child notification while the page is current: 0 ends its handling,
  // anything else lets the sheet handle it too.
  virtual int Command(owl::Message& msg);
  // Asked on OK before any page saves: 0 when an entry is invalid (the page
  // has told the user and shown it), which keeps the sheet open.
  virtual int Validate() { return 1; }

  State GetState() const { return state_; }
  int ResourceId() const { return resourceId_; }
  unsigned HelpContext() const { return helpContext_; }
  // The page's control with that id, or null.
  HWND Control(int id) const;

 protected:
  bool IsChecked(int id) const;
  void SetCheck(int id, bool checked);
  // A derived page that makes one of its controls itself puts its window in
  // the place of the template's.
  void ReplaceControl(HWND old, HWND now);

  PropertySheet* sheet_;
  int resourceId_;
  State state_ = kNotCreated;
  unsigned helpContext_ = 0;
  std::vector<HWND> controls_;
  std::vector<std::string> savedTexts_;
};
