// The "Diagnostics" result window (dialog 1300): the heading, the report in
// a read-only edit box, OK, and Cancel only when modal. A modeless one
// outlives the run that made it and deletes itself when it closes. It holds
// copies of the result's texts.
#pragma once

#include <windows.h>

#include <string>

#include "dbtools/diagnostics/DiagResult.h"
#include "services/dialogs/AppDialog.h"

class TvDiagWin : public AppDialog {
 public:
  static constexpr unsigned kHelpContext = 28;

  TvDiagWin(owl::Window* owner, const DiagResult& result);

  void SetupWindow() override;
  void DefWndProc(owl::Message& msg) override;
  // Places the report into the edit box.
  void SetText(const std::string& body);

 private:
  // The report at its start, nothing selected.
  void ShowStart();

  int kind_;
  bool modal_;
  std::string caption_;
  std::string note_;
  std::string body_;
  std::string heading_;
};

// The host of runs made by the windows: messages of the program, result
// windows owned by `owner`.
class DiagWindowHost : public DiagHost {
 public:
  DiagWindowHost(owl::Window* owner, const MsgMgr& messages) : owner_(owner), messages_(messages) {}

  const MsgMgr& Messages() const override { return messages_; }
  int ShowResult(const DiagResult& result) override;

 private:
  owl::Window* owner_;
  const MsgMgr& messages_;
};
