#include "tests/shell/DatabaseFixture.h"

#include <ftw.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "shell/FMgrMain.h"
#include "services/HostPath.h"
#include "db/DataDictionary.h"
#include "db/SystemTables.h"

namespace {

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

}  // namespace

void DatabaseTest::SetUp() {
  ShellTest::SetUp();
  char pattern[] = "/tmp/tavrin-open-XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(pattern));
  dir_ = pattern;
}

void DatabaseTest::TearDown() {
  boxAnswer_ = IDYES;
  ShellTest::TearDown();
  if (chdir("/tmp") != 0) std::perror("chdir");
  SetCurrentDirectoryA("Z:\\tmp");
  nftw(dir_.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

std::string DatabaseTest::WindowsPathOf(const std::string& relative) const {
  return WindowsPath(HostPathOf(relative));
}

std::string DatabaseTest::MakeDatabase(const char* id, const char* description, int userTables, bool old,
                                       const std::string& parent) {
  std::string relative = parent.empty() ? std::string(id) : parent + "/" + id;
  if (!parent.empty()) mkdir(HostPathOf(parent).c_str(), 0777);
  std::string directory = HostPathOf(relative);
  mkdir(directory.c_str(), 0777);
  DataDictionary dictionary("/tmp", nullptr);
  dictionary.Clear();
  dictionary.CreateArrays();
  for (int i = 0; i < userTables; ++i) {
    std::string table = "T" + std::to_string(i + 1);
    TableDef def;
    def.SetId(table.c_str());
    def.SetDescription(("Table " + table).c_str());
    def.SetType(kTableTypeBtrieve);
    def.SetUserTable(1);
    def.SetRecordLength(16);
    def.SetPageSize(1024);
    def.SetFileName((table + ".DBF").c_str());
    dictionary.Tables()->Append(def);
    FieldDef field;
    field.SetTableId(table.c_str());
    field.SetId("CODE");
    field.SetDescription("Code");
    field.SetType(kFieldCharacter);
    field.SetSize(10);
    field.SetStorageSize(10);
    field.SetOffset(2);
    field.SetFlags(kFieldComparable);
    dictionary.Fields()->Append(field);
    IndexDef index;
    index.SetTableId(table.c_str());
    index.SetName("by Code");
    index.SetSegmentCount(1);
    index.SetSegment(0, "CODE");
    dictionary.Indexes()->Append(index);
  }
  if (old) {
    dictionary.Header().SetDatabaseId(id);
    dictionary.Header().SetDescription(description);
    dictionary.Header().SetVersion(149);
    EXPECT_EQ(0, dictionary.SaveAs((directory + "/" + id).c_str()));
  } else {
    EXPECT_EQ(0, SystemTables::Add(dictionary, id, description, directory.c_str()));
  }
  return WindowsPathOf(relative + "/" + id + ".DDF");
}

void DatabaseTest::StartWith(const std::string& iniLines, const char* cmdLine) {
  WriteIni("[Tavrin]\r\nWelcome=0\r\n" + iniLines);
  Start(cmdLine);
  Pump();
}

std::string DatabaseTest::MenuText(int position) const {
  char text[64] = "";
  GetMenuStringA(GetMenu(Frame()->Handle()), static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
  return text;
}

std::string DatabaseTest::Caption() const { return Frame()->GetCaption(); }

bool DatabaseTest::Shown(const std::string& text) const {
  for (const ShownBox& box : boxes_)
    if (box.text == text) return true;
  return false;
}
