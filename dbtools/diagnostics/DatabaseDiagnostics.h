// Diagnostics of the open database's data dictionary, table by table: the
// table's file name, directory and file, that it has fields and indexes,
// its primary key index, every index's attributes and fields, and every
// link's associated table and key fields. On the way each field's
// in-primary-key flag is brought in line with the primary key index; a run
// over all tables writes the dictionary back when a flag changed, a run
// over one table never does.
#pragma once

#include <string>

#include "dbtools/diagnostics/Diagnostics.h"

struct IndexDef;
struct LinkDef;
struct TableDef;

class DatabaseDiagnostics : public Diagnostics {
 public:
  DatabaseDiagnostics(DiagHost* host, Database* database, Diagnostics* parent);

  int Run(int threshold, bool modal) override;
  // One table, by its position in the dictionary.
  virtual int RunTable(int position, int threshold, bool modal);
  // Reopens the dictionary for writing and saves it; 1 when saved. The
  // dictionary is read-only again afterwards in every case.
  virtual int SaveDictionary();
  virtual void CheckDatabase();
  virtual void CheckTable(int position);
  virtual void CheckField(int position);
  virtual void CheckIndexes(int number, const IndexDef& index, const TableDef& table);
  virtual void CheckLinks(const LinkDef& link, const TableDef& table);

  void WriteHeader() override;
  void WriteSummary() override;
  void DescribeResult(DiagResult& result) override;

  bool DictionaryRepaired() const { return dictionaryRepaired_; }
  // The status of the last SaveDictionary's save, 0 when it saved.
  int SaveStatus() const { return saveStatus_; }

 private:
  // Before a table's, an index's or a link's first finding.
  void TableHeader(const TableDef& table);
  void RepairPrimaryFlags(const IndexDef& primary);

  bool dictionaryRepaired_ = false;
  bool tableHeaderWritten_ = false;
  int saveStatus_ = 0;
};
