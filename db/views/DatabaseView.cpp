/*
 * Joins a primary table and the tables reached from it over links into one keyed table with a
 * single field list. Define turns dotted field paths into members_, a tree in which a parent
 * stands before its children, and into the parallel vectors for names, definitions and references.
 * OpenView opens the members, builds the Fields and picks an index or starts the sorter; Get and
 * GetDirect then read the primary record and have JoinMembers fetch the linked ones. In sort
 * order, index -1, the view's positions are those of the sort file. A view on a master borrows the
 * master's tables and leaves opening and closing to it.
 */
#include "db/views/DatabaseView.h"

#include <string>

#include "base/Tokenizer.h"
#include "db/tables/BtrieveTable.h"
#include "db/views/DataView.h"
#include "db/fields/Field.h"
#include "db/filters/Filter.h"
#include "db/fields/MakeField.h"
#include "db/views/ViewNames.h"
#include "db/sorting/ViewSorter.h"
#include "db/views/ViewSpec.h"
#include "platform/btrieve/BtrCall.h"

namespace {

// A link's associated table id, with room for a damaged one.
constexpr int kTableIdBuffer = 40;

// Relies on the get operations having codes in one unbroken run from equal to last; get position
// lies outside it and is tested for separately.
bool IsGetOperation(int op) { return op >= btr::kOpGetEqual && op <= btr::kOpGetLast; }

// Positions that Unlock takes as they are: 0 releases the single-record lock.
bool IsRecordPosition(int32_t position) { return position != 0 && position != -1; }

}  // namespace

// The view has no table of its own and stays invalid until Define or the constructor on a master
// has set up members.
DatabaseView::DatabaseView(Database* database) : KeyedTable(database, nullptr) { valid_ = 0; }

DatabaseView::DatabaseView(Database* database, const ViewSpec* spec, int addLookups, ProcessList* processList,
                           FieldList* filterValues, int showProgress)
    : DatabaseView(database) {
  if (!spec) return;
  Define(string(spec->TableId().c_str()), string(spec->FieldList().c_str()), addLookups);
  if (!valid_) return;
  // The filter is kept by the primary table, so it can be added only after Define has made that
  // table. The sort is merely prepared here; OpenView starts it.
  AddFilter(&spec->Filter(), filterValues);
  if (!spec->SortList().empty())
    SetUpSort(database, string(spec->SortList().c_str()), processList, showProgress);
}

DatabaseView::DatabaseView(Database* database, DataView* dataView, int addLookups, ProcessList* processList,
                           FieldList* filterValues, int showProgress)
    : DatabaseView(database) {
  if (!dataView) return;
  Define(dataView->GetPrimaryTable(), dataView->GetFieldNames(kViewFieldDatabase), addLookups);
  if (!valid_) return;
  AddFilter(&dataView->GetFilter(), filterValues);
  if (!dataView->GetSortList().IsEmpty())
    SetUpSort(database, dataView->GetSortList(), processList, showProgress);
}

DatabaseView::DatabaseView(Database* database, const string& tableId, const string& fieldList, int addLookups)
    : DatabaseView(database) {
  Define(tableId, fieldList, addLookups);
}

// Makes a view of one member of the master together with that member's direct children. The tables
// are the master's own and are not put into ownedTables_, so the master must outlive this view. A
// bad index leaves the view invalid.
DatabaseView::DatabaseView(DatabaseView* master, int memberIndex)
    : DatabaseView(master ? master->GetDatabase() : nullptr) {
  if (!master || memberIndex < 0 || memberIndex >= master->GetMemberCount()) return;
  master_ = master;
  masterMember_ = memberIndex;
  ViewMember root = master->members_[memberIndex];
  // The copied member becomes the root here, while masterMember keeps the way back to its place in
  // the master.
  root.parent = -1;
  root.masterMember = memberIndex;
  members_.push_back(root);
  primary_ = root.table;
  ImportMasterFields(memberIndex, 0);
  // The member's own fields that the master does not show go first.
  int added = 0;
  const int count = primary_->GetFieldCount();
  for (int i = 0; i < count; ++i) {
    FieldDef def;
    if (primary_->GetFieldDef(i, &def) != kDbOk || def.Type() > kFieldBinary) continue;
    bool present = false;
    for (size_t j = 0; j < fieldRefs_.size() && !present; ++j)
      present = fieldRefs_[j].member == 0 && SameNameNoCase(fieldDefs_[j].Id().c_str(), def.Id().c_str());
    if (present) continue;
    // Inserting at a running position keeps these fields in table order ahead of the imported
    // ones. With table fields 0, 1 and 2, of which the master shows 0, the order becomes 1, 2, 0.
    // Their last reference value is -1 because the master has no field for them.
    fieldNames_.insert(fieldNames_.begin() + added, def.Id());
    fieldDefs_.insert(fieldDefs_.begin() + added, def);
    fieldRefs_.insert(fieldRefs_.begin() + added, ViewFieldRef{0, i, -1, -1});
    ++added;
  }
  for (int m = memberIndex + 1; m < master->GetMemberCount(); ++m) {
    // Grandchildren are left out: a member counts only when its parent in the master is the chosen
    // one.
    if (master->members_[m].parent != memberIndex) continue;
    ViewMember child = master->members_[m];
    child.parent = 0;
    child.masterMember = m;
    members_.push_back(child);
    ImportMasterFields(m, GetMemberCount() - 1);
  }
  valid_ = 1;
}

DatabaseView::~DatabaseView() {
  if (open_) DatabaseView::Close();
  sorter_.reset();
  // fields_ points at Fields handed out by the member tables, so it is emptied before those tables
  // are freed.
  ClearViewFields();
  ownedTables_.clear();
}

void DatabaseView::SetUpSort(Database* database, const string& sortList, ProcessList* processList,
                             int showProgress) {
  // An index that already gives the wanted order makes the sort file needless. Only when none fits
  // is a sorter made, and the view then stays on index 0 until the sort order is chosen.
  const int index = FindIndexForSort(database, GetPrimaryTableId(), sortList);
  if (index >= 0) {
    currentIndex_ = index;
    return;
  }
  sorter_ = std::make_unique<ViewSorter>(static_cast<SortSource*>(this), sortList, processList, showProgress);
  currentIndex_ = 0;
}

void DatabaseView::ClearDefinition() {
  // The sorter reads from this view, so it goes before the members and tables it depends on.
  sorter_.reset();
  sorting_ = 0;
  insertable_ = 0;
  valid_ = 0;
  master_ = nullptr;
  masterMember_ = -1;
  fieldNames_.clear();
  fieldDefs_.clear();
  fieldRefs_.clear();
  members_.clear();
  primary_ = nullptr;
  ownedTables_.clear();
}

// Builds the view anew from a table and a comma list of field paths, closing it first if it is
// open. A root table that cannot be made ends it with a negative answer and an invalid view; a
// field that cannot be resolved is just left out.
int DatabaseView::Define(const string& tableId, const string& fieldList, int addLookups) {
  if (open_) Close();
  ClearDefinition();
  const int root = AddMember(tableId, -1, string());
  if (root < 0) return root;
  primary_ = members_[root].table;
  Tokenizer items(fieldList);
  for (const char* item = items.NextToken(); item; item = items.NextToken()) {
    if (*item == '\0') continue;
    FieldDef def;
    int fieldIndex = -1;
    const int member = ResolveFieldPath(string(item), &def, &fieldIndex);
    // No Field can hold a value of an unknown type.
    if (member < 0 || def.Type() > kFieldBinary) continue;
    int lookup = -1;
    // A field reached over a link is flagged as such. A lookup is looked for only on the primary
    // table's own fields, since its key is read from the primary record.
    if (member != 0)
      def.SetFlags(def.Flags() | kFieldFromLink);
    else if (addLookups)
      lookup = AddLookupMember(string(item));
    // The three vectors grow together: one index gives a field's reference, definition and name,
    // and a step that changes one must change the others alike.
    fieldRefs_.push_back(ViewFieldRef{member, fieldIndex, lookup, -1});
    fieldDefs_.push_back(def);
    fieldNames_.push_back(item);
  }
  // Has to be set before the next line, because HasRequiredFields answers 0 for an invalid view.
  valid_ = 1;
  insertable_ = HasRequiredFields();
  return 0;
}

// Follows a path link by link from the root and adds the members it needs. "Customer.Region.Name"
// goes over Customer to one member, from there over Region to a second, and finds Name in that
// one; "Customer.Phone" later uses the first member again. Answers the member's index, -1 when a
// link leads nowhere, or -2 when the last table lacks the field.
int DatabaseView::ResolveFieldPath(const string& path, FieldDef* out, int* fieldIndex) {
  if (members_.empty()) return -1;
  int current = 0;
  std::string rest = path.CStr();
  for (size_t dot = rest.find('.'); dot != std::string::npos; dot = rest.find('.')) {
    const string link(rest.substr(0, dot).c_str());
    char target[kTableIdBuffer] = {};
    if (!members_[current].table->GetLinkTable(link, target, sizeof target)) return -1;
    const int member = AddMember(string(target), current, link);
    if (member < 0) return member;
    current = member;
    rest.erase(0, dot + 1);
  }
  int index = -1;
  if (members_[current].table->FindFieldDef(string(rest.c_str()), out, &index) != kDbOk) return -2;
  if (fieldIndex) *fieldIndex = index;
  return current;
}

int DatabaseView::AddMember(const string& tableId, int parent, const string& linkId) {
  if (tableId.IsEmpty()) return -1;
  // A member is known by its parent and link, not by its table: two links to the same table give
  // two members, each with a current record of its own. The root has parent -1 and an empty link
  // id.
  for (int i = 0; i < GetMemberCount(); ++i)
    if (members_[i].parent == parent && SameNameNoCase(members_[i].linkId.c_str(), linkId.CStr())) return i;
  if (parent >= GetMemberCount()) return -1;
  // Every member, not only the primary table, comes from CreateMemberTable,
  // so that a view without files (a buffer view) makes none.
  std::unique_ptr<Table> table = CreateMemberTable(database_, tableId);
  if (!table || !table->IsValid()) return -1;
  ViewMember member;
  member.tableId = tableId.CStr();
  member.parent = parent;
  member.linkId = linkId.CStr();
  member.table = table.get();
  if (!linkId.IsEmpty() && parent >= 0) {
    Table* parentTable = members_[parent].table;
    const int count = parentTable->GetLinkSegmentCount(linkId);
    // A negative count becomes 0 and one above kMaxSegments is cut to it, which bounds the loop
    // that fills parentFields.
    member.segmentCount = count < 0 ? 0 : count > kMaxSegments ? kMaxSegments : count;
    for (int k = 0; k < member.segmentCount; ++k)
      member.parentFields[k] = parentTable->GetLinkSegmentField(linkId, k);
  }
  // Moving the unique_ptr does not move the table itself, so the plain pointer kept in the member
  // stays good.
  ownedTables_.push_back(std::move(table));
  members_.push_back(member);
  return GetMemberCount() - 1;
}

std::unique_ptr<Table> DatabaseView::CreateMemberTable(Database* database, const string& tableId) {
  if (tableId.IsEmpty()) return nullptr;
  return std::make_unique<BtrieveTable>(database, tableId.CStr());
}

// The member hangs from the root under the field's link, so a lookup and a dotted path over the
// same link share one member and one read.
int DatabaseView::AddLookupMember(const string& fieldId) {
  string link;
  if (!primary_ || !primary_->FindLinkOfField(fieldId, &link)) return -1;
  char target[kTableIdBuffer] = {};
  if (!primary_->GetLinkTable(link, target, sizeof target)) return -1;
  return AddMember(string(target), 0, link);
}

// Decides whether the view may insert: each required field of the primary table must be in the
// view under its own id. Whole names are compared, so "Customer.Code" does not count for a
// required Code.
int DatabaseView::HasRequiredFields() {
  if (!valid_ || !primary_) return 0;
  const int count = primary_->GetFieldCount();
  for (int i = 0; i < count; ++i) {
    FieldDef def;
    if (primary_->GetFieldDef(i, &def) != kDbOk || !(def.Flags() & kFieldRequired)) continue;
    bool listed = false;
    for (const std::string& name : fieldNames_)
      listed = listed || SameNameNoCase(name.c_str(), def.Id().c_str());
    if (!listed) return 0;
  }
  return 1;
}

void DatabaseView::ImportMasterFields(int masterMember, int ownMember) {
  for (size_t i = 0; i < master_->fieldRefs_.size(); ++i) {
    if (master_->fieldRefs_[i].member != masterMember) continue;
    fieldRefs_.push_back(ViewFieldRef{ownMember, master_->fieldRefs_[i].fieldIndex, -1, static_cast<int>(i)});
    fieldDefs_.push_back(master_->fieldDefs_[i]);
    const std::string& name = master_->fieldNames_[i];
    const size_t dot = name.find('.');
    // The path is cut after its first link so that it starts from this view's root:
    // "Customer.Region.Name" becomes "Region.Name" in a view on the Customer member.
    fieldNames_.push_back(dot == std::string::npos ? name : name.substr(dot + 1));
  }
  valid_ = 1;
}

bool DatabaseView::MemberReadable(int index) const {
  if (index < 0 || index >= GetMemberCount()) return false;
  // The opened flags in a view on a master are copies from the time it was built, so the master's
  // current ones are asked.
  if (master_) return master_->MemberReadable(members_[index].masterMember);
  // One unopened table on the way to the root is enough to make the member unreadable, because the
  // key for each step comes from the record above it.
  for (int i = index; i >= 0; i = members_[i].parent) {
    if (!members_[i].opened) return false;
    // A parent always has the smaller index; insisting on it makes sure that this walk ends.
    if (members_[i].parent >= i) return false;
  }
  return true;
}

void DatabaseView::BuildViewFields() {
  for (size_t i = 0; i < fieldRefs_.size(); ++i) {
    const ViewFieldRef& ref = fieldRefs_[i];
    Table* table = members_[ref.member].table;
    Field* field = MemberReadable(ref.member) ? table->GetField(ref.fieldIndex) : nullptr;
    if (field) {
      field->SetAlias(fieldNames_[i].c_str());
    } else {
      // A member that did not open: its fields read as null.
      std::unique_ptr<Field> standIn = MakeField(fieldDefs_[i], fieldNames_[i].c_str(), 1);
      if (!standIn || !standIn->IsValid()) continue;
      standIn->SetNull();
      field = standIn.get();
      nullFields_.push_back(std::move(standIn));
    }
    fields_.Add(field, 0, table);
  }
}

void DatabaseView::ClearViewFields() {
  fields_.Clear();
  nullFields_.clear();
}

// Opens the primary table in the mode asked for and the linked ones for reading only. If the
// primary fails, nothing else is opened. If a linked table fails, the view is open all the same
// and kDbMemberNotOpen tells the caller that some fields will read as null.
int DatabaseView::OpenView(int mode, int filterWhileSorting) {
  if (open_) return kDbAlreadyOpen;
  if (!valid_ || !primary_) return kDbNotSupported;
  int result = kDbOk;
  if (!master_) {
    const int status = primary_->Open(mode);
    if (status != kDbOk) return status;
    members_[0].opened = 1;
    for (int i = 1; i < GetMemberCount(); ++i) {
      members_[i].opened = members_[i].table->Open(btr::kModeReadOnly) == kDbOk ? 1 : 0;
      if (!members_[i].opened) result = kDbMemberNotOpen;
    }
  } else if (!master_->IsOpen()) {
    // A view on a master opens no tables itself, so it has to wait until the master is open.
    return kViewNotReady;
  }
  open_ = 1;
  BuildViewFields();
  if (filter_) filter_->Bind(1);
  const int order = SelectOrder(filterWhileSorting);
  // A failure to set up the order outranks the milder report of a linked table that did not open.
  return order != kDbOk ? order : result;
}

int DatabaseView::SelectOrder(int filterWhileSorting) {
  if (!sorter_) {
    SetIndex(currentIndex_);
    return kDbOk;
  }
  // The sorter collects its records in the order of index 0. While sorting_ is set, Insert and
  // Delete are refused.
  SetIndex(0);
  filterWhileSorting_ = filterWhileSorting;
  sorting_ = 1;
  // With the filter off, the sorter sees all records and the filter acts later on reads in sort
  // order; EndSort turns it on again.
  if (!filterWhileSorting_) EnableFilter(0);
  sorter_->Start();
  // A sort that is still running counts as success here. Only one that has already ended without a
  // valid result closes the view.
  if (sorter_->IsFinished() && !sorter_->IsValid()) {
    Close();
    return kViewNotReady;
  }
  return kDbOk;
}

int DatabaseView::Close() {
  // The key fields may belong to the sorter or to the primary table, so they are dropped before
  // either is closed.
  keyFields_.Clear();
  ClearViewFields();
  if (filter_) filter_->Bind(0);
  if (sorter_) {
    // The primary table must stop following the sorter's position block before the sorter closes.
    // Taking the table's own index afterwards gets currentIndex_ away from -1, which would mean an
    // order that is gone.
    if (primary_) primary_->FollowPositions(nullptr, 0);
    sorter_->Close();
    if (primary_) currentIndex_ = primary_->GetIndex();
  }
  // Reached when the view is closed in the middle of a sort; it turns on a filter that SelectOrder
  // had switched off.
  if (sorting_) EndSort(0);
  if (!master_) {
    for (ViewMember& member : members_) {
      if (member.opened || member.table->IsOpen()) member.table->Close();
      member.opened = 0;
    }
  }
  open_ = 0;
  sortPosition_ = -1;
  return kDbOk;
}

// Ends the sorting state. The filter is turned on again only if a sort was under way and had run
// without it, so a call at another time does not touch it. With useSortOrder set, the view also
// changes over to the sort file's order.
void DatabaseView::EndSort(int useSortOrder) {
  const bool wasSorting = sorting_ != 0;
  sorting_ = 0;
  if (wasSorting && !filterWhileSorting_) EnableFilter(1);
  filterWhileSorting_ = 0;
  if (useSortOrder) SetIndex(-1);
}

bool DatabaseView::SortOrderReady() const { return sorter_ && sorter_->IsFinished() && sorter_->IsValid(); }

// Index -1 is the sort file's order and is accepted only once the sorter has finished with a valid
// result. A refused index returns before anything is changed, so the key fields and the current
// index still match each other.
int DatabaseView::SetIndex(int index) {
  if (index == -1) {
    if (!SortOrderReady()) return kDbNoIndex;
  } else {
    if (!primary_) return kDbNoIndex;
    const int status = primary_->SetIndex(index);
    if (status != kDbOk) return status;
  }
  keyFields_.Clear();
  // In sort order the source records are read in the sort file's order.
  if (sorter_ && primary_)
    primary_->FollowPositions(index == -1 ? sorter_->PositionBlock() : nullptr,
                              sorter_->Layout().KeyLength());
  // The key fields follow the order: the sorter's own in sort order, otherwise those of the
  // primary table's index.
  if (index == -1) {
    FieldList& keys = sorter_->GetKeyFields();
    for (int i = 0; i < keys.Count(); ++i) keyFields_.Add(keys.Get(i), 0, sorter_.get());
  } else {
    for (int i = 0; i < primary_->GetKeyFieldCount(); ++i)
      keyFields_.Add(primary_->GetKeyField(i), 0, primary_);
  }
  currentIndex_ = index;
  return kDbOk;
}

// Reads one primary record by the current order. In index order the table does the work, and
// primaryGaveUp_ notes that a 64 came from its own search. In sort order the sorter gives two
// positions, its own and the record's in the primary table, which is then read directly; a 64 from
// that read concerns one record, so the flag stays false and Get may go on to the next entry.
int DatabaseView::GetPrimary(int op, int32_t* position) {
  primaryGaveUp_ = false;
  if (!InSortOrder() || !(IsGetOperation(op) || op == btr::kOpGetPosition)) {
    const int status = primary_->Get(op, position);
    primaryGaveUp_ = status == kDbFiltered;
    return status;
  }
  if (!sorter_) return kDbNoIndex;
  int32_t sortPosition = -1;
  int32_t sourcePosition = -1;
  const int status = sorter_->Get(op, &sortPosition, &sourcePosition);
  if (status != kDbOk) return status;
  sortPosition_ = sortPosition;
  if (position) *position = sortPosition;
  return primary_->GetDirect(sourcePosition, 0);
}

int DatabaseView::Get(int op, int32_t* position) {
  if (!primary_) return kDbNotSupported;
  // In sort order records are fetched by position, so the filter has to be followed up here even
  // when the view's own flag is off but the primary table's is on.
  const bool filtering = filterEnabled_ || (InSortOrder() && primary_->IsFilterEnabled());
  int32_t found = -1;
  int status = GetPrimary(op, &found);
  if (filtering && IsGetOperation(op)) {
    // A record read and rejected gives 64, and the read goes on past it. A
    // primary table that itself answers 64 has already searched in that
    // direction without finding one, and asking again would loop forever.
    auto skip = [&](int step) {
      while (status == kDbFiltered && !primaryGaveUp_) status = GetPrimary(step, &found);
    };
    switch (op) {
      // An exact key is not replaced by a neighbour: a record that the filter rejects is reported
      // as filtered and no search follows.
      case btr::kOpGetEqual:
        if (status == kDbOk) {
          Filter* filter = primary_->GetFilter();
          if (filter && !filter->Matches()) status = kDbFiltered;
        }
        break;
      case btr::kOpGetNext:
      case btr::kOpGetPrevious:
        skip(op);
        break;
      // After a rejected record the search keeps the direction of the request. Last, less and
      // less-or-equal go on backwards, so a rejected last record leads to the one before it; first
      // and the greater forms go on forwards.
      case btr::kOpGetLess:
      case btr::kOpGetLessOrEqual:
      case btr::kOpGetLast:
        skip(btr::kOpGetPrevious);
        break;
      default:
        skip(btr::kOpGetNext);
        break;
    }
  }
  // On failure the caller's position stays untouched and the linked members are not read.
  if (status != kDbOk) return status;
  if (position) *position = found;
  JoinMembers();
  return kDbOk;
}

// Copies the link's values from the parent's current record into the member's key fields, segment
// by segment, so the parent must have been read first.
void DatabaseView::LoadLinkKey(const ViewMember& member) {
  Table* parentTable = members_[member.parent].table;
  for (int k = 0; k < member.segmentCount; ++k) {
    Field* key = member.table->GetKeyField(k);
    Field* value = parentTable->GetField(member.parentFields[k]);
    if (key && value) key->Assign(*value);
  }
}

// Members are taken in index order, which puts a parent's read before its children's. A linked
// record that is not found is emptied and the primary record still counts as read, so a missing
// partner gives empty fields and not an error.
void DatabaseView::JoinMembers() {
  for (int i = 1; i < GetMemberCount(); ++i) {
    ViewMember& member = members_[i];
    if (!MemberReadable(i)) {
      // The member's own table may be open although one above it is not; it is emptied so that it
      // does not show an earlier record.
      if (member.table->IsOpen()) member.table->ClearRecord();
      continue;
    }
    LoadLinkKey(member);
    if (member.table->Get(btr::kOpGetEqual, nullptr) != kDbOk) member.table->ClearRecord();
  }
}

// Reads one linked member again, and then the members below it, from the values now in its
// parent's record. The root is passed over because no link leads to it. The recursion ends because
// a child's index is greater than its parent's.
int DatabaseView::ReadMember(int memberIndex) {
  if (memberIndex <= 0 || memberIndex >= GetMemberCount()) return kDbOk;
  ViewMember& member = members_[memberIndex];
  if (!MemberReadable(memberIndex)) return kDbOk;
  member.table->ClearKey();
  LoadLinkKey(member);
  member.table->ClearRecord();
  // Emptied before the read, so that the children do not keep records of the old parent if it
  // fails and the method returns early.
  for (int j = memberIndex + 1; j < GetMemberCount(); ++j)
    if (members_[j].parent == memberIndex && members_[j].table->IsOpen()) members_[j].table->ClearRecord();
  const int status = member.table->Get(btr::kOpGetEqual, nullptr);
  if (status != kDbOk) {
    // What a failed read leaves in the buffer is no record.
    member.table->ClearRecord();
    // Only a failure directly below the root is reported, and a too small buffer not even there.
    // Deeper down a failed read just leaves an empty record.
    if (status != kDbBufferTooSmall && member.parent == 0) return status;
  }
  for (int j = memberIndex + 1; j < GetMemberCount(); ++j)
    if (members_[j].parent == memberIndex) ReadMember(j);
  return kDbOk;
}

int DatabaseView::GetDirect(int32_t position, int lockBias) {
  if (!primary_) return kDbNotSupported;
  int32_t source = position;
  if (InSortOrder()) {
    if (!sorter_) return kDbNoIndex;
    const int status = sorter_->MapPosition(position, &source);
    if (status != kDbOk) return status;
    // Kept in the view because the primary table knows only its own position; GetPosition and
    // Update answer with this one.
    sortPosition_ = position;
  }
  const int status = primary_->GetDirect(source, lockBias);
  if (status != kDbOk) return status;
  JoinMembers();
  return kDbOk;
}

int DatabaseView::Insert(int32_t* position) {
  // While the sorter reads the primary table, a write there would move the
  // position it reads from.
  if (!insertable_ || InSortOrder() || sorting_ || !primary_) return kDbCannotInsert;
  return primary_->Insert(position);
}

int DatabaseView::Update(int32_t* position) {
  if (!primary_) return kDbNotSupported;
  int32_t source = -1;
  const int status = primary_->Update(&source);
  // The caller gets a position it can use again in the current order: the sort file's in sort
  // order, otherwise the primary table's.
  if (status == kDbOk && position) *position = InSortOrder() ? sortPosition_ : source;
  return status;
}

int DatabaseView::Delete() {
  if (InSortOrder() || sorting_) return kDbCannotDeleteView;
  if (!primary_) return kDbNotSupported;
  const int status = primary_->Delete();
  // The deleted record may still be in the buffers, together with the linked records joined to it.
  if (status == kDbOk) ClearRecord();
  return status;
}

int DatabaseView::GetPosition(int32_t* position) {
  if (!primary_) return kDbNotSupported;
  if (!InSortOrder()) return primary_->GetPosition(position);
  // No record has been read in sort order since the view was opened.
  if (sortPosition_ == -1) return btr::kStatusInvalidPositioning;
  if (position) *position = sortPosition_;
  return kDbOk;
}

int DatabaseView::Step(int op, int32_t* position) {
  // Goes straight to the primary table, past the sort order and without joining the linked
  // members.
  return primary_ ? primary_->Step(op, position) : kDbNotSupported;
}

int DatabaseView::Lock(int lockBias) {
  if (lockBias != kLockSingleWait && lockBias != kLockSingleNoWait && lockBias != kLockMultipleWait &&
      lockBias != kLockMultipleNoWait)
    return kDbNotSupported;
  if (!primary_) return kDbNotSupported;
  int32_t position = -1;
  // The position is asked of the primary table and not of the view, whose answer in sort order
  // would be a place in the sort file. Reading the record again with the bias is what takes the
  // lock.
  const int status = primary_->GetPosition(&position);
  if (status != kDbOk) return status;
  return primary_->GetDirect(position, lockBias);
}

int DatabaseView::Unlock(int32_t position) {
  if (!primary_) return kDbNotSupported;
  int32_t source = position;
  // A real position in sort order is translated back to the primary table's, where Lock took the
  // lock; 0 and -1 name no record and go through unchanged.
  if (InSortOrder() && IsRecordPosition(position)) {
    if (!sorter_) return kDbNoIndex;
    const int status = sorter_->MapPosition(position, &source);
    if (status != kDbOk) return status;
  }
  return primary_->Unlock(source);
}

void DatabaseView::ClearRecord() {
  if (primary_) primary_->ClearRecord();
  // For the linked members just the fields shown in the view are emptied. Those of variable length
  // give up their detached data, the others are set to null.
  for (size_t i = 0; i < fieldRefs_.size(); ++i) {
    if (fieldRefs_[i].member == 0) continue;
    Field* field = fields_.Get(static_cast<int>(i));
    if (!field) continue;
    if (field->IsVariableLength())
      field->FreeDetachedData();
    else
      field->SetNull();
  }
}

// The rules go to the primary table. A definition without rules is treated like a missing one and
// answers -1.
int DatabaseView::AddFilter(const FilterDef* def, FieldList* values) {
  if (!valid_ || !def || def->RuleCount() == 0 || !primary_) return -1;
  return primary_->AddFilter(def, values);
}

int DatabaseView::AddFilterFromTable(const FilterDef* def, Table* values) {
  if (!valid_ || !def || def->RuleCount() == 0 || !values || !primary_) return -1;
  return primary_->AddFilterFromTable(def, values);
}

int DatabaseView::AddFilterFrom(Filter* other, int group) {
  if (!valid_ || !other || !primary_) return -1;
  return primary_->AddFilterFrom(other, group);
}

int DatabaseView::RemoveFilter(int group) { return primary_ ? primary_->RemoveFilter(group) : 1; }

void DatabaseView::EnableFilter(int flag) {
  if (primary_) primary_->EnableFilter(flag);
}

int DatabaseView::GetFieldDef(int index, FieldDef* out) {
  if (index < 0 || index >= GetFieldCount()) return kDbNoField;
  if (out) *out = fieldDefs_[index];
  return kDbOk;
}

int DatabaseView::FindFieldDef(const string& name, FieldDef* out, int* index) {
  const int found = FindFieldIndex(name);
  if (found < 0) {
    FieldDef def;
    // Tells a field that the primary table has but the view leaves out from a name that neither of
    // them knows.
    if (primary_ && primary_->FindFieldDef(name, &def, nullptr) == kDbOk) return kDbNotInPrimary;
    return kDbNoField;
  }
  if (index) *index = found;
  return GetFieldDef(found, out);
}

Field* DatabaseView::FindField(const string& name) const { return fields_.Get(FindFieldIndex(name)); }

int DatabaseView::FindFieldIndex(const string& name) const {
  for (size_t i = 0; i < fieldNames_.size(); ++i)
    if (SameNameNoCase(fieldNames_[i].c_str(), name.CStr())) return static_cast<int>(i);
  return -1;
}

const char* DatabaseView::GetFieldName(int index) const {
  if (index < 0 || index >= static_cast<int>(fieldNames_.size())) return nullptr;
  return fieldNames_[index].c_str();
}

int DatabaseView::GetLookupMember(const string& name) const {
  const int index = FindFieldIndex(name);
  return index < 0 ? -1 : fieldRefs_[index].lookupMember;
}

int DatabaseView::GetRecordCount(int32_t* count) {
  // A view without a primary table counts as empty, not as an error.
  if (!primary_) {
    if (count) *count = 0;
    return kDbOk;
  }
  return primary_->GetRecordCount(count);
}

void DatabaseView::ClearKey() {
  if (primary_) primary_->ClearKey();
}

int DatabaseView::GetIndexCount() { return primary_ ? primary_->GetIndexCount() : 0; }

int DatabaseView::GetIndexDef(int index, IndexDef* out) {
  return primary_ ? primary_->GetIndexDef(index, out) : kDbNoIndex;
}

string DatabaseView::GetPrimaryTableId() const {
  if (!valid_ || members_.empty()) return string();
  return string(members_[0].tableId.c_str());
}

int DatabaseView::FilterAccepts() {
  Filter* filter = GetFilter();
  // Without a filter each record is accepted.
  return filter ? filter->Matches() : 1;
}

Filter* DatabaseView::GetFilter() const {
  return primary_ && primary_->IsValid() ? primary_->GetFilter() : nullptr;
}

// Reads the lookup record of a primary field again after a value has changed. Answers 0 when the
// field has no lookup, 1 when the record was read or the changed field is part of the lookup's
// key, and -1 when the read failed for a key that this change did not touch.
int DatabaseView::RefreshLookup(int fieldIndex, int changedFieldIndex) {
  if (fieldIndex < 0 || fieldIndex >= GetFieldCount()) return 0;
  const ViewFieldRef& ref = fieldRefs_[fieldIndex];
  if (ref.member != 0 || ref.lookupMember <= 0) return 0;
  bool keyChanged = false;
  // The lookup's parentFields hold field numbers of the primary table, so a changed field of
  // another member must not be compared with them.
  if (changedFieldIndex >= 0 && changedFieldIndex < GetFieldCount() &&
      fieldRefs_[changedFieldIndex].member == 0) {
    const ViewMember& lookup = members_[ref.lookupMember];
    // If the link uses table field 2 and the changed view field refers to table field 2, the key
    // has changed, and a value without a partner still answers 1.
    for (int k = 0; k < lookup.segmentCount; ++k)
      keyChanged = keyChanged || lookup.parentFields[k] == fieldRefs_[changedFieldIndex].fieldIndex;
  }
  const int status = ReadMember(ref.lookupMember);
  return status == kDbOk || status == kDbBufferTooSmall || keyChanged ? 1 : -1;
}

int DatabaseView::LoadMasterKey() {
  if (!master_) return kDbOk;
  const ViewMember& inMaster = master_->members_[masterMember_];
  // When the member is the master's own root there is no link to fill, and ReadMember below
  // answers without reading.
  if (inMaster.parent >= 0) {
    Table* parentTable = master_->members_[inMaster.parent].table;
    for (int i = 0; i < primary_->GetKeyFieldCount() && i < inMaster.segmentCount; ++i) {
      Field* key = primary_->GetKeyField(i);
      Field* link = parentTable->GetField(inMaster.parentFields[i]);
      // The record read here becomes the master's: its key goes into the
      // master's link fields (the other way round would read the old one
      // back and lose the choice).
      if (key && link) link->Assign(*key);
    }
  }
  // ReadMember takes its key from the link fields just filled, so it has to come after the loop.
  // It also brings the members below this one up to date.
  return master_->ReadMember(masterMember_);
}

// Unlike LoadMasterKey, leaves the master's link fields as they are and reads the record that they
// name now.
int DatabaseView::ReloadMasterMember() { return master_ ? master_->ReadMember(masterMember_) : kDbOk; }

// The pointer leads into members_, so it must not be kept across a Define, which empties and
// refills that vector.
const ViewMember* DatabaseView::GetMember(int index) const {
  return index >= 0 && index < GetMemberCount() ? &members_[index] : nullptr;
}

// Valid for as long as fieldRefs_ is unchanged; null for an index out of range.
const ViewFieldRef* DatabaseView::GetFieldRef(int index) const {
  return index >= 0 && index < static_cast<int>(fieldRefs_.size()) ? &fieldRefs_[index] : nullptr;
}
