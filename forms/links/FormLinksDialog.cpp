/*
 * Fills two list boxes from a data window's links and from the desktop windows that could become
 * its children, then turns button clicks and double clicks into changes of those links. Linked
 * rows are found by row number, unlinked rows by an index into candidates_ kept as item data. Each
 * change goes straight to the window and is followed by Fill, which rebuilds both lists,
 * candidates_ and the button states together. Link and Edit run EditLinkDialog on a local filter
 * and act only when it ends with IDOK.
 */
#include "forms/links/FormLinksDialog.h"

#include <windows.h>

#include <string>

#include "db/Database.h"
#include "forms/datawindow/DataWindow.h"
#include "forms/links/EditLinkDialog.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/messages/MsgMgr.h"
#include "services/windows/TvMDIChild.h"

namespace {

const char* NameOrNull(const std::string& description) {
  return description.empty() ? nullptr : description.c_str();
}

void ShowEmbeddedRefusal() {
  if (Services() && Services()->Messages()) Services()->Messages()->Notify(IDS_LINK_EMBEDDED);
}

// Whether `window` follows `other`, directly or through other links.
bool Follows(const DataWindow& window, const DataWindow* other) {
  // The walk starts at the parent, so a window does not count as following itself. It ends only
  // where a window has no link parent, so it relies on there being no ring.
  for (const DataWindow* parent = window.LinkParent(); parent; parent = parent->LinkParent())
    if (parent == other) return true;
  return false;
}

}  // namespace

// If A follows B and B follows C, C may not follow A: the walk up from A passes B and meets C. A
// child that already follows `parent` passes the second test.
bool MayFollow(const DataWindow& child, const DataWindow& parent) {
  if (&child == &parent) return false;
  if (child.LinkParent() && child.LinkParent() != &parent) return false;
  return !Follows(parent, &child);
}

std::vector<DataWindow*> DesktopDataWindows(const DataWindow& window) {
  std::vector<DataWindow*> windows;
  TvMDIChild* host = window.Host();
  // MDI children are siblings under one client window, so the host's own parent is where the walk
  // begins. A window without a live host gets an empty list.
  HWND client = host && host->Handle() ? GetParent(host->Handle()) : nullptr;
  if (!client) return windows;
  for (HWND child = GetWindow(client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    auto* other = dynamic_cast<TvMDIChild*>(owl::Window::FromHandle(child));
    // A desktop child that is no TvMDIChild, or whose client is no DataWindow, ends as null here
    // and is left out.
    auto* data = other ? dynamic_cast<DataWindow*>(other->Client()) : nullptr;
    if (data && data != &window && data->Handle()) windows.push_back(data);
  }
  return windows;
}

FormLinksDialog::FormLinksDialog(owl::Window* parent, Database* database, DataWindow& window)
    : AppDialog(parent, IDD_FORM_LINKS), database_(database), window_(window) {}

void FormLinksDialog::SetupWindow() {
  AppDialog::SetupWindow();
  CenterOver(nullptr);
  Fill();
}

// Both lists are emptied first, which also drops their selections, so SetButtons at the end sees
// nothing selected.
void FormLinksDialog::Fill() {
  HWND dialog = Handle();
  HWND linked = GetDlgItem(dialog, IDC_LINKS_LINKED);
  HWND unlinked = GetDlgItem(dialog, IDC_LINKS_UNLINKED);
  SendMessageA(linked, LB_RESETCONTENT, 0, 0);
  SendMessageA(unlinked, LB_RESETCONTENT, 0, 0);

  std::vector<FormLinksEntry> entries;
  // The rows are added in the order of the window's links, because SelectedLink uses the row
  // number as the link's index.
  for (const FormLink& link : window_.Links()) {
    const DataWindow* child = DataWindow::ChildOf(link);
    entries.push_back({link.kind, child ? child->Def().description : std::string()});
  }
  for (const std::string& row : FormLinksLinkedRows(entries))
    SendMessageA(linked, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));

  candidates_ = DesktopDataWindows(window_);
  std::vector<FormLinksWindow> windows;
  // Every candidate gets an entry, even one that will not be shown, so an index into `windows` is
  // also an index into candidates_.
  for (DataWindow* candidate : candidates_) {
    FormLinksWindow entry;
    entry.id = candidate->Def().id;
    entry.description = candidate->Def().description;
    entry.isChild = candidate->LinkParent() == &window_;
    entry.mayFollow = MayFollow(*candidate, window_);
    windows.push_back(entry);
  }
  for (const FormLinksRow& row : FormLinksUnlinkedRows(window_.Def().id, windows)) {
    const LRESULT at = SendMessageA(unlinked, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.text.c_str()));
    // The unlinked rows are sorted by text, so a row's number says nothing about its window; the
    // index goes along as item data. A negative result means the row was not added and has nothing
    // to hold it.
    if (at >= 0) SendMessageA(unlinked, LB_SETITEMDATA, at, row.window);
  }
  SetButtons();
}

int FormLinksDialog::SelectedLink() const {
  const int row = static_cast<int>(SendDlgItemMessageA(Handle(), IDC_LINKS_LINKED, LB_GETCURSEL, 0, 0));
  // The row is checked against the present links, since the window's list could have become
  // shorter since Fill.
  return row >= 0 && static_cast<size_t>(row) < window_.Links().size() ? row : -1;
}

DataWindow* FormLinksDialog::SelectedCandidate() const {
  HWND unlinked = GetDlgItem(Handle(), IDC_LINKS_UNLINKED);
  const LRESULT row = SendMessageA(unlinked, LB_GETCURSEL, 0, 0);
  if (row < 0) return nullptr;
  const LRESULT index = SendMessageA(unlinked, LB_GETITEMDATA, row, 0);
  // LB_GETITEMDATA answers -1 on error, which the range check turns into null along with any index
  // beyond the candidates.
  return index >= 0 && static_cast<size_t>(index) < candidates_.size() ? candidates_[index] : nullptr;
}

void FormLinksDialog::SetButtons() {
  HWND dialog = Handle();
  const int link = SelectedLink();
  const FormLinksButtons buttons =
      FormLinksButtonsFor(link >= 0 ? window_.Links()[link].kind : -1, SelectedCandidate() != nullptr);
  EnableWindow(GetDlgItem(dialog, IDC_LINKS_LINK), buttons.link);
  EnableWindow(GetDlgItem(dialog, IDC_LINKS_UNLINK), buttons.unlink);
  EnableWindow(GetDlgItem(dialog, IDC_LINKS_EDIT), buttons.edit);
  SetDlgItemTextA(dialog, IDC_LINKS_EDIT, buttons.editText);
}

void FormLinksDialog::Link() {
  DataWindow* child = SelectedCandidate();
  // A double click comes here without passing the Link button, so the selection is tested again.
  if (!child || !database_) return;
  FilterDef filter;
  EditLinkDialog edit(this, *database_->GetDictionary(), NameOrNull(window_.Def().description),
                      NameOrNull(child->Def().description), window_.Def().viewSpec, child->Def().viewSpec,
                      filter, true);
  if (edit.Execute() != IDOK) return;
  window_.AddLink(child, filter);
  Fill();
  EnableWindow(GetDlgItem(Handle(), IDC_LINKS_LINK), FALSE);
}

void FormLinksDialog::Unlink() {
  const int link = SelectedLink();
  if (link < 0) return;
  // The button is already off for an embedded list; the rule is held here too, before anything is
  // removed.
  if (!FormLinkMayUnlink(window_.Links()[link].kind)) {
    ShowEmbeddedRefusal();
    return;
  }
  // The entry goes and the child re-reads without the link's rules.
  window_.RemoveLink(link, true, true);
  Fill();
  EnableWindow(GetDlgItem(Handle(), IDC_LINKS_UNLINK), FALSE);
}

void FormLinksDialog::Edit() {
  const int index = SelectedLink();
  if (index < 0 || !database_) return;
  const FormLink& link = window_.Links()[index];
  DataWindow* child = DataWindow::ChildOf(link);
  if (!child) return;
  // Copied now so that the code after the dialog need not reach through `link`, a reference into
  // the window's list.
  const int kind = link.kind;
  // The dialog edits a copy: the entry's own filter is replaced when the
  // link is applied again, and must not be what it is replaced from.
  FilterDef filter = link.filter;
  EditLinkDialog edit(this, *database_->GetDictionary(), NameOrNull(window_.Def().description),
                      NameOrNull(child->Def().description), window_.Def().viewSpec, child->Def().viewSpec,
                      filter, kind != kLinkEmbedded);
  if (edit.Execute() != IDOK) return;
  // A desktop link that comes back with rules is applied again; one that comes back with none is
  // removed, as Unlink would do.
  switch (FormLinkEditOutcome(kind, filter)) {
    case FormLinkEdit::kRefused:
      ShowEmbeddedRefusal();
      return;
    case FormLinkEdit::kReapply:
      window_.AddLink(child, filter);
      break;
    case FormLinkEdit::kUnlink:
      window_.RemoveLink(index, true, true);
      break;
  }
  Fill();
}

void FormLinksDialog::DefChildProc(owl::Message& msg) {
  if (msg.message == WM_COMMAND) {
    const int id = msg.CommandId();
    const int code = msg.NotifyCode();
    switch (id) {
      case IDC_LINKS_LINKED:
        if (code == LBN_SELCHANGE) SetButtons();
        if (code == LBN_DBLCLK) Edit();
        // Every notification of the dialog's own controls stops here, handled or not; only other
        // messages and commands reach the base class.
        return;
      case IDC_LINKS_UNLINKED:
        if (code == LBN_SELCHANGE) SetButtons();
        if (code == LBN_DBLCLK) Link();
        return;
      case IDC_LINKS_LINK:
        if (code == BN_CLICKED) Link();
        return;
      case IDC_LINKS_UNLINK:
        if (code == BN_CLICKED) Unlink();
        return;
      case IDC_LINKS_EDIT:
        if (code == BN_CLICKED) Edit();
        return;
      case IDC_LINKS_CLOSE:
        // The links were changed as the user worked, so closing has nothing to save or undo.
        if (code == BN_CLICKED) Destroy(IDOK);
        return;
      default:
        break;
    }
  }
  AppDialog::DefChildProc(msg);
}
