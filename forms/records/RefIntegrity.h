// Referential integrity when a form or list deletes a record: the tables
// whose links point at the view's primary table (the dependents) are found
// from the dictionary and opened once, and each delete then deletes the
// dependent records, sets their link fields to null, or refuses, as each
// link's options say, asking first where the link asks for it, all inside
// one record-manager transaction with the delete itself, so that another
// running copy sees everything or nothing.
//
// Link options (LinkDef integrity word) and the action they give, in this
// order: 0x20 (set null) and no required link field: set null; 0x80:
// refuse; a required link field (required or in the primary key) or 0x40:
// delete; otherwise none (the dependent's records stay). 0x10 leaves the
// link out altogether; 0x100 asks once per dependent table.
//
// Window-free: the questions, messages and change notices go through the
// host.
#pragma once

#include <memory>
#include <string>
#include <vector>

class Database;
class DatabaseView;
class DataDictionary;
class Field;

// Statuses of DeleteRecord besides the record manager's.
constexpr int kRefCancelled = 514;   // the user cancelled at a question
constexpr int kRefRefused = 515;     // a restricting link has dependent records
constexpr int kRefCannotOpen = 3;    // a dependent table could not be opened
constexpr int kRefNoKeyField = 511;  // a dependent view lacks a link's key field

// Actions of a dependent.
constexpr int kRefActionNone = 0;
constexpr int kRefActionSetNull = 1;
constexpr int kRefActionDelete = 2;
constexpr int kRefActionRefuse = 3;

class RefIntegrityHost {
 public:
  // A question with Yes, No and Cancel about the table's records: the
  // answer as the message boxes number it (6 Yes, 7 No, 2 Cancel).
  virtual int Ask(int message, const std::string& table) = 0;
  // An exclamation box.
  virtual void Tell(int message, const std::string& text) = 0;
  // A table-wide change of the table's records (a change notice).
  virtual void TableChanged(const std::string& table) = 0;

 protected:
  ~RefIntegrityHost() = default;
};

// The action of a dependent from its link options and whether a link field
// is required.
int RefAction(int options, bool required);

class RefIntegrity {
 public:
  // `view` is the data window's view; neither it nor the host is owned.
  RefIntegrity(Database* database, RefIntegrityHost* host, DatabaseView* view);
  ~RefIntegrity();
  RefIntegrity(const RefIntegrity&) = delete;
  RefIntegrity& operator=(const RefIntegrity&) = delete;

  // Deletes the view's record at the position with its dependents: 0, or
  // the status that stopped it (nothing is then changed).
  int DeleteRecord(int32_t position);
  // Finds and opens the dependents once: 0 without a view, else 1.
  int OpenDependents();
  int GetDependentCount() const { return static_cast<int>(dependents_.size()); }

  struct Dependent;

 private:
  int ProcessDependent(Dependent& dependent);
  // Seeks the dependent's first record whose link fields equal the parent key.
  int Seek(Dependent& dependent);
  bool Matches(const Dependent& dependent) const;

  int state_ = 1;  // 1 not found yet; 0 every dependent open; 2 some failed
  Database* database_;
  DataDictionary* dictionary_;
  RefIntegrityHost* host_;
  DatabaseView* view_;
  std::vector<std::unique_ptr<Dependent>> dependents_;
  std::vector<Field*> parentKeys_;
};
