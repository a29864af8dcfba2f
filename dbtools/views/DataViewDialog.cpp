/*
 * Lets the user edit a view through a tree of tables and a list of the fields of the selected tree
 * row. Edits go straight into `view_`, so EditDataView hands the dialog a copy and takes it back
 * only after OK. Selecting a tree row runs ExpandTree, which sets `current_`, lists the linked
 * tables below it and calls FillFields; that rebuilds the field list and ends in UpdateButtons.
 * Selected-only mode empties the tree, clears `current_` and lists the view's own fields instead.
 * Ok runs the checks, and ShowRefusal leads the user to the field that failed.
 */
#include "dbtools/views/DataViewDialog.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "controls/fieldlists/DragListLayout.h"
#include "controls/fieldlists/FieldListLayout.h"
#include "controls/fieldlists/FieldText.h"
#include "controls/menubutton/MenuButton.h"
#include "db/dictionary/DataDictionary.h"
#include "db/Database.h"
#include "db/dictionary/KArray.h"
#include "dbtools/reportfields/ComputedFieldDialog.h"
#include "dbtools/reportfields/CounterFieldDialog.h"
#include "dbtools/views/DataViewChecks.h"
#include "dbtools/views/FilterRulesDialog.h"
#include "dbtools/views/ListOwnerDraw.h"
#include "dbtools/views/SortSpecDialog.h"
#include "dbtools/views/SystemFileViews.h"
#include "dbtools/views/ViewLinkDialog.h"
#include <windows.h>

#include "db/views/DataView.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/messages/MsgMgr.h"

namespace {

constexpr int kTreeTabStep = 20;
constexpr int kTreeTabCount = 8;
// A MenuButton is given only the first command id of its menu, so the ids of one menu must stay
// consecutive and in the order of its entries: 181 to 183 here, 230 and 231 for new fields, 105 to
// 107 for links.
constexpr int kCmdOrderInTable = 181;
constexpr int kCmdOrderByName = 183;
constexpr int kCmdComputedField = 230;
constexpr int kMarkOffset = 12;
constexpr int kCmdCounterField = 231;
constexpr int kCmdAddLink = 105;
constexpr int kCmdEditLink = 106;
constexpr int kCmdDeleteLink = 107;
constexpr int kFilterOptionsPlain = 0x10;
constexpr int kFilterOptionsReport = 0x11;
// Pixels between the label and the field list stretched up to it.
constexpr int kEnlargedGap = 4;

// Null when there are no services, so callers test the result before they use it.
MsgMgr* Messages() { return Services() ? Services()->Messages() : nullptr; }

void ShowItem(HWND dialog, int id, bool on) { ShowWindow(GetDlgItem(dialog, id), on ? SW_SHOW : SW_HIDE); }
void EnableItem(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

// A control's rectangle in the dialog's client coordinates.
RECT ItemRect(HWND dialog, int id) {
  RECT rect = {};
  GetWindowRect(GetDlgItem(dialog, id), &rect);
  // A null source window means screen coordinates; the count of 2 maps both corners of the
  // rectangle.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

void ClearList(DragListBox* list) {
  while (list->GetCount() > 0) list->DeleteString(0);
}

std::string TableDescription(DataDictionary& dictionary, const std::string& tableId) {
  TableDef table;
  return dictionary.FindTable(tableId.c_str(), table) >= 0 ? table.Description() : std::string();
}

}  // namespace

// The flags are turned into switches once, here. A fixed table takes away the table combo, sort
// and filter together, while a locked table keeps the combo but disables it. Inserting a field
// needs both its flag and a `fieldName` to return the name in.
DataViewDialog::DataViewDialog(owl::Window* parent, Database* database, DataView* view, uint16_t flags,
                               std::string* fieldName)
    : PickerDialog(parent, IDD_DATA_VIEW, nullptr, nullptr, 0, database, view->GetPrimaryTable()),
      view_(view),
      viewFlags_(flags),
      tableChoosable_((flags & kViewTableFixed) == 0),
      tableChangeable_((flags & (kViewTableFixed | kViewTableLocked)) == 0),
      sortShown_((flags & (kViewTableFixed | kViewNoSort)) == 0),
      filterShown_((flags & (kViewTableFixed | kViewNoFilter)) == 0),
      reportFields_((flags & kViewNoReportFields) == 0),
      linksAllowed_((flags & kViewNoLinks) == 0),
      fieldsEditable_((flags & kViewNoFieldEdits) == 0),
      insertOffered_((flags & kViewInsertField) != 0 && fieldName != nullptr),
      fieldName_(fieldName),
      tree_(new DragListBox(this, IDC_VIEW_TREE, 0)),
      fields_(new CheckFieldListBox(this, IDC_VIEW_FIELDS, 0, kFieldShowNameDescription)) {
  // Ok sets this mode back to 0 unless kViewKeepFields is given, and ChangePrimaryTable sets it
  // again after its Reset.
  view_->SetFieldListMode(1);
  if (tableChoosable_) combo_ = new ValueCombo(this, IDC_VIEW_PRIMARY, kFieldShowNameDescription);
  if (reportFields_ && fieldsEditable_)
    newField_ = new MenuButton(this, IDC_VIEW_NEW_FIELD, IDB_DROP_ARROW, kCmdComputedField,
                               "Computed Field,Counter Field");
  if (linksAllowed_)
    links_ = new MenuButton(this, IDC_VIEW_LINKS, IDB_DROP_ARROW, kCmdAddLink,
                            "Add Table...,Edit Table Link...,Delete Table Link");
  order_ = new MenuButton(this, IDC_VIEW_SORT_LIST, IDB_DROP_ARROW, kCmdOrderInTable,
                          "Order in Table,By ID,By Name");
  // The check box must stay gadget 0: FillFields disables that gadget for report fields, and
  // DefWndProc acts on clicks of gadget 0 only.
  fields_->SetColumnGadget(IDB_CHECK_BOXES, kGadgetClickable, 2, 0, 0);
  fields_->SetColumnGadget(IDB_SORT_MARK, 0, kMarkOffset, 1, 0);
  fields_->SetColumnGadget(IDB_FILTER_MARK, 0, kMarkOffset, 2, 0);
  fields_->SetColumnGadget(IDB_REQUIRED_MARK, 0, kMarkOffset, 3, 0);
  fields_->SetNotifyMask(kDragListGadget);
  if (linksAllowed_) {
    // Links go first, so that fields reached through a link dropped here are dropped as well.
    DropBrokenLinks(*view_);
    DropUnlinkedFields(*view_);
  }
}

void DataViewDialog::SetupWindow() {
  // The base class comes first, since the code below works on the dialog's window and its
  // controls.
  PickerDialog::SetupWindow();
  HWND dialog = Handle();
  int stops[kTreeTabCount];
  // Gives eight stops at 20, 40 and so on up to 160; each tree level is indented by one more tab.
  for (int i = 0; i < kTreeTabCount; ++i) stops[i] = kTreeTabStep * (i + 1);
  tree_->SetTabStops(kTreeTabCount, stops);
  // SetSelectedOnly uses this as the top of the stretched field list.
  enlargedTop_ = ItemRect(dialog, IDC_VIEW_PRIMARY_LABEL).bottom + kEnlargedGap;
  DataDictionary* dictionary = database_ ? database_->GetDictionary() : nullptr;
  if (combo_ && dictionary) {
    const bool systemTables = SystemFileViews();
    TableDef table;
    for (int i = dictionary->GetTable(kGetFirst, 0, table); i >= 0;
         i = dictionary->GetTable(kGetNext, i, table))
      if (table.UserTable() != 0 || systemTables)
        combo_->AddItem(string(table.Id().c_str()), string(table.Description().c_str()));
    combo_->SelectByName(view_->GetPrimaryTable());
    EnableItem(dialog, IDC_VIEW_PRIMARY, tableChangeable_);
  } else if (!combo_) {
    // Without a combo object the template's control has no owner here, so it is removed and its
    // label is blanked.
    DestroyWindow(GetDlgItem(dialog, IDC_VIEW_PRIMARY));
    SetDlgItemTextA(dialog, IDC_VIEW_PRIMARY_LABEL, "");
  }
  const bool fieldButtons = reportFields_ && fieldsEditable_;
  for (int id : {IDC_VIEW_NEW_FIELD, IDC_VIEW_EDIT_FIELD, IDC_VIEW_DELETE_FIELD})
    ShowItem(dialog, id, fieldButtons);
  ShowItem(dialog, IDC_VIEW_SORT, sortShown_);
  ShowItem(dialog, IDC_VIEW_FILTER, filterShown_);
  ShowItem(dialog, IDC_VIEW_LINKS, linksAllowed_);
  ShowItem(dialog, IDC_VIEW_INSERT_FIELD, insertOffered_);
  // Must precede the first FillFields below, because the display mode decides how added rows are
  // shown and placed. SetFieldOrder itself refills nothing.
  SetFieldOrder(fieldOrder_);
  // With neither a primary table nor report fields there is nothing to list yet.
  if (!view_->GetPrimaryTable().IsEmpty() || reportFields_) {
    if ((viewFlags_ & kViewSelectedOnly) != 0) {
      CheckDlgButton(dialog, IDC_VIEW_SELECTED_ONLY, BST_CHECKED);
      SetSelectedOnly(true);
    } else {
      ExpandTree(true);
    }
  }
  // `fieldName_` works both ways: the name passed in selects a row, then it is cleared, so the
  // caller finds it empty unless Insert Field fills it.
  if (fieldName_ && !fieldName_->empty()) fields_->SelectField(string(fieldName_->c_str()));
  if (fieldName_) fieldName_->clear();
  UpdateButtons();
}

// The level steers most decisions here: -2 without a current row, as in selected-only mode, -1 for
// the Report Fields row, 0 for the primary table, and 1 or more for tables reached through that
// many links.
int DataViewDialog::CurrentLevel() const { return current_ ? current_->Level() : -2; }

// The path ends in a dot, as in "CUST.REGION.", so a field id can be appended directly. It is
// empty for the two top rows.
std::string DataViewDialog::LinkPath() const {
  return current_ ? current_->LinkName().CStr() : std::string();
}

// Rebuilds the tree around the selected row. `force` starts again from the top rows; without it, a
// click on the row that is already current changes nothing. Both ways end in FillFields.
void DataViewDialog::ExpandTree(bool force) {
  HWND dialog = Handle();
  // Undoes what SetSelectedOnly changed. CheckDlgButton sends no click message, so unchecking the
  // box does not come back through DefChildProc. `force` is needed because the tree was emptied on
  // entering that mode.
  if (selectedOnly_) {
    selectedOnly_ = false;
    CheckDlgButton(dialog, IDC_VIEW_SELECTED_ONLY, BST_UNCHECKED);
    EnableItem(dialog, IDC_VIEW_TREE, true);
    SetDlgItemTextA(dialog, IDC_VIEW_PRIMARY_LABEL, combo_ ? "Primary Table" : "");
    ShowItem(dialog, IDC_VIEW_PRIMARY, combo_ != nullptr);
    ShowItem(dialog, IDC_VIEW_TABLES_LABEL, true);
    fields_->SetCheckDrawing(true);
    fields_->SetOption(kDragAlwaysHighlight, false);
    MoveWindow(fields_->Handle(), savedFieldRect_.left, savedFieldRect_.top,
               savedFieldRect_.right - savedFieldRect_.left, savedFieldRect_.bottom - savedFieldRect_.top,
               TRUE);
    force = true;
  } else if (!force && current_ && tree_->GetItem(tree_->GetSelIndex()) == current_) {
    return;
  }
  DataDictionary* dictionary = database_ ? database_->GetDictionary() : nullptr;
  if (force || tree_->GetCount() == 0) {
    ClearList(tree_);
    // The pointer refers to a tree row, so it is cleared along with the rows.
    current_ = nullptr;
    if (reportFields_) tree_->AddItem(new TableTreeItem(tree_, "Report Fields", -1, string(), nullptr));
    const std::string primary = view_->GetPrimaryTable().CStr();
    if (tableChoosable_ && !primary.empty() && dictionary)
      tree_->AddItem(
          new TableTreeItem(tree_, string((primary + "\t" + TableDescription(*dictionary, primary)).c_str()),
                            0, string(), nullptr));
    // Selects the last top row: the primary table if it was added, otherwise Report Fields. If
    // neither was added, no item is found below and the field list is just refilled.
    tree_->SetSelIndex(tree_->GetCount() - 1);
  }
  current_ = dynamic_cast<TableTreeItem*>(tree_->GetItem(tree_->GetSelIndex()));
  if (!current_) {
    FillFields();
    return;
  }
  const int level = current_->Level();
  // Closes other branches: rows at the current level or deeper go, while rows nearer the top stay.
  // With a level 2 row selected, its level 1 parent remains but other level 2 rows are removed.
  // The two top rows are kept by the test for a level above 0.
  for (int i = tree_->GetCount() - 1; i >= 0; --i) {
    auto* item = dynamic_cast<TableTreeItem*>(tree_->GetItem(i));
    if (item && item != current_ && item->Level() > 0 && item->Level() >= level) tree_->DeleteString(i);
  }
  const std::string table =
      current_->Link() ? current_->Link()->AssociatedTable() : std::string(view_->GetPrimaryTable().CStr());
  // Collected before any row is added, so the table lookups in TableDescription do not run in the
  // middle of the dictionary's first/next walk.
  std::vector<std::pair<LinkDef, std::string>> children;  // link, its id as the tree shows it
  if (level >= 0 && dictionary && dictionary->SelectTable(table.c_str()) >= 0) {
    LinkDef link;
    for (int i = dictionary->GetLink(kGetFirst, 0, link); i >= 0; i = dictionary->GetLink(kGetNext, i, link))
      children.emplace_back(link, link.Id());
  } else if (level < 0) {
    // Under Report Fields the children are the view's own links; under a table they are the links
    // the dictionary defines for it.
    for (int i = 0; i < view_->GetLinkCount(); ++i)
      children.emplace_back(view_->GetLink(i)->def, view_->GetLink(i)->def.Id());
  }
  // Levels -1 and 0 both give children at level 1, so a level 1 row may be a view link or a
  // dictionary link. EditLink and UpdateButtons tell them apart with FindLink.
  const int childLevel = std::max(level + 1, 1);
  const std::string parentPath = level < 0 ? std::string() : LinkPath();
  for (const auto& [link, id] : children) {
    const std::string linked = link.AssociatedTable();
    // A link "REGION" under the path "CUST." becomes a level 2 row: two tabs, then "REGION->", the
    // linked table, a tab and its description. Its own path is "CUST.REGION.".
    std::string text(static_cast<size_t>(childLevel), '\t');
    text += id + "->" + linked + "\t" + (dictionary ? TableDescription(*dictionary, linked) : std::string());
    // The row gets its own copy of the link, because `children` ends with this function.
    tree_->AddItem(new TableTreeItem(tree_, string(text.c_str()), childLevel,
                                     string((parentPath + id + ".").c_str()), new LinkDef(link)));
  }
  // Deleting rows above the current one shifts its index, so it is found again by pointer.
  for (int i = 0; i < tree_->GetCount(); ++i)
    if (tree_->GetItem(i) == current_) tree_->SetSelIndex(i);
  InvalidateRect(tree_->Handle(), nullptr, TRUE);
  FillFields();
}

// Rebuilds the list for one of three situations: report fields for a level below 0, the
// dictionary's fields for a table, or report fields followed by database fields in selected-only
// mode.
void DataViewDialog::FillFields() {
  ClearList(fields_);
  const int level = CurrentLevel();
  // Report fields are listed because the view holds them, so their box is checked but disabled;
  // they leave through DeleteReportField, not by unchecking.
  auto reportRow = [&](const ViewField& field) {
    CheckFieldListItem* item = fields_->CreateViewFieldItem(field);
    item->SetMarks(kMarkChecked, true);
    item->SetGadgetState(item->GetGadgetState(0) | kGadgetDisabled, 0);
    fields_->AddItem(item);
  };
  if (level < 0 || selectedOnly_) {
    for (int i = 0; i < view_->GetFieldCount(); ++i) {
      const ViewField* field = view_->GetViewField(i);
      if (field->kind != kViewFieldDatabase && field->kind != kViewFieldBuiltIn) reportRow(*field);
    }
  }
  if (selectedOnly_) {
    for (int i = 0; i < view_->GetFieldCount(); ++i) {
      const ViewField* field = view_->GetViewField(i);
      if (field->kind != kViewFieldDatabase) continue;
      CheckFieldListItem* item = fields_->CreateViewFieldItem(*field);
      item->SetMarks(kMarkChecked, true);
      item->SetMarks(kMarkSort, view_->IsSortField(field->name) != 0);
      item->SetMarks(kMarkFilter, view_->IsFilterField(field->name) != 0);
      fields_->AddItem(item);
    }
  } else if (level >= 0 && database_ && database_->GetDictionary()) {
    DataDictionary& dictionary = *database_->GetDictionary();
    const std::string table =
        current_->Link() ? current_->Link()->AssociatedTable() : std::string(view_->GetPrimaryTable().CStr());
    std::vector<FieldDef> defs;
    FieldDef def;
    if (dictionary.SelectTable(table.c_str()) >= 0)
      for (int i = dictionary.GetField(kGetFirst, 0, def); i >= 0; i = dictionary.GetField(kGetNext, i, def))
        if (level == 0 || (def.Flags() & kFieldPrimarySegment) == 0) defs.push_back(def);
    for (const FieldDef& field : defs) {
      // The path makes the name match the one the view stores: "CUST." and "NAME" give
      // "CUST.NAME", while a primary table field keeps its bare id.
      const string name((LinkPath() + field.Id()).c_str());
      auto* item = new CheckFieldListItem(fields_, name, field, fields_->Mode(), fields_->CreateGadgets(),
                                          kMarkDatabaseField);
      const ViewField* held = view_->GetViewField(view_->FindField(name));
      // A name held by a field of another kind stays unchecked here, and SetIncluded refuses to
      // add it a second time.
      item->SetMarks(kMarkChecked, held && held->kind == kViewFieldDatabase);
      item->SetMarks(kMarkSort, view_->IsSortField(name) != 0);
      item->SetMarks(kMarkFilter, view_->IsFilterField(name) != 0);
      fields_->AddItem(item);
    }
  }
  fields_->SetSelIndex(0);
  EnableItem(Handle(), IDC_VIEW_ALL_REQUIRED, level == 0 && !selectedOnly_);
  EnableItem(Handle(), IDC_VIEW_SELECT_ALL, level >= 0 && !selectedOnly_);
  UpdateButtons();
}

// Adds a database field to the view or removes it, and brings its row into line. A negative
// `state` toggles the check mark, 0 excludes and other values include. Report rows are ignored.
void DataViewDialog::SetIncluded(int row, int state) {
  CheckFieldListItem* item = fields_->GetCheckItem(row);
  if (!item || !item->HasMark(kMarkDatabaseField)) return;
  const string name = fields_->GetFieldName(row);
  const bool on = state < 0 ? !item->HasMark(kMarkChecked) : state != 0;
  const bool held = view_->FindField(name) >= 0;
  if (on) {
    if (held) {
      if (MsgMgr* messages = Messages()) messages->Notify(IDS_VIEW_FIELD_DUPLICATE_ID);
      item->SetMarks(kMarkChecked, false);
      fields_->InvalidateItem(row);
      return;
    }
    // When the view does not take the field, the mark is cleared so that the row does not claim it
    // is included.
    if (view_->AddField(name, kViewFieldDatabase) == -1) {
      item->SetMarks(kMarkChecked, false);
      fields_->InvalidateItem(row);
      return;
    }
  } else if (held) {
    view_->RemoveField(name);
  }
  // Selected-only mode lists just what the view holds, so an excluded row disappears. Callers that
  // exclude in a loop must therefore count down.
  if (!on && selectedOnly_) {
    fields_->DeleteString(row);
  } else {
    item->SetMarks(kMarkChecked, on);
    fields_->InvalidateItem(row);
  }
  UpdateButtons();
}

// Starts the view over on another table. The user is asked first when database fields are present,
// and any answer but yes puts the old table back in the combo. Without a message service the
// change goes ahead unasked.
void DataViewDialog::ChangePrimaryTable() {
  if (!combo_) return;
  const string chosen = combo_->GetSelectedName();
  if (std::string(chosen.CStr()) == view_->GetPrimaryTable().CStr()) return;
  bool hasDatabaseField = false;
  for (int i = 0; i < view_->GetFieldCount(); ++i)
    hasDatabaseField = hasDatabaseField || view_->GetViewField(i)->kind == kViewFieldDatabase;
  MsgMgr* messages = Messages();
  if (hasDatabaseField && messages && messages->Ask(IDS_VIEW_ASK_CHANGE_PRIMARY) != kAnswerYes) {
    combo_->SelectByName(view_->GetPrimaryTable());
    return;
  }
  // The view keeps its kind but is reset on the chosen table.
  view_->Reset(view_->GetKind(), chosen, string(), string());
  view_->SetFieldListMode(1);
  tableId_ = chosen;
  // Forced, since the top row of the tree still shows the former table.
  ExpandTree(true);
}

void DataViewDialog::SetSelectedOnly(bool on) {
  HWND dialog = Handle();
  if (!on) {
    ExpandTree(true);
    return;
  }
  // Measured only on entering the mode. Doing it again would save the stretched rectangle, and
  // ExpandTree could no longer restore the original size.
  if (!selectedOnly_) {
    // The field list takes the tree's place up to the label.
    savedFieldRect_ = ItemRect(dialog, IDC_VIEW_FIELDS);
    MoveWindow(fields_->Handle(), savedFieldRect_.left, enlargedTop_,
               savedFieldRect_.right - savedFieldRect_.left, savedFieldRect_.bottom - enlargedTop_, TRUE);
  }
  selectedOnly_ = true;
  ShowItem(dialog, IDC_VIEW_PRIMARY, false);
  ShowItem(dialog, IDC_VIEW_TABLES_LABEL, false);
  SetDlgItemTextA(dialog, IDC_VIEW_PRIMARY_LABEL, "Selected Fields");
  // With the tree empty and `current_` null, CurrentLevel gives -2, which lets the report field
  // commands work in this mode.
  ClearList(tree_);
  current_ = nullptr;
  EnableItem(dialog, IDC_VIEW_TREE, false);
  fields_->SetOption(kDragAlwaysHighlight, true);
  fields_->SetCheckDrawing(false);
  FillFields();
}

// Creates or edits a computed or counter field. A new one is built outside the view and added only
// after OK; an existing one is handed to its dialog by pointer into the view.
void DataViewDialog::EditReportField(int kind, bool isNew) {
  if (CurrentLevel() >= 1 || !fieldsEditable_) return;
  const int row = fields_->GetSelIndex();
  int index = -1;
  std::unique_ptr<ViewField> made;
  ViewField* field = nullptr;
  if (isNew) {
    made = std::make_unique<ViewField>(kind);
    field = made.get();
  } else {
    CheckFieldListItem* item = fields_->GetCheckItem(row);
    if (!item || item->HasMark(kMarkDatabaseField)) return;
    index = view_->FindField(fields_->GetFieldName(row));
    field = view_->GetViewField(index);
    if (!field) return;
    // The row decides the kind, since callers pass kViewFieldComputed for whatever row is
    // selected.
    kind = item->HasMark(kMarkCounterField) ? kViewFieldCounter : kViewFieldComputed;
  }
  int result = IDCANCEL;
  if (kind == kViewFieldCounter) {
    CounterFieldDialog dialog(this, view_, index, field);
    result = dialog.Execute();
  } else {
    ComputedFieldDialog dialog(this, view_, index, field);
    result = dialog.Execute();
  }
  if (result == IDOK) {
    if (isNew) {
      // AddField makes the entry, then the edited contents are copied over it. If it fails,
      // `field` becomes null and no row is added.
      const int at = view_->AddField(made->name, kind);
      if (ViewField* added = view_->GetViewField(at)) *added = *made;
      field = view_->GetViewField(at);
    }
    if (field) {
      CheckFieldListItem* item = fields_->CreateViewFieldItem(*field);
      item->SetMarks(kMarkChecked, true);
      item->SetGadgetState(item->GetGadgetState(0) | kGadgetDisabled, 0);
      // An added row is selected at the index AddItem reports, because a sorted list need not put
      // it at the end; a replaced one is selected at its old index.
      const int at = isNew ? fields_->AddItem(item) : fields_->ReplaceItem(row, item);
      fields_->SetSelIndex(isNew ? at : row);
    }
  }
  SetFocus(fields_->Handle());
  UpdateButtons();
}

void DataViewDialog::DeleteReportField() {
  if (CurrentLevel() >= 1) return;
  const int row = fields_->GetSelIndex();
  CheckFieldListItem* item = fields_->GetCheckItem(row);
  if (!item || item->HasMark(kMarkDatabaseField)) return;
  view_->RemoveField(fields_->GetFieldName(row));
  const int left = fields_->DeleteString(row);
  // DeleteString returns the number of rows left. Deleting row 4 of five leaves 4, so row min(4,
  // 3) = 3 is selected; otherwise the selection stays at the same index.
  if (left > 0) fields_->SetSelIndex(std::min(row, left - 1));
  SetFocus(fields_->Handle());
  UpdateButtons();
}

// The S and F marks follow the sort and filter; a new sort field is included.
void DataViewDialog::RefreshMarks() {
  for (int i = 0; i < fields_->GetCount(); ++i) {
    CheckFieldListItem* item = fields_->GetCheckItem(i);
    if (!item || !item->HasMark(kMarkDatabaseField)) continue;
    const string name = fields_->GetFieldName(i);
    const bool sort = view_->IsSortField(name) != 0;
    item->SetMarks(kMarkSort, sort);
    item->SetMarks(kMarkFilter, view_->IsFilterField(name) != 0);
    // Including a field deletes no row, not even in selected-only mode, so the loop can count
    // upwards.
    if (sort && !item->HasMark(kMarkChecked)) SetIncluded(i, 1);
    fields_->InvalidateItem(i);
  }
}

// Add works from the top rows or without a current row; edit and delete need a level 1 row that is
// one of the view's own links. Fields whose link no longer exists are dropped after each change.
void DataViewDialog::EditLink(int command) {
  const int level = CurrentLevel();
  if (command == kCmdAddLink) {
    if (level >= 1) return;
    auto link = std::make_unique<ViewLink>();
    ViewLinkDialog dialog(this, database_, view_, -1, link.get());
    if (dialog.Execute() != IDOK) return;
    // The view takes over the link only after OK; on cancel it is freed here.
    view_->AddLink(std::move(link));
    DropUnlinkedFields(*view_);
    ExpandTree(true);
    return;
  }
  if (level != 1) return;
  std::string id = LinkPath();
  // The path of a level 1 row is the link id and a dot, so cutting the last character of "CUST."
  // gives the id to look up.
  if (!id.empty()) id.pop_back();
  const int index = view_->FindLink(string(id.c_str()));
  if (index < 0) return;
  if (command == kCmdEditLink) {
    ViewLinkDialog dialog(this, database_, view_, index, view_->GetLink(index));
    if (dialog.Execute() == IDOK) DropUnlinkedFields(*view_);
  } else if (command == kCmdDeleteLink) {
    view_->RemoveLinkAt(index);
    ExpandTree(true);
    DropUnlinkedFields(*view_);
    // ExpandTree filled the list before the fields of the deleted link were dropped, so it is
    // filled again.
    FillFields();
  }
}

void DataViewDialog::UpdateButtons() {
  HWND dialog = Handle();
  // Nothing can be enabled until both the dialog and the field list have windows.
  if (!dialog || !fields_->Handle()) return;
  const int level = CurrentLevel();
  CheckFieldListItem* item = fields_->GetCheckItem(fields_->GetSelIndex());
  const bool noTable = level < 0;
  const bool reportRow = item && !item->HasMark(kMarkDatabaseField);
  // Report rows carry the check mark too, so they can be inserted as well as included database
  // fields.
  EnableItem(dialog, IDC_VIEW_INSERT_FIELD, item && item->HasMark(kMarkChecked));
  EnableItem(dialog, IDC_VIEW_NEW_FIELD, noTable);
  EnableItem(dialog, IDC_VIEW_EDIT_FIELD, noTable && reportRow);
  EnableItem(dialog, IDC_VIEW_DELETE_FIELD, noTable && reportRow);
  if (links_) {
    // The mode is tested separately, because its level of -2 would pass the level test.
    EnableItem(dialog, IDC_VIEW_LINKS, !selectedOnly_ && level <= 1);
    links_->EnableItem(0, level <= 0);
    // Entries 1 and 2, edit and delete, are offered only for a level 1 row that the view itself
    // holds as a link, the same condition EditLink applies.
    bool viewLink = false;
    if (level == 1) {
      std::string id = LinkPath();
      if (!id.empty()) id.pop_back();
      viewLink = view_->FindLink(string(id.c_str())) >= 0;
    }
    links_->EnableItem(1, viewLink);
    links_->EnableItem(2, viewLink);
  }
}

void DataViewDialog::Ok(owl::Message&) {
  // Includes listed sort fields that are not yet checked, so the checks below see them in the
  // view.
  RefreshMarks();
  int bad = -1;
  const int status = CheckDataViewOk(*view_, !tableChoosable_, &bad);
  if (status != 0) return ShowRefusal(status, bad);
  if ((viewFlags_ & kViewKeepFields) == 0) view_->SetFieldListMode(0);
  // IDOK is what makes EditDataView copy the edited view back.
  Destroy(IDOK);
}

// Reports a failed check and puts the focus where it can be mended. With `bad` at -1 there is no
// field, and the message goes out without a name.
void DataViewDialog::ShowRefusal(int status, int bad) {
  const ViewField* field = view_->GetViewField(bad);
  if (MsgMgr* messages = Messages()) {
    if (field)
      messages->Notify(status, field->name.CStr());
    else
      messages->Notify(status);
  }
  // The combo exists in this case: the primary table is checked only when it is not fixed, and
  // that is also when the combo is created.
  if (status == IDS_VIEW_NO_PRIMARY_TABLE) return FocusControl(combo_, false);
  if (field) {
    // The field may belong to a table that is not listed at the moment, so the list first switches
    // to the view's own fields across tables.
    if (!selectedOnly_) {
      CheckDlgButton(Handle(), IDC_VIEW_SELECTED_ONLY, BST_CHECKED);
      SetSelectedOnly(true);
    }
    fields_->SelectField(field->name);
  }
  FocusControl(fields_, false);
}

void DataViewDialog::DefChildProc(owl::Message& msg) {
  if (msg.message == WM_COMMAND) {
    const int id = msg.CommandId();
    const int code = msg.NotifyCode();
    if (id == IDC_VIEW_PRIMARY && code == CBN_SELCHANGE && tableChangeable_) ChangePrimaryTable();
    if (id == IDC_VIEW_TREE && code == LBN_SELCHANGE) ExpandTree(false);
    if (id == IDC_VIEW_FIELDS && code == LBN_SELCHANGE) {
      // Moving through the list with Insert or Delete held includes or
      // excludes each field passed.
      const bool insert = GetKeyState(VK_INSERT) < 0, erase = GetKeyState(VK_DELETE) < 0;
      // With both keys held, or neither, the selection just moves.
      if (insert != erase) SetIncluded(fields_->GetSelIndex(), insert ? 1 : 0);
      UpdateButtons();
    }
    if (id == IDC_VIEW_FIELDS && code == LBN_DBLCLK) {
      // In selected-only mode the level is -2, so a double click goes to EditReportField, which
      // ignores database rows.
      if (CurrentLevel() >= 0)
        SetIncluded(fields_->GetSelIndex(), -1);
      else
        EditReportField(kViewFieldComputed, false);
    }
    if (code == BN_CLICKED) {
      switch (id) {
        case IDC_VIEW_EDIT_FIELD:
          EditReportField(kViewFieldComputed, false);
          break;
        case IDC_VIEW_DELETE_FIELD:
          DeleteReportField();
          break;
        case IDC_VIEW_SELECT_ALL:
        case IDC_VIEW_CLEAR_ALL:
          // Counts down because clearing in selected-only mode deletes rows from the list.
          for (int i = fields_->GetCount() - 1; i >= 0; --i) {
            CheckFieldListItem* item = fields_->GetCheckItem(i);
            const bool on = id == IDC_VIEW_SELECT_ALL;
            // Rows already in the wanted state are skipped, since SetIncluded refuses a name the
            // view already holds.
            if (item && (item->HasMark(kMarkChecked) != 0) != on) SetIncluded(i, on ? 1 : 0);
          }
          break;
        case IDC_VIEW_ALL_REQUIRED:
          for (int i = 0; i < fields_->GetCount(); ++i) {
            FieldListItem* item = fields_->GetFieldItem(i);
            if (item && item->Def() && (item->Def()->Flags() & kFieldRequired) != 0 &&
                !fields_->GetCheckItem(i)->HasMark(kMarkChecked))
              SetIncluded(i, 1);
          }
          break;
        case IDC_VIEW_SELECTED_ONLY:
          SetSelectedOnly(IsDlgButtonChecked(Handle(), IDC_VIEW_SELECTED_ONLY) == BST_CHECKED);
          break;
        case IDC_VIEW_SORT:
          if (EditSortSpec(this, database_, *view_)) {
            RefreshMarks();
            // A break field gone from the sort leaves its events stale.
            int bad = -1;
            if (const int status = CheckViewEvents(*view_, &bad)) ShowRefusal(status, bad);
          }
          break;
        case IDC_VIEW_FILTER:
          // Filter rules are offered only once a primary table is chosen.
          if (!view_->GetPrimaryTable().IsEmpty()) {
            FilterRulesDialog dialog(
                this, database_, view_, nullptr,
                view_->GetKind() == kDataViewReport ? kFilterOptionsReport : kFilterOptionsPlain, nullptr);
            if (dialog.Execute() == IDOK) RefreshMarks();
          }
          break;
        case IDC_VIEW_INSERT_FIELD:
          if (fieldName_) *fieldName_ = fields_->GetSelFieldName().CStr();
          Ok(msg);
          // Returns at once without passing the message on, as Ok may have destroyed the dialog.
          return;
        default:
          break;
      }
    }
    // The picker's own list buttons share these ids and have no lists here.
    if (id == kPickerAdd || id == kPickerInsert || id == kPickerDelete || id == kPickerDeleteAll ||
        id == kPickerAddAll)
      return AppDialog::DefChildProc(msg);
  }
  PickerDialog::DefChildProc(msg);
}

// By name shows the description first and sorts; by ID shows the name
// first and sorts; order in table keeps the dictionary's order.
void DataViewDialog::SetFieldOrder(int order) {
  // The order is 0 for table order, 1 for by ID and 2 for by name, matching the entries of the
  // menu.
  fieldOrder_ = order;
  // The list box sorts unless entries are appended at its end.
  fields_->SetDisplayMode(order == 2 ? kFieldShowDescriptionName : kFieldShowNameDescription, order != 0);
  order_->CheckItem(-1, false);
  order_->CheckItem(order, true);
}

void DataViewDialog::DefCommandProc(owl::Message& msg) {
  const int command = msg.CommandId();
  if (command >= kCmdOrderInTable && command <= kCmdOrderByName) {
    // Command 183 gives order 2, by name. Rows already listed keep their old form until the refill
    // below.
    SetFieldOrder(command - kCmdOrderInTable);
    if (selectedOnly_ || current_) FillFields();
    return;
  }
  switch (msg.CommandId()) {
    case kCmdComputedField:
      EditReportField(kViewFieldComputed, true);
      return;
    case kCmdCounterField:
      EditReportField(kViewFieldCounter, true);
      return;
    case kCmdAddLink:
    case kCmdEditLink:
    case kCmdDeleteLink:
      EditLink(msg.CommandId());
      return;
    default:
      break;
  }
  PickerDialog::DefCommandProc(msg);
}

void DataViewDialog::DefWndProc(owl::Message& msg) {
  // A view that still lacks a primary table opens with the table list dropped down. The message
  // then continues to the handlers below.
  if (msg.message == kMsgSetupDone && combo_ && view_->GetPrimaryTable().IsEmpty()) {
    SetFocus(combo_->Handle());
    combo_->ShowList(true);
  }
  if (msg.message == kDragListNotify && static_cast<int>(msg.wParam) == IDC_VIEW_FIELDS) {
    const auto& notice = *reinterpret_cast<const DragListNotify*>(msg.lParam);
    // The low word of `extra` is the gadget's column and the high word its state, which
    // SetIncluded takes as the wanted state.
    if (notice.code == kDragListGadget && LOWORD(notice.extra) == 0)
      SetIncluded(notice.index, (HIWORD(notice.extra) & kGadgetChecked) != 0 ? 1 : 0);
    msg.result = 1;
    return;
  }
  if (AnswerListOwnerDraw(msg, {tree_, fields_})) return;
  if (combo_ && msg.message == WM_MEASUREITEM) {
    auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(msg.lParam);
    // WM_MEASUREITEM carries no window handle, only the control id, so the combo is recognised by
    // its id.
    if (static_cast<int>(item.CtlID) == IDC_VIEW_PRIMARY && combo_->MeasureItem(item)) {
      msg.result = TRUE;
      return;
    }
  }
  PickerDialog::DefWndProc(msg);
}

bool EditDataView(owl::Window* parent, Database* database, DataView& view, uint16_t flags) {
  // The dialog changes its view while it is open, so it works on a copy and the caller's view
  // stays as it was on cancel. The null field name keeps Insert Field hidden whatever the flags
  // say.
  DataView copy(view);
  DataViewDialog dialog(parent, database, &copy, flags, nullptr);
  if (dialog.Execute() != IDOK) return false;
  view = copy;
  return true;
}
