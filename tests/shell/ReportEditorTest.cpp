// The report editor on a copy of the sample database, driven by keys and
// clicks through the input queue: Design Report opens "Customers by State"
// with its strip, its element panes and its three views; an element is
// dragged above another by its handle; the report is saved, closed,
// reopened from the Report menu and printed; the close question, saving to
// a template file and its write error; a start-up dialog designed in the
// editor and asked for by the print.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Coding.h"
#include "base/Date.h"
#include "controls/toolstrip/ControlPad.h"
#include "db/dictionary/DataDictionary.h"
#include "db/Database.h"
#include "db/fields/Field.h"
#include "db/tables/BtrieveTable.h"
#include "designs/ControlDesc.h"
#include "forms/startup/ReportStartupDialog.h"
#include "dbtools/reportfields/ReportFieldsDialog.h"
#include "platform/btrieve/BtrCall.h"
#include "reportdesign/texteditor/EditWin.h"
#include "reportdesign/editor/RepEditWnd.h"
#include "reportdesign/ruler/Ruler.h"
#include "reports/model/Report.h"
#include "reports/model/ReportManager.h"
#include "reports/model/ReportStream.h"
#include "reports/output/BarCodes.h"
#include "reports/run/StartupValues.h"
#include "reports/output/RecordedPage.h"
#include "resources/ResourceIds.h"
#include "services/files/HostPath.h"
#include "services/help/HelpManager.h"
#include "services/windows/TvMDIChild.h"
#include "shell/FMgrMain.h"
#include "shell/OpenDatabase.h"
#include "tests/base/TempDir.h"
#include "tests/reports/JobText.h"
#include "tests/reports/PrintedBars.h"
#include "tests/reports/TestPrinter.h"
#include "tests/services/InputScript.h"
#include "tests/services/RealInput.h"
#include "tests/services/ScreenImage.h"
#include "tests/shell/DatabaseFixture.h"
#include "tests/shell/ScreenShot.h"

#include <dlgs.h>

namespace {

std::vector<std::string> ElementNames(const Report& report) {
  std::vector<std::string> names;
  for (int i = 0; i < report.GetElementCount(); ++i) names.push_back(report.ElementAt(i)->def.Name());
  return names;
}

// The element names of the editor's panes from the top of the window down,
// as the screen shows them.
std::vector<std::string> PanesTopDown(const RepEditWnd& editor) {
  std::vector<std::pair<LONG, std::string>> panes;
  for (EditWin* pane : editor.Editors()) {
    RECT rect;
    GetWindowRect(pane->Handle(), &rect);
    panes.push_back({rect.top, pane->Element()->def.Name()});
  }
  std::sort(panes.begin(), panes.end());
  std::vector<std::string> names;
  for (const auto& pane : panes) names.push_back(pane.second);
  return names;
}

POINT ScreenPoint(HWND window, int x, int y) {
  POINT at = {x, y};
  ClientToScreen(window, &at);
  return at;
}

// A text drawn on a recorded page, at its logical point.
struct DrawnText {
  int x;
  int y;
  std::string text;
};

// Every text a page of the display window draws, in drawing order, read
// from the page's metafile records.
std::vector<DrawnText> PageTexts(const RecordedPage* page) {
  std::vector<DrawnText> texts;
  if (!page) return texts;
  HMETAFILE metafile = page->Acquire();
  std::vector<uint8_t> bytes(GetMetaFileBitsEx(metafile, 0, nullptr));
  GetMetaFileBitsEx(metafile, static_cast<UINT>(bytes.size()), bytes.data());
  page->Release(metafile);
  constexpr uint16_t kExtTextOut = 0x0A32;
  size_t at = bytes.size() >= 4 ? DecodeFixed16(bytes.data() + 2) * 2u : bytes.size();
  while (at + 6 <= bytes.size()) {
    const size_t words = DecodeFixed32(bytes.data() + at);
    const uint16_t function = DecodeFixed16(bytes.data() + at + 4);
    if (words < 3 || function == 0 || at + words * 2 > bytes.size()) break;
    const uint8_t* param = bytes.data() + at + 6;
    if (function == kExtTextOut && words >= 7) {
      const auto word = [param](int i) { return static_cast<int16_t>(DecodeFixed16(param + 2 * i)); };
      const size_t count = static_cast<uint16_t>(word(2));
      const size_t text = (word(3) & (ETO_OPAQUE | ETO_CLIPPED)) ? 16 : 8;
      if (6 + text + count <= words * 2)
        texts.push_back({word(1), word(0), std::string(reinterpret_cast<const char*>(param + text), count)});
    }
    at += words * 2;
  }
  return texts;
}

// The first drawn text that begins with `start`, or null.
const DrawnText* DrawnStarting(const std::vector<DrawnText>& texts, const std::string& start) {
  for (const DrawnText& text : texts)
    if (text.text.compare(0, start.size(), start) == 0) return &text;
  return nullptr;
}

// The lines of ghostscript's text of a job.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// The index of the first line holding `part`, or -1.
int LineWith(const std::vector<std::string>& lines, const std::string& part) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(part) != std::string::npos) return static_cast<int>(i);
  return -1;
}

std::string Today(int format) {
  Date today;
  today.SetToday();
  char text[64] = "";
  today.Format(format, sizeof text, text);
  return text;
}

class ReportEditorTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(CopySample());
  }

  // The program on the sample copy, with these lines of its settings file.
  void Open(const std::string& settings = std::string()) {
    ASSERT_NO_FATAL_FAILURE(StartOnSampleShown(settings));
    boxes_.clear();
  }

  // An editor on the stored report, as Design Report opens it.
  RepEditWnd* DesignStored(const char* id) {
    app_->Reports()->DoCommand(CM_DESIGN_REPORT, id);
    Pump();
    return Editors().empty() ? nullptr : Editors().front();
  }

  // The report editors among the frame's MDI children.
  std::vector<RepEditWnd*> Editors() const {
    std::vector<RepEditWnd*> editors;
    HWND client = Frame()->MdiClientHandle();
    for (HWND child = GetWindow(client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      auto* host = dynamic_cast<TvMDIChild*>(owl::Window::FromHandle(child));
      if (host && host->Client())
        if (auto* editor = dynamic_cast<RepEditWnd*>(host->Client())) editors.push_back(editor);
    }
    return editors;
  }

  // Runs `start`, answering dialogs with the steps, until `done`.
  void RunInput(const std::function<void()>& start, std::vector<DialogStep> steps,
                const std::function<bool()>& done) {
    InputScript script(steps);
    RunWithScript(start, script, done, [&] {
      Pump();
      while (app_->IdleAction()) Pump();
    });
  }

  // Shift+F9 and the last report by description in the chooser, with the
  // keys a person presses there.
  RepEditWnd* DesignCustomersByState() {
    EXPECT_TRUE(MakeForeground(Frame()->Handle()));
    DialogStep chooseLast = {IDC_REPORT_LIST, [](HWND) {
                               PressKey(VK_END);
                               PressKey(VK_RETURN);
                             }};
    RunInput([] { PressKey(VK_F9, {VK_SHIFT}); }, {chooseLast}, [&] { return !Editors().empty(); });
    return Editors().empty() ? nullptr : Editors().front();
  }

  // A click on a strip button.
  void ClickStrip(RepEditWnd* editor, int id) {
    const PadModel& model = editor->Strip()->Model();
    const int index = model.FindItem(id);
    ASSERT_GE(index, 0) << id;
    const Rect& r = model.Item(index).rect;
    ClickAt(ScreenPoint(editor->Strip()->Handle(), (r.left + r.right) / 2,
                        (r.top + r.bottom) / 2 + editor->Strip()->OffsetY()));
    PumpInput();
    Pump();
  }

  // Drags the pane at `from` by its handle to the point `y` (editor client
  // coordinates), as a person moves the mouse.
  void DragHandle(RepEditWnd* editor, int from, int y) {
    const POINT start = Middle(editor->HandleRect(from));
    MouseAt(ScreenPoint(editor->Handle(), start.x, start.y), MOUSEEVENTF_LEFTDOWN);
    PumpInput();
    for (int step = 1; step <= 4; ++step) {
      MouseAt(ScreenPoint(editor->Handle(), start.x, start.y + (y - start.y) * step / 4), 0);
      PumpInput();
    }
    MouseAt(ScreenPoint(editor->Handle(), start.x, y), MOUSEEVENTF_LEFTUP);
    PumpInput();
    Pump();
  }

  // F3, the close command, with the close question answered `answer`.
  void CloseWith(RepEditWnd* editor, int answer) {
    boxAnswer_ = answer;
    ASSERT_TRUE(MakeForeground(Frame()->Handle()));
    PressKey(VK_F3);
    PumpInput();
    Pump();
    boxAnswer_ = IDOK;
  }

  // Waits until the preview's run is done.
  void AwaitPreview(RepEditWnd* editor) {
    const DWORD until = GetTickCount() + 20000;
    while (editor->Preview() && editor->Preview()->RunState() != kRunStateDone && GetTickCount() < until) {
      Pump();
      Sleep(5);
    }
    ASSERT_NE(nullptr, editor->Preview());
    ASSERT_EQ(editor->Preview()->RunState(), kRunStateDone);
  }

  // A click on the pane of that index; whether it became current.
  bool ClickPane(RepEditWnd* editor, int index) {
    RECT rect;
    GetWindowRect(editor->Editors()[static_cast<size_t>(index)]->Handle(), &rect);
    if (!MakeForeground(Frame()->Handle())) return false;
    ClickAt(Middle(rect));
    PumpInput();
    Pump();
    return editor->Current() == index;
  }

  std::unique_ptr<Report> StoredReport(const char* id) {
    if (app_->Reports()->FindReport(id, 0) != 0) return nullptr;
    return app_->Reports()->LoadReport();
  }
};

const std::vector<std::string> kSampleOrder = {"Title",       "State",       "Detail",
                                               "State Total", "Grand Total", "Page"};

TEST_F(ReportEditorTest, DesignOpensCustomersByStateWithItsThreeViews) {
  ASSERT_NO_FATAL_FAILURE(Open());
  RepEditWnd* editor = DesignCustomersByState();
  ASSERT_NE(nullptr, editor);
  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
  char caption[80] = "";
  GetWindowTextA(editor->Host()->Handle(), caption, sizeof caption);
  EXPECT_STREQ(caption, "Report: Customers by State");
  // The panes are told apart by window: ids 1000 + element id, in order.
  ASSERT_EQ(editor->Editors().size(), kSampleOrder.size());
  for (EditWin* pane : editor->Editors()) {
    EXPECT_EQ(GetDlgCtrlID(pane->Handle()), 1000 + pane->Element()->def.Id());
    EXPECT_TRUE(IsWindowVisible(pane->Handle())) << pane->Element()->def.Name();
  }
  EXPECT_EQ(PanesTopDown(*editor), kSampleOrder);
  EXPECT_EQ(editor->Strip()->GetItemValue(CM_EDIT_VIEW), kPadDown);
  EXPECT_EQ(editor->Strip()->GetControlValue(2300), 100);
  // Stacked with 4 pixels between panes, from the editor's top.
  RECT first;
  RECT second;
  GetWindowRect(editor->Editors()[0]->Handle(), &first);
  GetWindowRect(editor->Editors()[1]->Handle(), &second);
  EXPECT_EQ(second.top - first.bottom, 4);
  // The editor's View and Report popups stand in the frame's menu bar.
  EXPECT_EQ(MenuText(2), "&View");
  EXPECT_EQ(MenuText(4), "&Report");
  HMENU view = GetSubMenu(GetMenu(Frame()->Handle()), 2);
  char item[64] = "";
  GetMenuStringA(view, 0, item, sizeof item, MF_BYPOSITION);
  EXPECT_STREQ(item, "Report &Edit View");
  KeepScreen("report-editor-edit-view.png");

  // The page view: the page centred when narrower than the window, white.
  ClickStrip(editor, CM_PAGE_VIEW);
  EXPECT_EQ(editor->View(), kPageView);
  EXPECT_EQ(editor->Strip()->GetItemValue(CM_PAGE_VIEW), kPadDown);
  EXPECT_EQ(editor->Strip()->GetItemValue(CM_EDIT_VIEW), kPadUp);
  RECT inner;
  GetClientRect(editor->Handle(), &inner);
  const int pagePixels = editor->UnitsToPixels(editor->GetReport()->settings.PageWidth());
  EXPECT_EQ(editor->OriginX(), std::max(10, static_cast<int>(inner.right - pagePixels) / 2));
  // The title prints in the header region above the page footer's element.
  RECT title;
  RECT page;
  GetWindowRect(editor->Editors()[0]->Handle(), &title);
  GetWindowRect(editor->Editors()[5]->Handle(), &page);
  EXPECT_LT(title.bottom, page.top);
  KeepScreen("report-editor-page-view.png");

  // The preview runs the report in the display window inside the host.
  ClickStrip(editor, CM_PREVIEW_VIEW);
  ASSERT_NE(nullptr, editor->Preview());
  const DWORD until = GetTickCount() + 20000;
  while (editor->Preview()->RunState() != kRunStateDone && GetTickCount() < until) {
    Pump();
    Sleep(5);
  }
  EXPECT_EQ(editor->Preview()->RunState(), kRunStateDone);
  EXPECT_TRUE(IsWindowVisible(editor->Preview()->Handle()));
  EXPECT_FALSE(IsWindowVisible(editor->Handle()));
  EXPECT_GT(editor->Preview()->Pages().CompletePages(), 0);
  EXPECT_EQ(GetParent(editor->Preview()->Handle()), editor->Host()->Handle());
  KeepScreen("report-editor-preview.png");

  // Back to the edit view: the preview is hidden, the panes shown again.
  ClickStrip(editor, CM_EDIT_VIEW);
  EXPECT_EQ(editor->View(), kEditView);
  EXPECT_FALSE(IsWindowVisible(editor->Preview()->Handle()));
  EXPECT_TRUE(IsWindowVisible(editor->Handle()));
  // Nothing was changed: closing asks nothing.
  CloseWith(editor, IDCANCEL);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(Editors().empty());
}

// The first row of the last job's first page, rendered by ghostscript at
// 72 dots an inch into a grey map, that holds ink; -1 without any.
int FirstInkRow(const std::string& pgmPath) {
  RunCommand(
      "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pgmraw -r72 -dFirstPage=1 -dLastPage=1 -sOutputFile='" +
      pgmPath + "' '" + TestPrinter::JobFile() + "' 2>&1");
  const std::vector<uint8_t> map = ReadWholeFile(pgmPath);
  // "P5", width, height and the largest value, with "#" comments between,
  // one whitespace, then a byte a pixel.
  int numbers[4] = {0, 0, 0, 0};
  size_t at = 0;
  for (int n = 0; n < 4 && at < map.size(); ++n) {
    while (at < map.size() && (std::isspace(map[at]) || map[at] == '#')) {
      if (map[at] == '#')
        while (at < map.size() && map[at] != '\n') ++at;
      else
        ++at;
    }
    if (n == 0) {
      at += 2;  // "P5"
      continue;
    }
    while (at < map.size() && std::isdigit(map[at])) numbers[n] = numbers[n] * 10 + (map[at++] - '0');
  }
  const int width = numbers[1];
  const int height = numbers[2];
  const size_t start = at + 1;
  for (int row = 0; row < height; ++row)
    for (int x = 0; x < width; ++x) {
      const size_t pixel =
          start + static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(x);
      if (pixel < map.size() && map[pixel] < 128) return row;
    }
  return -1;
}

// An element inserted after the title with Shift+Ins is dragged above it:
// the order is saved, comes back when the report is opened again from the
// Report menu, and the printed page shows the title a line lower.
TEST_F(ReportEditorTest, AnElementDraggedAboveAnotherIsSavedReopenedAndPrinted) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(TestPrinter::Install());
  RepEditWnd* editor = DesignCustomersByState();
  ASSERT_NE(nullptr, editor);
  TestPrinter::ClearJob();
  SendMessageA(editor->Handle(), WM_COMMAND, CM_PRINT_REPORT_AGAIN, 0);
  Pump();
  const int inkBefore = FirstInkRow(HostPathOf("before.pgm"));
  ASSERT_GT(inkBefore, 0);

  // The title current, Shift+Ins, a name typed into Edit Element, Enter.
  RECT title;
  GetWindowRect(editor->Editors()[0]->Handle(), &title);
  ASSERT_TRUE(MakeForeground(Frame()->Handle()));
  ClickAt(Middle(title));
  PumpInput();
  ASSERT_EQ(editor->Current(), 0);
  DialogStep name = {IDC_ELEMENT_NAME, [](HWND dialog) {
                       SetFocus(GetDlgItem(dialog, IDC_ELEMENT_NAME));
                       TypeText("Spacer");
                       PressKey(VK_RETURN);
                     }};
  RunInput([] { PressKey(VK_INSERT, {VK_SHIFT}); }, {name},
           [&] { return editor->GetReport()->GetElementCount() == 7; });
  ASSERT_EQ(editor->GetReport()->GetElementCount(), 7);
  EXPECT_EQ(editor->GetReport()->ElementAt(1)->def.Name(), "Spacer");
  EXPECT_EQ(editor->Current(), 1);

  // Dragged by its handle to the top of the title.
  RECT top;
  GetWindowRect(editor->Editors()[0]->Handle(), &top);
  MapWindowPoints(nullptr, editor->Handle(), reinterpret_cast<POINT*>(&top), 2);
  DragHandle(editor, 1, top.top + 1);
  const std::vector<std::string> dragged = {"Spacer",      "Title",       "State", "Detail",
                                            "State Total", "Grand Total", "Page"};
  EXPECT_EQ(ElementNames(*editor->GetReport()), dragged);
  EXPECT_EQ(PanesTopDown(*editor), dragged);
  EXPECT_EQ(editor->GetReport()->modified, 1);
  KeepScreen("report-editor-dragged.png");

  // F4 saves into _REPORTS.
  ASSERT_TRUE(MakeForeground(Frame()->Handle()));
  PressKey(VK_F4);
  PumpInput();
  Pump();
  EXPECT_EQ(editor->GetReport()->modified, 0);
  std::unique_ptr<Report> stored = StoredReport("CUSTLIST");
  ASSERT_NE(nullptr, stored);
  EXPECT_EQ(ElementNames(*stored), dragged);

  // Closed without a question, reopened from the Report menu's chooser.
  CloseWith(editor, IDCANCEL);
  EXPECT_TRUE(boxes_.empty());
  ASSERT_TRUE(Editors().empty());
  editor = DesignCustomersByState();
  ASSERT_NE(nullptr, editor);
  EXPECT_EQ(PanesTopDown(*editor), dragged);

  // Printed from the editor's Report menu: the spacer's empty line now
  // stands above the title.
  TestPrinter::ClearJob();
  SendMessageA(editor->Handle(), WM_COMMAND, CM_PRINT_REPORT_AGAIN, 0);
  Pump();
  const std::string after = TestPrinter::JobText();
  EXPECT_NE(after.find("Customers by State"), std::string::npos) << after.substr(0, 400);
  EXPECT_NE(after.find("customers in"), std::string::npos);
  // One line of the report's 10-point font is about 12 dots at 72 a inch.
  const int inkAfter = FirstInkRow(HostPathOf("after.pgm"));
  EXPECT_GE(inkAfter - inkBefore, 8) << inkBefore << " " << inkAfter;
  EXPECT_LE(inkAfter - inkBefore, 20) << inkBefore << " " << inkAfter;
  CloseWith(editor, IDCANCEL);
}

std::string DialogText(HWND dialog, int id) {
  char text[128] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

// The customer ZIP codes in the order the envelopes print them.
std::vector<std::string> CustomerZips(Database* db) {
  BtrieveTable customers(db, "CUSTOMER");
  std::vector<std::string> zips;
  if (customers.Open(-2) != 0) return zips;
  for (int op = btr::kOpGetFirst; customers.Get(op, nullptr) == 0; op = btr::kOpGetNext) {
    char text[32] = "";
    customers.FindField("ZIP")->GetText(text, sizeof text);
    std::string zip = text;
    while (!zip.empty() && zip.back() == ' ') zip.pop_back();
    zips.push_back(zip);
  }
  customers.Close();
  std::sort(zips.begin(), zips.end());
  return zips;
}

// The sample's envelopes set up as a user would: in the editor's Envelope
// Report dialog the start-up dialog and the FIM are switched on, and in
// Envelope Style the #10 envelope chosen, the message switched on and the
// style saved under a name. Printed, the start-up dialog's Layout button
// opens Print Envelopes, where the return address is switched off for the
// run. The job shows the delivery addresses without the return address,
// and the bars measured on the rendered page keep the published tolerances.
TEST_F(ReportEditorTest, EnvelopesSetUpThroughTheirDialogsPrintWithBarCodesAndTheRunsChoices) {
  const char kStyleName[] = "Customer #10";
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(TestPrinter::Install());
  app_->Reports()->DeleteStyle(kStyleName);
  RepEditWnd* editor = DesignStored("CUSTENV");
  ASSERT_NE(nullptr, editor);

  HWND layout = nullptr;
  HWND style = nullptr;
  std::string shownWidth, shownHeight, listedAfterSave, description;
  bool sizeEditable = true, fimEnabledBefore = false;
  InputScript script;
  script.OnWindow("Envelope Report", [&](HWND dialog) {
    layout = dialog;
    fimEnabledBefore = Enabled(dialog, IDC_ENV_FIM);
    KeepScreen("envelope-report.png");
    ClickControl(GetDlgItem(dialog, IDC_LAYOUT_STARTUP));
    ClickControl(GetDlgItem(dialog, IDC_ENV_FIM));
    ClickControl(GetDlgItem(dialog, IDC_ENV_EDIT_STYLE));
  });
  script.OnWindow("Envelope Style", [&](HWND dialog) {
    style = dialog;
    // Down the size list from its top to the #10 envelope.
    HWND sizes = GetDlgItem(dialog, IDC_ENV_SIZE_LIST);
    const int index = static_cast<int>(SendMessageA(sizes, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                                    reinterpret_cast<LPARAM>("Envelope #10")));
    SetFocus(sizes);
    PressKey(VK_HOME);
    for (int i = 0; i < index; ++i) PressKey(VK_DOWN);
    ClickControl(GetDlgItem(dialog, IDC_ENV_MESSAGE));
  });
  script.Then([&] {
    PumpInput();
    shownWidth = DialogText(style, IDC_ENV_WIDTH);
    shownHeight = DialogText(style, IDC_ENV_HEIGHT);
    sizeEditable = Enabled(style, IDC_ENV_WIDTH) || Enabled(style, IDC_ENV_HEIGHT);
    KeepScreen("envelope-style.png");
    ClickControl(GetDlgItem(style, IDC_ENV_SAVE));
    return true;
  });
  script.OnWindow("Save Style", [&](HWND) {
    TypeText(kStyleName);
    PressKey(VK_RETURN);
  });
  script.Then([&] { return FindThreadWindow("Save Style") == nullptr; });
  script.Then([&] {
    PumpInput();
    listedAfterSave = DialogText(style, IDC_ENV_STYLE_LIST);
    ClickControl(GetDlgItem(style, IDOK));
    return true;
  });
  script.Then([&] { return FindThreadWindow("Envelope Style") == nullptr; });
  script.Then([&] {
    PumpInput();
    description = DialogText(layout, IDC_ENV_DESCRIPTION);
    ClickControl(GetDlgItem(layout, IDOK));
    return true;
  });
  script.Start();
  ASSERT_TRUE(MakeForeground(Frame()->Handle()));
  SendMessageA(editor->Handle(), WM_COMMAND, CM_REPORT_LAYOUT, 0);
  script.Stop();
  ASSERT_TRUE(script.Finished()) << script.StepsDone();
  EXPECT_TRUE(fimEnabledBefore) << "the sample has POSTNET on, so the FIM can be switched on";
  EXPECT_EQ(shownWidth, "9.500");
  EXPECT_EQ(shownHeight, "4.125");
  EXPECT_FALSE(sizeEditable);
  EXPECT_EQ(listedAfterSave, kStyleName);
  EXPECT_EQ(description, std::string(kStyleName) + "\r\nEnvelope #10  (4 1/8 x 9 1/2 in)");

  Report& report = *editor->GetReport();
  Database* database = report.GetDatabase();
  EXPECT_EQ(report.modified, 1);
  EXPECT_TRUE(report.settings.HasStartupDialog());
  const EnvelopeStyle& set = *report.GetEnvelopeStyle();
  EXPECT_EQ(set.Name(), kStyleName);
  EXPECT_EQ(report.settings.PageWidth(), 9500);
  EXPECT_EQ(report.settings.PageHeight(), 4125);
  EXPECT_EQ(set.Item(kEnvelopeMessage).enabled, 1);
  EXPECT_EQ(set.Item(kEnvelopePostnet), (EnvelopeItem{1, 3167, 2500, 6333, 1625}));
  EXPECT_EQ(set.Item(kEnvelopeFim), (EnvelopeItem{1, 7000, 0, 2500, 4125}));
  std::unique_ptr<ReportStyle> saved = app_->Reports()->LoadStyle(kStyleName);
  ASSERT_NE(nullptr, saved);
  EXPECT_EQ(dynamic_cast<EnvelopeStyle&>(*saved).PaperCode(), set.PaperCode());

  // F4 stores it; the editor closes without a question.
  ASSERT_TRUE(MakeForeground(Frame()->Handle()));
  PressKey(VK_F4);
  PumpInput();
  Pump();
  EXPECT_EQ(report.modified, 0);
  CloseWith(editor, IDCANCEL);
  EXPECT_TRUE(boxes_.empty());

  HWND startup = nullptr;
  bool layoutEnabled = false;
  std::vector<bool> printEnables;
  InputScript print;
  print.OnWindow("Print: Customer Envelopes", [&](HWND dialog) {
    startup = dialog;
    layoutEnabled = Enabled(dialog, IDC_STARTUP_LAYOUT);
    ClickControl(GetDlgItem(dialog, IDC_STARTUP_LAYOUT));
  });
  print.OnWindow("Print Envelopes", [&](HWND dialog) {
    for (int id : {IDC_ENV_RETURN, IDC_ENV_DELIVERY, IDC_ENV_MESSAGE, IDC_ENV_POSTNET, IDC_ENV_FIM})
      printEnables.push_back(Enabled(dialog, id) && Ticked(dialog, id));
    KeepScreen("print-envelopes.png");
    ClickControl(GetDlgItem(dialog, IDC_ENV_RETURN));
    ClickControl(GetDlgItem(dialog, IDOK));
  });
  print.Then([&] { return FindThreadWindow("Print Envelopes") == nullptr; });
  print.Then([&] {
    ClickControl(GetDlgItem(startup, IDOK));
    return true;
  });
  TestPrinter::ClearJob();
  print.Start(40000);
  app_->Reports()->DoCommand(CM_PRINT_REPORT, "CUSTENV");
  for (int i = 0; i < 400 && TestPrinter::LastJob().empty(); ++i) Pump();
  print.Stop();
  ASSERT_TRUE(print.Finished()) << print.StepsDone();
  EXPECT_TRUE(layoutEnabled);
  EXPECT_EQ(printEnables, (std::vector<bool>{true, true, true, true, true}));

  const std::string job = TestPrinter::LastJob();
  ASSERT_FALSE(job.empty());
  CopyFileA(("Z:" + TestPrinter::JobFile()).c_str(), "Z:" TAVRIN_SCREENSHOT_DIR "/customer-envelopes.ps",
            FALSE);
  EXPECT_EQ("40", Dsc(job, "%%Pages:"));
  // The #10 envelope lies across the paper the printer lists standing.
  EXPECT_EQ("Env10", Dsc(job, "%%BeginFeature: *PageSize"));
  EXPECT_EQ("Landscape", Dsc(job, "%%Orientation:"));
  const std::vector<std::string> zips = CustomerZips(database);
  ASSERT_EQ(zips.size(), 40u);
  const std::string text = PageText(TestPrinter::JobFile(), 1);
  EXPECT_EQ(text.find("Sample Order Entry"), std::string::npos) << text;
  EXPECT_NE(text.find("  " + zips[0]), std::string::npos) << text;
  std::unique_ptr<Report> stored = StoredReport("CUSTENV");
  ASSERT_NE(nullptr, stored);
  const Gray page = RenderPage(TestPrinter::JobFile(), 1, HostPathOf("envelope.pgm"));
  // The envelope as laid out: 9.5 by 4.125 in at 600 dots an inch.
  ASSERT_EQ(page.width, 5700);
  ASSERT_EQ(page.height, 2475);
  std::string digits;
  ASSERT_TRUE(ExtractZipDigits(zips[0], &digits));
  const int left = stored->settings.LeftMargin();
  const int top = stored->settings.TopMargin();
  ExpectPostnetBars(page, left + 3167, top + 2500, digits);
  ExpectFimBars(page, left + 7000, top);
  // The stored report keeps its return address: the switch was the run's.
  EXPECT_EQ(stored->GetEnvelopeStyle()->Item(kEnvelopeReturn).enabled, 1);
  app_->Reports()->DeleteStyle(kStyleName);
}

// "Yes, save" saves this editor; a save that fails keeps it open and
// changed; No drops the changes; Cancel keeps the window.
TEST_F(ReportEditorTest, TheCloseQuestionSavesThisEditorOrKeepsIt) {
  ASSERT_NO_FATAL_FAILURE(Open());
  RepEditWnd* editor = DesignCustomersByState();
  ASSERT_NE(nullptr, editor);
  DragHandle(editor, 5, 2);
  ASSERT_EQ(editor->GetReport()->modified, 1);
  const std::string question =
      "The report template \"Customers by State\" has not been saved.  Do you want to save it?";

  CloseWith(editor, IDCANCEL);
  EXPECT_TRUE(Shown(question));
  ASSERT_EQ(Editors().size(), 1u);
  EXPECT_EQ(editor->GetReport()->modified, 1);

  // A description another report holds: the save fails and the window stays.
  boxes_.clear();
  editor->GetReport()->settings.SetName("Customer Mailing Labels");
  CloseWith(editor, IDYES);
  EXPECT_TRUE(
      Shown("The report cannot be saved because their is already a report in the database with the "
            "same description.  Change the description for this report."));
  ASSERT_EQ(Editors().size(), 1u);
  EXPECT_EQ(editor->GetReport()->modified, 1);
  editor->GetReport()->settings.SetName("Customers by State");

  boxes_.clear();
  CloseWith(editor, IDYES);
  EXPECT_TRUE(Editors().empty());
  std::unique_ptr<Report> stored = StoredReport("CUSTLIST");
  ASSERT_NE(nullptr, stored);
  EXPECT_EQ(ElementNames(*stored).front(), "Page");

  // No: the change goes.
  editor = DesignCustomersByState();
  ASSERT_NE(nullptr, editor);
  DragHandle(editor, 0, 200);
  CloseWith(editor, IDNO);
  EXPECT_TRUE(Editors().empty());
  stored = StoredReport("CUSTLIST");
  ASSERT_NE(nullptr, stored);
  EXPECT_EQ(ElementNames(*stored).front(), "Page");
}

TEST_F(ReportEditorTest, SaveToFileWritesATemplateOrSaysWhyNot) {
  ASSERT_NO_FATAL_FAILURE(Open());
  RepEditWnd* editor = DesignCustomersByState();
  ASSERT_NE(nullptr, editor);
  auto saveAs = [](const std::string& path) {
    return DialogStep{cmb13, [path](HWND dialog) {
                        SetDlgItemTextA(dialog, cmb13, path.c_str());
                        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                      }};
  };
  const std::string path = WindowsPathOf("custlist.rpt");
  RunInput([&] { PostMessageA(editor->Handle(), WM_COMMAND, CM_SAVE_TO_FILE, 0); }, {saveAs(path)},
           [&] { return access(HostPathOf("custlist.rpt").c_str(), F_OK) == 0; });
  const std::vector<uint8_t> bytes = ReadWholeFile(HostPathOf("custlist.rpt"));
  int status = 0;
  std::unique_ptr<Report> back =
      ReadReportStream(bytes.data(), bytes.size(), openDatabase, nullptr, nullptr, &status);
  ASSERT_NE(nullptr, back);
  EXPECT_EQ(ElementNames(*back), kSampleOrder);
  EXPECT_EQ(back->settings.Name(), "Customers by State");

  // A folder that does not exist: said, and nothing written anywhere.
  boxes_.clear();
  const std::string nowhere = WindowsPathOf("nowhere") + "\\custlist.rpt";
  EXPECT_EQ(editor->SaveReportToFile(nowhere), 0);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "The design could not be written to \"" + nowhere + "\".  It was not saved.");
  struct stat info;
  EXPECT_NE(stat(HostPathOf("nowhere").c_str(), &info), 0);
  CloseWith(editor, IDCANCEL);
}

// Hand-edited window options are clamped: a zoom past the field's range
// shows as its end, and the views' zooms are written back when it closes.
TEST_F(ReportEditorTest, WindowOptionsFromTheSettingsFileAreClamped) {
  ASSERT_NO_FATAL_FAILURE(Open("[Report Design]\r\nOptions=9999\r\nVPScale=5,500\r\n"));
  RepEditWnd* editor = DesignStored("CUSTLIST");
  ASSERT_NE(nullptr, editor);
  EXPECT_EQ(editor->Strip()->GetControlValue(2300), 10);
  EXPECT_EQ(editor->Options().displayMode, 3);
  EXPECT_EQ(editor->Options().showBorders, 1);
  ClickStrip(editor, CM_PAGE_VIEW);
  EXPECT_EQ(editor->Strip()->GetControlValue(2300), 200);
  CloseWith(editor, IDCANCEL);
  EXPECT_EQ(ReadProfile("Report Design", "VPScale"), "10,200,100");
}

// Regression guard: an element whose control id (1000 + its id) equals the
// ruler's 2000 is still an element: clicking it makes it current.
TEST_F(ReportEditorTest, AnElementWithTheRulersIdIsToldApartByItsWindow) {
  ASSERT_NO_FATAL_FAILURE(Open());
  std::unique_ptr<Report> report = StoredReport("CUSTLIST");
  ASSERT_NE(nullptr, report);
  report->ElementAt(2)->def.SetId(1000);
  ASSERT_EQ(1, app_->Reports()->DesignReport(std::move(report)));
  Pump();
  ASSERT_EQ(Editors().size(), 1u);
  RepEditWnd* editor = Editors().front();
  EditWin* detail = editor->Editors()[2];
  ASSERT_EQ(GetDlgCtrlID(detail->Handle()), 2000);
  RECT rect;
  GetWindowRect(detail->Handle(), &rect);
  ASSERT_TRUE(MakeForeground(Frame()->Handle()));
  ClickAt(Middle(rect));
  PumpInput();
  Pump();
  EXPECT_EQ(GetFocus(), detail->Handle());
  EXPECT_EQ(editor->Current(), 2);
  EXPECT_EQ(editor->GetReport()->modified, 0) << "no ruler notice was taken from the element";
  CloseWith(editor, IDCANCEL);
}

// Label and envelope reports are laid out by their style: Insert and
// Delete Element are refused by the handlers too, not only greyed.
TEST_F(ReportEditorTest, LabelReportsRefuseInsertAndDeleteElement) {
  ASSERT_NO_FATAL_FAILURE(Open());
  RepEditWnd* editor = DesignStored("CUSTLBL");
  ASSERT_NE(nullptr, editor);
  const int before = editor->GetReport()->GetElementCount();
  ASSERT_GT(before, 0);
  EXPECT_EQ(editor->Strip()->FindItem(CM_PAGE_VIEW), -1);
  SetFocus(editor->Editors()[0]->Handle());
  Pump();
  SendMessageA(editor->Handle(), WM_COMMAND, CM_INSERT_ELEMENT, 0);
  SendMessageA(editor->Handle(), WM_COMMAND, CM_DELETE_ELEMENT, 0);
  Pump();
  EXPECT_EQ(editor->GetReport()->GetElementCount(), before);
  EXPECT_EQ(editor->Editors().size(), static_cast<size_t>(before));
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(editor->GetReport()->modified, 0);
  CloseWith(editor, IDCANCEL);
}

// Delete Element asks with the element's name; Yes removes the element and
// its pane and makes the next one current.
TEST_F(ReportEditorTest, DeleteElementAsksAndRemovesTheCurrentElement) {
  ASSERT_NO_FATAL_FAILURE(Open());
  RepEditWnd* editor = DesignStored("CUSTLIST");
  ASSERT_NE(nullptr, editor);
  RECT rect;
  GetWindowRect(editor->Editors()[1]->Handle(), &rect);
  ASSERT_TRUE(MakeForeground(Frame()->Handle()));
  ClickAt(Middle(rect));
  PumpInput();
  ASSERT_EQ(editor->Current(), 1);
  boxAnswer_ = IDNO;
  SendMessageA(editor->Handle(), WM_COMMAND, CM_DELETE_ELEMENT, 0);
  Pump();
  EXPECT_TRUE(Shown("Are you sure you want to delete the report element \"State\"?"));
  EXPECT_EQ(editor->GetReport()->GetElementCount(), 6);
  boxAnswer_ = IDYES;
  SendMessageA(editor->Handle(), WM_COMMAND, CM_DELETE_ELEMENT, 0);
  Pump();
  boxAnswer_ = IDOK;
  EXPECT_EQ(ElementNames(*editor->GetReport()),
            (std::vector<std::string>{"Title", "Detail", "State Total", "Grand Total", "Page"}));
  EXPECT_EQ(PanesTopDown(*editor), ElementNames(*editor->GetReport()));
  EXPECT_EQ(editor->Current(), 1);
  EXPECT_EQ(editor->GetReport()->modified, 1);
  CloseWith(editor, IDNO);
}

// The three id operations share the report's one counter.
TEST_F(ReportEditorTest, NewIdsComeFromOneCounter) {
  ASSERT_NO_FATAL_FAILURE(Open());
  RepEditWnd* editor = DesignStored("CUSTLIST");
  ASSERT_NE(nullptr, editor);
  const int first = editor->NewElementId();
  EXPECT_EQ(editor->NewRegionId(), first + 1);
  EXPECT_EQ(editor->NewItemId(), first + 2);
  EXPECT_EQ(editor->GetReport()->settings.NextId(), first + 3);
  editor->GetReport()->modified = 0;
  CloseWith(editor, IDCANCEL);
}

// Display mode 3 shows the fields of the first customer; a name that is no
// field of the view shows "???".
TEST_F(ReportEditorTest, SampleDataComesFromTheFirstRecord) {
  ASSERT_NO_FATAL_FAILURE(Open("[Report Design]\r\nOptions=30\r\n"));
  std::string firstName;
  std::string firstCity;
  {
    BtrieveTable customers(openDatabase, "CUSTOMER");
    ASSERT_EQ(0, customers.Open(-2));
    ASSERT_EQ(0, customers.Get(btr::kOpGetFirst, nullptr));
    char text[64] = "";
    customers.FindField(string("NAME"))->GetText(text, sizeof text);
    firstName = text;
    customers.FindField(string("CITY"))->GetText(text, sizeof text);
    firstCity = text;
    customers.Close();
  }
  RepEditWnd* editor = DesignStored("CUSTLIST");
  ASSERT_NE(nullptr, editor);
  EXPECT_EQ(editor->DisplayMode(), 3);
  EXPECT_EQ(editor->GetSampleText(nullptr, "NAME"), firstName);
  EXPECT_EQ(editor->GetSampleText(nullptr, "CITY"), firstCity);
  EXPECT_EQ(editor->GetSampleText(nullptr, "NOSUCH"), "???");
  KeepScreen("report-editor-sample-data.png");
  CloseWith(editor, IDCANCEL);
}

// A new report whose first set-up is cancelled closes without a question
// and stores nothing.
TEST_F(ReportEditorTest, ANewReportWhoseSetUpIsCancelledClosesWithoutAQuestion) {
  ASSERT_NO_FATAL_FAILURE(Open());
  DialogStep cancelLayout = {
      IDOK, [](HWND dialog) { PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }};
  bool opened = false;
  RunInput([&] { opened = app_->Reports()->NewReport(kReportStandard, "NEWREP") == 1; }, {cancelLayout},
           [&] { return opened && Editors().empty(); });
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(Editors().empty());
  EXPECT_EQ(nullptr, StoredReport("NEWREP"));
}

// The Layout command of a label report opens its Label Report dialog
// (before, the editor kept the layout and opened nothing); OK takes the
// print direction chosen there into the report.
TEST_F(ReportEditorTest, TheLayoutCommandOfALabelReportOpensTheLabelReportDialog) {
  ASSERT_NO_FATAL_FAILURE(Open());
  RepEditWnd* editor = DesignStored("CUSTLBL");
  ASSERT_NE(nullptr, editor);
  RegionPlacement* sheet = editor->GetReport()->FindRegion("Label Sheet");
  ASSERT_NE(nullptr, sheet);
  ASSERT_EQ(sheet->def.Repeat(), kRepeatByRows);
  std::string caption, description, name;
  bool answered = false;
  DialogStep layout = {IDC_LABEL_EDIT_STYLE, [&](HWND dialog) {
                         char text[80] = "";
                         GetWindowTextA(dialog, text, sizeof text);
                         caption = text;
                         GetDlgItemTextA(dialog, IDC_LABEL_DESCRIPTION, text, sizeof text);
                         description = text;
                         GetDlgItemTextA(dialog, IDC_LAYOUT_NAME, text, sizeof text);
                         name = text;
                         RECT byColumns;
                         GetWindowRect(GetDlgItem(dialog, IDC_LABEL_BY_COLUMNS), &byColumns);
                         ClickAt(Middle(byColumns));
                         PressKey(VK_RETURN);
                         answered = true;
                       }};
  ASSERT_TRUE(MakeForeground(Frame()->Handle()));
  // The command as the Report menu's Report Layout item sends it.
  RunInput([&] { PostMessageA(editor->Handle(), WM_COMMAND, CM_REPORT_LAYOUT, 0); }, {layout},
           [&] { return answered && sheet->def.Repeat() == kRepeatByColumns; });
  EXPECT_EQ(caption, "Label Report ");
  EXPECT_EQ(description, "Sheet labels (2.625 in x 1 in)");
  EXPECT_EQ(name, "Customer Mailing Labels");
  EXPECT_EQ(sheet->def.Repeat(), kRepeatByColumns);
  EXPECT_EQ(editor->GetReport()->modified, 1);
  CloseWith(editor, IDCANCEL);
}

// What a person does in the editor, in one run: an element inserted after
// the title with Shift+Ins and a word typed into it, a field put before
// the detail line's first with Ins, a tab stop set by a click on the ruler
// and the new element dragged above the title by its handle. The preview
// and then a printed page show each change, and the page footer's date in
// that element's date format.
TEST_F(ReportEditorTest, TypingAFieldATabStopAndADragShowInThePreviewAndOnPaper) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(TestPrinter::Install());
  RepEditWnd* editor = DesignCustomersByState();
  ASSERT_NE(nullptr, editor);
  Report& report = *editor->GetReport();

  ASSERT_TRUE(ClickPane(editor, 0));
  DialogStep name = {IDC_ELEMENT_NAME, [](HWND dialog) {
                       SetFocus(GetDlgItem(dialog, IDC_ELEMENT_NAME));
                       TypeText("Note");
                       PressKey(VK_RETURN);
                     }};
  RunInput([] { PressKey(VK_INSERT, {VK_SHIFT}); }, {name}, [&] { return report.GetElementCount() == 7; });
  ASSERT_EQ(editor->Current(), 1);
  EditWin* note = editor->Editors()[1];
  ASSERT_EQ(GetFocus(), note->Handle());
  TypeText("Draft");
  PumpInput();
  Pump();
  EXPECT_EQ(note->Layout().Line(0).text, "Draft");

  // The state before the detail line's number, chosen in Report Fields.
  ASSERT_TRUE(ClickPane(editor, 3));
  EditWin* detail = editor->Editors()[3];
  PressKey(VK_HOME);
  DialogStep pick = {IDC_REPORT_FIELDS_LIST, [](HWND dialog) {
                       auto* fields = dynamic_cast<ReportFieldsDialog*>(owl::Window::FromHandle(dialog));
                       const int row = fields ? fields->List()->FindField(string("STATE")) : -1;
                       EXPECT_GE(row, 0);
                       SetFocus(GetDlgItem(dialog, IDC_REPORT_FIELDS_LIST));
                       PressKey(VK_HOME);
                       for (int i = 0; i < row; ++i) PressKey(VK_DOWN);
                       PressKey(VK_RETURN);
                     }};
  const size_t refs = report.ElementAt(3)->FieldRefs().size();
  RunInput([] { PressKey(VK_INSERT); }, {pick},
           [&] { return report.ElementAt(3)->FieldRefs().size() == refs + 1; });
  TypeText(" ");
  PumpInput();
  Pump();
  EXPECT_EQ(detail->Layout().Line(0).text.substr(0, 16), "{STATE} {CUSTNO}");

  // A left tab at 1.5 inches in the report's common tabs, which the title
  // shares.
  ASSERT_TRUE(ClickPane(editor, 0));
  Ruler* ruler = editor->GetRuler();
  POINT onRuler = {ruler->Model().ClientX(ruler->Model().ToDevice(1500)), 26};
  ClientToScreen(ruler->Handle(), &onRuler);
  ClickAt(onRuler);
  PumpInput();
  Pump();
  const std::vector<TabStop>& tabs = report.CommonTabs();
  ASSERT_EQ(tabs.size(), 5u);
  EXPECT_EQ(tabs[1].position, 1500);
  EXPECT_EQ(tabs[1].kind, kTabLeft);

  // The note dragged by its handle to the top of the title.
  RECT top;
  GetWindowRect(editor->Editors()[0]->Handle(), &top);
  MapWindowPoints(nullptr, editor->Handle(), reinterpret_cast<POINT*>(&top), 2);
  DragHandle(editor, 1, top.top + 1);
  const std::vector<std::string> order = {"Note",        "Title",       "State", "Detail",
                                          "State Total", "Grand Total", "Page"};
  EXPECT_EQ(ElementNames(report), order);
  EXPECT_EQ(PanesTopDown(*editor), order);
  // The moved panes are drawn whole where they went: the title's last line
  // used to keep the grey of what had been there, with its text over it.
  Pump();
  RECT moved;
  GetWindowRect(editor->Editors()[1]->Handle(), &moved);
  ScreenImage screen;
  ASSERT_TRUE(screen.Capture());
  const std::map<uint32_t, int> blank =
      screen.Colours(moved.right - 20, moved.top, moved.right, moved.bottom);
  EXPECT_EQ(blank.size(), 1u);
  EXPECT_EQ(blank.begin()->first, 0xFFFFFFu);
  KeepScreen("report-editor-changed-edit-view.png");
  ClickStrip(editor, CM_PAGE_VIEW);
  KeepScreen("report-editor-changed-page-view.png");

  // The preview's first page.
  ClickStrip(editor, CM_PREVIEW_VIEW);
  ASSERT_NO_FATAL_FAILURE(AwaitPreview(editor));
  KeepScreen("report-editor-changed-preview.png");
  const std::vector<DrawnText> drawn = PageTexts(editor->Preview()->Page(0));
  const DrawnText* draft = DrawnStarting(drawn, "Draft");
  const DrawnText* heading = DrawnStarting(drawn, "Customers by State");
  const DrawnText* number = DrawnStarting(drawn, "No.");
  const DrawnText* city = DrawnStarting(drawn, "City");
  const DrawnText* phone = DrawnStarting(drawn, "Phone");
  const DrawnText* state = DrawnStarting(drawn, "State: ");
  ASSERT_TRUE(draft && heading && number && city && phone && state);
  // Above the title, whichever way the page's y runs.
  EXPECT_NE(draft->y, heading->y);
  EXPECT_EQ(draft->y < heading->y, heading->y < number->y);
  // City now stands at the new 1.5-inch tab, half way to Phone's 3 inches.
  EXPECT_NEAR(phone->x - number->x, 2 * (city->x - number->x), 3);
  const std::string code = state->text.substr(7, 2);
  const DrawnText* first = DrawnStarting(drawn, code + " ");
  ASSERT_NE(nullptr, first) << code;
  EXPECT_TRUE(first->text.size() > 3 && std::isdigit(static_cast<unsigned char>(first->text[3])))
      << first->text;
  std::string all;
  for (const DrawnText& text : drawn) all += text.text + "|";
  EXPECT_NE(nullptr, DrawnStarting(drawn, Today(9))) << all;

  // Printed from the Report menu with its keys.
  ClickStrip(editor, CM_EDIT_VIEW);
  TestPrinter::ClearJob();
  ASSERT_TRUE(MakeForeground(Frame()->Handle()));
  PressKey(VK_MENU);
  PressKey('R');
  PressKey(VK_UP);
  PressKey(VK_UP);
  PressKey(VK_RETURN);
  PumpInput();
  Pump();
  const std::vector<std::string> lines = Lines(PageText(TestPrinter::JobFile(), 1));
  const int draftLine = LineWith(lines, "Draft");
  const int headingLine = LineWith(lines, "Customers by State");
  const int columns = LineWith(lines, "No.");
  ASSERT_GE(draftLine, 0) << PageText(TestPrinter::JobFile(), 1);
  EXPECT_LT(draftLine, headingLine);
  ASSERT_GT(columns, headingLine);
  const std::string& row = lines[static_cast<size_t>(columns)];
  const size_t nameAt = row.find("Name");
  const size_t cityAt = row.find("City");
  const size_t phoneAt = row.find("Phone");
  ASSERT_TRUE(nameAt != std::string::npos && cityAt != std::string::npos && phoneAt != std::string::npos)
      << row;
  EXPECT_LT(cityAt - nameAt, phoneAt - cityAt) << row;
  const int stateLine = LineWith(lines, "State: " + code);
  ASSERT_GE(stateLine, 0);
  ASSERT_LT(stateLine + 1, static_cast<int>(lines.size()));
  const std::string& next = lines[static_cast<size_t>(stateLine + 1)];
  const size_t at = next.find_first_not_of(' ');
  EXPECT_EQ(next.compare(at, 3, code + " "), 0) << next;
  EXPECT_NE(LineWith(lines, Today(9)), -1) << PageText(TestPrinter::JobFile(), 1);
  CloseWith(editor, IDNO);
}

// While the preview shows, help is the display window's; the editor's comes
// back with its other views, and when its window is activated again.
TEST_F(ReportEditorTest, ThePreviewLaysItsHelpOverTheEditorsAndTakesItAway) {
  ASSERT_NO_FATAL_FAILURE(Open());
  RepEditWnd* editor = DesignCustomersByState();
  ASSERT_NE(nullptr, editor);
  HelpManager* help = app_->Help();
  EXPECT_EQ(help->CurrentContext(), static_cast<unsigned>(kEditorHelpContext));
  const size_t depth = help->Depth();
  ClickStrip(editor, CM_PREVIEW_VIEW);
  ASSERT_NO_FATAL_FAILURE(AwaitPreview(editor));
  EXPECT_EQ(help->CurrentContext(), 27u);
  EXPECT_EQ(help->Depth(), depth + 1);

  // The Tables Window in front (F10), then the editor again (Ctrl+F6).
  HWND client = Frame()->MdiClientHandle();
  auto active = [client] { return reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0)); };
  ASSERT_TRUE(MakeForeground(Frame()->Handle()));
  PressKey(VK_F10);
  PumpInput();
  Pump();
  ASSERT_NE(active(), editor->Host()->Handle());
  EXPECT_NE(help->CurrentContext(), 27u);
  PressKey(VK_F6, {VK_CONTROL});
  PumpInput();
  Pump();
  ASSERT_EQ(active(), editor->Host()->Handle());
  EXPECT_EQ(help->CurrentContext(), 27u);
  EXPECT_EQ(help->Depth(), depth + 1);

  ClickStrip(editor, CM_EDIT_VIEW);
  EXPECT_EQ(help->CurrentContext(), static_cast<unsigned>(kEditorHelpContext));
  EXPECT_EQ(help->Depth(), depth);
  CloseWith(editor, IDCANCEL);
}

// Sample data shows a date in the format of the element that prints it: it
// used to show every date in the first format.
TEST_F(ReportEditorTest, SampleDatesShowInTheirElementsDateFormat) {
  ASSERT_NO_FATAL_FAILURE(Open("[Report Design]\r\nOptions=30\r\n"));
  Date since;
  {
    BtrieveTable customers(openDatabase, "CUSTOMER");
    ASSERT_EQ(0, customers.Open(-2));
    ASSERT_EQ(0, customers.Get(btr::kOpGetFirst, nullptr));
    ASSERT_EQ(0, customers.FindField(string("SINCE"))->GetDate(since));
    customers.Close();
  }
  std::unique_ptr<Report> report = StoredReport("CUSTLIST");
  ASSERT_NE(nullptr, report);
  FieldDef def;
  ASSERT_TRUE(openDatabase->GetDictionary()->FindField("SINCE", def, "CUSTOMER", nullptr));
  report->GetDataView().AddViewField(std::make_unique<ViewField>(string("SINCE"), def, kViewFieldDatabase));
  const char token[] = {kTokenStart, static_cast<char>(kTokenField), static_cast<char>(kFirstFieldId),
                        kTokenEnd};
  const int formats[] = {8, 10, 4};
  for (int i = 0; i < 3; ++i) {
    ReportElement* element = report->ElementAt(i);
    ASSERT_TRUE(element->SetText(token, sizeof token));
    element->FieldRefs().assign(1, FieldRef());
    element->FieldRefs()[0].name = "SINCE";
    element->def.SetDateFormat(formats[i]);
  }
  ASSERT_EQ(1, app_->Reports()->DesignReport(std::move(report)));
  Pump();
  ASSERT_EQ(Editors().size(), 1u);
  RepEditWnd* editor = Editors().front();
  for (int i = 0; i < 3; ++i) {
    char shown[64] = "";
    since.Format(formats[i], sizeof shown, shown);
    EXPECT_EQ(editor->Editors()[static_cast<size_t>(i)]->Layout().Line(0).text,
              "{" + std::string(shown) + "}");
  }
  KeepScreen("report-editor-sample-dates.png");
  CloseWith(editor, IDNO);
}

// The editor takes text only as far as the report can still be stored:
// what _REPORTS holds, typed or pasted, saves; one byte more is refused
// and the save still works. It used to take up to 65530 bytes an element,
// which no save could store.
TEST_F(ReportEditorTest, TextPastWhatTheReportStoresIsRefusedAndTheReportSaves) {
  ASSERT_NO_FATAL_FAILURE(Open());
  RepEditWnd* editor = DesignStored("CUSTLIST");
  ASSERT_NE(nullptr, editor);
  ASSERT_TRUE(ClickPane(editor, 0));
  PressKey(VK_END);
  PumpInput();
  const int room = editor->StoredRoom();
  ASSERT_GT(room, 1000);
  ASSERT_TRUE(OpenClipboard(Frame()->Handle()));
  EmptyClipboard();
  const std::string filler(static_cast<size_t>(room), 'x');
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, filler.size() + 1);
  std::memcpy(GlobalLock(block), filler.c_str(), filler.size() + 1);
  GlobalUnlock(block);
  SetClipboardData(CF_TEXT, block);
  CloseClipboard();
  ReportElement* title = editor->GetReport()->ElementAt(0);
  const size_t before = title->GetText().size();
  ASSERT_TRUE(MakeForeground(Frame()->Handle()));
  PressKey('V', {VK_CONTROL});
  PumpInput();
  Pump();
  EXPECT_EQ(title->GetText().size(), before + filler.size());
  EXPECT_EQ(editor->StoredRoom(), 0);
  TypeText("y");
  PressKey('V', {VK_CONTROL});
  PumpInput();
  Pump();
  EXPECT_EQ(title->GetText().size(), before + filler.size());
  // Room made by Backspace takes one byte again.
  PressKey(VK_BACK);
  TypeText("yz");
  PumpInput();
  Pump();
  EXPECT_EQ(title->GetText().size(), before + filler.size());
  EXPECT_EQ(title->GetText().back(), 'y');

  ASSERT_TRUE(MakeForeground(Frame()->Handle()));
  PressKey(VK_F4);
  PumpInput();
  Pump();
  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
  EXPECT_EQ(editor->GetReport()->modified, 0);
  std::unique_ptr<Report> stored = StoredReport("CUSTLIST");
  ASSERT_NE(nullptr, stored);
  EXPECT_EQ(stored->ElementAt(0)->GetText(), title->GetText());
  CloseWith(editor, IDCANCEL);
}

// The sample's "Customer List of One State" without its start-up dialog's
// controls: its view still has the prompt WANTED that its detail's filter
// and its title read.
void DropStoredStartupControls(Database* database) {
  BtrieveTable reports(database, "_REPORTS");
  ASSERT_EQ(0, reports.Open(0));
  reports.FindKeyField(string("REPID"))->SetText("CUSTST");
  ASSERT_EQ(0, reports.Get(btr::kOpGetEqual, nullptr));
  Field* body = reports.FindField(string("REPORT"));
  std::vector<uint8_t> bytes(static_cast<size_t>(body->GetDataLength()));
  body->GetBytes(bytes.data(), static_cast<int>(bytes.size()));
  int status = 0;
  std::unique_ptr<Report> report =
      ReadReportStream(bytes.data(), bytes.size(), database, nullptr, nullptr, &status);
  ASSERT_TRUE(report);
  report->StartupDesign().clear();
  std::vector<uint8_t> stored;
  ASSERT_EQ(0, WriteReportStream(*report, database->GetId().c_str(), stored, nullptr));
  body->SetBytes(stored.data(), static_cast<int>(stored.size()));
  ASSERT_EQ(0, reports.Update(nullptr));
  reports.Close();
}

std::string Trimmed(Field* field) {
  char text[256] = "";
  if (field) field->GetText(text, sizeof text);
  std::string value = text;
  while (!value.empty() && value.back() == ' ') value.pop_back();
  return value;
}

HWND StartupDialogShown() { return FindWindowA("ReportStartupDialog", nullptr); }

void ClickMiddleOf(HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  ClickAt(Middle(r));
}

// A start-up dialog asking for a state is added to a customer report in
// the editor's Edit Report Startup Dialog: a combo box of the prompt WANTED
// from the design popup's New Combo Box (right button and keys), its field chosen in its attribute
// dialog and the box placed by a click, OK. Saved, closed and opened again,
// the report asks for the state and prints that state's customers only.
TEST_F(ReportEditorTest, AStartupDialogDesignedInTheEditorAsksForTheStateOfThePrint) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(TestPrinter::Install());
  ASSERT_NO_FATAL_FAILURE(DropStoredStartupControls(openDatabase));
  std::vector<std::pair<std::string, std::string>> customers;
  {
    BtrieveTable table(openDatabase, "CUSTOMER");
    ASSERT_EQ(0, table.Open(-2));
    for (int op = btr::kOpGetFirst; table.Get(op, nullptr) == 0; op = btr::kOpGetNext)
      customers.push_back(
          {Trimmed(table.FindField(string("NAME"))), Trimmed(table.FindField(string("STATE")))});
    table.Close();
  }
  ASSERT_GT(customers.size(), 2u);
  const std::string state = customers.back().second;
  ASSERT_NE(state, "OH");

  RepEditWnd* editor = DesignStored("CUSTST");
  ASSERT_NE(nullptr, editor);
  ASSERT_TRUE(MakeForeground(Frame()->Handle()));
  bool disabledTemplate = false;
  bool designOffered = false;
  DialogStep newCombo = {kStartupDesignOk, [&](HWND dialog) {
                           // The template's controls are shown disabled; OK and
                           // Cancel are the design's own.
                           disabledTemplate = !IsWindowEnabled(GetDlgItem(dialog, IDC_STARTUP_PAPER)) &&
                                              IsWindowEnabled(GetDlgItem(dialog, kStartupDesignOk));
                           auto* form = dynamic_cast<ReportStartupDialog*>(owl::Window::FromHandle(dialog));
                           designOffered = form && form->IsDesignMode() && form->Designer();
                           KeepScreen("startup-dialog-design-mode.png");
                           // The design popup, under the right button: Undo (greyed),
                           // Data View, New Edit Box, New Combo Box.
                           RECT inner;
                           GetClientRect(dialog, &inner);
                           const POINT at = ScreenPoint(dialog, 150, inner.bottom - 8);
                           MouseAt(at, MOUSEEVENTF_RIGHTDOWN);
                           for (int i = 0; i < 4; ++i) PressKey(VK_DOWN);
                           PressKey(VK_RETURN);
                           MouseAt(at, MOUSEEVENTF_RIGHTUP);
                         }};
  DialogStep field = {IDC_CTL_FIELD, [](HWND attributes) {
                        HWND list = GetDlgItem(attributes, IDC_CTL_FIELD);
                        const int wanted =
                            static_cast<int>(SendMessageA(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                          reinterpret_cast<LPARAM>("WANTED")));
                        SetFocus(list);
                        PressKey(VK_HOME);
                        for (int i = 0; i < wanted; ++i) PressKey(VK_DOWN);
                        // The title the field offers, on its left.
                        ClickMiddleOf(GetDlgItem(attributes, IDC_CTL_TITLE_LEFT));
                        ClickMiddleOf(GetDlgItem(attributes, IDOK));
                      }};
  DialogStep place = {kStartupDesignOk, [](HWND dialog) {
                        // Placed at the left of the author's area, under the strip.
                        ClickAtClient(dialog, POINT{90, 60});
                        ClickMiddleOf(GetDlgItem(dialog, kStartupDesignOk));
                      }};
  RunInput([&] { PostMessageA(editor->Handle(), WM_COMMAND, CM_EDIT_STARTUP_DIALOG, 0); },
           {newCombo, field, place},
           [&] { return editor->GetReport()->modified == 1 && !StartupDialogShown(); });
  EXPECT_TRUE(disabledTemplate);
  EXPECT_TRUE(designOffered);
  EXPECT_EQ(nullptr, StartupDialogShown());
  EXPECT_EQ(editor->GetReport()->modified, 1);

  // F4 saves into _REPORTS; the stored design holds the combo box.
  ASSERT_TRUE(MakeForeground(Frame()->Handle()));
  PressKey(VK_F4);
  PumpInput();
  Pump();
  std::unique_ptr<Report> stored = StoredReport("CUSTST");
  ASSERT_NE(nullptr, stored);
  std::vector<ControlDesc> controls;
  ASSERT_TRUE(ReadStartupControls(stored->StartupDesign(), stored->settings.StartupVersion(), &controls));
  ASSERT_EQ(controls.size(), 1u);
  EXPECT_EQ(controls[0].type, kControlCombo);
  EXPECT_EQ(controls[0].fieldName, "WANTED");
  EXPECT_EQ(controls[0].title, "State");
  CloseWith(editor, IDCANCEL);
  ASSERT_TRUE(Editors().empty());

  // Opened again from _REPORTS and printed: the dialog asks, the state is
  // chosen with the keys and Enter prints.
  editor = DesignStored("CUSTST");
  ASSERT_NE(nullptr, editor);
  TestPrinter::ClearJob();
  std::vector<std::string> items;
  DialogStep choose = {IDOK, [&](HWND dialog) {
                         HWND combo = GetFocus();
                         const int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
                         for (int i = 0; i < count; ++i) {
                           char text[64] = "";
                           SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i),
                                        reinterpret_cast<LPARAM>(text));
                           items.push_back(text);
                         }
                         KeepScreen("startup-dialog-designed-run.png");
                         const auto at = std::find(items.begin(), items.end(), state);
                         PressKey(VK_HOME);
                         for (auto item = items.begin(); item != at && at != items.end(); ++item)
                           PressKey(VK_DOWN);
                         PressKey(VK_RETURN);
                         (void)dialog;
                       }};
  RunInput([&] { PostMessageA(editor->Handle(), WM_COMMAND, CM_PRINT_REPORT_AGAIN, 0); }, {choose},
           [] { return !TestPrinter::LastJob().empty(); });
  EXPECT_NE(std::find(items.begin(), items.end(), state), items.end());
  const std::string text = TestPrinter::JobText();
  EXPECT_NE(text.find("Customers in " + state), std::string::npos) << text.substr(0, 400);
  for (const auto& [name, of] : customers) {
    if (of == state)
      EXPECT_NE(text.find(name), std::string::npos) << name;
    else
      EXPECT_EQ(text.find(name), std::string::npos) << name;
  }
  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
  CloseWith(editor, IDCANCEL);
}

}  // namespace
