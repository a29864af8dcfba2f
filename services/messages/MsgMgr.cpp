/*
 * Looks up numbered messages, fills in their arguments and shows them in a box. Numbered notices
 * and questions go through NotifyStyleArgs, which adds the sound and the stored caption;
 * NotifyFormatArgs takes its text and caption from the call and plays none.
 */
#include "services/messages/MsgMgr.h"

MsgMgr::MsgMgr(const StringTable& strings, MessageBoxes& boxes, const char* caption)
    : strings_(strings), boxes_(boxes) {
  SetCaption(caption);
}

void MsgMgr::SetCaption(const char* caption) {
  caption_ = caption ? caption : "";
  if (caption_.size() > kMaxCaption) caption_.resize(kMaxCaption);
}

std::string MsgMgr::MessageText(int id, const MsgArgs& args) const {
  std::string entry;
  // A missing entry still yields a text that names the number, such as "Undefined Message No.
  // 412".
  if (!strings_.Load(id, entry)) return "Undefined Message No. " + std::to_string(id);
  // The cut is made before the arguments are filled in.
  if (entry.size() > kMaxEntry) entry.resize(kMaxEntry);
  return FormatMessageText(entry.c_str(), args);
}

int MsgMgr::ShowMessage(const char* text, const char* caption, unsigned style) {
  return boxes_.Show(0, text ? text : "", caption ? caption : "", style);
}

int MsgMgr::NotifyArgs(int id, const MsgArgs& args) {
  return NotifyStyleArgs(id, kBoxIconExclamation | kBoxOk, args);
}

int MsgMgr::AskArgs(int id, const MsgArgs& args) {
  return NotifyStyleArgs(id, kBoxIconQuestion | kBoxYesNo, args);
}

int MsgMgr::NotifyStyleArgs(int id, unsigned style, const MsgArgs& args) {
  // The mask leaves only the icon bits: a yes/no question, 0x24, beeps as 0x20. The sound comes
  // first because Show waits for the answer.
  boxes_.Beep(style & kBoxIconMask);
  std::string text = MessageText(id, args);
  return ShowMessage(text.c_str(), caption_.c_str(), style);
}

int MsgMgr::NotifyFormatArgs(const char* format, const char* caption, unsigned style, const MsgArgs& args) {
  std::string text = FormatMessageText(format, args);
  // The box has no owner window, so task modality is what blocks the program's other windows.
  return ShowMessage(text.c_str(), caption, style | kBoxTaskModal);
}

std::string MsgMgr::GetStringArgs(int id, const MsgArgs& args) const {
  std::string entry;
  if (!strings_.Load(id, entry)) return "???";
  if (entry.size() > kMaxEntry) entry.resize(kMaxEntry);
  return FormatMessageText(entry.c_str(), args);
}
