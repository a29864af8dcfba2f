// The one place through which the program shows message boxes: texts of the
// string table chosen by number and formatted with arguments, always under
// the program's caption; a few callers pass a format of their own. A number
// without an entry shows "Undefined Message No. " and the number.
#pragma once

#include <string>

#include "services/messages/MessageBoxes.h"
#include "base/MsgFormat.h"
#include "services/messages/StringTable.h"

class MsgMgr {
 public:
  static constexpr size_t kMaxCaption = 40;
  // The longest string-table entry that is loaded whole.
  static constexpr size_t kMaxEntry = 471;

  // Both services must outlive the manager. A null caption gives the empty
  // caption; a longer one is cut to 40 characters.
  MsgMgr(const StringTable& strings, MessageBoxes& boxes, const char* caption);

  void SetCaption(const char* caption);
  const std::string& Caption() const { return caption_; }

  // Entry id with an exclamation icon and OK.
  template <typename... A>
  int Notify(int id, const A&... args) {
    return NotifyArgs(id, MsgArgs{MsgArg(args)...});
  }
  // Entry id as a question with Yes and No: kAnswerYes or kAnswerNo.
  template <typename... A>
  int Ask(int id, const A&... args) {
    return AskArgs(id, MsgArgs{MsgArg(args)...});
  }
  // Entry id in the given box style; the sound follows the style's icon.
  template <typename... A>
  int NotifyStyle(int id, unsigned style, const A&... args) {
    return NotifyStyleArgs(id, style, MsgArgs{MsgArg(args)...});
  }
  // A format of the caller's own (a literal, never a text from elsewhere),
  // with its caption, task-modal and without a sound.
  template <typename... A>
  int Notify(const char* format, const char* caption, unsigned style, const A&... args) {
    return NotifyFormatArgs(format, caption, style, MsgArgs{MsgArg(args)...});
  }
  // Entry id formatted; "???" for a number without an entry.
  template <typename... A>
  std::string GetString(int id, const A&... args) const {
    return GetStringArgs(id, MsgArgs{MsgArg(args)...});
  }
  // Shows the text as it stands on the active window.
  int ShowMessage(const char* text, const char* caption, unsigned style);

  int NotifyArgs(int id, const MsgArgs& args);
  int AskArgs(int id, const MsgArgs& args);
  int NotifyStyleArgs(int id, unsigned style, const MsgArgs& args);
  int NotifyFormatArgs(const char* format, const char* caption, unsigned style, const MsgArgs& args);
  std::string GetStringArgs(int id, const MsgArgs& args) const;

 private:
  // Entry id formatted, or the undefined-message text.
  std::string MessageText(int id, const MsgArgs& args) const;

  const StringTable& strings_;
  MessageBoxes& boxes_;
  std::string caption_;
};
