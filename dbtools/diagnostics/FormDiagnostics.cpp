/*
 * Checks a form or list design, follows the windows nested in it, and gathers the findings in one
 * report. RunDesignDiagnostics picks the run by the design's kind; the run asks a DesignWindows
 * for its view, checks that view and then its own parts, and ends in Finish. A form starts list
 * runs for its search, embedded and lookup windows, and a list starts a form run for its edit
 * form, so the two classes call each other down the design tree. StoredDesignWindows opens the
 * views it was not given and keeps them for the whole run.
 */
#include "dbtools/diagnostics/FormDiagnostics.h"

#include <utility>

#include "db/dictionary/DataDictionary.h"
#include "db/views/DatabaseView.h"
#include "db/views/ViewSpec.h"
#include "dbtools/views/NameList.h"
#include "designs/CreateInfo.h"
#include "designs/DesignHeader.h"
#include "designs/FormDesign.h"
#include "designs/ListDesign.h"
#include "resources/ResourceIds.h"

namespace {

const char kUntitled[] = "untitled";

std::string TitleOr(const std::string& title, const std::string& otherwise) {
  return title.empty() ? otherwise : title;
}

}  // namespace

// ---- StoredDesignWindows

StoredDesignWindows::StoredDesignWindows(Database* database, const DesignBody* shownDesign,
                                         DatabaseView* shownView, FormFieldLookup shownFields)
    : database_(database),
      shownDesign_(shownDesign),
      shownView_(shownView),
      shownFields_(std::move(shownFields)) {}

StoredDesignWindows::~StoredDesignWindows() = default;

// The lookup belongs to the shown design alone; other forms, and a shown form without a lookup,
// get null and are checked against the dictionary.
const FormFieldLookup* StoredDesignWindows::FieldsOf(const FormDesign& form) {
  return &form == shownDesign_ && shownFields_ ? &shownFields_ : nullptr;
}

// Returns the caller's view for the shown design, even when it is null, and opens one from the
// stored spec for other designs. Null leads to the fatal finding of CheckViewOpen. An opened view
// stays in opened_, so its pointer is good only as long as this object lives.
DatabaseView* StoredDesignWindows::ViewOf(const DesignBody& design) {
  if (&design == shownDesign_) return shownView_;
  const ViewSpec& stored = design.def.viewSpec;
  if (!database_ || stored.TableId().empty() || !stored.HasFieldList()) return nullptr;
  // The sort list is dropped from a copy, so a bad sort field cannot keep the view from opening,
  // and the design still has its list for CheckSortFields.
  ViewSpec unsorted = stored;
  unsorted.SetSortList(nullptr);
  auto view = std::make_unique<DatabaseView>(database_, &unsorted, 0, nullptr, nullptr, 0);
  if (!view->IsValid() || view->OpenView(0, 0) != 0) return nullptr;
  opened_.push_back(std::move(view));
  return opened_.back().get();
}

// Keeps a default size from looking like an empty rectangle to SizeFinding: left 10 with right 0
// gives right 11 and passes, while left 10 with right 5 is kept and reported. The index must lie
// within the form's controls.
bool StoredDesignWindows::ControlRect(const FormDesign& form, int index, int& left, int& top, int& right,
                                      int& bottom) {
  const ControlDesc& desc = form.controls[static_cast<size_t>(index)].desc;
  left = desc.left;
  top = desc.top;
  // A zero right or bottom asks for the kind's default size.
  right = desc.right != 0 ? desc.right : desc.left + 1;
  bottom = desc.bottom != 0 ? desc.bottom : desc.top + 1;
  return true;
}

// ---- FormDiagnostics

FormDiagnostics::FormDiagnostics(DiagHost* host, Database* database, const FormDesign* form,
                                 DesignWindows& windows, Diagnostics* parent, bool listEditForm)
    : Diagnostics(host, database, parent), form_(form), windows_(windows), listEditForm_(listEditForm) {}

// A null form returns before Finish, so no window appears and nothing is merged into a parent. A
// view that did not open does not end the run; the later checks go on, and only its filter rules
// are left out.
int FormDiagnostics::Run(int threshold, bool modal) {
  if (Diagnostics::Run(threshold, modal) != 0) return highest_;
  if (!form_) return highest_ = kDiagNothingToCheck;
  DatabaseView* view = windows_.ViewOf(*form_);
  CheckViewOpen(view);
  CheckView(form_->def.viewSpec, view);
  CheckControls();
  CheckSearchWindow();
  CheckEmbeddedLists();
  CheckLookupLists();
  return Finish(threshold, modal);
}

void FormDiagnostics::WriteHeader() {
  title_ += Text(IDS_DIAG_TITLE_FORM, MsgArgs{MsgArg(form_ ? form_->def.id : std::string()),
                                              MsgArg(form_ ? form_->def.description : std::string())});
  title_ += "\r\n";
  Diagnostics::WriteHeader();
}

void FormDiagnostics::WriteSummary() {
  WriteResultSentence(listEditForm_ ? "List's Edit Form" : "Form");
  Diagnostics::WriteSummary();
}

void FormDiagnostics::DescribeResult(DiagResult& result) {
  result.kind = kDiagKindForm;
  result.caption = "Form Diagnostics: ";
  if (form_) result.caption += form_->def.description;
  result.body = body_;
  result.heading = title_;
}

// Returns the string number of the first reason found, or 0 for none, so a control gets at most
// one field finding. The field must resolve and belong to the view before its fit with the
// control's type is judged.
int FormDiagnostics::FieldFinding(int index) const {
  const ControlDesc& desc = form_->controls[static_cast<size_t>(index)].desc;
  switch (desc.type) {
    case 3:
    case kControlScrollRegion:
    case kControlFrame:
    case kControlButton:
      return 0;
    default:
      break;
  }
  FieldDef field;
  // A form's own lookup knows only the fields of its view.
  if (const FormFieldLookup* own = windows_.FieldsOf(*form_)) {
    if (!(*own)(desc.fieldName, field)) return IDS_DIAG_FORM_BAD_FIELD_ID;
  } else {
    if (!dictionary_ ||
        !dictionary_->FindFieldPath(desc.fieldName.c_str(), form_->def.viewSpec.TableId().c_str(), field))
      return IDS_DIAG_FORM_BAD_FIELD_ID;
    // A control binds to a field of the view only: a table field the view
    // lacks would leave it showing nothing.
    bool inView = false;
    for (const std::string& name : SplitNames(form_->def.viewSpec.FieldList()))
      inView = inView || SameName(name, desc.fieldName);
    if (!inView) return IDS_DIAG_LIST_FIELD_NOT_IN_VIEW;
  }
  const bool displayable = (field.Flags() & kFieldComparable) != 0;
  switch (desc.type) {
    case kControlEdit:
      if (!displayable) return IDS_DIAG_FORM_WRONG_CONTROL;
      return field.Type() == kFieldText ? IDS_DIAG_FORM_TEXT_NOT_TEXTBOX : 0;
    case kControlText:
      return field.Type() != kFieldText ? IDS_DIAG_FORM_TEXTBOX_NOT_TEXT : 0;
    case kControlCombo:
      if (!displayable) return IDS_DIAG_FORM_WRONG_CONTROL;
      return field.Validation() != kValidateLookup ? IDS_DIAG_FORM_COMBO_NOT_LOOKUP : 0;
    case kControlCheck:
      if (!displayable) return IDS_DIAG_FORM_WRONG_CONTROL;
      // The field must be validated against a set and have a storage size of 1 or 2; a set field
      // of size 4 is reported.
      return field.Validation() != kValidateSet || (field.StorageSize() != 1 && field.StorageSize() != 2)
                 ? IDS_DIAG_FORM_BAD_CHECKBOX
                 : 0;
    default:
      return 0;
  }
}

// True means a finding: a control whose rectangle cannot be had counts as bad, and so does one of
// zero width or height.
bool FormDiagnostics::SizeFinding(int index) {
  int left = 0, top = 0, right = 0, bottom = 0;
  if (!windows_.ControlRect(*form_, index, left, top, right, bottom)) return true;
  return left >= right || top >= bottom;
}

void FormDiagnostics::CheckControls() {
  if (form_->controls.empty()) {
    if (!(form_->def.options & kOptDialogForm)) AddMessage(IDS_DIAG_FORM_NO_CONTROLS, 4, 0, 1, 0);
    return;
  }
  bool headed = false;
  for (size_t i = 0; i < form_->controls.size(); ++i) {
    const ControlDesc& desc = form_->controls[i].desc;
    // Field and size are judged separately, so one control can give two lines.
    const int fieldReason = FieldFinding(static_cast<int>(i));
    const bool badSize = SizeFinding(static_cast<int>(i));
    if (fieldReason == 0 && !badSize) continue;
    if (!headed) AddMessage(IDS_DIAG_FORM_BAD_CONTROLS, 0, 0, 1, 0);
    headed = true;
    const std::string label = TitleOr(desc.title, "(" + desc.fieldName + ")");
    if (fieldReason != 0) {
      // Only the two text mismatches are warnings; the other field reasons are errors.
      const bool warning =
          fieldReason == IDS_DIAG_FORM_TEXT_NOT_TEXTBOX || fieldReason == IDS_DIAG_FORM_TEXTBOX_NOT_TEXT;
      AddMessageWith(IDS_DIAG_FORM_CONTROL_REASON, warning ? 2 : 3, 1, 1, 0, label,
                     Text(fieldReason, MsgArgs{}));
    }
    if (badSize)
      AddMessageWith(IDS_DIAG_FORM_CONTROL_REASON, 3, 1, 1, 0, label,
                     Text(IDS_DIAG_FORM_BAD_RECT, MsgArgs{}));
  }
}

void FormDiagnostics::CheckSearchWindow() {
  const ListDesign* search = form_->searchWindow.get();
  if (!search) return;
  AddMessage(IDS_DIAG_FORM_SEARCH_WINDOW, 0, 0, 1, 0);
  // The indent is raised before the nested run is built because the constructor copies it;
  // otherwise the list's lines would stand level with the form's. It is lowered afterwards for the
  // form's next lines.
  ShiftIndent(1);
  const ViewSpec& mine = form_->def.viewSpec;
  const ViewSpec& its = search->def.viewSpec;
  // A form without a sort list asks nothing of its search window; otherwise a missing or different
  // sort list there is fatal.
  if (!mine.SortList().empty() && (!its.HasSortList() || !SameName(mine.SortList(), its.SortList())))
    AddMessage(IDS_DIAG_FORM_SEARCH_SORT, 4, 0, 1, 0);
  // Threshold and modal have no effect here, since Finish merges a nested run and returns before
  // it looks at them.
  ListDiagnostics(host_, database_, search, windows_, this, ListRole::kSearchWindow).Run(0, false);
  ShiftIndent(-1);
}

void FormDiagnostics::CheckEmbeddedLists() {
  // The stored lists belong to the scroll regions in order.
  size_t next = 0;
  for (const ControlDesign& control : form_->controls) {
    if (control.desc.type != kControlScrollRegion) continue;
    if (next >= form_->embeddedLists.size()) break;
    // The position moves on even when the slot holds no list, so later lists keep their regions:
    // with A, null, C the third scroll region gets C.
    const EmbeddedList& embedded = form_->embeddedLists[next++];
    if (!embedded.list) continue;
    AddMessageWith(IDS_DIAG_FORM_EMBEDDED_LIST, 0, 0, 1, 1, TitleOr(control.desc.title, kUntitled));
    ShiftIndent(1);
    ListDiagnostics(host_, database_, embedded.list.get(), windows_, this, ListRole::kEmbedded,
                    embedded.link.RuleCount() > 0)
        .Run(0, false);
    ShiftIndent(-1);
  }
}

void FormDiagnostics::CheckLookupLists() {
  for (const ControlDesign& control : form_->controls) {
    if (!control.lookupWindow) continue;
    AddMessageWith(IDS_DIAG_FORM_LOOKUP_LIST, 0, 0, 1, 1, TitleOr(control.desc.title, kUntitled));
    ShiftIndent(1);
    ListDiagnostics(host_, database_, control.lookupWindow.get(), windows_, this, ListRole::kLookupWindow)
        .Run(0, false);
    ShiftIndent(-1);
  }
}

// ---- ListDiagnostics

ListDiagnostics::ListDiagnostics(DiagHost* host, Database* database, const ListDesign* list,
                                 DesignWindows& windows, Diagnostics* parent, ListRole role, bool linked)
    : Diagnostics(host, database, parent), list_(list), windows_(windows), role_(role), linked_(linked) {}

// The checks after CheckView need no open view, so they still report when the view could not be
// opened.
int ListDiagnostics::Run(int threshold, bool modal) {
  if (Diagnostics::Run(threshold, modal) != 0) return highest_;
  if (!list_) return highest_ = kDiagNothingToCheck;
  DatabaseView* view = windows_.ViewOf(*list_);
  CheckViewOpen(view);
  CheckView(list_->def.viewSpec, view);
  CheckLink();
  CheckDisplayFields();
  CheckPopupEditForm();
  return Finish(threshold, modal);
}

void ListDiagnostics::WriteHeader() {
  title_ += Text(IDS_DIAG_TITLE_LIST, MsgArgs{MsgArg(list_ ? list_->def.id : std::string()),
                                              MsgArg(list_ ? list_->def.description : std::string())});
  title_ += "\r\n";
  Diagnostics::WriteHeader();
}

void ListDiagnostics::WriteSummary() {
  const char* word = role_ == ListRole::kLookupWindow   ? "Lookup Window"
                     : role_ == ListRole::kSearchWindow ? "Search Window"
                                                        : "List";
  WriteResultSentence(word);
  Diagnostics::WriteSummary();
}

void ListDiagnostics::DescribeResult(DiagResult& result) {
  result.kind = kDiagKindList;
  result.caption = "List Diagnostics: ";
  if (list_) result.caption += list_->def.description;
  result.body = body_;
  result.heading = title_;
}

void ListDiagnostics::CheckLink() {
  if (role_ == ListRole::kEmbedded && !linked_) AddMessage(IDS_DIAG_LIST_NOT_LINKED, 2, 0, 1, 0);
}

void ListDiagnostics::CheckDisplayFields() {
  // An absent columns value is treated like an empty one, and both are fatal.
  const std::vector<std::string> names = SplitNames(list_->list.columns.value_or(std::string()));
  if (names.empty()) {
    AddMessage(IDS_DIAG_LIST_NO_FIELDS, 4, 0, 1, 0);
    return;
  }
  const ViewSpec& spec = list_->def.viewSpec;
  const std::vector<std::string> viewFields = SplitNames(spec.FieldList());
  bool headed = false;
  // The name is copied because its asterisk is cut off before the lookup: "STATE*" is looked up
  // and reported as "STATE".
  for (std::string name : names) {
    // A trailing asterisk asks for a code's description.
    if (!name.empty() && name.back() == '*') name.pop_back();
    FieldDef field;
    int reason = 0;
    if (!dictionary_ || !dictionary_->FindFieldPath(name.c_str(), spec.TableId().c_str(), field)) {
      reason = IDS_DIAG_VIEW_FIELD_UNDEFINED;
    } else {
      bool inView = false;
      for (const std::string& viewField : viewFields) inView = inView || viewField == name;
      if (!inView) reason = IDS_DIAG_LIST_FIELD_NOT_IN_VIEW;
    }
    if (reason == 0) continue;
    if (!headed) AddMessage(IDS_DIAG_LIST_BAD_FIELDS, 0, 0, 1, 0);
    headed = true;
    // Name and reason are two pieces of one line, so together they count as one error.
    AddLine(name.c_str(), 3, 1, 0, 0);
    AddMessage(reason, 3, 1, 1, 0);
  }
}

void ListDiagnostics::CheckPopupEditForm() {
  if (!list_->editForm) return;
  AddMessage(IDS_DIAG_LIST_POPUP_FORM, 0, 0, 1, 1);
  ShiftIndent(1);
  // This is a full form run that can start list runs again, so the nesting goes as deep as the
  // designs do, one indent per level.
  FormDiagnostics(host_, database_, list_->editForm.get(), windows_, this, true).Run(0, false);
  ShiftIndent(-1);
}

// ---- the entry point

int RunDesignDiagnostics(DiagHost* host, Database* database, const DesignBody& design, DatabaseView* view,
                         DesignWindows* windows, int threshold, bool modal, FormFieldLookup fields) {
  // This object owns the views it opens and so must outlive the run. The view and fields arguments
  // serve it alone: when the caller passes windows, that object answers for views and lookups
  // instead.
  StoredDesignWindows stored(database, &design, view, std::move(fields));
  DesignWindows& used = windows ? *windows : stored;
  if (design.Kind() == kDesignForm)
    return FormDiagnostics(host, database, static_cast<const FormDesign*>(&design), used, nullptr)
        .Run(threshold, modal);
  if (design.Kind() == kDesignList)
    return ListDiagnostics(host, database, static_cast<const ListDesign*>(&design), used, nullptr)
        .Run(threshold, modal);
  return kDiagNothingToCheck;
}
