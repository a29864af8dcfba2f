// The window-free part of importing a text file into a form's view: one
// line per step, inserted when its key is new, updated when it exists, and
// rejected to the suspense file or handed to the form for correction. The
// import process window drives it and answers for the form through
// DxImportTarget.
#pragma once

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "forms/exchange/DxImportLine.h"
#include "forms/exchange/DxSettings.h"
#include "designs/DxTemplate.h"

class Field;

// What the run needs of the form and its view.
class DxImportTarget {
 public:
  virtual ~DxImportTarget() = default;
  // Empties the view's record buffer before a line is read into it.
  virtual void ClearRecord() = 0;
  // Sets the primary key from the fields and reads the record with that
  // key: its status (0 found).
  virtual int FindByKey() = 0;
  // Re-reads the found record with a lock that other copies respect: its
  // status (0 locked; 84 or 85 locked by another copy).
  virtual int LockFound() = 0;
  virtual int Insert() = 0;
  virtual int Update() = 0;
  virtual void Unlock() = 0;
  // The form's permissions.
  virtual bool CanAdd() = 0;
  virtual bool CanEdit() = 0;
  // Shows a line's warning, by its string number (the wrong-length warning
  // takes the two lengths).
  virtual void Warn(int id, int length, int expected) = 0;
  // Shows the database's detailed error for a failed insert (operation 2)
  // or update (operation 3).
  virtual void ShowError(int status, int operation) = 0;
  // Shows the record buffer in the form for the user to correct and save
  // or cancel; the form then calls DxImportRun::ResumeFromForm.
  virtual void HandToForm(bool isNew) = 0;
};

class DxImportRun {
 public:
  // What a step did.
  enum Outcome {
    kNothing,      // an empty line, or nothing to do in this state
    kStored,       // inserted or updated
    kRejected,     // counted as rejected (to the suspense file when in use)
    kWithForm,     // the record went to the form; steps wait
    kWaitingLock,  // the record is locked by another copy; the next step retries
    kCompleted,    // every line was read
    kIoError,      // reading the input or writing the suspense file failed
  };

  // `fields` has one entry per layout field (null for none); `checked` is
  // what the field checks look at.
  DxImportRun(const DxTemplate& tmpl, std::vector<DxLayoutField> layout, std::vector<Field*> fields,
              std::vector<DxCheckedField> checked, const ImportSettings& settings, DxImportTarget& target,
              DxCheckSource& checks);
  ~DxImportRun();
  DxImportRun(const DxImportRun&) = delete;
  DxImportRun& operator=(const DxImportRun&) = delete;

  // Opens the input and, when the settings use one, the suspense file
  // (appended to or emptied). False when either cannot be opened.
  bool Open();
  Outcome Step();
  // Steps through up to kLinesPerStep lines, or fewer when kStepMillis
  // have passed, and answers the last outcome: it stops early at one that
  // is not kNothing, kStored or kRejected. The records stored are one
  // transaction of the record manager, so that a commit per line does not
  // cost more than the line; while another transaction is open it takes
  // one line, which becomes part of that transaction as any write does.
  // When the commit fails, the batch's records are gone and it answers
  // kIoError.
  Outcome StepBatch();
  static constexpr int kLinesPerStep = 1000;
  static constexpr int kStepMillis = 20;
  // The form saved the handed record (with its insert or update status) or
  // its user cancelled it.
  Outcome ResumeFromForm(bool saved, int status);
  // While a record is with the form the process waits for it, also after
  // its user declines to stop the run.
  bool WithForm() const { return withForm_; }
  // Closes both files; deletes the input when the run completed, every
  // write succeeded and the settings ask for it. False when the suspense
  // file could not be written. Later calls answer the first call's result.
  bool Finish(bool completed);

  long Read() const { return read_; }
  long Inserted() const { return inserted_; }
  long Updated() const { return updated_; }
  long Rejected() const { return rejected_; }
  // The lines written to the suspense file.
  long Suspended() const { return suspended_; }

 private:
  Outcome ImportLine();
  Outcome SaveFound(bool needsEditing);
  Outcome Reject();
  // Rejects a line the form's permissions refuse, saying why unless the
  // run shows nothing.
  Outcome Refuse(int id);
  Outcome StoredBy(bool inserted);

  DxTemplate tmpl_;
  std::vector<DxLayoutField> layout_;
  std::vector<Field*> fields_;
  std::vector<DxCheckedField> checked_;
  ImportSettings settings_;
  DxImportTarget& target_;
  DxCheckSource& checks_;
  DxLineParser parser_;
  std::ifstream input_;
  std::unique_ptr<DxLineReader> reader_;
  std::FILE* suspense_ = nullptr;
  bool suspenseFailed_ = false;
  bool finished_ = false;
  bool finishResult_ = true;
  std::string line_;
  bool waitingLock_ = false;
  bool lockNeedsEditing_ = false;
  bool withForm_ = false;
  bool formNew_ = false;
  long read_ = 0, inserted_ = 0, updated_ = 0, rejected_ = 0, suspended_ = 0;
};
