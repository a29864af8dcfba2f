// The desktop popup (FastMenu) as a list of entries, built from the codes of
// setting FastMenu and the recent forms and reports; the frame turns it into
// a Windows popup menu.
//
// Codes: 1 "Open Form...", 2 the recent forms, 3 "Print Report..." and
// "Display Report...", 4 "Design Report...", 5 the recent reports, 6, 7 and
// 8 switch on the report choices Print, Display and Design wherever they
// stand. Other codes are ignored. A separator goes in front of a group when
// an entry already stands before it, except between the groups 3 and 4.
#pragma once

#include <string>
#include <vector>

// Commands of the desktop popup.
constexpr int kCmFastOpenForm = 102;
constexpr int kCmFastPrintReport = 110;
constexpr int kCmFastDisplayReport = 117;
constexpr int kCmFastDesignReport = 114;
constexpr int kCmFirstRecentForm = 140;
constexpr int kCmFirstRecentReport = 150;
// The choices of a recent report add 10 times their number to its command:
// print 150.., display 160.., design 170...
constexpr int kReportChoiceStep = 10;

struct FastMenuEntry {
  enum Kind { kItem, kSeparator, kPopup };
  Kind kind;
  std::string text;
  int command;                          // items only
  std::vector<FastMenuEntry> children;  // popups only: their items
};

// `recentForms` are the descriptions of the recent forms and `recentReports`
// the texts of the recent reports, most recent first; at most six of each
// are used.
std::vector<FastMenuEntry> BuildFastMenu(const std::string& codes,
                                         const std::vector<std::string>& recentForms,
                                         const std::vector<std::string>& recentReports);
