/*
 * Checks DiskFile against real files in a scratch directory, with the file dialogs and message
 * boxes replaced by scripted and recording ones. A test queues the user's answers, calls an open,
 * create or dialog method, and then compares the returned code, the open state, the kept path and
 * the recorded titles, flags and texts. A result of 0 means success; other results are system
 * error codes or the class's own, such as kDiskFileOpen and kDiskFileCancelled.
 */
#include "services/files/DiskFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "tests/services/WinTestSupport.h"

namespace {

// Stands in for the user: each run of a dialog takes the next answer (a
// name, or null for Cancel) and keeps the record it was given.
class ScriptedDialogs : public FileDialogs {
 public:
  bool RunOpen(OPENFILENAMEA& record) override { return Run(record); }
  bool RunSave(OPENFILENAMEA& record) override { return Run(record); }

  std::deque<const char*> answers;
  std::vector<std::string> titles, proposed;
  std::vector<DWORD> flags;

 private:
  bool Run(OPENFILENAMEA& record) {
    titles.push_back(record.lpstrTitle ? record.lpstrTitle : "");
    // Copied before the answer is written, because lpstrFile carries the proposed name in and the
    // chosen name out.
    proposed.push_back(record.lpstrFile);
    flags.push_back(record.Flags);
    // An empty queue counts as Cancel, so a dialog run more often than a test expects ends instead
    // of repeating.
    const char* answer = answers.empty() ? nullptr : answers.front();
    if (!answers.empty()) answers.pop_front();
    if (!answer) return false;
    std::strncpy(record.lpstrFile, answer, record.nMaxFile - 1);
    const char* slash = std::strrchr(answer, '\\');
    // Both offsets count from the start of the path. In "C:\A\B.TXT" the last backslash is at 4,
    // so the name starts at 5; the dot is at 6, so the extension starts at 7.
    record.nFileOffset = static_cast<WORD>(slash ? slash - answer + 1 : 0);
    const char* dot = std::strrchr(answer, '.');
    // A dot before the last backslash belongs to a directory, as in "C:\A.B\C", and gives no
    // extension.
    record.nFileExtension = static_cast<WORD>(dot && dot > slash ? dot - answer + 1 : 0);
    return true;
  }
};

class RecordingBoxes : public MessageBoxes {
 public:
  int Show(WindowRef, const char* text, const char* caption, unsigned style) override {
    shown.push_back(std::string(caption) + ": " + text);
    styles.push_back(style);
    return kAnswerOk;
  }
  void Beep(unsigned) override {}
  std::vector<std::string> shown;
  std::vector<unsigned> styles;
};

class DiskFileTest : public ::testing::Test {
 protected:
  ScratchDirectory dir_{"diskfile"};
  ScriptedDialogs dialogs_;
  RecordingBoxes boxes_;
  // Declared last because it is given pointers to the dialogs and boxes, which therefore outlive
  // it.
  DiskFile file_{nullptr, &dialogs_, &boxes_};
};

TEST_F(DiskFileTest, CreateOpensTheFileAndSplitsItsFullPath) {
  std::string name = dir_.File("ORDERS.DDF");
  ASSERT_EQ(file_.Create(name.c_str(), OF_READWRITE), 0);
  EXPECT_TRUE(file_.IsOpen());
  EXPECT_EQ(file_.Path(), name);
  EXPECT_EQ(file_.Name(), "ORDERS");
  EXPECT_EQ(file_.Extension(), ".DDF");
  // Directory() keeps the trailing backslash, while GetDirectory() leaves it off.
  EXPECT_EQ(file_.Drive() + file_.Directory(), dir_.Path() + "\\");
  EXPECT_EQ(file_.GetDirectory(), dir_.Path());
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(file_.Handle(), "abcdef", 6, &written, nullptr));
  int64_t size = -1;
  // A null name asks for the size of the open file; further down, a name gives the size of a
  // closed one.
  EXPECT_EQ(file_.GetSize(nullptr, &size), 0);
  EXPECT_EQ(size, 6);
  // Reset refuses while the file is open. After Close it succeeds and empties the path.
  EXPECT_FALSE(file_.Reset());
  file_.Close();
  EXPECT_FALSE(file_.IsOpen());
  EXPECT_EQ(file_.GetSize(name.c_str(), &size), 0);
  EXPECT_EQ(size, 6);
  EXPECT_TRUE(file_.Reset());
  EXPECT_EQ(file_.Path(), "");
}

TEST_F(DiskFileTest, CreateOnAnOpenFileLeavesItAlone) {
  std::string first = dir_.File("FIRST.TXT");
  ASSERT_EQ(file_.Create(first.c_str(), OF_WRITE), 0);
  HANDLE handle = file_.Handle();
  // Create, Open and Reopen are all refused with the same code. The handle and path stay as they
  // were, and SECOND.TXT must not appear on disk.
  EXPECT_EQ(file_.Create(dir_.File("SECOND.TXT").c_str(), OF_WRITE), kDiskFileOpen);
  EXPECT_EQ(file_.Open(first.c_str(), OF_READ), kDiskFileOpen);
  EXPECT_EQ(file_.Reopen(OF_READ), kDiskFileOpen);
  EXPECT_EQ(file_.Handle(), handle);
  EXPECT_EQ(file_.Path(), first);
  EXPECT_EQ(GetFileAttributesA(dir_.File("SECOND.TXT").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(DiskFileTest, ExistTestOpensNothing) {
  std::string name = dir_.File("THERE.FRM");
  WriteWholeFile(name, "x");
  // OF_EXIST is a pure test: even on success it leaves neither a handle nor a path behind.
  EXPECT_EQ(file_.Open(name.c_str(), OF_EXIST), 0);
  EXPECT_FALSE(file_.IsOpen());
  EXPECT_EQ(file_.Path(), "");
  EXPECT_TRUE(file_.Exists(name.c_str()));
  EXPECT_FALSE(file_.Exists(dir_.File("GONE.FRM").c_str()));
  // A directory does not count as an existing file.
  EXPECT_FALSE(file_.Exists(dir_.Path().c_str()));
  EXPECT_EQ(file_.Open(dir_.File("GONE.FRM").c_str(), OF_EXIST), ERROR_FILE_NOT_FOUND);
}

TEST_F(DiskFileTest, AFailedOpenLeavesTheFileClosedWithoutAPath) {
  std::string name = dir_.File("KEEP.TXT");
  ASSERT_EQ(file_.Create(name.c_str(), OF_WRITE), 0);
  file_.Close();
  // The failed open also drops the path that Create had left, so a later Reopen cannot go back to
  // KEEP.TXT by mistake.
  EXPECT_EQ(file_.Open(dir_.File("NONE.TXT").c_str(), OF_READ), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(file_.IsOpen());
  EXPECT_EQ(file_.Path(), "");
  EXPECT_EQ(file_.Name(), "");
  EXPECT_EQ(file_.Open(dir_.File("NODIR\\X.TXT").c_str(), OF_READ), ERROR_PATH_NOT_FOUND);
  // Starts at 9 to show that a failed call still sets the size to 0.
  int64_t size = 9;
  EXPECT_EQ(file_.GetSize(dir_.File("NONE.TXT").c_str(), &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(size, 0);
}

TEST_F(DiskFileTest, ReopenUsesTheKeptPath) {
  std::string name = dir_.File("AGAIN.TXT");
  ASSERT_EQ(file_.Create(name.c_str(), OF_WRITE), 0);
  file_.Close();
  // Close keeps the path, which is why no name is needed here.
  ASSERT_EQ(file_.Reopen(OF_READ), 0);
  EXPECT_TRUE(file_.IsOpen());
  EXPECT_EQ(file_.Path(), name);
}

// Paths longer than the old 120-byte buffer, which OpenFile refused.
TEST_F(DiskFileTest, LongPathsOpen) {
  std::string deep = dir_.Path() + "\\" + std::string(90, 'd');
  ASSERT_TRUE(CreateDirectoryA(deep.c_str(), nullptr));
  // The parts added to the scratch directory alone take 166 characters: 1 + 90 for the directory
  // and 1 + 74 for the file.
  std::string name = deep + "\\" + std::string(70, 'n') + ".rpt";
  ASSERT_EQ(file_.Create(name.c_str(), OF_WRITE), 0);
  EXPECT_EQ(file_.Path(), name);
  EXPECT_EQ(file_.Name(), std::string(70, 'n'));
}

TEST_F(DiskFileTest, SaveAsWithARequiredExtensionRefusesOtherNamesAndAsksAgain) {
  std::string wrong = dir_.File("NAME.TXT");
  std::string right = dir_.File("NAME.FRM");
  // The first name has the wrong extension, so one box is shown and the dialog runs a second time,
  // when the next name is accepted.
  dialogs_.answers = {wrong.c_str(), right.c_str()};
  EXPECT_EQ(file_.SaveAsDialog("Forms|*.frm|", 1, "frm", false, 0), 0);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0], "Save File As: The file extension must be frm");
  EXPECT_EQ(boxes_.styles[0], static_cast<unsigned>(MB_ICONHAND | MB_OK));
  ASSERT_EQ(dialogs_.titles.size(), 2u);
  EXPECT_EQ(dialogs_.titles[0], "Save File As");
  EXPECT_EQ(dialogs_.flags[0], static_cast<DWORD>(OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR));
  EXPECT_EQ(file_.Path(), right);
  EXPECT_EQ(file_.Name(), "NAME");
  // NamePart is the zero-based index of the name in the path: the directory's length plus one for
  // the backslash.
  EXPECT_EQ(file_.NamePart(), dir_.Path().size() + 1);
  EXPECT_FALSE(file_.IsOpen());
  // With false as the fourth argument the dialog only settles the path and creates nothing.
  EXPECT_EQ(GetFileAttributesA(right.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(DiskFileTest, SaveAsCreatesWhenAskedAndCancelLeavesTheFileClosed) {
  std::string name = dir_.File("OUT.rpt");
  dialogs_.answers = {name.c_str()};
  // The chosen name ends in "rpt" and the required extension is "RPT". No box follows, so case
  // does not matter in this comparison.
  EXPECT_EQ(file_.SaveAsDialog(nullptr, 0, "RPT", true, OF_WRITE), 0);
  EXPECT_TRUE(file_.IsOpen());
  EXPECT_NE(GetFileAttributesA(name.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(boxes_.shown.empty());
  file_.Close();

  dialogs_.answers = {nullptr};
  EXPECT_EQ(file_.SaveAsDialog(nullptr, 0, "rpt", true, OF_WRITE), kDiskFileCancelled);
  EXPECT_FALSE(file_.IsOpen());
  // The cancelled dialog had proposed the path kept from the run before.
  EXPECT_EQ(dialogs_.proposed.back(), name);
}

TEST_F(DiskFileTest, SaveAsWithAnOwnerOffersHelp) {
  // The help button reports to an owner window, so any real window will do here. The file without
  // an owner in the tests above gets no OFN_SHOWHELP.
  HWND owner = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  DiskFile owned(owner, &dialogs_, &boxes_);
  dialogs_.answers = {nullptr};
  EXPECT_EQ(owned.SaveAsDialog(nullptr, 0, nullptr, false, 0), kDiskFileCancelled);
  EXPECT_TRUE(dialogs_.flags[0] & OFN_SHOWHELP);
  DestroyWindow(owner);
}

TEST_F(DiskFileTest, OpenDialogOpensTheChosenFileOrReportsTheError) {
  std::string name = dir_.File("PICK.FRM");
  WriteWholeFile(name, "form");
  dialogs_.answers = {name.c_str()};
  EXPECT_EQ(file_.OpenDialog("Forms|*.frm|", 1, "frm", true, OF_READ), 0);
  EXPECT_TRUE(file_.IsOpen());
  EXPECT_EQ(file_.Path(), name);
  EXPECT_EQ(dialogs_.titles[0], "Open File");
  EXPECT_EQ(dialogs_.flags[0], static_cast<DWORD>(OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR));
  // Refused before a dialog runs: the answer queue is empty by now, so a dialog would have given
  // kDiskFileCancelled instead.
  EXPECT_EQ(file_.OpenDialog(nullptr, 0, nullptr, true, OF_READ), kDiskFileOpen);
  file_.Close();

  std::string locked = dir_.File("LOCKED.FRM");
  // Share mode 0 keeps others out for as long as this handle is open, which makes the dialog's own
  // open fail with error 32.
  HANDLE holder = CreateFileA(locked.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  dialogs_.answers = {locked.c_str()};
  int result = file_.OpenDialog(nullptr, 0, nullptr, true, OF_READ | OF_SHARE_EXCLUSIVE);
  // Released before the checks, since a failed ASSERT would leave the test early.
  CloseHandle(holder);
  EXPECT_EQ(result, ERROR_SHARING_VIOLATION);
  EXPECT_FALSE(file_.IsOpen());
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0], "Open File: Error 32 opening " + locked + ".");

  dialogs_.answers = {nullptr};
  EXPECT_EQ(file_.OpenDialog(nullptr, 0, nullptr, true, OF_READ), kDiskFileCancelled);
  EXPECT_FALSE(file_.IsOpen());
}

TEST_F(DiskFileTest, OpenDialogWithoutOpeningKeepsTheChosenPath) {
  std::string name = dir_.File("ONLY.TXT");
  dialogs_.answers = {name.c_str()};
  // The file does not exist on disk, and the path is kept all the same because nothing is opened.
  EXPECT_EQ(file_.OpenDialog(nullptr, 0, nullptr, false, 0), 0);
  EXPECT_FALSE(file_.IsOpen());
  EXPECT_EQ(file_.Path(), name);
  EXPECT_EQ(file_.Extension(), ".TXT");
  // Extension() includes the dot, but ExtensionPart is the index just after it, three characters
  // before the end for ".TXT".
  EXPECT_EQ(file_.ExtensionPart(), name.size() - 3);
}

}  // namespace
