// What a diagnostics run hands to its result window, and the seam through
// which the portable checks reach the messages and the window.
#pragma once

#include <string>

class MsgMgr;

// The kinds a result names; kDiagKindUnset until the kind fills it in.
constexpr int kDiagKindForm = 0;
constexpr int kDiagKindList = 1;
constexpr int kDiagKindReport = 2;
constexpr int kDiagKindDatabase = 3;
constexpr int kDiagKindUnset = 5;

struct DiagResult {
  int kind = kDiagKindUnset;
  bool modal = false;
  std::string caption;
  // Shown above the report when not empty; no kind sets it today.
  std::string note;
  std::string body;
  std::string heading;
};

class DiagHost {
 public:
  // The texts of the findings, by string number.
  virtual const MsgMgr& Messages() const = 0;
  // Shows the result window: modal, its end (IDCANCEL 2 when cancelled);
  // modeless, 1 once it is up (it outlives the run).
  virtual int ShowResult(const DiagResult& result) = 0;

 protected:
  ~DiagHost() = default;
};
