/*
 * Deletes a record together with what depends on it through the dictionary's links. The first
 * delete finds and opens the dependent tables, and the outcome stays in state_ for the object's
 * life. Each delete then makes the record current in the view, since the parent key is read from
 * its fields, works through the dependents in turn and deletes the record itself last. A nonzero
 * status from a dependent stops the work and aborts the transaction if one was begun; change
 * notices go out only after full success.
 */
#include "forms/records/RefIntegrity.h"

#include <strings.h>

#include "db/dictionary/DataDictionary.h"
#include "db/Database.h"
#include "db/views/DatabaseView.h"
#include "db/dictionary/DictRecords.h"
#include "db/EngineStatus.h"
#include "base/RtString.h"
#include "db/fields/Field.h"
#include "platform/btrieve/BtrCall.h"
#include "resources/ResourceIds.h"
#include "services/messages/MessageBoxes.h"

namespace {

constexpr int kOptionLeaveAlone = 0x10;
constexpr int kOptionSetNull = 0x20;
constexpr int kOptionDelete = 0x40;
constexpr int kOptionRefuse = 0x80;
constexpr int kOptionPrompt = 0x100;

bool SameId(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// No more matching records.
bool IsEndOfRecords(int status) {
  return status == btr::kStatusKeyNotFound || status == btr::kStatusEndOfFile || status == kDbFiltered;
}

// Begin, end and abort belong to no single file, so no position block, data or key is passed.
int Transaction(uint16_t operation) {
  uint16_t length = 0;
  return BtrCall(operation, nullptr, nullptr, &length, nullptr, 0);
}

}  // namespace

struct RefIntegrity::Dependent {
  int state = 0;  // 1 its view is open
  std::unique_ptr<DatabaseView> view;
  std::string tableId;
  std::string linkFields;
  std::vector<std::string> fieldIds;
  int index = -1;
  bool required = false;
  int action = kRefActionNone;
  bool prompt = false;
  std::vector<Field*> keyFields;
  std::vector<Field*> recordFields;
  // Records deleted or set to null during the current delete. Zero means the question is still to
  // be asked, and a count above zero earns the table a change notice.
  int changed = 0;
};

// The order of the tests decides. With 0x20 alone, an optional link gives set null, but a required
// one fails the first test, has no 0x80 and ends as delete. With 0xA0, a required link gives
// refuse.
int RefAction(int options, bool required) {
  if ((options & kOptionSetNull) && !required) return kRefActionSetNull;
  if (options & kOptionRefuse) return kRefActionRefuse;
  if (required || (options & kOptionDelete)) return kRefActionDelete;
  return kRefActionNone;
}

RefIntegrity::RefIntegrity(Database* database, RefIntegrityHost* host, DatabaseView* view)
    : database_(database),
      dictionary_(database ? database->GetDictionary() : nullptr),
      host_(host),
      view_(view) {}

RefIntegrity::~RefIntegrity() {
  for (auto& dependent : dependents_)
    if (dependent->view && dependent->state == 1) dependent->view->Close();
}

int RefIntegrity::OpenDependents() {
  if (!view_ || !dictionary_) return 0;
  // Only state 1 searches, so a table that failed to open is not tried again by this object.
  if (state_ != 1) return 1;
  const std::string primary = view_->GetPrimaryTableId().CStr();
  dictionary_->SelectTable(nullptr);
  std::vector<LinkDef> links;
  LinkDef link;
  // The links are copied out first, because the loop below selects other tables in the same
  // dictionary while it works.
  for (int i = dictionary_->GetLink(kGetFirst, 0, link); i >= 0; i = dictionary_->GetLink(kGetNext, i, link))
    links.push_back(link);
  for (const LinkDef& candidate : links) {
    if (!SameId(candidate.AssociatedTable(), primary) || (candidate.Integrity() & kOptionLeaveAlone))
      continue;
    const std::string table = candidate.TableId();
    const int segments = candidate.KeyCount();
    if (segments < 1 || segments > kMaxSegments) continue;
    // The first index of the dependent table that leads with the link fields.
    dictionary_->SelectTable(table.c_str());
    int fitting = -1;
    for (int i = 0; fitting < 0 && dictionary_->Indexes() && i < dictionary_->Indexes()->Count(); ++i) {
      IndexDef index;
      if (dictionary_->GetIndex(kGetAt, i, index) < 0 || index.SegmentCount() < segments) continue;
      bool leads = true;
      // The segments must agree in order from the first one: links on A,B fit an index on A,B,C
      // but not one on B,A.
      for (int s = 0; s < segments; ++s)
        if (!SameId(index.Segment(s), candidate.KeyField(s))) leads = false;
      if (leads) fitting = i;
    }
    // A link without a fitting index gets no dependent, so it does not count as a table that
    // failed to open.
    if (fitting < 0) {
      dictionary_->SelectTable(nullptr);
      continue;
    }
    auto dependent = std::make_unique<Dependent>();
    dependent->tableId = table;
    dependent->index = fitting;
    dependent->prompt = (candidate.Integrity() & kOptionPrompt) != 0;
    for (int s = 0; s < segments; ++s) {
      const std::string id = candidate.KeyField(s);
      dependent->fieldIds.push_back(id);
      dependent->linkFields += (s ? "," : "") + id;
      // One required or primary-key field is enough to make the whole link required, as a null in
      // that field would not be allowed.
      FieldDef field;
      int position = 0;
      if (dictionary_->FindField(id.c_str(), field, table.c_str(), &position) &&
          (field.Flags() & (kFieldRequired | kFieldPrimarySegment)))
        dependent->required = true;
    }
    dependent->action = RefAction(candidate.Integrity(), dependent->required);
    dictionary_->SelectTable(nullptr);
    dependents_.push_back(std::move(dependent));
  }

  bool allOpen = true;
  for (auto& dependent : dependents_) {
    dependent->view = std::make_unique<DatabaseView>(database_, string(dependent->tableId.c_str()),
                                                     string(dependent->linkFields.c_str()), 0);
    if (!dependent->view || dependent->view->OpenView(0, 1) != 0) {
      allOpen = false;
      continue;
    }
    dependent->view->SetIndex(dependent->index);
    bool fields = true;
    for (size_t s = 0; s < dependent->fieldIds.size(); ++s) {
      Field* key = dependent->view->GetKeyField(static_cast<int>(s));
      Field* record = dependent->view->FindField(string(dependent->fieldIds[s].c_str()));
      // Null fields are stored too, which keeps both lists in step with fieldIds. The view is then
      // closed below and its state stays 0, so the destructor does not close it again.
      if (!key || !record) fields = false;
      dependent->keyFields.push_back(key);
      dependent->recordFields.push_back(record);
    }
    dependent->state = fields ? 1 : 0;
    if (!fields) {
      dependent->view->Close();
      allOpen = false;
    }
  }
  // With no dependents allOpen stays true, and deletes go ahead with the record alone.
  state_ = allOpen ? 0 : 2;

  // The parent key is the first index of the primary table. Its segments pair with the link fields
  // by position, so segment 0 is compared with link field 0; a field the view lacks keeps its
  // place as null.
  dictionary_->SelectTable(primary.c_str());
  IndexDef primaryIndex;
  if (dictionary_->Indexes() && dictionary_->Indexes()->Count() > 0 &&
      dictionary_->GetIndex(kGetAt, 0, primaryIndex) >= 0) {
    for (int s = 0; s < primaryIndex.SegmentCount() && s < kMaxSegments; ++s)
      parentKeys_.push_back(view_->FindField(string(primaryIndex.Segment(s).c_str())));
  }
  dictionary_->SelectTable(nullptr);
  return 1;
}

// Builds the key from the parent view's current record, so that record must be read before this is
// called. The key fields are not checked for null, which holds because dependents run only when
// state_ is 0.
int RefIntegrity::Seek(Dependent& dependent) {
  dependent.view->ClearKey();
  for (size_t s = 0; s < dependent.keyFields.size() && s < parentKeys_.size(); ++s)
    if (parentKeys_[s]) dependent.keyFields[s]->Assign(*parentKeys_[s]);
  int32_t position = 0;
  return dependent.view->Get(btr::kOpGetGreaterOrEqual, &position);
}

// The seek may land on a greater key, so the record's own fields decide whether it still belongs
// to the parent.
bool RefIntegrity::Matches(const Dependent& dependent) const {
  for (size_t s = 0; s < dependent.recordFields.size(); ++s) {
    if (s >= parentKeys_.size() || !parentKeys_[s]) return false;
    if (dependent.recordFields[s]->IsNotEqual(*parentKeys_[s])) return false;
  }
  return true;
}

int RefIntegrity::ProcessDependent(Dependent& dependent) {
  dependent.changed = 0;
  // A link that does nothing to its records: they stay, and it ends here.
  if (dependent.action == kRefActionNone) return 0;
  int status = Seek(dependent);
  while (status == 0 && Matches(dependent)) {
    // Asked at the first matching record only: no match means no question, and after the first
    // change the count is no longer 0.
    if (dependent.prompt && dependent.changed == 0 &&
        (dependent.action == kRefActionDelete || dependent.action == kRefActionSetNull)) {
      const int answer =
          host_ ? host_->Ask(dependent.action == kRefActionDelete ? IDS_RI_ASK_DELETE : IDS_RI_ASK_NULL,
                             dependent.tableId)
                : kAnswerYes;
      // No keeps this table's records and lets the delete go on to the next dependent; Cancel
      // stops the whole delete.
      if (answer == kAnswerNo) return 0;
      if (answer != kAnswerYes) return kRefCancelled;
    }
    int32_t position = 0;
    switch (dependent.action) {
      case kRefActionDelete:
        status = dependent.view->Delete();
        if (status != 0) return status;
        ++dependent.changed;
        // The position in the index survives the delete, so next gives the record that followed
        // the deleted one.
        status = dependent.view->Get(btr::kOpGetNext, &position);
        break;
      case kRefActionSetNull:
        for (Field* field : dependent.recordFields) field->SetNull();
        status = dependent.view->Update(&position);
        if (status != 0) return status;
        ++dependent.changed;
        // The update moved the record out of the matching keys, so next would go on from its new
        // place. Seeking again finds the first match left: three matches take three updates, and
        // the fourth seek ends the loop.
        status = Seek(dependent);
        break;
      default:
        // One matching record is enough to refuse, before anything in this table is touched.
        return kRefRefused;
    }
  }
  // Status 0 here means the loop stopped at another parent's record, which is as normal an end as
  // running out of records.
  return status == 0 || IsEndOfRecords(status) ? 0 : status;
}

int RefIntegrity::DeleteRecord(int32_t position) {
  if (!view_) return kRefCannotOpen;
  if (state_ == 1) OpenDependents();
  if (state_ == 2) {
    std::string closed;
    for (const auto& dependent : dependents_)
      if (dependent->state != 1) closed += (closed.empty() ? "" : ",") + dependent->tableId;
    if (host_) host_->Tell(IDS_RI_TABLES_NOT_OPEN, closed);
    return kRefCannotOpen;
  }
  // If no transaction can begin, the delete still runs when no dependent would be changed, since
  // then only one record is written.
  const int begin = Transaction(btr::kOpBeginTransaction);
  if (begin != 0) {
    // Dependents are never changed outside a transaction.
    for (const auto& dependent : dependents_)
      if (dependent->action == kRefActionDelete || dependent->action == kRefActionSetNull) return begin;
  }
  // Seek and Matches take the parent key from this record, so it is read before the first
  // dependent.
  int status = view_->GetDirect(position, 0);
  for (size_t i = 0; status == 0 && i < dependents_.size(); ++i) {
    Dependent& dependent = *dependents_[i];
    status = ProcessDependent(dependent);
    if (status == kRefRefused && host_)
      host_->Tell(IDS_RI_DEPENDENTS_EXIST, dependent.tableId);
    else if (status != 0 && status != kRefCancelled && host_)
      host_->Tell(IDS_RI_DEPENDENT_FAILED, dependent.tableId);
  }
  // Coming last, this is not reached after a refusal, a cancel or a failed dependent.
  if (status == 0) status = view_->Delete();
  // A failed end becomes the result and so suppresses the notices. The result of an abort is
  // dropped, so the caller gets the status that caused it.
  if (begin == 0) {
    if (status == 0)
      status = Transaction(btr::kOpEndTransaction);
    else
      Transaction(btr::kOpAbortTransaction);
  }
  if (status == 0 && host_)
    for (const auto& dependent : dependents_)
      if (dependent->changed > 0) host_->TableChanged(dependent->tableId);
  return status;
}
