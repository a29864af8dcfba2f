/*
 * Takes a text file into a form's view, one line at a time. ImportLine parses a line, looks up its
 * key and either inserts it or passes it to SaveFound for an update; a line that cannot be stored
 * goes to Reject or to the form. Two flags carry a line over between steps: withForm_ holds the
 * run until ResumeFromForm, and waitingLock_ makes the next step retry the lock. line_ must keep
 * its text meanwhile, since the retry parses it again and Reject writes it out. Open comes first
 * and Finish last.
 */
#include "forms/exchange/DxImport.h"

#include <utility>

#include "resources/ResourceIds.h"
#include "platform/btrieve/BtrCall.h"

namespace {

bool IsLocked(int status) { return status == btr::kStatusRecordInUse || status == btr::kStatusFileInUse; }

}  // namespace

// parser_ is built from the members, because the layout argument has been moved from by then. This
// relies on tmpl_ and layout_ being declared ahead of parser_.
DxImportRun::DxImportRun(const DxTemplate& tmpl, std::vector<DxLayoutField> layout,
                         std::vector<Field*> fields, std::vector<DxCheckedField> checked,
                         const ImportSettings& settings, DxImportTarget& target, DxCheckSource& checks)
    : tmpl_(tmpl),
      layout_(std::move(layout)),
      fields_(std::move(fields)),
      checked_(std::move(checked)),
      settings_(settings),
      target_(target),
      checks_(checks),
      parser_(tmpl_, layout_) {}

DxImportRun::~DxImportRun() {
  if (suspense_) std::fclose(suspense_);
}

bool DxImportRun::Open() {
  input_.open(settings_.inFile, std::ios::binary);
  if (!input_.is_open()) return false;
  reader_ = std::make_unique<DxLineReader>(input_, tmpl_.recordFormat != 0);
  if (settings_.suspenseOption != ImportSettings::kNoSuspense && !settings_.suspenseFile.empty()) {
    const bool overwrite = settings_.suspenseOption == ImportSettings::kOverwriteSuspense;
    suspense_ = std::fopen(settings_.suspenseFile.c_str(), overwrite ? "wb" : "ab");
    if (!suspense_) return false;
    // Unbuffered, so a full disk shows at the line that meets it.
    std::setvbuf(suspense_, nullptr, _IONBF, 0);
  }
  return true;
}

DxImportRun::Outcome DxImportRun::Step() {
  if (withForm_) return kNothing;
  if (waitingLock_) return SaveFound(lockNeedsEditing_);
  return ImportLine();
}

DxImportRun::Outcome DxImportRun::ImportLine() {
  if (suspenseFailed_) return kIoError;
  const DxLineReader::Status status = reader_->Next(line_);
  if (status == DxLineReader::kError) return kIoError;
  if (status == DxLineReader::kEnd) return kCompleted;
  if (line_.empty()) return kNothing;
  ++read_;
  // Fields that this line does not reach, as when parsing stops early, would otherwise keep the
  // previous record's values.
  target_.ClearRecord();
  int result = parser_.Parse(line_, fields_);
  if (result == kDxLineOk && !DxCheckFields(checked_, checks_)) result = kDxLineRefused;
  const bool faulty = result != kDxLineOk;
  // Without editing nobody can correct a faulty line, so it is rejected before the key is looked
  // up.
  if (faulty && settings_.editOption == ImportSettings::kNoEditing) return Reject();
  // A refused value has no warning of its own: its id is 0.
  if (const int id = DxLineWarningId(result))
    target_.Warn(id, static_cast<int>(line_.size()), parser_.FixedLength());

  if (target_.FindByKey() == 0) {
    if (!target_.CanEdit()) return Refuse(IDS_DX_EDITING_DENIED);
    return SaveFound(faulty);
  }
  if (!target_.CanAdd()) return Refuse(IDS_DX_ADDING_DENIED);
  if (faulty || settings_.editOption == ImportSettings::kEditAll) {
    withForm_ = true;
    formNew_ = true;
    target_.HandToForm(true);
    return kWithForm;
  }
  const int inserted = target_.Insert();
  if (inserted == 0) return StoredBy(true);
  if (settings_.editOption == ImportSettings::kNoEditing) return Reject();
  target_.ShowError(inserted, 2);
  withForm_ = true;
  formNew_ = true;
  target_.HandToForm(true);
  return kWithForm;
}

DxImportRun::Outcome DxImportRun::SaveFound(bool needsEditing) {
  const int locked = target_.LockFound();
  if (locked != 0) {
    // Only a lock is worth a retry; another failure rejects the line at once.
    if (!IsLocked(locked)) {
      waitingLock_ = false;
      return Reject();
    }
    // The retry keeps whether the record must be shown.
    waitingLock_ = true;
    lockNeedsEditing_ = needsEditing;
    return kWaitingLock;
  }
  waitingLock_ = false;
  // The lock's re-read replaced the record buffer: put the line back.
  parser_.Parse(line_, fields_);
  if (needsEditing || settings_.editOption == ImportSettings::kEditAll) {
    withForm_ = true;
    formNew_ = false;
    target_.HandToForm(false);
    return kWithForm;
  }
  const int updated = target_.Update();
  if (updated == 0) {
    target_.Unlock();
    return StoredBy(false);
  }
  if (settings_.editOption == ImportSettings::kNoEditing) {
    target_.Unlock();
    return Reject();
  }
  target_.ShowError(updated, 3);
  withForm_ = true;
  formNew_ = false;
  target_.HandToForm(false);
  return kWithForm;
}

// formNew_, set at the hand-over, decides whether a saved record counts as inserted or updated. A
// cancelled or failed save is rejected, and a suspense file then gets the line as it was read,
// without the user's corrections.
DxImportRun::Outcome DxImportRun::ResumeFromForm(bool saved, int status) {
  if (!withForm_) return kNothing;
  withForm_ = false;
  if (!saved || status != 0) return Reject();
  return StoredBy(formNew_);
}

DxImportRun::Outcome DxImportRun::StoredBy(bool inserted) {
  ++(inserted ? inserted_ : updated_);
  return kStored;
}

DxImportRun::Outcome DxImportRun::Refuse(int id) {
  if (settings_.editOption != ImportSettings::kNoEditing) target_.Warn(id, 0, 0);
  return Reject();
}

DxImportRun::Outcome DxImportRun::Reject() {
  ++rejected_;
  if (suspense_) {
    // The line as read, a joined line with its CR LF, then a line end.
    const std::string text = line_ + "\r\n";
    if (std::fwrite(text.data(), 1, text.size(), suspense_) != text.size()) {
      // Makes later calls of ImportLine answer kIoError and keeps Finish from deleting the input.
      suspenseFailed_ = true;
      return kIoError;
    }
    ++suspended_;
  }
  return kRejected;
}

bool DxImportRun::Finish(bool completed) {
  if (finished_) return finishResult_;
  finished_ = true;
  input_.close();
  bool ok = !suspenseFailed_;
  if (suspense_) {
    // ok stands last in both expressions so that the flush and the close run even after an earlier
    // failure.
    ok = std::fflush(suspense_) == 0 && ok;
    ok = std::fclose(suspense_) == 0 && ok;
    suspense_ = nullptr;
  }
  // The input goes only after the suspense file has been flushed and closed without error, so that
  // rejected lines are not lost with it.
  if (completed && ok && settings_.deleteInput) std::remove(settings_.inFile.c_str());
  finishResult_ = ok;
  return ok;
}
