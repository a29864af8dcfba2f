// ListSource feeding a real "ScrollWindow" from a table file under Xvfb:
// the rows it answers, type-ahead search in its modes, and the keys and the
// scroll bar moving the selection, with the notifications in their order.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "services/settings/SettingsStore.h"
#include "controls/scrollwindow/ListSource.h"
#include "controls/scrollwindow/ScrollWindow.h"
#include "db/fields/Field.h"
#include "tests/services/TextIniFile.h"
#include "tests/controls/ListOwner.h"
#include "tests/db/PeopleFixture.h"

namespace {

using Log = std::vector<std::string>;

// Rows of name and city.
class PeopleSource : public ListSource {
 public:
  using ListSource::ListSource;
  int FormatRow(ScrollRow* row) override {
    rowText_.Assign(table_->FindField("NAME")->TextOf().c_str());
    rowText_.Append(separator_);
    rowText_.Append(table_->FindField("CITY")->TextOf().c_str());
    row->text = rowText_.Text();
    return rowText_.Length();
  }
};

class ListSourceTest : public PeopleFixture {
 protected:
  void SetUp() override {
    PeopleFixture::SetUp();
    InsertSix();
    std::unique_ptr<BtrieveTable> writer = NewTable();
    ASSERT_EQ(writer->Open(0), 0);
    ASSERT_EQ(Insert(*writer, {"Sanders", "Miami", nullptr, nullptr, nullptr, nullptr, nullptr}), 0);
    ASSERT_EQ(Insert(*writer, {"Stone", "Boston", nullptr, nullptr, nullptr, nullptr, nullptr}), 0);
    writer->Close();
    ini = std::make_unique<TextIniFile>(dir.File("TAVRIN.INI"));
    settings = std::make_unique<SettingsStore>("Tavrin", *ini);
    table = NewTable();
  }
  void TearDown() override {
    owner.reset();
    source.reset();
    table.reset();
  }

  // The list over the table in index order, loaded from the first record,
  // with `rows` rows of the system font.
  void Show(int keyNav = kKeyNavProgressive, int index = 0, int rows = 12) {
    // Regression: the store refused KeyNav 9, so the list ran with the
    // value before it.
    ASSERT_EQ(settings->SetInt(kKeyNav, keyNav), 1);
    table->SetIndex(index);
    ASSERT_EQ(table->Open(0), 0);
    owner.reset();
    source = std::make_unique<PeopleSource>(table.get(), nullptr, settings.get());
    owner = std::make_unique<ListOwner>();
    owner->source = [this](UINT message, WPARAM wParam, LPARAM lParam) {
      return source->HandleRequest(message, wParam, reinterpret_cast<ScrollRow*>(lParam));
    };
    owner->notice = [this](int code) { source->Notify(code); };
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    TEXTMETRICA metrics;
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    list = owner->CreateList(WS_VSCROLL | SWS_WANTCHARS, 300,
                             rows * (metrics.tmHeight + metrics.tmExternalLeading) + 2);
    ASSERT_NE(list, nullptr);
    source->SetWindow(list);
    SendMessageA(list, SWM_RELOAD, 0, 0);
    owner->Take();
  }

  std::string NameAt(LRESULT key) {
    if (key == kNoKey || table->GetDirect(static_cast<int32_t>(key), 0) != 0) return "-";
    return Value(*table, "NAME");
  }
  std::string Selected() { return NameAt(SendMessageA(list, SWM_GETCURKEY, 0, 0)); }
  std::string Top() { return NameAt(SendMessageA(list, SWM_GETTOPKEY, 0, 0)); }
  void Type(const char* text) {
    for (const char* c = text; *c; ++c) SendMessageA(list, WM_CHAR, static_cast<unsigned char>(*c), 1);
    ListOwner::Pump();
  }
  void Key(WPARAM vk) {
    SendMessageA(list, WM_KEYDOWN, vk, 1);
    ListOwner::Pump();
  }
  // The owner's log without the data requests.
  Log Notices() {
    Log notices;
    for (const std::string& entry : owner->Take())
      if (entry.compare(0, 3, "GET") != 0) notices.push_back(entry);
    return notices;
  }

  std::unique_ptr<TextIniFile> ini;
  std::unique_ptr<SettingsStore> settings;
  std::unique_ptr<BtrieveTable> table;
  std::unique_ptr<PeopleSource> source;
  std::unique_ptr<ListOwner> owner;
  HWND list = nullptr;
};

TEST_F(ListSourceTest, RowsComeFromTheTableInIndexOrder) {
  Show();
  EXPECT_EQ(Selected(), "Adams");
  SendMessageA(list, WM_KEYDOWN, VK_END, 1);
  EXPECT_EQ(Selected(), "Stone");
  EXPECT_EQ(Top(), "Adams");
  EXPECT_EQ(SendMessageA(list, SWM_FINDKEY, 0, SendMessageA(list, SWM_GETCURKEY, 0, 0)), 7);
}

TEST_F(ListSourceTest, ProgressiveSearchFindsTheRecord) {
  Show();
  Type("s");
  EXPECT_EQ(Selected(), "Sanders");
  EXPECT_EQ(Notices(), (Log{"CHAR s", "SELCHANGE"}));
  Type("m");
  EXPECT_EQ(Selected(), "Smith");
  EXPECT_STREQ(source->TypedText(), "sm");
  Type("\b");
  EXPECT_EQ(Selected(), "Sanders");
  // Space empties the typed text and searches nothing.
  Type(" ");
  EXPECT_STREQ(source->TypedText(), "");
  EXPECT_EQ(Selected(), "Sanders");
  Type("z");
  EXPECT_EQ(Selected(), "Sanders");
}

// The word is typed before the selection notices of its searches arrive:
// those notices keep the typed text.
TEST_F(ListSourceTest, CommaSetsTheNextKeyField) {
  Show(kKeyNavProgressive, 1);  // CITY, NAME
  Type("zurich");
  EXPECT_EQ(Selected(), "Evans");
  Type(",s");
  EXPECT_EQ(Selected(), "Smith");
}

TEST_F(ListSourceTest, SingleKeySearchStepsThroughTheInitial) {
  Show(kKeyNavSingleKey);
  const struct {
    const char* key;
    const char* selected;
  } presses[] = {{"s", "Sanders"}, {"S", "Smith"}, {"s", "Stone"},
                 {"s", "Sanders"}, {"b", "Baker"}, {"b", "Baker"}};
  for (const auto& press : presses) {
    Type(press.key);
    EXPECT_EQ(Selected(), press.selected) << press.key;
  }
}

TEST_F(ListSourceTest, NoTypeAheadWhenSwitchedOff) {
  for (int keyNav : {kKeyNavOff, kKeyNavBeep}) {
    Show(keyNav);
    Type("s");
    EXPECT_EQ(Selected(), "Adams") << keyNav;
    EXPECT_EQ(Notices(), (Log{"CHAR s"}));
    EXPECT_STREQ(source->TypedText(), "");
    table->Close();
  }
}

TEST_F(ListSourceTest, ArrowKeyStartsANewSearchText) {
  Show();
  Type("s");
  Key(VK_DOWN);
  EXPECT_EQ(Selected(), "Smith");
  Type("a");
  EXPECT_EQ(Selected(), "Adams");
}

// A search that found the record already selected made no selection change,
// so the flag that keeps the typed text stayed set and the next arrow key
// did not start a new search text ("sa" then "sad" found nothing).
TEST_F(ListSourceTest, SearchThatKeepsTheSelectionDoesNotKeepTheTextPastTheNextMove) {
  Show();
  Type("sa");
  EXPECT_EQ(Selected(), "Sanders");
  Key(VK_DOWN);
  Type("d");
  EXPECT_EQ(Selected(), "Davis");
}

TEST_F(ListSourceTest, KeysAndScrollBarMoveOverTheTable) {
  Show(kKeyNavProgressive, 0, 3);
  EXPECT_EQ(Top(), "Adams");
  Key(VK_DOWN);
  Key(VK_DOWN);
  EXPECT_EQ(Notices(), (Log{"SELCHANGE", "SELCHANGE"}));
  Key(VK_DOWN);
  EXPECT_EQ(Selected(), "Davis");
  EXPECT_EQ(Top(), "Baker");
  EXPECT_EQ(Notices(), (Log{"FETCHBEGIN", "FETCHEND", "SELCHANGE"}));
  SendMessageA(list, WM_VSCROLL, SB_PAGEDOWN, 0);
  ListOwner::Pump();
  EXPECT_EQ(Top(), "Davis");
  EXPECT_EQ(Selected(), "Davis");
  EXPECT_EQ(GetScrollPos(list, SB_VERT), 1);
  EXPECT_EQ(Notices(), (Log{"FETCHBEGIN", "FETCHEND"}));
  SendMessageA(list, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 2), 0);
  EXPECT_EQ(Top(), "Sanders");
  EXPECT_EQ(GetScrollPos(list, SB_VERT), 2);
  Key(VK_HOME);
  EXPECT_EQ(Selected(), "Adams");
  EXPECT_EQ(GetScrollPos(list, SB_VERT), 0);
  EXPECT_EQ(Notices(), (Log{"FETCHBEGIN", "FETCHEND", "FETCHBEGIN", "FETCHEND", "SELCHANGE"}));
}

}  // namespace
