/*
 * Keeps a view's definition in memory and carries it between the stored ViewSpec and the form that
 * editors change. The database fields live either as names in fieldList_ or as ViewFields in
 * fields_; listMode_ says which, and the methods that add, remove or list fields branch on it.
 * Turning names into ViewFields goes through LookupFieldDef, which needs the primary table and the
 * links in place. Fields, links and events are owned here, and a copied view gets its own.
 */
#include "db/views/DataView.h"

#include <algorithm>
#include <cstring>

#include "base/Tokenizer.h"
#include "db/views/CommaList.h"
#include "db/dictionary/DataDictionary.h"
#include "db/Database.h"
#include "db/views/ViewNames.h"
#include "db/views/ViewSpec.h"

namespace {

// Appends `item` to a comma list, with a comma when the list has text.
void AppendItem(string& list, const string& item) {
  if (!list.IsEmpty()) list += ',';
  list += item;
}

// Calls `function` for each non-empty item of a comma list.
template <typename Function>
void ForEachItem(const string& list, Function function) {
  Tokenizer items(list);
  for (const char* item = items.NextToken(); item; item = items.NextToken())
    if (*item) function(string(item));
}

}  // namespace

DataView::DataView(Database* database) : database_(database) {}

DataView::DataView(const ViewSpec* spec, Database* database) : database_(database) {
  if (spec) {
    primaryTable_ = string(spec->TableId().c_str());
    specId_ = string(spec->SpecId().c_str());
    fieldList_ = string(spec->FieldList().c_str());
    sortList_ = string(spec->SortList().c_str());
    filter_ = spec->Filter();
  }
  // Called from a constructor, the virtual InitFields and InitEvents run DataView's own versions,
  // so a derived class has to add its fields and events in its own constructor.
  FixFilterId();
  InitFields();
  InitEvents();
}

DataView::DataView(const DataView& other) : database_(other.database_) { CopyFrom(other); }

DataView& DataView::operator=(const DataView& other) {
  if (this == &other) return *this;
  database_ = other.database_;
  fields_.clear();
  links_.clear();
  events_.clear();
  namedValues_.clear();
  CopyFrom(other);
  return *this;
}

DataView::~DataView() { Clear(); }

// Appends deep copies to whatever the vectors hold, so they must be empty on entry; operator=
// clears them for that reason. The database pointer is left to the caller.
void DataView::CopyFrom(const DataView& other) {
  kind_ = other.kind_;
  listMode_ = other.listMode_;
  primaryTable_ = other.primaryTable_;
  specId_ = other.specId_;
  fieldList_ = other.fieldList_;
  sortList_ = other.sortList_;
  breakList_ = other.breakList_;
  filter_ = other.filter_;
  FixFilterId();
  for (const auto& field : other.fields_) fields_.push_back(std::make_unique<ViewField>(*field));
  for (const auto& link : other.links_) links_.push_back(std::make_unique<ViewLink>(*link));
  for (const auto& event : other.events_) events_.push_back(std::make_unique<ReportViewEvent>(*event));
  namedValues_ = other.namedValues_;
}

void DataView::ReadSpec(const ViewSpec& spec) {
  // Reset puts the list mode back to 0, so the mode is saved here and set again last, when the
  // table and the field list that it is built from are in place.
  const int mode = listMode_;
  Reset(kDataViewPlain, string(spec.TableId().c_str()), string(spec.FieldList().c_str()),
        string(spec.SpecId().c_str()));
  sortList_ = string(spec.SortList().c_str());
  filter_ = spec.Filter();
  FixFilterId();
  SetFieldListMode(mode);
}

void DataView::FixFilterId() {
  if (filter_.Id().empty()) filter_.SetId(primaryTable_.CStr());
}

void DataView::SetFieldListMode(int mode) {
  if (mode == 0 && listMode_ == 1) {
    // Read while the mode is still 1, so that the names come from the ViewFields, and before those
    // are removed.
    fieldList_ = GetFieldNames(kViewFieldDatabase);
    RemoveFieldsOfKind(kViewFieldDatabase);
    listMode_ = 0;
  } else if (mode == 1 && listMode_ == 0) {
    // The mode changes first: in mode 0 AddField would only hand each name back to the comma list
    // and build no ViewField.
    listMode_ = 1;
    AddListedFields();
    fieldList_ = string();
  }
}

void DataView::WriteSpec(ViewSpec& spec) const {
  // In mode 1 the list is put together for the spec alone, so that writing leaves the view and its
  // mode unchanged.
  const string fields = listMode_ == 1 ? GetFieldNames(kViewFieldDatabase) : fieldList_;
  spec.SetFieldList(fields.IsEmpty() ? nullptr : fields.CStr());
  spec.SetSortList(sortList_.IsEmpty() ? nullptr : sortList_.CStr());
  spec.SetSpecId(specId_.CStr());
  spec.SetTableId(primaryTable_.CStr());
  spec.Filter() = filter_;
}

int DataView::AddField(const string& name, int kind) {
  // In mode 0 a database field is just a name here and is not looked up in the dictionary.
  // EditFieldNames calls AddField in mode 1 only, so the two do not call each other in a circle.
  if (kind == kViewFieldDatabase && listMode_ == 0) {
    EditFieldNames(name, kEditNamesAddMissing);
    return kFieldAddedToList;
  }
  const int existing = FindField(name);
  if (existing >= 0) return existing;
  FieldDef def;
  if (LookupFieldDef(name, def)) return AppendField(std::make_unique<ViewField>(name, def, kind));
  // A field of another kind, such as a counter, may have a name that the dictionary does not know;
  // it is kept with the name and no looked-up definition.
  if (kind == kViewFieldDatabase) return -1;
  auto field = std::make_unique<ViewField>(kind);
  field->name = name;
  return AppendField(std::move(field));
}

int DataView::AppendField(std::unique_ptr<ViewField> field) {
  fields_.push_back(std::move(field));
  return static_cast<int>(fields_.size()) - 1;
}

// A ViewField of that name goes first and the comma list is then left as it is; the list is
// searched only when there is no such ViewField. The answer counts ViewFields, not names in the
// list.
int DataView::RemoveField(const string& name) {
  const int index = FindField(name);
  if (index >= 0)
    fields_.erase(fields_.begin() + index);
  else if (listMode_ == 0)
    EditFieldNames(name, kEditNamesRemove);
  return GetFieldCount();
}

int DataView::RemoveFieldAt(int index) {
  if (index >= 0 && index < GetFieldCount()) fields_.erase(fields_.begin() + index);
  return GetFieldCount();
}

int DataView::AddLink(std::unique_ptr<ViewLink> link) {
  if (!link) return -1;
  links_.push_back(std::move(link));
  return GetLinkCount() - 1;
}

int DataView::RemoveLinkAt(int index) {
  if (index >= 0 && index < GetLinkCount()) links_.erase(links_.begin() + index);
  return GetLinkCount();
}

int DataView::FindInSortList(const string& name) const { return FindInCommaList(name, sortList_); }

int DataView::IsFilterField(const string& name) const {
  for (int i = 0; i < filter_.RuleCount(); ++i)
    if (SameNameExact(string(filter_.Rule(i).FieldName().c_str()), name)) return 1;
  return 0;
}

int DataView::FindField(const string& name) const {
  for (int i = GetFieldCount() - 1; i >= 0; --i)
    if (SameNameExact(fields_[i]->name, name)) return i;
  return -1;
}

int DataView::FindLink(const string& linkId) const {
  for (int i = 0; i < GetLinkCount(); ++i)
    if (SameNameNoCase(links_[i]->def.Id().c_str(), linkId.CStr())) return i;
  return -1;
}

int DataView::FindEvent(const string& name) const {
  for (int i = 0; i < GetEventCount(); ++i)
    if (SameNameExact(events_[i]->GetName(), name)) return i;
  return -1;
}

int DataView::FindEventById(int id) const {
  for (int i = 0; i < GetEventCount(); ++i)
    if (events_[i]->id == id) return i;
  return -1;
}

int DataView::ForEachField(const std::function<void(ViewField&)>& function, int kind) {
  for (const auto& field : fields_)
    if (kind == 0 || field->kind == kind) function(*field);
  return GetFieldCount();
}

// For "Customer.City" the part before the first dot is sought among the view's links, and "City"
// is then resolved from that link's associated table. When the view has no such link, the whole
// path goes to the dictionary, starting at the primary table.
int DataView::LookupFieldDef(const string& path, FieldDef& out) const {
  if (!database_ || !database_->GetDictionary()) return 0;
  DataDictionary& dictionary = *database_->GetDictionary();
  const char* text = path.CStr();
  if (const char* dot = std::strchr(text, '.')) {
    const int link = FindLink(string(text, static_cast<size_t>(dot - text)));
    if (link >= 0) {
      const std::string table = links_[link]->def.AssociatedTable();
      return dictionary.FindFieldPath(dot + 1, table.c_str(), out) ? 1 : 0;
    }
  }
  return dictionary.FindFieldPath(text, primaryTable_.CStr(), out) ? 1 : 0;
}

ViewLink* DataView::GetLink(int index) const {
  return index >= 0 && index < GetLinkCount() ? links_[index].get() : nullptr;
}

ViewField* DataView::GetViewField(int index) const {
  return index >= 0 && index < GetFieldCount() ? fields_[index].get() : nullptr;
}

ReportViewEvent* DataView::GetEvent(int index) const {
  return index >= 0 && index < GetEventCount() ? events_[index].get() : nullptr;
}

string DataView::GetFieldNames(int kind) const {
  if (listMode_ == 0 && kind == kViewFieldDatabase) return fieldList_;
  // In mode 0 the database names stand in no ViewField, so a request for all kinds starts with the
  // list: "A,B" and a counter N give "A,B,N".
  string names = listMode_ == 0 && kind == -1 ? fieldList_ : string();
  for (const auto& field : fields_)
    if (kind == -1 || field->kind == kind) AppendItem(names, field->name);
  return names;
}

void DataView::EditFieldNames(const string& names, int how) {
  // With ViewFields the items are handled one at a time. Append and AddMissing come to the same
  // here, because AddField answers an existing field rather than adding a second; in mode 0 Append
  // can list a name twice.
  if (listMode_ == 1 && how != kEditNamesSet) {
    ForEachItem(names, [&](const string& item) {
      const int index = FindField(item);
      if (how == kEditNamesRemove) {
        if (index >= 0) fields_.erase(fields_.begin() + index);
      } else if (how == kEditNamesAppend || index < 0) {
        AddField(item, kViewFieldDatabase);
      }
    });
    return;
  }
  switch (how) {
    case kEditNamesSet:
      fieldList_ = names;
      break;
    case kEditNamesAppend:
      AppendItem(fieldList_, names);
      break;
    case kEditNamesRemove:
      ForEachItem(names, [&](const string& item) {
        int start = 0;
        int length = 0;
        if (!LocateInCommaList(item, fieldList_, &start, &length)) return;
        const char* text = fieldList_.CStr();
        // The span from LocateInCommaList covers the comma after the item: for B in "A,B,C" it is
        // start 2, length 2, which leaves "A," and "C" to be joined.
        fieldList_ = string(text, static_cast<size_t>(start)) + string(text + start + length);
      });
      break;
    case kEditNamesAddMissing:
      ForEachItem(names, [&](const string& item) {
        if (!FindInCommaList(item, fieldList_)) AppendItem(fieldList_, item);
      });
      break;
    default:
      break;
  }
  // In mode 1 the list served only to carry the new names: the old database ViewFields go, new
  // ones are built from it, and it is emptied again as that mode requires.
  if (how == kEditNamesSet && listMode_ == 1) {
    RemoveFieldsOfKind(kViewFieldDatabase);
    AddListedFields();
    fieldList_ = string();
  }
}

int DataView::RemoveStaleEvents(const std::function<bool(const ReportViewEvent&)>& inUse) {
  const size_t before = events_.size();
  events_.erase(std::remove_if(events_.begin(), events_.end(),
                               [&](const auto& event) { return event->stale && !inUse(*event); }),
                events_.end());
  return static_cast<int>(before - events_.size());
}

// Brings the break events in line with the break list: each listed field ends up with one header
// and one footer event that are not stale. Events of fields that left the list are marked, not
// deleted, so that RemoveStaleEvents can still spare those in use.
void DataView::SyncBreakEvents() {
  auto isBreakEvent = [](const ReportViewEvent& event) {
    return event.type == kEventBreakHeader || event.type == kEventBreakFooter;
  };
  // New ids follow the highest break event id. With no break event yet, the first header gets
  // kEventBreakHeader itself and its footer the number after it; a field named twice in the list
  // finds the events made the first time.
  int next = kEventBreakHeader;
  for (const auto& event : events_) {
    if (!isBreakEvent(*event)) continue;
    if (!FindInCommaList(event->breakField, breakList_)) event->stale = 1;
    next = std::max(next, event->id + 1);
  }
  ForEachItem(breakList_, [&](const string& item) {
    for (int type : {kEventBreakHeader, kEventBreakFooter}) {
      auto found = std::find_if(events_.begin(), events_.end(), [&](const auto& event) {
        return event->type == type && SameNameExact(event->breakField, item);
      });
      if (found != events_.end())
        (*found)->stale = 0;
      else
        events_.push_back(std::make_unique<ReportViewEvent>(next++, type, 0, item));
    }
  });
}

void DataView::Reset(int kind, const string& tableId, const string& fieldList, const string& specId) {
  kind_ = kind;
  primaryTable_ = tableId;
  fieldList_ = fieldList;
  specId_ = specId;
  InitFields();
  InitEvents();
  RemoveLinks();
  RemoveNamedValues();
  sortList_ = string();
  breakList_ = string();
  filter_.Clear();
  // Set outright, whereas FixFilterId would keep an id that is already there.
  filter_.SetId(primaryTable_.CStr());
  listMode_ = 0;
}

void DataView::InitFields() { RemoveFieldsOfKind(-1); }

void DataView::InitEvents() { RemoveEvents(); }

void DataView::RemoveFieldsOfKind(int kind) {
  fields_.erase(std::remove_if(fields_.begin(), fields_.end(),
                               [kind](const auto& field) {
                                 if (kind == 0) return true;
                                 // This is how InitFields spares the built-in fields when Reset
                                 // starts the view afresh.
                                 if (kind == -1) return field->kind != kViewFieldBuiltIn;
                                 return field->kind == kind;
                               }),
                fields_.end());
}

void DataView::RemoveLinks() { links_.clear(); }

void DataView::RemoveNamedValues() { namedValues_.clear(); }

void DataView::RemoveEvents() { events_.clear(); }

void DataView::Clear() {
  RemoveFieldsOfKind(0);
  RemoveLinks();
  RemoveEvents();
  RemoveNamedValues();
  filter_.Clear();
  fields_.clear();
}

// Leaves fieldList_ as it was, for the caller to empty once the ViewFields stand.
void DataView::AddListedFields() {
  ForEachItem(fieldList_, [&](const string& item) { AddField(item, kViewFieldDatabase); });
}

int DataView::AppendEvent(std::unique_ptr<ReportViewEvent> event) {
  events_.push_back(std::move(event));
  return GetEventCount() - 1;
}
