// A diagnostics host for the tests: the program's own string table, read
// from its resource script, and a record of the result windows asked for.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "dbtools/diagnostics/DiagResult.h"
#include "services/messages/MessageBoxes.h"
#include "services/messages/MsgMgr.h"
#include "services/messages/StringTable.h"
#include "tests/services/SourceStrings.h"

using DiagTexts = SourceStrings;

class SilentBoxes : public MessageBoxes {
 public:
  int Show(WindowRef, const char*, const char*, unsigned) override { return 0; }
  void Beep(unsigned) override {}
};

class RecordingHost : public DiagHost {
 public:
  RecordingHost() : messages_(texts_, boxes_, "Tavrin") {}
  const MsgMgr& Messages() const override { return messages_; }
  int ShowResult(const DiagResult& result) override {
    shown.push_back(result);
    return answer;
  }

  std::vector<DiagResult> shown;
  int answer = 1;

 private:
  DiagTexts texts_;
  SilentBoxes boxes_;
  MsgMgr messages_;
};
