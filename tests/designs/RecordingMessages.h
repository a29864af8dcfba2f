// A message manager whose boxes are recorded, with the program's own texts,
// so that a test can see which message a refusal showed.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "services/messages/MsgMgr.h"
#include "tests/services/SourceStrings.h"

class RecordingMessages {
 public:
  RecordingMessages();

  MsgMgr* Manager() { return &msg_; }
  // The texts shown, oldest first.
  const std::vector<std::string>& Shown() const { return boxes_.shown; }
  // The text of a string-table entry as the program has it.
  std::string Text(int id) const {
    std::string text;
    strings_.Load(id, text);
    return text;
  }

 private:
  class Boxes : public MessageBoxes {
   public:
    int Show(WindowRef, const char* text, const char*, unsigned) override;
    void Beep(unsigned) override {}
    std::vector<std::string> shown;
  };

  SourceStrings strings_;
  Boxes boxes_;
  MsgMgr msg_{strings_, boxes_, "Tavrin"};
};
