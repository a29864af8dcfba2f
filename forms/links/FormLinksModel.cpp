/*
 * Decides what the Form Links dialog shows and permits, without touching a window or a link. It
 * turns link entries and candidate windows into row texts, picks the button states for a
 * selection, and says what an edited link should lead to.
 */
#include "forms/links/FormLinksModel.h"

#include <algorithm>

#include "base/AnsiCase.h"

std::string FormLinksText(const std::string& description) {
  return description.empty() ? std::string("untitled") : description;
}

// Gives one row per link in the given order, which the dialog needs to map a row back to its link.
std::vector<std::string> FormLinksLinkedRows(const std::vector<FormLinksEntry>& links) {
  std::vector<std::string> rows;
  for (const FormLinksEntry& link : links) {
    std::string row = FormLinksText(link.childDescription);
    if (link.kind == kLinkEmbedded) row += " (imbedded)";
    rows.push_back(row);
  }
  return rows;
}

std::vector<FormLinksRow> FormLinksUnlinkedRows(const std::string& ownId,
                                                const std::vector<FormLinksWindow>& windows) {
  std::vector<FormLinksRow> rows;
  for (size_t i = 0; i < windows.size(); ++i) {
    const FormLinksWindow& window = windows[i];
    // Besides children and windows that may not follow, this drops one with the same id as the
    // parent, ignoring case.
    if (window.isChild || !window.mayFollow || AnsiEqualNoCase(window.id, ownId)) continue;
    // The index is that of `windows`, taken before sorting, so the caller can still find the
    // window.
    rows.push_back({FormLinksText(window.description), static_cast<int>(i)});
  }
  // Stable, so rows with equal text, such as two "untitled" windows, keep the order they came in.
  std::stable_sort(rows.begin(), rows.end(), [](const FormLinksRow& a, const FormLinksRow& b) {
    return ToUpperAnsi(a.text) < ToUpperAnsi(b.text);
  });
  return rows;
}

// Kind 1 leaves Unlink off but Edit on, worded as Show; kind 2 turns both on; -1 turns both off.
FormLinksButtons FormLinksButtonsFor(int selectedKind, bool unlinkedSelected) {
  FormLinksButtons buttons;
  buttons.link = unlinkedSelected;
  buttons.unlink = selectedKind == kLinkDesktop;
  buttons.edit = selectedKind >= 0;
  buttons.editText = selectedKind == kLinkEmbedded ? "< &Show" : "< &Edit";
  return buttons;
}

bool FormLinkMayUnlink(int kind) { return kind != kLinkEmbedded; }

FormLinkEdit FormLinkEditOutcome(int kind, const FilterDef& edited) {
  // Kind is tested first, so an embedded link is refused even when its rules came back empty.
  if (kind == kLinkEmbedded) return FormLinkEdit::kRefused;
  return edited.rules.empty() ? FormLinkEdit::kUnlink : FormLinkEdit::kReapply;
}
