// Message boxes and warning sounds as code without windows.h reaches them;
// the program's implementation is WinMessageBoxes, tests record instead.
#pragma once

#include "services/windows/WindowRef.h"

// Box styles and answers, numbered as the Windows message box numbers them.
constexpr unsigned kBoxOk = 0x0000;
constexpr unsigned kBoxOkCancel = 0x0001;
constexpr unsigned kBoxYesNoCancel = 0x0003;
constexpr unsigned kBoxYesNo = 0x0004;
constexpr unsigned kBoxIconError = 0x0010;
constexpr unsigned kBoxIconQuestion = 0x0020;
constexpr unsigned kBoxIconExclamation = 0x0030;
constexpr unsigned kBoxIconInformation = 0x0040;
constexpr unsigned kBoxIconMask = 0x0070;
constexpr unsigned kBoxDefaultButton2 = 0x0100;
constexpr unsigned kBoxTaskModal = 0x2000;

constexpr int kAnswerOk = 1;
constexpr int kAnswerCancel = 2;
constexpr int kAnswerYes = 6;
constexpr int kAnswerNo = 7;

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows a box owned by `owner` (0: the active window) and answers the
  // button the user chose.
  virtual int Show(WindowRef owner, const char* text, const char* caption, unsigned style) = 0;
  // Plays the warning sound of an icon style.
  virtual void Beep(unsigned type) = 0;
};
