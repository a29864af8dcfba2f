/*
 * Rebuilds the sample database from nothing: the directory is emptied, a new dictionary is created
 * in it, and that dictionary is reopened to take the tables. The tables are imported and saved
 * before their files are created, and the records, designs and reports follow once the files are
 * there. A failing step ends the work, and its status is returned.
 */
#include "samples/SampleDatabase.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "db/dictionary/DataDictionary.h"
#include "db/dictionary/SystemTables.h"
#include "samples/SampleColumnReport.h"
#include "samples/SampleData.h"
#include "samples/SampleDesigns.h"
#include "samples/SampleReports.h"
#include "samples/SampleSchema.h"

namespace {

// Makes the directory, or empties it of the files a previous run made.
bool PrepareDirectory(const std::string& directory) {
  if (mkdir(directory.c_str(), 0777) != 0 && errno != EEXIST) return false;
  DIR* dir = opendir(directory.c_str());
  if (!dir) return false;
  std::vector<std::string> names;
  // The names are gathered first and the files removed after closedir, so the directory does not
  // change while it is being read. A subdirectory makes unlink fail, and with it the whole call.
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  for (const std::string& name : names)
    if (unlink((directory + "/" + name).c_str()) != 0) return false;
  return true;
}

}  // namespace

int MakeSampleDatabase(const std::string& directory, const std::string& programDirectory) {
  if (!PrepareDirectory(directory)) return kSampleNoDirectory;
  {
    // The block ends this object's life before the dictionary is opened for writing below.
    DataDictionary fresh(programDirectory, nullptr);
    fresh.Clear();
    int status = SystemTables::Add(fresh, kSampleDatabaseId, kSampleDescription, directory.c_str());
    if (status != 0) return status;
  }
  DataDictionary dictionary(programDirectory, nullptr);
  int status = dictionary.Open((directory + "/" + kSampleDatabaseId).c_str(), kDdReadWrite);
  if (status != 0) return status;
  for (const TableBlock& table : SampleTables()) {
    std::vector<uint8_t> block = table.Encode();
    int codes = 0;
    int index = dictionary.ImportTable(block.data(), block.size(), 1, &codes);
    if (index < 0) return index;
    if (codes != 0) return codes;
  }
  status = dictionary.Save();
  if (status != 0) return status;
  SystemTables::CreateMissingFiles(dictionary);
  status = FillSampleData(dictionary);
  if (status == 0) status = StoreSampleDesigns(dictionary);
  if (status == 0) status = AddSampleReports(dictionary);
  if (status == 0) status = AddSampleColumnReport(dictionary);
  // Reached after a failed fill as well, so the dictionary is closed either way.
  dictionary.Close(1);
  return status;
}
