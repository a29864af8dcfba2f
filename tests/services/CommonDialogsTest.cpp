// The real Open and Save As dialogs, answered by typing a name into them.
#include "services/files/DiskFile.h"

#include <dlgs.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/services/WinTestSupport.h"

namespace {

struct Typing {
  std::vector<std::string> names;  // typed into successive dialogs
  std::vector<std::string> captions;
  size_t next = 0;
};
Typing* typing = nullptr;

BOOL CALLBACK TypeIntoDialog(HWND window, LPARAM) {
  char className[32], caption[128];
  GetClassNameA(window, className, sizeof className);
  if (std::string(className) != "#32770" || !IsWindowVisible(window)) return TRUE;
  GetWindowTextA(window, caption, sizeof caption);
  HWND name = GetDlgItem(window, cmb13);
  if (!name) name = GetDlgItem(window, edt1);
  if (!name) return TRUE;
  typing->captions.push_back(caption);
  SetWindowTextA(name, typing->names[typing->next++].c_str());
  PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(window, IDOK)));
  return FALSE;
}

void CALLBACK TypingTimer(HWND, UINT, UINT_PTR, DWORD) {
  if (typing->next < typing->names.size() && typing->captions.size() == typing->next)
    EnumThreadWindows(GetCurrentThreadId(), TypeIntoDialog, 0);
}

class NoBoxes : public MessageBoxes {
 public:
  int Show(WindowRef, const char* text, const char*, unsigned) override {
    shown.push_back(text);
    return kAnswerOk;
  }
  void Beep(unsigned) override {}
  std::vector<std::string> shown;
};

TEST(CommonDialogsTest, SaveAsRefusesTheWrongExtensionAndTakesTheRightOne) {
  ScratchDirectory dir("dialogs");
  Typing typed;
  typed.names = {dir.File("NAME.TXT"), dir.File("NAME.FRM")};
  typing = &typed;
  UINT_PTR timer = SetTimer(nullptr, 0, 100, TypingTimer);
  NoBoxes boxes;
  DiskFile file(nullptr, nullptr, &boxes);
  int result = file.SaveAsDialog("Forms (*.frm)\0*.frm\0All files\0*.*\0", 1, "frm", false, 0);
  KillTimer(nullptr, timer);
  typing = nullptr;
  EXPECT_EQ(result, 0);
  EXPECT_EQ(typed.captions, (std::vector<std::string>{"Save File As", "Save File As"}));
  EXPECT_EQ(boxes.shown, std::vector<std::string>{"The file extension must be frm"});
  EXPECT_EQ(file.Path(), dir.File("NAME.FRM"));
}

TEST(CommonDialogsTest, OpenDialogOpensTheTypedFile) {
  ScratchDirectory dir("dialogs_open");
  WriteWholeFile(dir.File("PICK.FRM"), "x");
  Typing typed;
  typed.names = {dir.File("PICK.FRM")};
  typing = &typed;
  UINT_PTR timer = SetTimer(nullptr, 0, 100, TypingTimer);
  DiskFile file(nullptr);
  int result = file.OpenDialog("Forms (*.frm)\0*.frm\0", 1, "frm", true, OF_READ);
  KillTimer(nullptr, timer);
  typing = nullptr;
  EXPECT_EQ(result, 0);
  EXPECT_EQ(typed.captions, std::vector<std::string>{"Open File"});
  EXPECT_TRUE(file.IsOpen());
  EXPECT_EQ(file.Name(), "PICK");
}

}  // namespace
