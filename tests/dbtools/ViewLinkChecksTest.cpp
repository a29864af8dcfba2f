// The tables a view of ORDERS may be linked to, the key rows and matching
// fields of a link, its defaults, and the checks against the view's other
// links.
#include "dbtools/views/ViewLinkChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "db/dictionary/DataDictionary.h"
#include "db/views/DataView.h"
#include "resources/ResourceIds.h"
#include "tests/db/SalesDatabase.h"

namespace {

class ViewLinkChecksTest : public SalesFixture {
 protected:
  void SetUp() override {
    SalesFixture::SetUp();
    view = std::make_unique<DataView>(db.get());
    view->Reset(kDataViewPlain, "ORDERS", "ORDERNO,CUSTNO,QTY", "V1");
    view->SetFieldListMode(1);
  }

  // A link to the table on the given view fields.
  static ViewLink Link(const char* id, const char* name, const char* table, std::vector<const char*> fields) {
    // The key count follows from the list of fields, and the field at place k is the one matched
    // to the k-th field of the linked table's key.
    ViewLink link;
    link.def.SetId(id);
    link.def.SetName(name);
    link.def.SetAssociatedTable(table);
    link.def.SetKeyCount(static_cast<int>(fields.size()));
    for (size_t k = 0; k < fields.size(); ++k) link.fields[k] = fields[k];
    return link;
  }

  std::unique_ptr<DataView> view;
};

TEST_F(ViewLinkChecksTest, OnlyTablesWhosePrimaryKeyTheViewCanMatchAreOffered) {
  // ORDERS itself is among the tables offered: a view may be linked to its own main table.
  EXPECT_EQ(OfferedLinkTables(*db->GetDictionary(), *view, false),
            (std::vector<std::string>{"CUSTOMER", "ITEMS", "ORDERS"}))
      << "REGIONS has a Character key the view has no field for";
  // A field that comes from another table counts as well, and adding it is enough for REGIONS to
  // be offered.
  view->AddField("CUST.REGION", kViewFieldDatabase);
  std::vector<std::string> withRegion = OfferedLinkTables(*db->GetDictionary(), *view, false);
  EXPECT_NE(std::find(withRegion.begin(), withRegion.end(), "REGIONS"), withRegion.end());
}

TEST_F(ViewLinkChecksTest, KeyRowsOfferTheViewFieldsOfTheSameKind) {
  std::vector<FieldDef> keys = LinkKeyFields(*db->GetDictionary(), "CUSTOMER");
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].Id(), "CUSTNO");
  // QTY is left out because its kind differs from the key's; the fields that fit keep the view's
  // order.
  EXPECT_EQ(MatchingViewFields(*view, keys[0]), (std::vector<std::string>{"ORDERNO", "CUSTNO"}));
  EXPECT_TRUE(LinkKeyFields(*db->GetDictionary(), "NOSUCH").empty());
  // The default id takes at most five characters of the table's id before LNK: CUSTOMERS gives
  // CUSTO and so CUSTOLNK, while ITEM is short enough to stay whole.
  EXPECT_EQ(DefaultLinkId("CUSTOMERS"), "CUSTOLNK");
  EXPECT_EQ(DefaultLinkName("CUSTOMERS"), "Link to CUSTOMERS");
  EXPECT_EQ(DefaultLinkId("ITEM"), "ITEMLNK");
}

TEST_F(ViewLinkChecksTest, LinksAreCheckedAgainstEveryOtherLinkOfTheView) {
  view->AddLink(std::make_unique<ViewLink>(Link("CUSTLNK", "Link to CUSTOMER", "CUSTOMER", {"CUSTNO"})));
  std::string clashing;
  struct Case {
    ViewLink link;
    // The link's own place in the view, or -1 for one not yet added. The link at this place is
    // left out of the comparison, so that an edited link does not clash with itself.
    int index;
    int result;
  };
  // Ids and table names are compared without regard to case. A duplicate needs both the same table
  // and the same fields: CUSTOMER by CUSTNO is refused a second time, but CUSTOMER by ORDERNO
  // passes.
  const Case cases[] = {
      {Link("", "Name", "ITEMS", {"QTY"}), -1, IDS_VIEW_LINK_NO_ID},
      {Link("ITEMLNK", "", "ITEMS", {"QTY"}), -1, IDS_VIEW_LINK_NO_NAME},
      {Link("custlnk", "Other", "ITEMS", {"QTY"}), -1, IDS_VIEW_LINK_DUPLICATE_ID},
      {Link("SECOND", "Second", "customer", {"CUSTNO"}), -1, IDS_VIEW_LINK_DUPLICATE},
      {Link("SECOND", "Second", "CUSTOMER", {"ORDERNO"}), -1, 0},
      {Link("SECOND", "Second", "ORDERS", {"CUSTNO"}), -1, 0},     // the same fields to another table
      {Link("CUSTLNK", "Renamed", "CUSTOMER", {"CUSTNO"}), 0, 0},  // the link itself
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckViewLink(*view, c.link, c.index, &clashing), c.result) << c.link.def.Id();
  // The name handed back is the id as the view stores it, not the "custlnk" that was typed.
  EXPECT_EQ(clashing, "CUSTLNK");
}

}  // namespace
