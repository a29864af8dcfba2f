/*
 * Lets window tests drive and inspect forms and lists by sending messages to the real windows and
 * reading the database directly. The open helpers start a stored design through the frame and then
 * search the frame's MDI children for the window. Row helpers ask either the list, which can
 * answer for a record the grid has not loaded, or the grid, which knows its top row, selection and
 * loaded rows. RowAnswers listens in on the traffic between the two through a thread hook and a
 * file-level pointer.
 */
#include "tests/shell/OpenForms.h"

#include "controls/toolstrip/ControlPad.h"
#include "db/tables/BtrieveTable.h"
#include "db/Database.h"
#include "db/fields/Field.h"
#include "forms/datawindow/Form.h"
#include "forms/controls/FormControl.h"
#include "designs/FormsRecord.h"
#include "forms/datawindow/ScrollForm.h"
#include "controls/scrollwindow/ScrollProtocol.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/statusbar/DDStatusBar.h"
#include "services/windows/TvMDIChild.h"
#include "shell/FMgrMain.h"
#include "shell/TavrinApp.h"

namespace {

// The last data window of the kind on the frame's desktop.
template <typename Window>
Window* LastOpened(FMgrMain* frame) {
  // Each match overwrites the one before, so the last in ForEach's order wins. Children without a
  // window handle are passed over, and the cast on the client picks out the wanted kind of window.
  Window* found = nullptr;
  frame->ForEach([&](owl::Window& child) {
    auto* host = dynamic_cast<TvMDIChild*>(&child);
    if (!host || !host->Handle()) return;
    if (auto* window = dynamic_cast<Window*>(host->Client())) found = window;
  });
  return found;
}

}  // namespace

Form* LastForm(FMgrMain* frame) { return LastOpened<Form>(frame); }

ScrollForm* LastList(FMgrMain* frame) { return LastOpened<ScrollForm>(frame); }

Form* ActiveForm(FMgrMain* frame) {
  HWND active = reinterpret_cast<HWND>(SendMessageA(frame->MdiClientHandle(), WM_MDIGETACTIVE, 0, 0));
  auto* host = dynamic_cast<TvMDIChild*>(owl::Window::FromHandle(active));
  return host ? dynamic_cast<Form*>(host->Client()) : nullptr;
}

Form* OpenStoredForm(FMgrMain* frame, const char* id) {
  frame->OpenFormById(1, 0, id);
  return LastForm(frame);
}

ScrollForm* OpenStoredList(FMgrMain* frame, const char* id) {
  frame->OpenFormById(1, 0, id);
  return LastList(frame);
}

void ChooseStoredDesign(FMgrMain* frame, HWND dialog, const char* id) {
  BtrieveTable* forms = frame->FormsTable();
  int32_t position = -1;
  // The record's position in the forms table doubles as its row key in the dialog's list, so
  // finding the record is enough to select its row.
  if (FindStoredDesign(*forms, id) == 0) forms->GetPosition(&position);
  SendMessageA(GetDlgItem(dialog, IDC_OPEN_FORMS_LIST), SWM_SELECT, 0, position);
  SendMessageA(dialog, WM_COMMAND, IDOK, 0);
}

std::string RowText(ScrollForm& list, int32_t key) {
  ScrollRow row;
  row.key = key;
  if (!list.HandleRequest(SWM_GETKEY, 0, &row) || !row.text) return "(none)";
  return row.text;
}

std::vector<std::string> RowTextsFromTop(ScrollForm& list, size_t most) {
  std::vector<std::string> texts;
  ScrollRow row;
  row.key = static_cast<int32_t>(SendMessageA(list.Grid(), SWM_GETTOPKEY, 0, 0));
  // The same ScrollRow goes into every request, so SWM_GETNEXT carries on from the record just
  // read. A top key of -1 means an empty grid and gives no texts.
  for (bool more = row.key != -1 && list.HandleRequest(SWM_GETKEY, 0, &row); more && texts.size() < most;
       more = list.HandleRequest(SWM_GETNEXT, 0, &row))
    texts.push_back(row.text ? row.text : "");
  return texts;
}

bool Loaded(ScrollForm& list, int32_t key) { return SendMessageA(list.Grid(), SWM_FINDKEY, 0, key) >= 0; }

int32_t Selected(ScrollForm& list) {
  return static_cast<int32_t>(SendMessageA(list.Grid(), SWM_GETCURKEY, 0, 0));
}

namespace {

// A hook procedure gets no pointer to its owner, so See reaches the living RowAnswers through this
// one. A second object would take it over, hence one at a time.
RowAnswers* watching = nullptr;

}  // namespace

// The hook covers the current thread only and runs after a window procedure has returned, when the
// row has been filled in.
RowAnswers::RowAnswers(HWND list)
    : list_(list), hook_(SetWindowsHookExA(WH_CALLWNDPROCRET, See, nullptr, GetCurrentThreadId())) {
  watching = this;
}

RowAnswers::~RowAnswers() {
  if (hook_) UnhookWindowsHookEx(hook_);
  watching = nullptr;
}

std::string RowAnswers::Shown(int32_t key) const {
  auto found = shown_.find(key);
  return found == shown_.end() ? "(none)" : found->second;
}

LRESULT CALLBACK RowAnswers::See(int code, WPARAM wParam, LPARAM lParam) {
  const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
  // Only row requests to the watched list carry a ScrollRow in lParam, so the message range is
  // checked before the cast; an answer of 0 means no row was given.
  if (code == HC_ACTION && watching && call->hwnd == watching->list_ && call->message >= SWM_GETFIRST &&
      call->message <= SWM_GETKEY && call->lResult != 0) {
    const auto* row = reinterpret_cast<const ScrollRow*>(call->lParam);
    watching->lastRead_ = row->key;
    watching->shown_[row->key] = row->text ? row->text : "";
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void PumpFor(DWORD milliseconds, const std::function<bool()>& done) {
  DWORD until = GetTickCount() + milliseconds;
  for (;;) {
    // Decided before the queue is drained, so messages still waiting when `done` turns true are
    // dispatched before the return. The signed difference survives the tick counter's wrap: until
    // 5 and now 0xFFFFFFF0 give 21 ms left.
    bool finished = done() || static_cast<int>(until - GetTickCount()) <= 0;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (!App()->ProcessAppMsg(msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
    }
    if (finished) return;
    // Waits 50 ms at the most, so `done` is tested again even when no message arrives.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
  }
}

FormControl* ControlFor(Form* form, const char* field) {
  for (FormControl* control : form->Controls())
    if (control->GetDescriptor().fieldName == field) return control;
  return nullptr;
}

HWND BoxFor(Form* form, const char* field) {
  FormControl* control = ControlFor(form, field);
  return control ? control->Handle() : nullptr;
}

std::string WindowText(HWND window) {
  std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(window, &text[0], static_cast<int>(text.size()))));
  return text;
}

void TypeInto(HWND box, const std::string& text) {
  SetFocus(box);
  SendMessageA(box, EM_SETSEL, 0, -1);
  // With no character to replace the selection, both a Delete key and a backspace are sent to
  // clear it.
  if (text.empty()) {
    SendMessageA(box, WM_KEYDOWN, VK_DELETE, 0);
    SendMessageA(box, WM_CHAR, '\b', 0);
  }
  // The first character replaces the selected text. The cast keeps characters above 127 from being
  // sign-extended into wrong codes.
  for (char c : text) SendMessageA(box, WM_CHAR, static_cast<unsigned char>(c), 0);
}

std::string StatusMessage() {
  DDStatusBar* bar = Services() ? Services()->StatusBar() : nullptr;
  const char* text = bar ? bar->Layout().Text(-1) : nullptr;
  return text ? text : "";
}

std::string StoredCustomerName(Database* database, int number) {
  return StoredCustomerField(database, number, "NAME");
}

std::string StoredCustomerField(Database* database, int number, const char* field) {
  // Uses a table object of its own, so it reads what is stored and not what a form is still
  // editing. The records are walked from op 12 on with op 6 until CUSTNO matches or Get fails.
  BtrieveTable customers(database, "CUSTOMER");
  if (customers.Open(0) != 0) return "(cannot open)";
  std::string text = "(none)";
  for (int op = 12; customers.Get(op, nullptr) == 0; op = 6) {
    int32_t value = 0;
    customers.FindField("CUSTNO")->GetLong(value);
    if (value == number) {
      text = customers.FindField(field)->TextOf();
      break;
    }
  }
  customers.Close();
  return text;
}

POINT EmptyFormPoint(Form* form) {
  RECT inner;
  GetClientRect(form->Handle(), &inner);
  // Searches in steps of 4 pixels from the lower right corner, leftwards and then up, and takes
  // the first point more than 8 pixels clear of the title rectangles; {0, 0} means there was none.
  for (int y = inner.bottom - 6; y > 6; y -= 4)
    for (int x = inner.right - 6; x > 6; x -= 4) {
      bool free = true;
      for (FormControl* control : form->Controls()) {
        RECT t = control->GetTitleRect();
        InflateRect(&t, 8, 8);
        if (PtInRect(&t, POINT{x, y})) free = false;
      }
      if (free) return {x, y};
    }
  return {0, 0};
}

bool StripButtonPoint(Form* form, int command, POINT* at) {
  ControlPad* pad = form->Toolbar();
  const int index = pad ? pad->FindItem(command) : -1;
  if (index < 0) return false;
  // The item's rectangle does not include the strip's vertical offset, so OffsetY is added to y
  // alone. A button from 10 to 34 across gives x 22.
  const Rect& r = pad->Model().Item(index).rect;
  *at = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2 + pad->OffsetY()};
  return true;
}
