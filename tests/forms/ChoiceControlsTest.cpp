// The lists of combo boxes and the values of check boxes, filled from the
// valid values a form answers for their fields, and the command a push
// button carries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/dictionary/DataDictionary.h"
#include "forms/controls/CheckValues.h"
#include "forms/controls/ComboValues.h"
#include "designs/ControlDesc.h"
#include "forms/records/ValidValues.h"
#include "tests/base/TempDir.h"
#include "tests/forms/EntryDatabase.h"

namespace {

TEST(ComboValuesTest, ItemsByDisplayModeKeepEachCodeWithItsDescription) {
  TempDir dir;
  MakeEntryDatabase(dir.Path());
  DataDictionary dictionary(dir.Path(), nullptr);
  ASSERT_EQ(dictionary.Open(dir.File("ENTRY").c_str(), kDdRead), 0);
  std::vector<ValidValue> values;
  ASSERT_EQ(GetValidValues(dictionary, "ENTRY", "CODE", values), 1);

  struct Case {
    uint32_t flags;
    bool required;
    std::vector<std::string> items;
  } cases[] = {
      {0, false, {"AB", "SJ", "X"}},
      {kComboDescriptions, true, {"Able", "Smith, John", "X"}},
      {kComboDescriptions, false, {"  n/a", "Able", "Smith, John", "X"}},
      {kComboCodeAndDescription, false, {"  n/a", "AB (Able)", "SJ (Smith, John)", "X (X)"}},
  };
  for (const Case& c : cases) {
    ComboValues combo;
    combo.Fill(values, c.flags, c.required);
    EXPECT_EQ(combo.Items(), c.items) << c.flags << c.required;
    EXPECT_EQ(combo.Codes(), (std::vector<std::string>{"AB", "SJ", "X"}));
    size_t widest = 0;
    for (const std::string& item : c.items) widest = std::max(widest, item.size());
    EXPECT_EQ(combo.WidestText(), widest);
  }
}

TEST(ComboValuesTest, SelectionAndStoredCodeInDescriptionModes) {
  const std::vector<ValidValue> values = {
      {"A", "Apple"}, {"B", "Smith, John"}, {"ABCDEFGHIJKLMNOPQR", "Long code"}};
  ComboValues optional;
  optional.Fill(values, kComboDescriptions, false);
  // The code of "Smith, John" is B, not a piece of a joined text.
  EXPECT_EQ(optional.SelectionFor("b"), 2);
  EXPECT_EQ(optional.CodeAt(2), "B");
  // Not among the codes, or empty: "  n/a", which stores an empty code.
  EXPECT_EQ(optional.SelectionFor("Z"), 0);
  EXPECT_EQ(optional.SelectionFor(""), 0);
  EXPECT_EQ(optional.CodeAt(0), "");
  EXPECT_EQ(optional.CodeAt(-1), "");
  EXPECT_EQ(optional.CodeAt(4), "");
  // A code longer than 16 characters is stored cut.
  EXPECT_EQ(optional.CodeAt(3), "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(optional.SelectionFor("ABCDEFGHIJKLMNOP"), 3);

  ComboValues required;
  required.Fill(values, kComboCodeAndDescription, true);
  EXPECT_FALSE(required.HasEmptyItem());
  EXPECT_EQ(required.SelectionFor("Z"), -1);
  EXPECT_EQ(required.SelectionFor("A"), 0);
  EXPECT_EQ(required.CodeAt(0), "A");
  EXPECT_EQ(required.Items()[0], "A (Apple)");

  // A field without codes: nothing but "  n/a" where it belongs.
  ComboValues none;
  none.Fill({}, kComboDescriptions, false);
  EXPECT_EQ(none.Items(), std::vector<std::string>{"  n/a"});
}

// Code mode used to select by the list's prefix search alone: an empty
// value matched the first code and a value that matched nothing kept the
// previous record's selection, so storing wrote a code the record never
// held. The equal code comes first, then a code the value begins.
TEST(ComboValuesTest, SelectionInCodeMode) {
  const std::vector<ValidValue> values = {{"NET10", "Net 10"}, {"NET1", "Net 1"}, {"COD", "Cash"}};
  ComboValues codes;
  codes.Fill(values, 0, false);
  EXPECT_FALSE(codes.HasEmptyItem());
  struct Case {
    const char* value;
    int selection;
  } cases[] = {
      {"NET1", 1}, {"net10", 0}, {"cod", 2}, {"NE", 0}, {"C", 2}, {"", -1}, {"X", -1}, {"CODE", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(codes.SelectionFor(c.value), c.selection) << c.value;
    EXPECT_EQ(codes.CodeAt(c.selection), c.selection < 0 ? "" : values[static_cast<size_t>(c.selection)].code)
        << c.value;
  }
}

TEST(CheckValuesTest, TheSetGivesTheCheckedAndUncheckedValues) {
  struct Case {
    std::vector<ValidValue> values;
    const char* checked;
    const char* unchecked;
  } cases[] = {
      {{{"SET", "YN"}}, "Y", "N"},
      {{{"SET", "X"}}, "X", ""},
      {{{"SET", "ABC"}}, "", ""},
      {{{"SET", ""}}, "", ""},
      {{{"Y", "Yes"}, {"N", "No"}}, "", ""},
      {{}, "", ""},
  };
  for (const Case& c : cases) {
    CheckValues check;
    check.Take(c.values);
    EXPECT_EQ(check.checked, c.checked);
    EXPECT_EQ(check.unchecked, c.unchecked);
  }

  CheckValues yesNo;
  yesNo.Take({{"SET", "YN"}});
  EXPECT_TRUE(yesNo.IsChecked("Y"));
  EXPECT_FALSE(yesNo.IsChecked("y"));
  bool null = true;
  EXPECT_EQ(yesNo.TextFor(false, null), "N");
  EXPECT_FALSE(null);

  CheckValues single;
  single.Take({{"SET", "X"}});
  EXPECT_EQ(single.TextFor(true, null), "X");
  EXPECT_FALSE(null);
  single.TextFor(false, null);
  EXPECT_TRUE(null);

  // Without a set the box is checked exactly for an empty text.
  CheckValues unset;
  EXPECT_TRUE(unset.IsChecked(""));
  EXPECT_EQ(unset.TextFor(true, null), "");
  EXPECT_FALSE(null);
}

TEST(ButtonCommandTest, TheFieldNameHoldsTheCommandNumber) {
  struct Case {
    const char* fieldName;
    int command;
  } cases[] = {
      {"310", 310},
      {"322", 322},
      {"301", 301},
      {"", 0},
      {"Next", 0},
      {"-5", 0},
      // Non-digits anywhere, and numbers that no button command has, are no
      // command: the button's id would otherwise fire any command of the form.
      {"307x", 0},
      {"  302", 0},
      {"3 07", 0},
      {"340", 0},
      {"65535", 0},
      {"0307", 307},
      {"99999999999", 0},
      {"00000307", 0},
  };
  for (const Case& c : cases) {
    ControlDesc desc;
    desc.Clear(kControlButton);
    desc.fieldName = c.fieldName;
    EXPECT_EQ(desc.CommandNumber(), c.command) << c.fieldName;
  }
}

}  // namespace
