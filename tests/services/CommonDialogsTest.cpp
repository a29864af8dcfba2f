// The real Open and Save As dialogs, answered by typing a name into them.
#include "services/files/DiskFile.h"

#include <commctrl.h>
#include <dlgs.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/services/WinTestSupport.h"

namespace {

// The script for a test's dialogs and the record of what they showed. The number of captions
// equals next except while a dialog is being answered.
struct Typing {
  std::vector<std::string> names;  // typed into successive dialogs
  std::vector<std::string> captions;
  size_t next = 0;
};
// A global, because the timer callback has no parameter for it. It must be set before the timer
// starts and cleared after the timer is killed, as the callback uses it without a check for null.
Typing* typing = nullptr;

// Called for each window of the thread. TRUE goes on to the next window; FALSE ends the search
// once a dialog has been answered.
BOOL CALLBACK TypeIntoDialog(HWND window, LPARAM) {
  char className[32], caption[128];
  GetClassNameA(window, className, sizeof className);
  // "#32770" is the system's window class for dialogs.
  if (std::string(className) != "#32770" || !IsWindowVisible(window)) return TRUE;
  GetWindowTextA(window, caption, sizeof caption);
  // The name field is a combo box in some styles of the dialog and a plain edit box in others. A
  // dialog with neither is passed over.
  HWND name = GetDlgItem(window, cmb13);
  if (!name) name = GetDlgItem(window, edt1);
  if (!name) return TRUE;
  typing->captions.push_back(caption);
  SetWindowTextA(name, typing->names[typing->next++].c_str());
  // Posted and not sent, so that this callback returns before the dialog acts on the button.
  PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(window, IDOK)));
  return FALSE;
}

void CALLBACK TypingTimer(HWND, UINT, UINT_PTR, DWORD) {
  // Does nothing once all names are used, or when a tick arrives between the recording of a
  // caption and the typing of its name.
  if (typing->next < typing->names.size() && typing->captions.size() == typing->next)
    EnumThreadWindows(GetCurrentThreadId(), TypeIntoDialog, 0);
}

// Records each message and answers OK at once, so that no real box waits for a user.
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
  // The first name has the wrong extension and is refused with a message. The dialog then opens
  // again and takes the second, hence two captions and one box.
  typed.names = {dir.File("NAME.TXT"), dir.File("NAME.FRM")};
  typing = &typed;
  // The dialog call blocks this thread, but its own message loop delivers the timer's ticks.
  // Without a window the system chooses the timer's id, which KillTimer needs later.
  UINT_PTR timer = SetTimer(nullptr, 0, 100, TypingTimer);
  NoBoxes boxes;
  DiskFile file(nullptr, nullptr, &boxes);
  int result = file.SaveAsDialog("Forms (*.frm)|*.frm|All files|*.*|", 1, "frm", false, 0);
  KillTimer(nullptr, timer);
  typing = nullptr;
  EXPECT_EQ(result, 0);
  EXPECT_EQ(typed.captions, (std::vector<std::string>{"Save File As", "Save File As"}));
  EXPECT_EQ(boxes.shown, std::vector<std::string>{"The file extension must be frm"});
  EXPECT_EQ(file.Path(), dir.File("NAME.FRM"));
}

TEST(CommonDialogsTest, OpenDialogOpensTheTypedFile) {
  ScratchDirectory dir("dialogs_open");
  // The file is opened for reading, so it has to exist first.
  WriteWholeFile(dir.File("PICK.FRM"), "x");
  Typing typed;
  typed.names = {dir.File("PICK.FRM")};
  typing = &typed;
  UINT_PTR timer = SetTimer(nullptr, 0, 100, TypingTimer);
  DiskFile file(nullptr);
  int result = file.OpenDialog("Forms (*.frm)|*.frm|", 1, "frm", true, OF_READ);
  KillTimer(nullptr, timer);
  typing = nullptr;
  EXPECT_EQ(result, 0);
  EXPECT_EQ(typed.captions, std::vector<std::string>{"Open File"});
  EXPECT_TRUE(file.IsOpen());
  EXPECT_EQ(file.Name(), "PICK");
}

// What the open dialog showed: its file types and the files it listed.
struct Listing {
  bool done = false;
  std::vector<std::string> types;
  std::vector<std::string> files;
};
// Set and cleared around the timer in the same way as typing.
Listing* listing = nullptr;

// Looks for the list view among the dialog's descendants and hands its handle back through the
// parameter.
BOOL CALLBACK FindFileList(HWND child, LPARAM found) {
  char className[32];
  GetClassNameA(child, className, sizeof className);
  if (std::string(className) != WC_LISTVIEWA) return TRUE;
  *reinterpret_cast<HWND*>(found) = child;
  return FALSE;
}

BOOL CALLBACK ReadListing(HWND window, LPARAM) {
  char className[32];
  GetClassNameA(window, className, sizeof className);
  if (std::string(className) != "#32770" || !IsWindowVisible(window)) return TRUE;
  HWND files = nullptr;
  EnumChildWindows(window, FindFileList, reinterpret_cast<LPARAM>(&files));
  // The dialog may be visible before its file list exists. Nothing is marked as done, so the next
  // tick tries again.
  if (!files) return FALSE;
  // cmb1 is the box of file types; its entries are the descriptions from the filter.
  HWND types = GetDlgItem(window, cmb1);
  const int typeCount = static_cast<int>(SendMessageA(types, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < typeCount; ++i) {
    char text[256] = "";
    SendMessageA(types, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    listing->types.push_back(text);
  }
  const int count = static_cast<int>(SendMessageA(files, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[MAX_PATH] = "";
    LVITEMA item = {};
    item.iSubItem = 0;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    // The message carries a pointer to this buffer, which works because the dialog runs in the
    // same process.
    SendMessageA(files, LVM_GETITEMTEXTA, i, reinterpret_cast<LPARAM>(&item));
    listing->files.push_back(text);
  }
  // Set before the cancel is posted, so that a later tick does not read the dialog a second time.
  listing->done = true;
  PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(window, IDCANCEL)));
  return FALSE;
}

void CALLBACK ListingTimer(HWND, UINT, UINT_PTR, DWORD) {
  if (!listing->done) EnumThreadWindows(GetCurrentThreadId(), ReadListing, 0);
}

}  // namespace

// The program's filters reached the dialog as one "|" text: it offered a
// single odd file type and listed every file of the folder.
TEST(CommonDialogsTest, TheOpenDialogOffersTheFiltersTypesAndListsOnlyTheirFiles) {
  ScratchDirectory dir("dialogs_filter");
  // One file matches the first filter, one matches the second and two match neither, so a list of
  // one proves that the first filter was applied.
  for (const char* name : {"CUSTOMER.FRM", "SALES.RPT", "NOTES.TXT", "DATA.DX"})
    WriteWholeFile(dir.File(name), "x");
  // The current directory belongs to the whole process, so it is saved here and put back after the
  // dialog for the sake of later tests.
  char before[MAX_PATH + 1] = "";
  GetCurrentDirectoryA(sizeof before, before);
  SetCurrentDirectoryA(dir.Path().c_str());
  Listing seen;
  listing = &seen;
  UINT_PTR timer = SetTimer(nullptr, 0, 100, ListingTimer);
  DiskFile file(nullptr);
  int result =
      file.OpenDialog("Form Templates (*.frm)|*.frm|Report Templates (*.rpt)|*.rpt|", 1, "frm", false, 0);
  KillTimer(nullptr, timer);
  listing = nullptr;
  SetCurrentDirectoryA(before);
  EXPECT_EQ(kDiskFileCancelled, result);
  // Without this, a dialog that closed before it was read would show up as a misleading difference
  // in the types.
  ASSERT_TRUE(seen.done);
  EXPECT_EQ(std::vector<std::string>({"Form Templates (*.frm)", "Report Templates (*.rpt)"}), seen.types);
  ASSERT_EQ(1u, seen.files.size());
  // The 12 characters are the length of "CUSTOMER.FRM". Case is ignored because the list may show
  // a name in another case than it was created with.
  EXPECT_EQ(0, lstrcmpiA("CUSTOMER.FRM", seen.files[0].substr(0, 12).c_str())) << seen.files[0];
}
