// The numeric edit as a window under Xvfb: typed text taken over on focus
// loss, the spin messages, and the notifications its parent receives.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "controls/numeric/NumericEdit.h"
#include "platform/owl/Window.h"

namespace {

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// A parent that keeps the numeric edit's own notification codes.
class Parent : public owl::Window {
 public:
  Parent() : owl::Window(nullptr, "Numeric edit") {
    attr.x = 10;
    attr.y = 10;
    attr.w = 300;
    attr.h = 200;
  }
  // Keeps the two codes from the base class; other messages take their normal way.
  void DefChildProc(owl::Message& msg) override {
    WORD code = static_cast<WORD>(msg.NotifyCode());
    if (msg.message == WM_COMMAND && (code == kNumericChanged || code == kNumericInvalid)) {
      codes.push_back(code);
      return;
    }
    owl::Window::DefChildProc(msg);
  }
  NumericEdit* edit = nullptr;
  std::vector<WORD> codes;
};

class NumericEditTest : public testing::Test {
 protected:
  // Values are whole numbers in units of the last decimal: 150 with 2 decimals is 1.50. The edit
  // is constructed before the parent's Create, which makes both windows.
  NumericEdit* Make(int32_t value, int32_t step, int decimals, int32_t min, int32_t max) {
    parent_.edit = new NumericEdit(&parent_, 500, value, step, decimals, min, max, 10, 10, 120, 22);
    EXPECT_TRUE(parent_.Create());
    Pump();
    return parent_.edit;
  }
  std::string Text() const { return parent_.edit->GetCaption(); }
  // Replaces the text as typing would: select all, then the characters.
  void Type(const char* text) {
    HWND edit = parent_.edit->Handle();
    SendMessageA(edit, EM_SETSEL, 0, -1);
    // The backspace deletes the selection, so the old text is gone even when no characters follow.
    SendMessageA(edit, WM_CHAR, VK_BACK, 0);
    for (const char* c = text; *c; ++c) SendMessageA(edit, WM_CHAR, static_cast<BYTE>(*c), 0);
  }
  // Sent directly, so the test does not depend on which window really has the focus.
  void LeaveControl() { SendMessageA(parent_.edit->Handle(), WM_KILLFOCUS, 0, 0); }
  void Spin(int code) { SendMessageA(parent_.edit->Handle(), WM_VSCROLL, code, 0); }
  void TearDown() override {
    if (parent_.Handle()) DestroyWindow(parent_.Handle());
    Pump();
  }

  Parent parent_;
};

TEST_F(NumericEditTest, ShowsDecimalsAndSuffixAndTakesOverTypedText) {
  NumericEdit* edit = Make(150, 1, 2, 0, 100000);
  edit->SetUnitSuffix("in");
  edit->SetValue(150, false);
  EXPECT_EQ(Text(), "1.50 in");
  Type("0.29");
  LeaveControl();
  // In floating point 0.29 times 100 comes out just under 29, so cutting off the fraction would
  // give 28.
  EXPECT_EQ(edit->Value(), 29);
  EXPECT_EQ(Text(), "0.29 in");
  Pump();
  EXPECT_EQ(parent_.codes, std::vector<WORD>{kNumericChanged}) << "flag 0x01 is on by default";
  parent_.codes.clear();
  Type("12a4");
  // The letter drops out, leaving 124, which is 12400 with two decimals.
  EXPECT_EQ(edit->ReadValue(false), 12400);
  EXPECT_DOUBLE_EQ(edit->GetRealValue(), 124.0);
  // Despite its name, the flag also governs the report of a valid change on focus loss.
  edit->SetFlags(kNumReportInvalid, false);
  Type("3");
  LeaveControl();
  EXPECT_EQ(edit->Value(), 300);
  Pump();
  EXPECT_TRUE(parent_.codes.empty()) << "without flag 0x01 nothing is reported";
}

TEST_F(NumericEditTest, InvalidEntryOnFocusLossIsReportedAndKeepsTheValue) {
  NumericEdit* edit = Make(10, 1, 0, 0, 50);
  edit->SetFlags(kNumReportInvalid, true);
  Type("75");
  LeaveControl();
  // Checked without pumping: the report must have arrived by the time the focus message returns.
  EXPECT_EQ(parent_.codes, std::vector<WORD>{kNumericInvalid});
  EXPECT_EQ(edit->Value(), 10);
  EXPECT_EQ(Text(), "75") << "the typed text stays for the user to correct";
  // A typed number far beyond 32 bits is invalid, not a wrapped value.
  Type("99999999999999999999999999");
  LeaveControl();
  EXPECT_EQ(parent_.codes.size(), 2u);
  EXPECT_EQ(edit->Value(), 10);
}

TEST_F(NumericEditTest, SpinByStepNotifiesWithFlagAndBeepsAtTheEnd) {
  NumericEdit* edit = Make(0, 5, 0, 0, 12);
  std::vector<std::string> shown;
  // From 0 in steps of 5 the third spin would reach 15 and stops at the maximum of 12; the fourth
  // cannot move and is refused.
  for (int i = 0; i < 4; ++i) {
    Spin(SB_LINEUP);
    shown.push_back(Text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"5", "10", "12", "12"}));
  Pump();
  EXPECT_EQ(parent_.codes, (std::vector<WORD>{0x60, 0x60, 0x60})) << "the refused step posts nothing";
  Spin(SB_LINEDOWN);
  // A spin goes to the next multiple of the step, so 12 goes down to 10, not 7. In the same way a
  // typed 7 goes up to 10 and down to 5.
  EXPECT_EQ(edit->Value(), 10);
  // A scroll code other than line up or line down, here the thumb position, leaves the value
  // alone.
  Spin(SB_THUMBPOSITION);
  EXPECT_EQ(edit->Value(), 10);
  // Typed text is where the spin starts from.
  Type("7");
  Spin(SB_LINEUP);
  EXPECT_EQ(edit->Value(), 10);
  Type("7");
  Spin(SB_LINEDOWN);
  EXPECT_EQ(edit->Value(), 5);

  Pump();
  parent_.codes.clear();
  edit->SetFlags(kNumNotifySpin, false);
  Spin(SB_LINEUP);
  Pump();
  EXPECT_TRUE(parent_.codes.empty());
}

TEST_F(NumericEditTest, SpinThroughTheListAndRefuseAStepOfZero) {
  NumericEdit* edit = Make(3, 0, 0, 0, 100);
  Spin(SB_LINEUP);
  EXPECT_EQ(edit->Value(), 3) << "no step, no list: the spin is refused";
  int32_t list[] = {1, 2, 5, 10};
  edit->SetValueList(4, list);
  // The value need not be in the list: from 3, up takes the next larger entry, 5, and down the
  // next smaller, 2. At the last entry, 10, up changes nothing.
  Spin(SB_LINEUP);
  EXPECT_EQ(edit->Value(), 5);
  edit->SetValue(3, false);
  Spin(SB_LINEDOWN);
  EXPECT_EQ(edit->Value(), 2);
  edit->SetValue(10, false);
  Spin(SB_LINEUP);
  EXPECT_EQ(edit->Value(), 10);
}

TEST_F(NumericEditTest, SetValueNotifiesOnlyAChange) {
  NumericEdit* edit = Make(4, 1, 0, 0, 1000);
  // The result tells whether the value was accepted, not whether it changed: the same value gives
  // 1 but no notification, and one above the maximum gives 0 and leaves the text.
  EXPECT_EQ(edit->SetValue(4, true), 1);
  Pump();
  EXPECT_TRUE(parent_.codes.empty());
  EXPECT_EQ(edit->SetValue(1001, true), 0);
  EXPECT_EQ(Text(), "4");
  EXPECT_EQ(edit->SetValue(6, true), 1);
  Pump();
  EXPECT_EQ(parent_.codes, std::vector<WORD>{kNumericChanged});
  // With no decimals, 7.4 is stored as 7.
  EXPECT_EQ(edit->SetRealValue(7.4, false), 1);
  EXPECT_EQ(edit->Value(), 7);
  EXPECT_EQ(edit->Configure(250, 2, "mm", false), 250);
  EXPECT_EQ(Text(), "2.50") << "Configure copies the suffix but does not show it";
}

}  // namespace
