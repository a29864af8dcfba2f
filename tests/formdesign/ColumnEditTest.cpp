// The headings text of a list split into one heading per column and built
// back, and the tab stops as columns come and go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formdesign/dialogs/ColumnHeadings.h"
#include "formdesign/dialogs/ColumnTabStops.h"

namespace {

using Headings = std::vector<std::string>;

TEST(ColumnHeadingsTest, TheHeadingsTextSplitsIntoOneHeadingPerColumn) {
  struct Case {
    const char* text;
    int columns;
    Headings headings;
  } cases[] = {
      {"\tName\tCity\t", 2, {"Name", "City"}},
      // A second row joins its cells with CR LF.
      {"\tCustomer\tCity\t\r\tName\tTown\t", 2, {"Customer\r\nName", "City\r\nTown"}},
      // Blanks above a heading are the padding of bottom alignment.
      {"\tCustomer\t \t\r\tName\tCity\t", 2, {"Customer\r\nName", "City"}},
      // More columns than cells: the rest stay empty; more cells: ignored.
      {"\tName\t", 3, {"Name", "", ""}},
      {"\tA\tB\tC\t", 2, {"A", "B"}},
      {"", 2, {"", ""}},
      // Rows ended by CR LF read as rows ended by CR.
      {"\tOne\t\r\n\tTwo\t", 1, {"One\r\nTwo"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseHeadings(c.text, c.columns), c.headings) << c.text;
}

TEST(ColumnHeadingsTest, HeadingsBuildBottomAlignedWithoutBlankRowsOnTop) {
  struct Case {
    Headings headings;
    const char* text;
  } cases[] = {
      {{"Name", "City"}, "\tName\tCity\t"},
      // A two-line heading puts the one-line headings on the second row.
      {{"Customer\r\nName", "City", "State"}, "\tCustomer\t \t \t\r\tName\tCity\tState\t"},
      // Blank first lines make blank rows, which are dropped.
      {{"\r\nName", " \r\nCity"}, "\tName\tCity\t"},
      {{"", ""}, ""},
      // A tab would split the cell: it becomes a blank.
      {{"Unit\tPrice"}, "\tUnit Price\t"},
  };
  for (const Case& c : cases) EXPECT_EQ(BuildHeadings(c.headings), c.text) << c.text;
}

TEST(ColumnHeadingsTest, LongHeadingsOfManyLinesComeBackWhole) {
  // A working buffer of fixed size once cut (or overran) long headings.
  const std::string line(300, 'x');
  const Headings headings = {line + "\r\n" + line + "\r\n" + line, "Short"};
  const std::string text = BuildHeadings(headings);
  EXPECT_EQ(ParseHeadings(text, 2), headings);
  EXPECT_EQ(BuildHeadings(ParseHeadings(text, 2)), text);
}

TEST(ColumnHeadingsTest, NamesMakeOneRow) {
  EXPECT_EQ(HeadingsOfNames({"NAME", "CUST.CITY"}), "\tNAME\tCUST.CITY\t");
  EXPECT_EQ(HeadingsOfNames({}), "\t");
}

std::vector<int> Positions(const std::vector<ListTabStop>& stops) {
  std::vector<int> positions;
  for (const ListTabStop& stop : stops) positions.push_back(stop.position);
  return positions;
}

TEST(ColumnTabStopsTest, InsertingAColumnOpensRoomByItsWidth) {
  struct Case {
    std::vector<ListTabStop> stops;
    int at;
    int width;
    std::vector<int> positions;
  } cases[] = {
      // The first column of a list.
      {{{2, kTabLeft}}, 0, 40, {2, 42}},
      // At the end (an index outside the stops means the last stop).
      {{{2, kTabLeft}, {42, kTabLeft}}, 7, 20, {2, 42, 62}},
      {{{2, kTabLeft}, {42, kTabLeft}}, -1, 20, {2, 42, 62}},
      // In front of the first column.
      {{{2, kTabLeft}, {42, kTabLeft}}, 0, 20, {2, 22, 62}},
      // A right-aligned stop: the new column ends where the old one did.
      {{{2, kTabLeft}, {42, kTabRight}, {60, kTabLeft}}, 1, 20, {2, 22, 62, 80}},
      // Centred: half the width.
      {{{2, kTabLeft}, {42, kTabCentre}, {60, kTabLeft}}, 1, 20, {2, 32, 62, 80}},
      // A right-aligned first stop would go below 2: the stops shift.
      {{{10, kTabRight}, {50, kTabLeft}}, 0, 20, {2, 42, 82}},
  };
  for (const Case& c : cases) {
    std::vector<ListTabStop> stops = c.stops;
    InsertTabStop(stops, c.at, c.width);
    EXPECT_EQ(Positions(stops), c.positions) << c.at << " " << c.width;
    EXPECT_EQ(stops[static_cast<size_t>(
                        c.at < 0 || c.at >= static_cast<int>(c.stops.size()) ? c.stops.size() - 1 : c.at)]
                  .alignment,
              kTabLeft);
  }
}

TEST(ColumnTabStopsTest, RemovingAColumnClosesItsGapOnce) {
  struct Case {
    std::vector<ListTabStop> stops;
    int at;
    int width;
    std::vector<int> positions;
  } cases[] = {
      // Left-aligned: the distance to the next stop, whatever the field's width.
      {{{2, kTabLeft}, {42, kTabLeft}, {62, kTabLeft}}, 0, 99, {2, 22}},
      {{{2, kTabLeft}, {42, kTabLeft}, {62, kTabLeft}}, 1, 99, {2, 42}},
      // Another alignment: the field's width.
      {{{2, kTabLeft}, {42, kTabRight}, {62, kTabLeft}}, 0, 30, {12, 32}},
      // No such column: nothing changes.
      {{{2, kTabLeft}, {42, kTabLeft}}, 5, 20, {2, 42}},
      {{{2, kTabLeft}, {42, kTabLeft}}, -1, 20, {2, 42}},
  };
  for (const Case& c : cases) {
    std::vector<ListTabStop> stops = c.stops;
    RemoveTabStop(stops, c.at, c.width);
    EXPECT_EQ(Positions(stops), c.positions) << c.at;
  }
}

TEST(ColumnTabStopsTest, AddingAndRemovingAColumnGivesTheStopsBack) {
  const std::vector<ListTabStop> start = {{2, kTabLeft}, {42, kTabLeft}, {70, kTabLeft}};
  for (int at : {0, 1, 2}) {
    std::vector<ListTabStop> stops = start;
    InsertTabStop(stops, at, 24);
    RemoveTabStop(stops, at, 24);
    EXPECT_EQ(Positions(stops), Positions(start)) << at;
  }
}

}  // namespace
