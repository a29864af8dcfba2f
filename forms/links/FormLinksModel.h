// What the Form Links dialog shows and allows, without its window: the rows
// of its linked and unlinked lists, the state of its buttons, and what may
// become of a link when it is unlinked or edited. The dialog gathers the
// window's links and the desktop's other data windows and acts on the
// answers.
//
// A link of kind 1 (a list embedded in the form's design) is shown but
// never changed here: it is changed in design mode.
#pragma once

#include <string>
#include <vector>

#include "forms/links/FormLink.h"

// An entry of the window's link list, in order.
struct FormLinksEntry {
  int kind = kLinkDesktop;
  std::string childDescription;
};

// A form or list window of the desktop other than the one whose links are
// shown.
struct FormLinksWindow {
  std::string id;  // the definition's id
  std::string description;
  bool isChild = false;  // already the child of one of the links
  // It may follow the window whose links are shown: it follows no other
  // window, and that window does not follow it.
  bool mayFollow = true;
};

// A row of the unlinked list and the window it stands for (its index in
// the windows given).
struct FormLinksRow {
  std::string text;
  int window = -1;
};

struct FormLinksButtons {
  bool link = false;
  bool unlink = false;
  bool edit = false;
  const char* editText = "< &Edit";
};

// What Edit's OK does with the edited filter.
enum class FormLinkEdit {
  kRefused,  // an embedded link: message 4045
  kReapply,  // the filter has pairs: it becomes the link's restriction
  kUnlink,   // no pair is left: the child is unlinked
};

// A row's text: the description, or "untitled" without one.
std::string FormLinksText(const std::string& description);

// One row per link in order, " (imbedded)" after an embedded one.
std::vector<std::string> FormLinksLinkedRows(const std::vector<FormLinksEntry>& links);

// The windows that may be linked: not a child yet, free to follow, and
// made from another definition than `ownId` (case ignored), so a second
// window of this window's own design is never offered. Sorted by text,
// case ignored.
std::vector<FormLinksRow> FormLinksUnlinkedRows(const std::string& ownId,
                                                const std::vector<FormLinksWindow>& windows);

// The buttons for the selected link (its kind, or -1 for none) and whether
// an unlinked window is selected.
FormLinksButtons FormLinksButtonsFor(int selectedKind, bool unlinkedSelected);

// Unlink refuses an embedded link (message 4045).
bool FormLinkMayUnlink(int kind);
FormLinkEdit FormLinkEditOutcome(int kind, const FilterDef& edited);
