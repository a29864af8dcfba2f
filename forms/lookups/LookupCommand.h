// What the form's lookup command (Ctrl+Up) does for the focused control,
// and the caption of a lookup window. The form asks first whether the
// control's lookup window can come up; these rules pick the help when it
// cannot. The form runs the dialog or calendar chosen here.
#pragma once

#include <cstdint>
#include <string>

enum class LookupAction {
  kNone,         // nothing happens (a disabled control, or no bound field)
  kBeep,         // nothing to offer, or no record to work on
  kWindow,       // the control's lookup window
  kCodes,        // the Lookup dialog over the field's codes
  kValidValues,  // the Valid Values dialog
  kCalendar,     // the pop-up calendar over the control's date
};

struct LookupState {
  bool designMode = false;
  bool hasRecord = false;  // a current record, or a new one being entered
  bool controlEnabled = true;
  bool hasLookupEntry = false;
  bool hasField = false;
  int validation = 0;  // the field's validation kind
  int fieldType = 0;
  int16_t controlType = 0;
  bool displayOnly = false;
};

// The window comes first whenever the control has an entry: the form
// answers kWindow even when the entry cannot show one (its view failed).
LookupAction ChooseLookupAction(const LookupState& state);

// Whether the Lookup buttons are enabled while the control has the focus:
// it must be bound and enterable, and have a lookup entry, a validation
// whose help it does not show itself, or a date in an edit box.
bool LookupOffered(const LookupState& state);

// "Lookup " and the control's title, cut to 32 characters.
std::string LookupCaption(const std::string& title);
