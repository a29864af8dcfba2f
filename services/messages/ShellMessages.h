// Private window messages of the shell that several windows share.
//   2227 window kind: every MDI child answers 0 none, 1 form, 2 list,
//        3 process window, 4 report editor, 5 Tables Window, 6 report
//        display window;
//   2235 deferred start-up, posted by the main frame to itself.
// The help messages 2124 and 2125 are in HelpMessages.h.
#pragma once

#include <windows.h>

constexpr UINT kMsgWindowKind = 2227;
constexpr UINT kMsgStartUp = 2235;

enum WindowKind : int {
  kKindNone = 0,
  kKindForm = 1,
  kKindList = 2,
  kKindProcess = 3,
  kKindReportEditor = 4,
  kKindTablesWindow = 5,
  kKindReportDisplay = 6,
};
