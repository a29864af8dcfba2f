/*
 * Supplies a message manager's strings and boxes from memory: lookups read a small map filled at
 * construction, and each box shown is appended to a list and answered OK, so a test never waits
 * for a user.
 */
#include "tests/forms/RecordingMessages.h"

#include "resources/ResourceIds.h"

RecordingMessages::RecordingMessages() {
  strings_.texts[IDS_FORM_OTHER_DATABASE] =
      "The form you have specified cannot be used with the current database.";
  strings_.texts[IDS_NOT_A_FORM] =
      "You tried to load an object that is not a valid form or else is a form that is not valid "
      "for this version of the program.";
  strings_.texts[IDS_DESIGN_TOO_LARGE] =
      "The design is too large to be stored.  A form or list design may hold at most 15000 bytes.";
  strings_.texts[IDS_DESIGN_FILE_NOT_WRITTEN] =
      "The design could not be written to \"%s\".  It was not saved.";
}

// An id that has no entry returns false and leaves the caller's text untouched.
bool RecordingMessages::Strings::Load(int id, std::string& text) const {
  auto it = texts.find(id);
  if (it == texts.end()) return false;
  text = it->second;
  return true;
}

int RecordingMessages::Boxes::Show(WindowRef, const char* text, const char*, unsigned) {
  shown.push_back(text);
  return kAnswerOk;
}
