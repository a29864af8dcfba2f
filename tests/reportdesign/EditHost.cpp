/*
 * Keeps a report and its editor windows in step: Load replaces both together, Arrange stacks the
 * editors, and DefChildProc turns their notifications into the current index and a new stacking
 * when a size changes.
 */
#include "tests/reportdesign/EditHost.h"

#include "reports/windows/ReportMenu.h"
#include "resources/ResourceIds.h"

EditHost::EditHost()
    : owl::Window(nullptr, "Element editors"),
      font_("MS Sans Serif", 8, 0, nullptr, 0),
      menu_(AcquireReportMenu()) {
  attr.style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  attr.x = 0;
  attr.y = 0;
  attr.w = 900;
  attr.h = 700;
}

EditHost::~EditHost() {
  if (menu_) ReleaseReportMenu();
}

void EditHost::Load(std::unique_ptr<Report> report) {
  // The old editors go before report_ is replaced, because they were given plain pointers to that
  // report and its elements.
  for (EditWin* editor : editors_) {
    editor->Destroy();
    delete editor;
  }
  editors_.clear();
  current_ = -1;
  notices.clear();
  commands.clear();
  report_ = std::move(report);
  for (int i = 0; i < report_->GetElementCount(); ++i) {
    ReportElement* element = report_->ElementAt(i);
    auto* editor = new EditWin(this, this, kEditWinFirstId + element->def.Id(), report_.get(), element);
    editor->Create();
    editors_.push_back(editor);
  }
  Arrange();
  // Cleared last, so that tests see only changes made after loading.
  report_->modified = 0;
}

void EditHost::Arrange() {
  // With heights of 20 and 30 the tops are 4, 28 and 62.
  int y = 4;
  for (EditWin* editor : editors_) {
    const SIZE size = editor->DeviceSize();
    SetWindowPos(editor->Handle(), nullptr, 10, y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    y += size.cy + 4;
  }
}

void EditHost::DefChildProc(owl::Message& msg) {
  if (msg.message != WM_COMMAND) {
    owl::Window::DefChildProc(msg);
    return;
  }
  // Recorded before it is acted on; commands from children do not go on to the base class.
  notices.push_back(EditNotice{msg.CommandId(), msg.NotifyCode()});
  if (msg.NotifyCode() == EWN_SETFOCUS)
    for (size_t i = 0; i < editors_.size(); ++i)
      if (editors_[i]->Handle() == msg.ControlHandle()) current_ = static_cast<int>(i);
  if (msg.NotifyCode() == EWN_SIZECHANGED) Arrange();
}

const owl::MessageMap& EditHost::ClassMap() {
  static const owl::MessageMap map(&owl::Window::ClassMap(),
                                   {
                                       owl::OnCommand(CM_INSERT_ELEMENT, &EditHost::CmElement),
                                       owl::OnCommand(CM_DELETE_ELEMENT, &EditHost::CmElement),
                                       owl::OnCommand(CM_INSERT_FIELD, &EditHost::CmElement),
                                   });
  return map;
}

void EditHost::CmElement(owl::Message& msg) { commands.push_back(msg.CommandId()); }
