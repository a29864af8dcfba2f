// A message manager whose boxes are recorded, with the texts of the
// design messages, so that a test can see which message a refusal showed.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "services/MsgMgr.h"

class RecordingMessages {
 public:
  RecordingMessages();

  MsgMgr* Manager() { return &msg_; }
  // The texts shown, oldest first.
  const std::vector<std::string>& Shown() const { return boxes_.shown; }
  // The text of a string-table entry as the program has it.
  std::string Text(int id) const { return strings_.texts.at(id); }

 private:
  class Strings : public StringTable {
   public:
    bool Load(int id, std::string& text) const override;
    std::map<int, std::string> texts;
  };
  class Boxes : public MessageBoxes {
   public:
    int Show(WindowRef, const char* text, const char*, unsigned) override;
    void Beep(unsigned) override {}
    std::vector<std::string> shown;
  };

  Strings strings_;
  Boxes boxes_;
  MsgMgr msg_{strings_, boxes_, "Tavrin"};
};
