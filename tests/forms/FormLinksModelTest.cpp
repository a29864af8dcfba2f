// The Form Links dialog's rows, buttons and outcomes, without its window.
#include "forms/links/FormLinksModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/filters/FilterDef.h"

namespace {

// Rows are neither sorted nor dropped, so a row's index is also the index of its link. An empty
// title still needs a visible row and becomes "untitled".
TEST(FormLinksModelTest, LinkedRowsKeepTheLinkOrderAndMarkEmbeddedLists) {
  const std::vector<FormLinksEntry> links = {
      {kLinkDesktop, "Orders"}, {kLinkEmbedded, "Order Lines"}, {kLinkDesktop, ""}};
  EXPECT_EQ(FormLinksLinkedRows(links),
            (std::vector<std::string>{"Orders", "Order Lines (imbedded)", "untitled"}));
}

TEST(FormLinksModelTest, UnlinkedRowsOfferOtherDesignsFreeToFollowSortedWithoutCase) {
  const std::vector<FormLinksWindow> windows = {
      {"ORDFORM", "orders", false},
      {"custform", "Customer copy", false},  // this window's own design, opened twice
      {"PRODLIST", "Products", true},        // already linked
      {"", "", false},                       // a new design, never stored
      {"CUSTLIST", "Customer List", false},
      {"ORDLINES", "Order Lines", false, false},  // not free to follow it
  };
  // The own design is given as "CUSTFORM" and still excludes "custform", so names are compared
  // without case. Dropping and sorting change the positions, which is why each row carries the
  // index of its window: the first row is window 4. The nameless design sorts as "untitled", not
  // as empty text, and so comes last.
  const std::vector<FormLinksRow> rows = FormLinksUnlinkedRows("CUSTFORM", windows);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].text, "Customer List");
  EXPECT_EQ(rows[0].window, 4);
  EXPECT_EQ(rows[1].text, "orders");
  EXPECT_EQ(rows[1].window, 0);
  EXPECT_EQ(rows[2].text, "untitled");
  EXPECT_EQ(rows[2].window, 3);
}

// Link depends only on the unlinked selection, the other buttons only on the linked one. Kind -1
// means no linked row is selected; kind 0 can be edited but not unlinked.
TEST(FormLinksModelTest, ButtonsFollowTheSelections) {
  struct Case {
    int kind;
    bool unlinkedSelected;
    bool link, unlink, edit;
    std::string editText;
  };
  const Case cases[] = {
      {-1, false, false, false, false, "< &Edit"},
      {-1, true, true, false, false, "< &Edit"},
      {kLinkDesktop, false, false, true, true, "< &Edit"},
      {kLinkEmbedded, true, true, false, true, "< &Show"},
      {0, false, false, false, true, "< &Edit"},  // an entry being built
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " unlinked " << c.unlinkedSelected);
    const FormLinksButtons buttons = FormLinksButtonsFor(c.kind, c.unlinkedSelected);
    EXPECT_EQ(buttons.link, c.link);
    EXPECT_EQ(buttons.unlink, c.unlink);
    EXPECT_EQ(buttons.edit, c.edit);
    EXPECT_EQ(buttons.editText, c.editText);
  }
}

// The kind is decided before the rules are counted, so an embedded link is refused with and
// without pairs. One default rule is enough to count as a pair.
TEST(FormLinksModelTest, EmbeddedLinksAreNeverChangedAndAnEditWithoutPairsUnlinks) {
  FilterDef paired;
  paired.rules.resize(1);
  const FilterDef empty;
  EXPECT_EQ(FormLinkEditOutcome(kLinkDesktop, paired), FormLinkEdit::kReapply);
  EXPECT_EQ(FormLinkEditOutcome(kLinkDesktop, empty), FormLinkEdit::kUnlink);
  EXPECT_EQ(FormLinkEditOutcome(kLinkEmbedded, paired), FormLinkEdit::kRefused);
  EXPECT_EQ(FormLinkEditOutcome(kLinkEmbedded, empty), FormLinkEdit::kRefused);
  EXPECT_TRUE(FormLinkMayUnlink(kLinkDesktop));
  EXPECT_FALSE(FormLinkMayUnlink(kLinkEmbedded));
}

}  // namespace
