// The envelope dialogs over a copy of the sample and of the program's
// _STYLES, driven by real keys and clicks: Envelope Style refusing a size
// or place that does not fit with its message and the focus on the edit,
// a listed envelope filling in its size and locking it, the preview laying
// nothing out for an envelope without width; Envelope Report's POSTNET
// switch taking the FIM with it; Print Envelopes switching an address off
// for the run only.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/Database.h"
#include "reportdesign/styles/EnvelopeReportDialog.h"
#include "reportdesign/styles/EnvelopeStyleDialog.h"
#include "reportdesign/styles/TvEnvWin.h"
#include "reports/model/Report.h"
#include "reports/model/ReportManager.h"
#include "resources/ResourceIds.h"
#include "services/messages/MessageBoxes.h"
#include "tests/reportdesign/SampleWithStyles.h"
#include "tests/services/DialogTestMain.h"
#include "tests/services/InputScript.h"
#include "tests/services/RealInput.h"
#include "tests/services/ScreenImage.h"

namespace {

std::string Text(HWND dialog, int id) {
  char text[128] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

std::string Message(int id) { return "MSG" + std::to_string(id); }

class EnvelopeDialogs : public SampleWithStyles {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SampleWithStyles::SetUp());
    TakeShownMessages();
  }

  std::unique_ptr<Report> Envelopes() {
    if (reports_->FindReport("CUSTENV", 0) != 0) return nullptr;
    return reports_->LoadReport();
  }

  // Runs the Envelope Style dialog on `style` with `act` in it; the
  // dialog's result.
  int RunStyleDialog(EnvelopeStyle* style, const std::function<void(HWND)>& act) {
    InputScript script;
    script.OnWindow("Envelope Style", act);
    script.Start();
    EnvelopeStyleDialog dialog(&MainWindow(), style, nullptr, reports_.get());
    const int result = dialog.Execute();
    script.Stop();
    EXPECT_TRUE(script.Finished());
    return result;
  }
};

TEST_F(EnvelopeDialogs, StyleRefusesWhatDoesNotFitWithItsMessageOnTheEdit) {
  struct Case {
    const char* title;
    int edit;
    const char* typed;
    int message;
  };
  const Case cases[] = {
      {"a width past 30 in", IDC_ENV_WIDTH, "31", IDS_PAGE_SIZE_RANGE},
      {"a height past 30 in", IDC_ENV_HEIGHT, "30.5", IDS_PAGE_SIZE_RANGE},
      {"a return address 9.6 in from the left of a 9.5 in envelope", IDC_ENV_RETURN_LEFT, "9.6",
       IDS_VALUE_OUT_OF_RANGE},
      {"a delivery address below the envelope", IDC_ENV_DELIVERY_TOP, "4.2", IDS_VALUE_OUT_OF_RANGE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    EnvelopeStyle style;
    const EnvelopeStyle before = style;
    std::vector<std::string> shown;
    bool focused = false;
    const int result = RunStyleDialog(&style, [&](HWND dialog) {
      TypeOver(dialog, c.edit, c.typed);
      PressKey(VK_RETURN);
      PumpInput();
      shown = TakeShownMessages();
      focused = GetFocus() == GetDlgItem(dialog, c.edit);
      PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(shown, std::vector<std::string>{Message(c.message)});
    EXPECT_TRUE(focused);
    EXPECT_TRUE(style.IsEqual(before));
  }
}

TEST_F(EnvelopeDialogs, AListedEnvelopeFillsInItsSizeAndOnlyACustomOneIsTyped) {
  EnvelopeStyle style;
  style.SetPaper(0, 6000, 3500);
  bool customEditable = false, listedEditable = true, laidOut = false;
  std::string width, height, returnLeft;
  bool shot = false;
  int whiteShown = 0, greyShown = 0, envelopeWidth = 0;
  const int result = RunStyleDialog(&style, [&](HWND dialog) {
    customEditable = Enabled(dialog, IDC_ENV_WIDTH) && Enabled(dialog, IDC_ENV_HEIGHT);
    HWND sizes = GetDlgItem(dialog, IDC_ENV_SIZE_LIST);
    const int index = static_cast<int>(SendMessageA(sizes, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                                    reinterpret_cast<LPARAM>("Envelope #10")));
    SetFocus(sizes);
    PressKey(VK_HOME);
    for (int i = 0; i < index; ++i) PressKey(VK_DOWN);
    PumpInput();
    width = Text(dialog, IDC_ENV_WIDTH);
    height = Text(dialog, IDC_ENV_HEIGHT);
    returnLeft = Text(dialog, IDC_ENV_RETURN_LEFT);
    listedEditable = Enabled(dialog, IDC_ENV_WIDTH) || Enabled(dialog, IDC_ENV_HEIGHT);
    auto* preview = dynamic_cast<TvEnvWin*>(owl::Window::FromHandle(GetDlgItem(dialog, TvEnvWin::kChildId)));
    laidOut = preview && preview->LaidOut();
    ScreenImage screen;
    shot = screen.Capture() && screen.WritePng(TAVRIN_BINARY_DIR "/envelope-style-dialog.png");
    if (preview && shot) {
      // The envelope as the screen shows it: white, with the grey stamp.
      const Rect& envelope = preview->EnvelopeRect();
      POINT corner = {envelope.left, envelope.top};
      ClientToScreen(preview->Handle(), &corner);
      const std::map<uint32_t, int> colours =
          screen.Colours(corner.x, corner.y, corner.x + envelope.Width(), corner.y + envelope.Height());
      whiteShown = colours.count(0xFFFFFF) ? colours.at(0xFFFFFF) : 0;
      greyShown = colours.count(0x808080) ? colours.at(0x808080) : 0;
      envelopeWidth = envelope.Width();
    }
    PressKey(VK_RETURN);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(customEditable);
  EXPECT_FALSE(listedEditable);
  EXPECT_EQ(width, "9.500");
  EXPECT_EQ(height, "4.125");
  EXPECT_EQ(returnLeft, "0.250");
  EXPECT_TRUE(laidOut);
  EXPECT_TRUE(shot);
  EXPECT_GT(envelopeWidth, 0);
  EXPECT_GT(whiteShown, greyShown);
  // The stamp is 0.875 by 1 in of the envelope's 9.5 by 4.125.
  EXPECT_GT(greyShown, whiteShown / 100);
  // Untitled, so OK asks nothing and the caller has the #10 envelope.
  EXPECT_TRUE(TakeShownMessages().empty());
  EXPECT_EQ(style.Width(), 9500);
  EXPECT_EQ(style.Height(), 4125);
  EXPECT_EQ(style.Item(kEnvelopeDelivery), (EnvelopeItem{1, 3167, 2750, 6333, 1375}));
}

// OK on a changed style that has a name asks first: saved to _STYLES, or
// kept with the report alone as an untitled style. Regression: a place
// typed and confirmed with Enter was never announced by its edit, so the
// style did not count as changed; OK asked nothing and the report kept the
// change under the stored style's name, which loading replaces.
TEST_F(EnvelopeDialogs, OkOnAChangedNamedStyleAsksWhereTheChangeGoes) {
  struct Case {
    const char* title;
    bool applyOnly;
    const char* name;
    int storedLeft;
  };
  const Case cases[] = {{"saved", false, "Envelope Test", 500}, {"this report only", true, "", 250}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    reports_->DeleteStyle("Envelope Test");
    EnvelopeStyle named;
    named.SetName("Envelope Test");
    ASSERT_EQ(1, reports_->SaveStyle(&named, 1));
    std::string listed, askedFor;
    QueueAnswers({kAnswerYes});
    InputScript script;
    script.OnWindow("Envelope Style", [&](HWND dialog) {
      PumpInput();
      listed = Text(dialog, IDC_ENV_STYLE_LIST);
      TypeOver(dialog, IDC_ENV_RETURN_LEFT, "0.5");
      PressKey(VK_RETURN);
    });
    script.OnWindow("Report Style Changed", [&](HWND dialog) {
      askedFor = Text(dialog, IDC_STYLE_NAME);
      SetFocus(GetDlgItem(dialog, IDC_STYLE_SAVE_CHANGES));
      if (c.applyOnly) PressKey(VK_DOWN);
      PressKey(VK_RETURN);
    });
    script.Start();
    EnvelopeStyle style;
    style.Assign(named);
    EnvelopeStyleDialog dialog(&MainWindow(), &style, nullptr, reports_.get());
    EXPECT_EQ(IDOK, dialog.Execute());
    script.Stop();
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(listed, "Envelope Test");
    EXPECT_EQ(askedFor, "Envelope Test");
    // Saving an existing style asks before replacing it.
    const std::vector<std::string> asked = TakeShownMessages();
    EXPECT_EQ(asked.size(), c.applyOnly ? 0u : 1u);
    EXPECT_EQ(style.Name(), c.name);
    EXPECT_EQ(style.Item(kEnvelopeReturn).x, 500);
    std::unique_ptr<ReportStyle> stored = reports_->LoadStyle("Envelope Test");
    ASSERT_NE(nullptr, stored);
    EXPECT_EQ(dynamic_cast<EnvelopeStyle&>(*stored).Item(kEnvelopeReturn).x, c.storedLeft);
  }
  reports_->DeleteStyle("Envelope Test");
}

TEST_F(EnvelopeDialogs, ThePreviewLaysNothingOutForAnEnvelopeWithoutWidth) {
  EnvelopeStyle style;
  style.SetPaper(0, 0, 4125);
  bool laidOut = true, exists = false;
  RunStyleDialog(&style, [&](HWND dialog) {
    auto* preview = dynamic_cast<TvEnvWin*>(owl::Window::FromHandle(GetDlgItem(dialog, TvEnvWin::kChildId)));
    exists = preview != nullptr;
    laidOut = preview && preview->LaidOut();
    PressKey(VK_ESCAPE);
  });
  EXPECT_TRUE(exists);
  EXPECT_FALSE(laidOut);
}

TEST_F(EnvelopeDialogs, SwitchingPostnetOffTakesTheFimWithIt) {
  std::unique_ptr<Report> report = Envelopes();
  ASSERT_NE(nullptr, report);
  bool fimOn = false, fimAfterOn = true, fimAfterEnabled = true;
  InputScript script;
  script.OnWindow("Envelope Report", [&](HWND dialog) {
    ClickControl(GetDlgItem(dialog, IDC_ENV_FIM));
    PumpInput();
    fimOn = Ticked(dialog, IDC_ENV_FIM);
    ClickControl(GetDlgItem(dialog, IDC_ENV_POSTNET));
    PumpInput();
    fimAfterOn = Ticked(dialog, IDC_ENV_FIM);
    fimAfterEnabled = Enabled(dialog, IDC_ENV_FIM);
    ClickControl(GetDlgItem(dialog, IDOK));
  });
  script.Start();
  int fontsChanged = 0;
  EnvelopeReportDialog dialog(&MainWindow(), IDD_ENVELOPE_REPORT, *report, false, &fontsChanged,
                              reports_.get());
  EXPECT_EQ(IDOK, dialog.Execute());
  script.Stop();
  EXPECT_TRUE(script.Finished());
  EXPECT_TRUE(fimOn);
  EXPECT_FALSE(fimAfterOn);
  EXPECT_FALSE(fimAfterEnabled);
  EXPECT_EQ(report->GetEnvelopeStyle()->Item(kEnvelopePostnet), EnvelopeItem());
  EXPECT_EQ(report->GetEnvelopeStyle()->Item(kEnvelopeFim), EnvelopeItem());
  EXPECT_EQ(report->FindElement("POSTNET")->IsEnabled(), 0);
}

TEST_F(EnvelopeDialogs, PrintEnvelopesSwitchesOffOnlyWhatTheStyleHas) {
  std::unique_ptr<Report> report = Envelopes();
  ASSERT_NE(nullptr, report);
  std::vector<bool> enabled;
  std::string description;
  InputScript script;
  script.OnWindow("Print Envelopes", [&](HWND dialog) {
    for (int id : {IDC_ENV_RETURN, IDC_ENV_DELIVERY, IDC_ENV_MESSAGE}) enabled.push_back(Enabled(dialog, id));
    description = Text(dialog, IDC_ENV_DESCRIPTION);
    ClickControl(GetDlgItem(dialog, IDC_ENV_DELIVERY));
    ClickControl(GetDlgItem(dialog, IDOK));
  });
  script.Start();
  EnvelopeReportDialog dialog(&MainWindow(), IDD_PRINT_ENVELOPES, *report, true, nullptr, reports_.get());
  EXPECT_EQ(IDOK, dialog.Execute());
  script.Stop();
  EXPECT_TRUE(script.Finished());
  // The sample's envelopes have no message to switch off.
  EXPECT_EQ(enabled, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(description, "Custom Size (4.125 x 9.5)");
  const EnvelopeStyle& used = *report->GetEnvelopeStyle();
  EXPECT_EQ(used.Item(kEnvelopeDelivery).enabled, 0);
  EXPECT_EQ(report->FindElement("Delivery Address")->IsEnabled(), 0);
  // Nothing left to code: no bar code on the envelope either.
  EXPECT_EQ(used.Item(kEnvelopePostnet), EnvelopeItem());
  EXPECT_EQ(report->modified, 0);
}

}  // namespace
