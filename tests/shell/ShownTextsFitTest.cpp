// What a person reads in the sample database's windows and in the dialogs
// they open, read back from the controls that show it: every list heading
// and cell, combo box item, box, label and button text fits its control.
// Each window is kept as a whole-screen picture to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "controls/fieldlists/DragListLayout.h"
#include "controls/fieldlists/FieldListBox.h"
#include "controls/fieldlists/PickerDialog.h"
#include "controls/scrollwindow/ScrollProtocol.h"
#include "dbtools/tables/TableStatusWindow.h"
#include "dbtools/views/EditFilterRuleDialog.h"
#include "designs/ListDesign.h"
#include "forms/datawindow/DataWindow.h"
#include "forms/datawindow/Form.h"
#include "forms/datawindow/ScrollForm.h"
#include "platform/owl/Dialog.h"
#include "resources/ResourceIds.h"
#include "services/windows/TvMDIChild.h"
#include "forms/controls/FormControl.h"
#include "samples/SampleDesigns.h"
#include "samples/SampleQuickForm.h"
#include "shell/FMgrMain.h"
#include "shell/OpenDatabase.h"
#include "tests/services/DialogLayout.h"
#include "tests/services/RealInput.h"
#include "tests/shell/OpenForms.h"
#include "tests/shell/SampleDesktop.h"
#include "tests/shell/ScreenShot.h"

#ifdef TAVRIN_SAMPLE_DIR
namespace {

std::string ClassOf(HWND window) {
  char name[64] = "";
  GetClassNameA(window, name, sizeof name);
  return name;
}

int ClientWidth(HWND window) {
  RECT r = {};
  GetClientRect(window, &r);
  return r.right - r.left;
}

HFONT FontOf(HWND window) { return reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)); }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The texts that do not fit, each with where it is shown.
class Misfits {
 public:
  explicit Misfits(std::string where) : where_(std::move(where)) {}
  void Check(const std::string& what, const std::string& text, int width, int room) {
    ++checked_;
    if (width > room)
      misfits_.push_back(where_ + ", " + what + ": \"" + text + "\" needs " + std::to_string(width) +
                         " pixels, has " + std::to_string(room));
  }
  int Checked() const { return checked_; }
  const std::vector<std::string>& All() const { return misfits_; }

 private:
  std::string where_;
  std::vector<std::string> misfits_;
  int checked_ = 0;
};

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

// Each text piece of a row of the scroll window against its column, the
// room between its tab stop and the next one, as the grid places it.
void CheckGridRow(HWND grid, HFONT font, int charWidth, const std::vector<int>& stops, const std::string& row,
                  const char* what, Misfits& misfits) {
  size_t start = 0;
  for (size_t column = 0; start <= row.size(); ++column) {
    size_t tab = row.find('\t', start);
    const std::string piece = row.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
    // The piece before the first tab stands in front of the first stop.
    if (column > 0 && !piece.empty() && column < stops.size()) {
      const int room = (stops[column] - stops[column - 1]) * charWidth / 4 - 2;
      misfits.Check(std::string(what) + " column " + std::to_string(column), piece,
                    DrawnTextWidth(grid, font, piece, DT_SINGLELINE | DT_NOPREFIX), room);
    }
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
}

int AverageCharWidth(HWND window, HFONT font) {
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICA metrics = {};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return metrics.tmAveCharWidth;
}

// A list's headings and the cells of its rows on display.
void CheckList(ScrollForm& list, Misfits& misfits) {
  HWND grid = list.Grid();
  ASSERT_NE(nullptr, grid);
  const int count = static_cast<int>(SendMessageA(grid, SWM_GETTABCOUNT, 0, 0));
  std::vector<int16_t> pairs(static_cast<size_t>(std::max(count, 0)) * 2);
  SendMessageA(grid, SWM_GETTABS, count, reinterpret_cast<LPARAM>(pairs.data()));
  std::vector<int> stops;
  for (int i = 0; i < count; ++i) stops.push_back(pairs[2 * i]);
  ASSERT_FALSE(stops.empty());
  HFONT rowFont = list.DataFont().Handle();
  HFONT headerFont = list.TitleFont().Handle();
  const int charWidth = std::max(AverageCharWidth(grid, rowFont), AverageCharWidth(grid, headerFont));
  const auto* design = dynamic_cast<const ListDesign*>(list.CurrentDesign());
  ASSERT_NE(nullptr, design);
  if (design->list.headings)
    CheckGridRow(grid, headerFont, charWidth, stops, *design->list.headings, "heading", misfits);
  for (const std::string& row : RowTextsFromTop(list, 40))
    CheckGridRow(grid, rowFont, charWidth, stops, row, "cell", misfits);
}

// An owner-drawn field list: its pieces laid out as it paints them.
void CheckFieldList(DragListBox& list, int reserved, Misfits& misfits) {
  HWND box = list.Handle();
  HDC dc = GetDC(box);
  HGDIOBJ old = SelectObject(dc, list.ListFont());
  auto width = [dc](const std::string& piece) {
    SIZE size = {};
    GetTextExtentPoint32A(dc, piece.c_str(), static_cast<int>(piece.size()), &size);
    return static_cast<int>(size.cx);
  };
  for (int i = 0; i < list.GetCount(); ++i) {
    const std::string text = list.GetItemText(i).CStr();
    const std::vector<TabPiece> pieces =
        LayoutTabPieces(text, 2, list.TabStops(), list.MaxCharWidth(), width);
    if (pieces.empty()) continue;
    const TabPiece& last = pieces.back();
    misfits.Check("field list " + std::to_string(GetDlgCtrlID(box)), text, last.x + width(last.text),
                  ClientWidth(box) - reserved);
  }
  SelectObject(dc, old);
  ReleaseDC(box, dc);
}

BOOL CALLBACK CollectChild(HWND child, LPARAM found) {
  reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
  return TRUE;
}

// The standard controls inside the window: statics, buttons, edits, combo
// boxes and list boxes.
void CheckControls(HWND parent, Misfits& misfits) {
  std::vector<HWND> children;
  EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&children));
  for (HWND child : children) {
    if (!IsWindowVisible(child)) continue;
    const std::string kind = ClassOf(child);
    const LONG style = GetWindowLongA(child, GWL_STYLE);
    const std::string id = kind + " " + std::to_string(GetDlgCtrlID(child));
    HFONT font = FontOf(child);
    if (kind == "Static" && (style & SS_TYPEMASK) <= SS_RIGHT) {
      const UINT format = DT_EXPANDTABS | ((style & SS_NOPREFIX) ? DT_NOPREFIX : 0);
      for (const std::string& line : Lines(WindowText(child)))
        if (!line.empty())
          misfits.Check(id, line, DrawnTextWidth(child, font, line, format), ClientWidth(child));
    } else if (kind == "Button") {
      const LONG type = style & BS_TYPEMASK;
      if (type == BS_GROUPBOX || type == BS_OWNERDRAW) continue;
      const bool box = type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON;
      const std::string text = WindowText(child);
      if (!text.empty())
        misfits.Check(id, text, DrawnTextWidth(child, font, text),
                      ClientWidth(child) - (box ? GetSystemMetrics(SM_CXMENUCHECK) + 4 : 4));
    } else if (kind == "Edit" && !(style & ES_MULTILINE)) {
      const std::string text = WindowText(child);
      RECT format = {};
      SendMessageA(child, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
      if (!text.empty())
        misfits.Check(id, text, DrawnTextWidth(child, font, text, DT_SINGLELINE | DT_NOPREFIX),
                      format.right - format.left);
    } else if (kind == "ComboBox") {
      COMBOBOXINFO info = {};
      info.cbSize = sizeof info;
      GetComboBoxInfo(child, &info);
      const std::string shown = WindowText(child);
      if (!shown.empty())
        misfits.Check(id + " shown", shown, DrawnTextWidth(child, font, shown, DT_SINGLELINE | DT_NOPREFIX),
                      info.rcItem.right - info.rcItem.left);
      const int dropped = static_cast<int>(SendMessageA(child, CB_GETDROPPEDWIDTH, 0, 0));
      const int items = static_cast<int>(SendMessageA(child, CB_GETCOUNT, 0, 0));
      for (int i = 0; i < items; ++i) {
        char text[256] = "";
        if (SendMessageA(child, CB_GETLBTEXTLEN, i, 0) >= static_cast<LRESULT>(sizeof text)) continue;
        SendMessageA(child, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        misfits.Check(id + " item", text, DrawnTextWidth(child, font, text, DT_SINGLELINE | DT_NOPREFIX),
                      dropped - GetSystemMetrics(SM_CXVSCROLL) - 6);
      }
    } else if (kind == "ListBox" && !(style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))) {
      const int items = static_cast<int>(SendMessageA(child, LB_GETCOUNT, 0, 0));
      const int room = ClientWidth(child) - 2;
      for (int i = 0; i < items; ++i) {
        char text[256] = "";
        if (SendMessageA(child, LB_GETTEXTLEN, i, 0) >= static_cast<LRESULT>(sizeof text)) continue;
        SendMessageA(child, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        misfits.Check(id + " item", text,
                      DrawnTextWidth(child, font, text, DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS), room);
      }
    }
  }
}

// Every control of a form lies whole inside the form's client area, so
// that the form shows all of itself without scrolling.
void CheckInside(HWND form, const char* where, Misfits& misfits) {
  RECT client = {};
  GetClientRect(form, &client);
  std::vector<HWND> children;
  EnumChildWindows(form, CollectChild, reinterpret_cast<LPARAM>(&children));
  for (HWND child : children) {
    if (!IsWindowVisible(child) || GetParent(child) != form) continue;
    RECT r = {};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
    const std::string what =
        std::string(where) + " " + ClassOf(child) + " " + std::to_string(GetDlgCtrlID(child));
    misfits.Check(what + " bottom", WindowText(child), r.bottom, client.bottom);
    misfits.Check(what + " right", WindowText(child), r.right, client.right);
  }
}

class ShownTextsFitTest : public SampleDesktopTest {
 public:
  // The whole screen once every window has painted.
  void Picture(const char* name, HWND dialog = nullptr) {
    // A dialog run by the seam is not shown yet.
    if (dialog) ShowWindow(dialog, SW_SHOW);
    Pump();
    RedrawWindow(Frame()->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    if (dialog) RedrawWindow(dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    KeepScreen(name);
  }

 protected:
  void SetUp() override {
    SampleDesktopTest::SetUp();
    StartOnSampleCopy();
    ASSERT_NE(nullptr, openDatabase);
    ShowWindow(Frame()->Handle(), SW_SHOWMAXIMIZED);
    Pump();
  }
  void TearDown() override {
    owl::Dialog::SetModalSeam(nullptr);
    SampleDesktopTest::TearDown();
  }
  // Whatever the dialog that opens next shows is checked and kept as a
  // picture; then it is cancelled.
  void CheckNextDialog(const char* picture, Misfits& misfits, const std::function<void(owl::Dialog&)>& more) {
    owl::Dialog::SetModalSeam([&, picture](owl::Dialog& shown) {
      Pump();
      UpdateWindow(shown.Handle());
      CheckControls(shown.Handle(), misfits);
      if (more) more(shown);
      Picture(picture, shown.Handle());
      PostMessageA(shown.Handle(), WM_COMMAND, IDCANCEL, 0);
    });
  }
  void CheckForm(Form& form, const char* picture, Misfits& misfits) {
    CheckControls(form.Handle(), misfits);
    for (ScrollForm* list : form.EmbeddedLists()) CheckList(*list, misfits);
    Picture(picture);
  }
};

TEST_F(ShownTextsFitTest, TheSampleFormsAndListsShowEveryTextWhole) {
  // The order line headings ran together ("LINENOPRODNOPROD.DESCRIPT"), the
  // ship-via codes ran into the status column ("GROUNDS"), the State box
  // cut "NY (New York)" and "HAND" lost its first letter in its box.
  Misfits misfits("sample designs");
  Form* productForm = OpenStoredForm(Frame(), kSampleProductForm);
  ASSERT_NE(nullptr, productForm);
  CheckInside(productForm->Handle(), "products form", misfits);
  CheckForm(*productForm, "fit-product-form.png", misfits);
  EXPECT_TRUE(IsWindowVisible(GetParent(productForm->Handle())));
  Form* customers = OpenStoredForm(Frame(), kSampleCustomerForm);
  ASSERT_NE(nullptr, customers);
  CheckForm(*customers, "fit-customer-form.png", misfits);
  // The cards were laid out without measuring their titles: each title
  // still starts inside the form.
  Form* cards = OpenStoredForm(Frame(), kSampleQuickForm);
  ASSERT_NE(nullptr, cards);
  CheckInside(cards->Handle(), "customer cards", misfits);
  CheckForm(*cards, "fit-customer-cards.png", misfits);
  for (FormControl* control : cards->Controls())
    EXPECT_GE(control->GetTitleRect().left, 0) << control->GetDescriptor().fieldName;

  Form* orders = OpenStoredForm(Frame(), kSampleOrderForm);
  ASSERT_NE(nullptr, orders);
  CheckForm(*orders, "fit-order-form.png", misfits);
  // The edit form of the order's lines, with its tool strip.
  ASSERT_EQ(1u, orders->EmbeddedLists().size());
  ScrollForm* lines = orders->EmbeddedLists()[0];
  HWND editButton = FindWindowExA(lines->Handle(), nullptr, "Button", "&Edit");
  ASSERT_NE(nullptr, editButton);
  SendMessageA(editButton, BM_CLICK, 0, 0);
  Pump();
  Form* line = lines->EditForm();
  ASSERT_NE(nullptr, line);
  ASSERT_TRUE(IsWindowVisible(GetParent(line->Handle())));
  CheckControls(line->Handle(), misfits);
  CheckInside(line->Handle(), "order line form", misfits);
  Picture("fit-order-line.png");

  ScrollForm* customerList = OpenStoredList(Frame(), kSampleCustomerList);
  ASSERT_NE(nullptr, customerList);
  CheckList(*customerList, misfits);
  Picture("fit-customer-list.png");

  ScrollForm* products = OpenStoredList(Frame(), kSampleProductList);
  ASSERT_NE(nullptr, products);
  CheckList(*products, misfits);
  // The product's edit form shows the selected product.
  HWND editProduct = FindWindowExA(products->Handle(), nullptr, "Button", "&Edit");
  ASSERT_NE(nullptr, editProduct);
  MakeForeground(GetParent(products->Handle()));
  SendMessageA(editProduct, BM_CLICK, 0, 0);
  PumpFor(3000,
          [&] { return products->EditForm() && IsWindowVisible(GetParent(products->EditForm()->Handle())); });
  Form* edit = products->EditForm();
  ASSERT_NE(nullptr, edit);
  EXPECT_TRUE(IsWindowVisible(GetParent(edit->Handle())));
  CheckControls(edit->Handle(), misfits);
  // Its "On Hand" box was cut by the bottom of a window too low for it.
  CheckInside(edit->Handle(), "product form", misfits);
  Picture("fit-product-list.png");

  EXPECT_GT(misfits.Checked(), 100);
  EXPECT_TRUE(misfits.All().empty()) << Joined(misfits.All());
}

// Whether the window shows the scroll bar of the kind with room to scroll.
bool Scrolls(HWND window, int bar) {
  const LONG style = GetWindowLongA(window, GWL_STYLE);
  if (!(style & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL))) return false;
  SCROLLINFO info = {sizeof info, SIF_ALL};
  if (!GetScrollInfo(window, bar, &info)) return false;
  return info.nMax - info.nMin + 1 > static_cast<int>(info.nPage) && info.nPage > 0;
}

TEST_F(ShownTextsFitTest, TheSampleDesktopShowsEveryControlOfItsWindowsWithoutScrolling) {
  // The saved desktop's Orders window was narrower than its form: "Status:"
  // stood at its right edge with its box beyond it, to be scrolled to. Each
  // window shown whole is as large as its form and inside the desktop.
  ShowWindow(Frame()->Handle(), SW_SHOWNORMAL);
  Pump();
  RECT frame = {};
  GetWindowRect(Frame()->Handle(), &frame);
  // The program's start size.
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), frame.right - frame.left);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN) - 3 * GetSystemMetrics(SM_CYICON), frame.bottom - frame.top);
  OpenStored(kSampleDesktop);
  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
  Misfits misfits("sample desktop");
  const std::vector<TvMDIChild*> hosts = Hosts();
  ASSERT_EQ(3u, hosts.size());
  int whole = 0;
  for (TvMDIChild* host : hosts) {
    const std::string id = static_cast<DataWindow*>(host->Client())->Def().id;
    if (IsIconic(host->Handle())) continue;
    ++whole;
    HWND desktop = GetParent(host->Handle());
    RECT room = {};
    GetClientRect(desktop, &room);
    RECT r = {};
    GetWindowRect(host->Handle(), &r);
    MapWindowPoints(nullptr, desktop, reinterpret_cast<POINT*>(&r), 2);
    misfits.Check(id + " window right", id, r.right, room.right);
    misfits.Check(id + " window bottom", id, r.bottom, room.bottom);
    HWND form = host->Client()->Handle();
    CheckInside(form, id.c_str(), misfits);
    EXPECT_FALSE(Scrolls(form, SB_HORZ)) << id;
    EXPECT_FALSE(Scrolls(form, SB_VERT)) << id;
  }
  EXPECT_EQ(2, whole);
  Picture("fit-sample-desktop.png");
  EXPECT_TRUE(misfits.All().empty()) << Joined(misfits.All());
}

TEST_F(ShownTextsFitTest, TheDialogsOverTheSampleShowEveryTextWhole) {
  // Field descriptions were cut ("Custom", "Compa") in Edit Filter Rule and
  // Define Index, and Form Links cut "Orders of the customer (imbedded)".
  Misfits misfits("dialogs");
  Form* customers = OpenStoredForm(Frame(), kSampleCustomerForm);
  ASSERT_NE(nullptr, customers);

  int fieldLists = 0;
  owl::Dialog::SetModalSeam([&](owl::Dialog& shown) {
    Pump();
    HWND dialog = shown.Handle();
    if (auto* edit = dynamic_cast<EditFilterRuleDialog*>(&shown)) {
      CheckControls(dialog, misfits);
      CheckFieldList(*edit->FieldList(), 0, misfits);
      ++fieldLists;
      Picture("fit-edit-filter-rule.png", dialog);
    } else {
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_FILTER_ADD_RULE, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_FILTER_ADD_RULE)));
    }
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  SendMessageA(customers->Handle(), WM_COMMAND, CM_FILTER, 0);
  EXPECT_EQ(1, fieldLists);

  CheckNextDialog("fit-form-links.png", misfits, nullptr);
  SendMessageA(Frame()->Handle(), WM_COMMAND, CM_FORM_LINKS, 0);
  Pump();

  // Define Index of the customer table, from the Tables Window: tables are
  // edited with no form open.
  SendMessageA(GetParent(customers->Handle()), WM_CLOSE, 0, 0);
  Pump();
  boxes_.clear();
  if (!Frame()->TablesWindow()) Frame()->ToggleTablesWindow();
  Pump();
  TableStatusWindow* tables = Frame()->TablesWindow();
  ASSERT_NE(nullptr, tables);
  for (int i = 0; i < tables->Rows().Count(); ++i)
    if (tables->Rows().TableId(i) == "CUSTOMER") SendMessageA(tables->List(), SWM_SELECT, 0, i);
  Pump();
  int defineIndex = 0;
  // The descending and case marks take the right of each row of the index's
  // fields ("Company Na" ran under them).
  constexpr int kMarksWidth = 50;
  int detailLines = 0;
  owl::Dialog::SetModalSeam([&](owl::Dialog& shown) {
    Pump();
    HWND dialog = shown.Handle();
    if (GetDlgItem(dialog, IDC_TABLE_ITEMS)) {
      // A field's details read "Length6".
      SendDlgItemMessageA(dialog, IDC_TABLE_ITEMS, LB_SETCURSEL, 1, 0);
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_TABLE_ITEMS, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_TABLE_ITEMS)));
      CheckControls(dialog, misfits);
      // Each value of the details stands apart from its name.
      HWND details = GetDlgItem(dialog, IDC_TABLE_DETAILS);
      for (const std::string& line : Lines(WindowText(details))) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const std::string name = line.substr(0, tab);
        const std::string value = line.substr(line.find_first_not_of(" \t", tab));
        const int valueAt = DrawnTextWidth(details, FontOf(details), line, DT_SINGLELINE | DT_EXPANDTABS) -
                            DrawnTextWidth(details, FontOf(details), value, DT_SINGLELINE);
        EXPECT_GE(valueAt - DrawnTextWidth(details, FontOf(details), name, DT_SINGLELINE), 2) << line;
        ++detailLines;
      }
      Picture("fit-database-table.png", dialog);
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_TABLE_SHOW_INDEXES, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_TABLE_SHOW_INDEXES)));
      SendDlgItemMessageA(dialog, IDC_TABLE_ITEMS, LB_SETCURSEL, 1, 0);
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_TABLE_ITEMS, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_TABLE_ITEMS)));
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_TABLE_EDIT, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_TABLE_EDIT)));
    } else {
      CheckControls(dialog, misfits);
      // The index's own fields carry their two marks at the right edge.
      if (auto* index = dynamic_cast<PickerDialog*>(&shown)) {
        CheckFieldList(*index->AvailableList(), 0, misfits);
        CheckFieldList(*index->SelectedList(), kMarksWidth, misfits);
        ++defineIndex;
      }
      Picture("fit-define-index.png", dialog);
    }
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  // Yes to editing a table that holds records; the dialogs are cancelled.
  boxAnswer_ = IDYES;
  SendMessageA(tables->Handle(), WM_COMMAND, CM_EDIT_TABLE, 0);
  Pump();
  EXPECT_EQ(1, defineIndex);
  EXPECT_EQ(3, detailLines);

  EXPECT_GT(misfits.Checked(), 20);
  EXPECT_TRUE(misfits.All().empty()) << Joined(misfits.All());
}

}  // namespace
#endif
