/*
 * Builds the popup's entries in two passes over the parsed codes. The first pass collects the
 * report choices, so the second can give Group the finished set whatever the order of the codes.
 * Group makes the entries of one code, and BuildFastMenu joins the groups in the order of the
 * setting and places the separators. Nothing is kept between calls.
 */
#include "shell/FastMenu.h"

#include <cstdlib>

#include "base/Tokenizer.h"

namespace {

constexpr int kMaxRecent = 6;
constexpr const char* kChoiceNames[] = {"Print", "Display", "Design"};
constexpr int kChoiceCount = 3;

FastMenuEntry Item(const std::string& text, int command) {
  return FastMenuEntry{FastMenuEntry::kItem, text, command, {}};
}

// A token that does not start with a number becomes 0 through atoi, a code that matches no group
// and so adds nothing.
std::vector<int> ParseCodes(const std::string& text) {
  std::vector<int> codes;
  Tokenizer tokens(text.c_str());
  while (const char* token = tokens.NextToken()) codes.push_back(std::atoi(token));
  return codes;
}

// The entries of one code's group; none for codes without items.
std::vector<FastMenuEntry> Group(int code, const std::vector<std::string>& forms,
                                 const std::vector<std::string>& reports, const bool* choices,
                                 int choiceCount) {
  std::vector<FastMenuEntry> group;
  switch (code) {
    case 1:
      group.push_back(Item("Open Form...", kCmFastOpenForm));
      break;
    case 2:
      for (int i = 0; i < static_cast<int>(forms.size()) && i < kMaxRecent; ++i)
        group.push_back(Item(forms[i], kCmFirstRecentForm + i));
      break;
    case 3:
      group.push_back(Item("Print Report...", kCmFastPrintReport));
      group.push_back(Item("Display Report...", kCmFastDisplayReport));
      break;
    case 4:
      group.push_back(Item("Design Report...", kCmFastDesignReport));
      break;
    case 5:
      for (int i = 0; i < static_cast<int>(reports.size()) && i < kMaxRecent; ++i) {
        const std::string& text = reports[i];
        // Print has number 0, so this is also its command: the third report (i = 2) gets 152, and
        // its Design choice (k = 2) 152 + 10 * 2 = 172.
        int command = kCmFirstRecentReport + i;
        if (choiceCount == 0) {
          group.push_back(Item(text, command));
          continue;
        }
        FastMenuEntry popup{FastMenuEntry::kPopup, text, 0, {}};
        for (int k = 0; k < kChoiceCount; ++k) {
          if (!choices[k]) continue;
          int choiceCommand = command + kReportChoiceStep * k;
          // A single choice needs no submenu: with only code 7 each report becomes one item,
          // "Display " and its text, with command 160 + i. With codes 6 and 8 it becomes a popup
          // holding 150 + i and 170 + i.
          if (choiceCount == 1) {
            group.push_back(Item(std::string(kChoiceNames[k]) + " " + text, choiceCommand));
            break;
          }
          popup.children.push_back(Item(kChoiceNames[k], choiceCommand));
        }
        if (choiceCount > 1) group.push_back(popup);
      }
      break;
    default:
      break;
  }
  return group;
}

}  // namespace

std::vector<FastMenuEntry> BuildFastMenu(const std::string& codesText,
                                         const std::vector<std::string>& recentForms,
                                         const std::vector<std::string>& recentReports) {
  std::vector<int> codes = ParseCodes(codesText);
  bool choices[kChoiceCount] = {false, false, false};
  int choiceCount = 0;
  for (int code : codes) {
    if (code >= 6 && code <= 8) {
      choices[code - 6] = true;
      ++choiceCount;
    }
  }
  std::vector<FastMenuEntry> menu;
  int previous = 0;  // the code of the last group that added entries
  for (int code : codes) {
    std::vector<FastMenuEntry> group = Group(code, recentForms, recentReports, choices, choiceCount);
    // An empty group must leave before the separator is added and `previous` changes. With codes
    // 3, 2, 4 and no recent forms, group 4 still joins group 3 without a separator.
    if (group.empty()) continue;
    bool joined = (code == 3 && previous == 4) || (code == 4 && previous == 3);
    if (!menu.empty() && !joined) menu.push_back(FastMenuEntry{FastMenuEntry::kSeparator, "", 0, {}});
    menu.insert(menu.end(), group.begin(), group.end());
    previous = code;
  }
  return menu;
}
