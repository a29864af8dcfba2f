// The style list of the label and envelope dialogs over the sample's
// _STYLES: one category (and type) listed after its extra entry, the
// table's order and filter left as they were, and a style selected by its
// whole name, never by a name it begins.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "db/Database.h"
#include "platform/owl/Window.h"
#include "reportdesign/styles/StyleComboBox.h"
#include "reports/model/ReportManager.h"
#include "tests/base/TempDir.h"
#include "tests/reports/SampleOnPrinter.h"
#include "tests/services/DialogTestMain.h"

namespace {

constexpr int kComboId = 139;
const char* const kNames[] = {"Avery 5160 Large", "Avery 5160", "Pin 1 inch", "Business 10"};

class StyleList : public SampleOnPrinter {
 protected:
  void SetUp() override {
    // The program's style table lives in its directory, which the sample's
    // copy stands for.
    std::error_code error;
    std::filesystem::copy_file(TAVRIN_STYLES_TABLE, Dir().File("_STYLES.DBF"),
                               std::filesystem::copy_options::skip_existing, error);
    ASSERT_FALSE(error) << error.message();
    db_ = OpenSample();
    ASSERT_TRUE(db_->IsOpen());
    reports_ = std::make_unique<ReportManager>(&MainWindow());
    reports_->SetDatabase(db_.get());
    ASSERT_NE(nullptr, reports_->GetStyleTable());
    for (const char* name : kNames) reports_->DeleteStyle(name);
    // The longer name first, so that a search by prefix would find it.
    for (const char* name : {kNames[0], kNames[1]}) {
      LabelStyle style;
      style.SetName(name);
      ASSERT_EQ(1, reports_->SaveStyle(&style, 1));
    }
    LabelStyle pin;
    pin.SetName(kNames[2]);
    pin.SetType(kLabelPinFeed);
    ASSERT_EQ(1, reports_->SaveStyle(&pin, 1));
    EnvelopeStyle envelope;
    envelope.SetName(kNames[3]);
    ASSERT_EQ(1, reports_->SaveStyle(&envelope, 1));
    host_ = std::make_unique<owl::Window>(nullptr, "Styles");
    host_->attr.style = WS_POPUP | WS_VISIBLE;
    host_->attr.w = 300;
    host_->attr.h = 200;
    combo_ = new StyleComboBox(host_.get(), kComboId, 10, 10, 250, 150, reports_.get());
    ASSERT_TRUE(host_->Create());
  }
  void TearDown() override {
    host_.reset();
    if (reports_)
      for (const char* name : kNames) reports_->DeleteStyle(name);
    if (reports_) reports_->SetDatabase(nullptr);
    reports_.reset();
    db_.reset();
  }

  std::vector<std::string> Listed() const {
    std::vector<std::string> names;
    for (int i = 0; i < combo_->GetCount(); ++i) names.push_back(combo_->GetString(i));
    return names;
  }
  // What the box shows as chosen.
  std::string Shown() const {
    char text[80] = "";
    GetWindowTextA(combo_->Handle(), text, sizeof text);
    return text;
  }
  // Whether the host was told of a changed selection since the last call.
  bool SelectionChangeTold() const {
    MSG msg;
    bool told = false;
    while (PeekMessageA(&msg, host_->Handle(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
      told = told || (LOWORD(msg.wParam) == kComboId && HIWORD(msg.wParam) == CBN_SELCHANGE);
    return told;
  }

  std::unique_ptr<Database> db_;
  std::unique_ptr<ReportManager> reports_;
  std::unique_ptr<owl::Window> host_;
  StyleComboBox* combo_ = nullptr;
};

TEST_F(StyleList, ListsOneKindAfterItsExtraEntryAndSelectsByWholeName) {
  combo_->Fill(kStyleLabel, kLabelSheet, "(untitled)");
  std::vector<std::string> listed = Listed();
  ASSERT_FALSE(listed.empty());
  EXPECT_EQ(listed[0], "(untitled)");
  const std::set<std::string> sheets(listed.begin() + 1, listed.end());
  EXPECT_EQ(sheets.count("Avery 5160 Large"), 1u);
  EXPECT_EQ(sheets.count("Avery 5160"), 1u);
  EXPECT_EQ(sheets.count("Pin 1 inch"), 0u) << "a pin-feed style";
  EXPECT_EQ(sheets.count("Business 10"), 0u) << "an envelope style";
  // The table is ordered by name again and unfiltered.
  EXPECT_EQ(0, reports_->FindStyle("Business 10"));

  combo_->SelectStyle("Avery 5160", true);
  EXPECT_EQ(Shown(), "Avery 5160");
  EXPECT_TRUE(SelectionChangeTold());
  combo_->SelectStyle("AVERY 5160 LARGE", false);
  EXPECT_EQ(Shown(), "Avery 5160 Large");
  EXPECT_FALSE(SelectionChangeTold());
  // A name that only begins a listed one takes the extra entry.
  combo_->SelectStyle("Avery", false);
  EXPECT_EQ(Shown(), "(untitled)");

  combo_->Fill(kStyleLabel, -1, nullptr);
  listed = Listed();
  const std::set<std::string> labels(listed.begin(), listed.end());
  EXPECT_EQ(labels.count("Pin 1 inch"), 1u);
  EXPECT_EQ(labels.count("Business 10"), 0u);
  EXPECT_EQ(labels.count("(untitled)"), 0u);
  // Without an extra entry nothing is chosen for an unknown name.
  combo_->SelectStyle("Avery", false);
  EXPECT_EQ(combo_->GetSelIndex(), CB_ERR);
  EXPECT_EQ(Shown(), "");
}

}  // namespace
