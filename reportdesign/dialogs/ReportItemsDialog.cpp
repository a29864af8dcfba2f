/*
 * Runs the element list and the region list through one shared dialog. The base class handles the
 * buttons and the list box, and the derived classes supply names, button rules and the new, edit
 * and delete steps through virtual methods. The list box mirrors the report: line i is item i, and
 * one empty line follows the last item. Every change therefore goes to the report first and to the
 * same index in the list after it, and UpdateButtons follows because the program's own selection
 * changes send no notification.
 */
#include "reportdesign/dialogs/ReportItemsDialog.h"

#include "reportdesign/dialogs/DialogItems.h"
#include "reportdesign/dialogs/EditElementDialog.h"
#include "reportdesign/dialogs/EditRegionDialog.h"
#include "reportdesign/dialogs/ReportItemEditor.h"
#include "reports/model/Report.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/messages/MsgMgr.h"

namespace {

// Null while there are no services, so callers must test the result.
MsgMgr* Messages() { return Services() ? Services()->Messages() : nullptr; }

bool AskYes(int id, const std::string& name) {
  MsgMgr* messages = Messages();
  // Without a message manager the answer counts as no, so nothing is deleted unasked.
  return messages && messages->Ask(id, name) == kAnswerYes;
}

// A selected real line, or -1 for the empty last line or none.
int RealLine(int selection, int lines) { return selection >= 0 && selection < lines - 1 ? selection : -1; }

}  // namespace

// ---- The list ----

ReportItemsDialog::ReportItemsDialog(owl::Window* parent, ReportItemEditor& editor)
    : AppDialog(parent, IDD_REPORT_ITEMS), editor_(editor), report_(editor.EditedReport()) {}

const owl::MessageMap& ReportItemsDialog::ClassMap() {
  // Built once, on the first call, and chained to AppDialog's map for what is not listed here. The
  // handlers receive every notification of their control, which is why each one tests the code
  // itself.
  static const owl::MessageMap map(&AppDialog::ClassMap(),
                                   {
                                       owl::OnChild(IDC_ITEMS_ADD, &ReportItemsDialog::CmAdd),
                                       owl::OnChild(IDC_ITEMS_INSERT, &ReportItemsDialog::CmInsert),
                                       owl::OnChild(IDC_ITEMS_EDIT, &ReportItemsDialog::CmEdit),
                                       owl::OnChild(IDC_ITEMS_DELETE, &ReportItemsDialog::CmDelete),
                                       owl::OnChild(IDC_ITEMS_CLOSE, &ReportItemsDialog::CmClose),
                                       owl::OnChild(IDC_ITEMS_LIST, &ReportItemsDialog::ListNotice),
                                   });
  return map;
}

void ReportItemsDialog::SetupWindow() {
  AppDialog::SetupWindow();
  CenterOver(Parent() ? Parent()->Handle() : nullptr);
  Fill();
  SendDlgItemMessageA(Handle(), IDC_ITEMS_LIST, LB_SETCURSEL, 0, 0);
  UpdateButtons();
  FocusItem(IDC_ITEMS_LIST, false);
}

void ReportItemsDialog::Fill() {
  SendDlgItemMessageA(Handle(), IDC_ITEMS_LIST, LB_RESETCONTENT, 0, 0);
  for (int i = 0; i < ItemCount(); ++i) InsertLine(i, ItemName(i));
  InsertLine(ItemCount(), "");
}

int ReportItemsDialog::Lines() const {
  return static_cast<int>(SendDlgItemMessageA(Handle(), IDC_ITEMS_LIST, LB_GETCOUNT, 0, 0));
}

int ReportItemsDialog::Selection() const {
  const LRESULT selection = SendDlgItemMessageA(Handle(), IDC_ITEMS_LIST, LB_GETCURSEL, 0, 0);
  return selection == LB_ERR ? -1 : static_cast<int>(selection);
}

void ReportItemsDialog::InsertLine(int index, const std::string& name) {
  // Inserting at an index bypasses any sorting by the list box, which keeps line numbers equal to
  // item numbers.
  SendDlgItemMessageA(Handle(), IDC_ITEMS_LIST, LB_INSERTSTRING, static_cast<WPARAM>(index),
                      reinterpret_cast<LPARAM>(name.c_str()));
}

void ReportItemsDialog::ReplaceLine(int index, const std::string& name) {
  // A list box has no message to change a line's text, so the line is removed and inserted again.
  // That drops the selection, which is then restored.
  RemoveLine(index);
  InsertLine(index, name);
  SendDlgItemMessageA(Handle(), IDC_ITEMS_LIST, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void ReportItemsDialog::RemoveLine(int index) {
  SendDlgItemMessageA(Handle(), IDC_ITEMS_LIST, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
}

void ReportItemsDialog::UpdateButtons() {
  HWND d = Handle();
  const ListButtons b = Buttons(Lines(), Selection());
  EnableItem(d, IDC_ITEMS_EDIT, b.edit);
  EnableItem(d, IDC_ITEMS_DELETE, b.remove);
  EnableItem(d, IDC_ITEMS_ADD, b.add);
  EnableItem(d, IDC_ITEMS_INSERT, b.insert);
  // Enter edits when a real item is selected and adds otherwise.
  SetDefaultButton(b.editIsDefault ? IDC_ITEMS_EDIT : IDC_ITEMS_ADD);
}

void ReportItemsDialog::CmAdd(owl::Message& msg) {
  if (msg.NotifyCode() == BN_CLICKED) NewItem(ItemCount(), true);
}

void ReportItemsDialog::CmInsert(owl::Message& msg) {
  if (msg.NotifyCode() != BN_CLICKED) return;
  const int line = RealLine(Selection(), Lines());
  NewItem(line < 0 ? ItemCount() : line, line < 0);
}

void ReportItemsDialog::CmEdit(owl::Message& msg) {
  if (msg.NotifyCode() != BN_CLICKED) return;
  const int line = RealLine(Selection(), Lines());
  if (line >= 0) EditItem(line);
}

void ReportItemsDialog::CmDelete(owl::Message& msg) {
  if (msg.NotifyCode() != BN_CLICKED) return;
  const int line = RealLine(Selection(), Lines());
  if (line >= 0) DeleteItem(line);
}

void ReportItemsDialog::CmClose(owl::Message& msg) {
  if (msg.NotifyCode() == BN_CLICKED) Destroy(IDOK);
}

void ReportItemsDialog::ListNotice(owl::Message& msg) {
  if (msg.NotifyCode() == LBN_DBLCLK) {
    const int line = RealLine(Selection(), Lines());
    // A double click obeys the same rule as the Edit button, and on the empty line it does
    // nothing.
    if (line >= 0 && Buttons(Lines(), line).edit) EditItem(line);
  } else if (msg.NotifyCode() == LBN_SELCHANGE) {
    UpdateButtons();
  }
}

// ---- Elements ----

ReportElementsDialog::ReportElementsDialog(owl::Window* parent, ReportItemEditor& editor)
    : ReportItemsDialog(parent, editor) {}

int ReportElementsDialog::ItemCount() const { return report_.GetElementCount(); }

std::string ReportElementsDialog::ItemName(int index) const {
  // Dereferenced without a test, so index must be below ItemCount().
  return ShownName(report_.ElementAt(index)->def.Name());
}

ListButtons ReportElementsDialog::Buttons(int lines, int selection) const {
  return ElementListButtons(lines, selection, IsStyledReport(report_));
}

// The append flag is not needed, because line already equals the element count in that case. The
// button rule is asked again before anything is created.
void ReportElementsDialog::NewItem(int line, bool) {
  if (Buttons(Lines(), Selection()).add) NewElement(line);
}

void ReportElementsDialog::NewElement(int index) {
  // Tested before the dialog opens, so no entries are typed in vain and no id is drawn.
  if (report_.GetElementCount() >= kMaxReportElements) {
    NotifyMessage(IDS_TOO_MANY_ELEMENTS, {kMaxReportElements});
    return;
  }
  ElementDef def;
  def.SetId(editor_.NewElementId());
  def.SetFont(report_.settings.Font());
  def.SetUseReportFont(1);
  FilterDef filter;
  EditElementDialog dialog(this, def, &filter, report_, true);
  if (dialog.Execute() != IDOK) return;
  const int at = editor_.InsertElement(index, def);
  if (at < 0) {
    MessageBeep(0);
    return;
  }
  // The filter can be attached only now, since the element did not exist before the insertion. The
  // editor's answer at is used from here on, not the requested index.
  if (filter.RuleCount() > 0) report_.ElementAt(at)->SetFilter(filter);
  // After an append, at is the old empty line's index, so the new name pushes that line down and
  // it stays last.
  InsertLine(at, ShownName(def.Name()));
  SendDlgItemMessageA(Handle(), IDC_ITEMS_LIST, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
  UpdateButtons();
}

void ReportElementsDialog::EditItem(int index) {
  ReportElement* element = report_.ElementAt(index);
  if (!element) return;
  // The dialog works on copies of the definition and the filter; they are written back only after
  // IDOK.
  ElementDef def = element->def;
  FilterDef filter;
  element->GetFilterDef(filter);
  EditElementDialog dialog(this, def, &filter, report_, false);
  if (dialog.Execute() != IDOK) return;
  element->SetDefinition(def);
  // Set even when it has no rules, unlike for a new element, so that a filter emptied in the
  // dialog replaces the old one.
  element->SetFilter(filter);
  ReplaceLine(index, ShownName(def.Name()));
  UpdateButtons();
  editor_.LayoutPage(1);
}

void ReportElementsDialog::DeleteItem(int index) {
  // Guards the deletion itself and not just the button, so a styled report's elements stay even if
  // this is called another way.
  if (!Buttons(Lines(), index).remove) return;
  if (!AskYes(IDS_ASK_DELETE_ELEMENT, ItemName(index))) return;
  if (editor_.DeleteElement(index) != 0) {
    MessageBeep(0);
    return;
  }
  RemoveLine(index);
  // The same index now holds the next item, or the empty line when the last item went, so it is
  // always a valid line.
  SendDlgItemMessageA(Handle(), IDC_ITEMS_LIST, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  UpdateButtons();
}

// ---- Regions ----

ReportRegionsDialog::ReportRegionsDialog(owl::Window* parent, ReportItemEditor& editor)
    : ReportItemsDialog(parent, editor) {
  helpContext_ = IDH_REPORT_REGIONS;
}

void ReportRegionsDialog::SetupWindow() {
  ReportItemsDialog::SetupWindow();
  // Both lists use the same dialog template, so the caption is replaced here.
  SetWindowTextA(Handle(), "Report Regions");
}

int ReportRegionsDialog::ItemCount() const { return report_.GetRegionCount(); }

std::string ReportRegionsDialog::ItemName(int index) const {
  return ShownName(report_.RegionAt(index)->def.Name());
}

ListButtons ReportRegionsDialog::Buttons(int lines, int selection) const {
  return RegionListButtons(lines, selection);
}

// Turns the append flag into -1, the value that both EditRegionDialog and InsertRegion take as
// append.
void ReportRegionsDialog::NewItem(int line, bool append) { NewRegion(append ? -1 : line); }

void ReportRegionsDialog::NewRegion(int index) {
  if (report_.GetRegionCount() >= kMaxReportRegions) {
    NotifyMessage(IDS_TOO_MANY_REGIONS, {kMaxReportRegions});
    return;
  }
  ReportRegion def;
  def.SetId(editor_.NewRegionId());
  // The dialog needs the intended index before the region exists, to find the neighbours a
  // floating height is compared with.
  EditRegionDialog dialog(this, def, report_, index, true);
  if (dialog.Execute() != IDOK) return;
  const int at = editor_.InsertRegion(index, def);
  // A refused insertion adds no line, so the list still matches the report.
  if (at >= 0) {
    InsertLine(at, ShownName(def.Name()));
    SendDlgItemMessageA(Handle(), IDC_ITEMS_LIST, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
  }
  UpdateButtons();
}

void ReportRegionsDialog::EditItem(int index) {
  RegionPlacement* region = report_.RegionAt(index);
  if (!region) return;
  ReportRegion def = region->def;
  EditRegionDialog dialog(this, def, report_, index, false);
  if (dialog.Execute() != IDOK) return;
  // Assigned in place, so the region keeps its position.
  region->def = def;
  ReplaceLine(index, ShownName(def.Name()));
  UpdateButtons();
}

void ReportRegionsDialog::DeleteItem(int index) {
  // The question comes before the check for elements in the region, so a yes can still be followed
  // by the region-in-use message. The line is removed only after the editor reports the deletion.
  if (!AskYes(IDS_ASK_DELETE_REGION, ItemName(index))) return;
  const int answer = editor_.DeleteRegion(index);
  if (answer == kRegionDeleted) {
    RemoveLine(index);
    SendDlgItemMessageA(Handle(), IDC_ITEMS_LIST, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    UpdateButtons();
  } else if (answer == kRegionInUse) {
    NotifyMessage(IDS_REGION_HAS_ELEMENTS, {});
  } else {
    MessageBeep(0);
  }
}
