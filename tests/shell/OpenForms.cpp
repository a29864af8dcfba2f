#include "tests/shell/OpenForms.h"

#include "db/BtrieveTable.h"
#include "db/Database.h"
#include "db/Field.h"
#include "forms/Form.h"
#include "forms/FormControl.h"
#include "services/AppServices.h"
#include "services/DDStatusBar.h"
#include "services/TvMDIChild.h"
#include "shell/FMgrMain.h"

Form* OpenStoredForm(FMgrMain* frame, const char* id) {
  frame->OpenFormById(1, 0, id);
  Form* found = nullptr;
  frame->ForEach([&](owl::Window& child) {
    auto* host = dynamic_cast<TvMDIChild*>(&child);
    if (!host || !host->Handle()) return;
    if (auto* form = dynamic_cast<Form*>(host->Client())) found = form;
  });
  return found;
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
  char text[256] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

void TypeInto(HWND box, const std::string& text) {
  SetFocus(box);
  SendMessageA(box, EM_SETSEL, 0, -1);
  if (text.empty()) {
    SendMessageA(box, WM_KEYDOWN, VK_DELETE, 0);
    SendMessageA(box, WM_CHAR, '\b', 0);
  }
  for (char c : text) SendMessageA(box, WM_CHAR, static_cast<unsigned char>(c), 0);
}

std::string StatusMessage() {
  DDStatusBar* bar = Services() ? Services()->StatusBar() : nullptr;
  const char* text = bar ? bar->Layout().Text(-1) : nullptr;
  return text ? text : "";
}

std::string StoredCustomerName(Database* database, int number) {
  BtrieveTable customers(database, "CUSTOMER");
  if (customers.Open(0) != 0) return "(cannot open)";
  std::string name = "(none)";
  for (int op = 12; customers.Get(op, nullptr) == 0; op = 6) {
    int32_t value = 0;
    customers.FindField("CUSTNO")->GetLong(value);
    if (value == number) {
      name = customers.FindField("NAME")->TextOf();
      break;
    }
  }
  customers.Close();
  return name;
}
