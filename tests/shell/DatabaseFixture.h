// The fixture of the tests that open, create and close databases in the
// program: databases made in a directory of their own for each test,
// named to the program by their Windows paths.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "tests/base/TempDir.h"
#include "tests/shell/ShellFixture.h"

class Database;
class Form;

// A form's Import or Export as a user runs it: the file named in its
// dialog; for an import the editing option and the suspense file (none when
// empty, else overwritten); `eachPass` runs after every pass of idle steps.
struct ExchangeRun {
  int command = 0;  // CM_IMPORT or CM_EXPORT
  std::string file;
  int editOption = 0;  // IDC_DX_NO_EDITING to IDC_DX_EDIT_ALL
  std::string suspenseFile;
  std::function<void()> eachPass;
};

class DatabaseTest : public ShellTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Makes the database `id` in the subdirectory of the same name (below
  // `parent`, a subdirectory of the test's directory, when given): its
  // dictionary with the four system tables unless `old` (then with the
  // version 149 and none), and `userTables` tables of its own. Answers the
  // Windows path of the dictionary file.
  std::string MakeDatabase(const char* id, const char* description, int userTables = 0, bool old = false,
                           const std::string& parent = std::string());
  // The Windows path of a file or directory below the test's directory.
  std::string WindowsPathOf(const std::string& relative) const;
  std::string HostPathOf(const std::string& relative) const { return dir_ + "/" + relative; }

  // The ini text every test starts from, and more lines for it.
  void StartWith(const std::string& iniLines, const char* cmdLine);
  // A copy of the sample database in the test's directory ("SAMPLE").
  // REQUIRES: the test program is built with the sample (TAVRIN_SAMPLE_DIR).
  void CopySample();
  // The copy, open in the program, which asks nothing when it closes it or
  // leaves a record.
  void StartWithSample();
  // The same on a copy made already.
  void StartOnSampleCopy();
  // The copy open in the program with these lines of its own section,
  // asking only before a delete; the frame shows, so that the status bar
  // takes the forms' texts.
  void StartOnSampleShown(const std::string& settings);
  // The copy opened in the running program in place of its database.
  void OpenSampleInstead();
  // Runs the frame's `command` with `user` acting in its modal dialog.
  void RunDialog(int command, const std::function<void(HWND)>& user);
  std::string MenuText(int position) const;
  std::string Caption() const;
  // Whether a box with this text was shown.
  bool Shown(const std::string& text) const;
  // The report of the diagnostics result window with the caption, which is
  // closed; "(none)" when there is no such window.
  std::string TakeDiagnosticsReport(const char* caption);
  // Runs a data window's Filter command as a user would: in Filter Rules
  // the rules are cleared when asked and one rule is added, `field` equal
  // to `value`. The dialog's caption goes to `caption` when given.
  void FilterThroughRules(HWND window, const char* field, const char* value, bool clear,
                          std::string* caption = nullptr);

  // Runs the exchange on the form through its dialog and process window
  // until the process has run and gone.
  void RunExchange(Form* form, const ExchangeRun& run);

  std::unique_ptr<TempDir> temp_;
  std::string dir_;
  std::string startDirectory_;
};
