// The frame's saved desktops: Save Desktop (107) and the desktop saved as
// "_LASTDT" when a database closes, the desktop it is made of (the open
// forms and lists with their places and the links between them), and
// opening a saved desktop again.
#include <string>
#include <vector>

#include "base/AnsiCase.h"
#include "db/tables/BtrieveTable.h"
#include "forms/datawindow/DataWindow.h"
#include "designs/DesignHeader.h"
#include "designs/DesignStatus.h"
#include "designs/DesktopBody.h"
#include "forms/links/FormLinksDialog.h"
#include "designs/FormsRecord.h"
#include "resources/ResourceIds.h"
#include "services/messages/MsgMgr.h"
#include "services/settings/SettingsStore.h"
#include "services/messages/ShellMessages.h"
#include "services/windows/TvMDIChild.h"
#include "shell/FMgrMain.h"
#include "shell/OpenDatabase.h"
#include "shell/SaveDesktopDialog.h"
#include "shell/TavrinApp.h"

namespace {

int ShowCommandOf(int state) {
  switch (state) {
    case DesktopEntry::kMinimized:
      return SW_SHOWMINNOACTIVE;
    case DesktopEntry::kMaximized:
      return SW_SHOWMAXIMIZED;
    default:
      return SW_SHOW;
  }
}

}  // namespace

DesktopBody FMgrMain::CurrentDesktop() {
  DesktopBody body;
  ForEach([&](owl::Window& child) {
    if (!child.Handle()) return;
    LRESULT kind = child.Send(kMsgWindowKind);
    if (kind != kKindForm && kind != kKindList) return;
    auto* host = dynamic_cast<TvMDIChild*>(&child);
    auto* window = host ? dynamic_cast<DataWindow*>(host->Client()) : nullptr;
    if (!window) return;
    DesktopEntry entry;
    entry.formId = window->Def().id;
    // The host keeps its normal place while it is minimised or maximised.
    entry.x = host->attr.x;
    entry.y = host->attr.y;
    entry.w = host->attr.w;
    entry.h = host->attr.h;
    if (IsIconic(host->Handle()))
      entry.state = DesktopEntry::kMinimized;
    else if (IsZoomed(host->Handle()))
      entry.state = DesktopEntry::kMaximized;
    body.entries.push_back(entry);
    // The links made in the Form Links dialog; an embedded list's belongs
    // to its form's design.
    for (const FormLink& link : window->Links()) {
      const DataWindow* child = DataWindow::ChildOf(link);
      if (link.kind == kLinkDesktop && child)
        body.links.push_back({window->Def().id, child->Def().id, link.filter});
    }
  });
  return body;
}

int FMgrMain::SaveDesktop(const char* id, const char* description) {
  if (!formsTable_) return 0;
  TavrinApp* app = App();
  std::string chosenId = id ? id : "";
  std::string chosenDescription = description ? description : "";
  if (!id) {
    SaveDesktopDialog dialog(this, IDD_SAVE_DESKTOP, chosenId, chosenDescription);
    if (dialog.Execute() != IDOK) return 0;
  }
  if (FindStoredDesign(*formsTable_, chosenId.c_str()) == 0) {
    if (StoredDesignType(*formsTable_) != kDesignDesktop) {
      app->Messages()->Notify(IDS_FORM_ID_IN_USE, chosenId.c_str());
      return 0;
    }
    if (!id && app->Messages()->Ask(IDS_ASK_REPLACE_DESKTOP, chosenId.c_str()) != kAnswerYes) return 0;
  }
  int status = StoreDesktop(*formsTable_, chosenId.c_str(), chosenDescription.c_str(), CurrentDesktop(),
                            OpenDatabaseId(), app->Messages());
  // A desktop too large for its record has had its message.
  if (status == kDesignTooLarge) return 0;
  if (status != 0) {
    app->Messages()->Notify(IDS_FORM_SAVE_ERROR, status);
    return 0;
  }
  if (!closing_) BroadcastFormsChange();
  return 0;
}

void FMgrMain::LoadDesktopRecord() {
  DesktopBody body;
  if (LoadStoredDesktop(*formsTable_, OpenDatabaseId(), App()->Messages(), body) != kDesignDesktop) return;
  // A saved desktop holds forms and lists only; any other record it names
  // opens nothing.
  std::vector<DataWindow*> opened;
  for (const DesktopEntry& entry : body.entries) {
    if (FindStoredDesign(*formsTable_, entry.formId.c_str()) != 0) continue;
    TvMDIChild* host = LoadFormFromTable(entry.x, entry.y, entry.w, entry.h, 3, ShowCommandOf(entry.state));
    if (auto* window = host ? dynamic_cast<DataWindow*>(host->Client()) : nullptr) opened.push_back(window);
  }
  // A link whose windows did not both open is not made, nor one that the
  // Form Links dialog would not make (a damaged desktop may hold it).
  auto find = [&](const std::string& id) -> DataWindow* {
    for (DataWindow* window : opened)
      if (window->Handle() && AnsiEqualNoCase(window->Def().id, id)) return window;
    return nullptr;
  };
  for (const DesktopLink& link : body.links) {
    DataWindow* parent = find(link.parentId);
    DataWindow* child = find(link.childId);
    if (parent && child && MayFollow(*child, *parent)) parent->AddLink(child, link.filter);
  }
}

void FMgrMain::RestoreLastDesktop() {
  if (!formsTable_) return;
  if (FindStoredDesign(*formsTable_, kLastDesktopId) != 0) return;
  int32_t position = 0;
  if (formsTable_->GetPosition(&position) != 0) return;
  if (App()->Settings()->GetInt(kSaveDesktop)) LoadDesktopRecord();
  // The last desktop is used once, and goes even when it is not restored.
  if (formsTable_->GetDirect(position, 0) == 0) formsTable_->Delete();
}
