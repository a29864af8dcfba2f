/*
 * Fills the tables CUSTOMER, PRODUCT, ORDERS and LINES with generated records, combining constant
 * lists with draws from one pseudo-random generator. FillSampleData runs the three Add functions
 * in turn and stops at the first status other than 0. Customers and products go in first, because
 * an order draws its customer from the numbers AddCustomers gave out and its lines take products
 * from kProducts. The generator is passed by reference, so one draw more or less changes what
 * comes after it.
 */
#include "samples/SampleData.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "samples/RecordWriter.h"

namespace {

// A small linear congruential generator: the same records on every build.
class Dice {
 public:
  // The low bits of such a generator repeat in short cycles, so the draw uses the upper 16 bits of
  // the state. They give 0 to 65535 before the remainder, so n must lie between 1 and 65536; 0
  // would divide by zero.
  int Below(int n) {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int>((state_ >> 16) % static_cast<uint32_t>(n));
  }

 private:
  uint32_t state_ = 19940517u;
};

struct Place {
  const char* city;
  const char* state;
  const char* zip;
  const char* area;
};

const Place kPlaces[] = {
    {"Sacramento", "CA", "958", "916"},  {"Fresno", "CA", "937", "209"},
    {"Boulder", "CO", "803", "303"},     {"Peoria", "IL", "616", "309"},
    {"Springfield", "IL", "627", "217"}, {"Worcester", "MA", "016", "508"},
    {"Duluth", "MN", "558", "218"},      {"Rochester", "MN", "559", "507"},
    {"Albany", "NY", "122", "518"},      {"Dayton", "OH", "454", "513"},
    {"Toledo", "OH", "436", "419"},      {"Eugene", "OR", "974", "503"},
    {"Austin", "TX", "787", "512"},      {"Waco", "TX", "767", "817"},
    {"Spokane", "WA", "992", "509"},     {"Tacoma", "WA", "984", "206"},
    {"Madison", "WI", "537", "608"},     {"Green Bay", "WI", "543", "414"},
};

const char* const kTrees[] = {"Alder",   "Birch", "Cedar", "Dogwood", "Elm",  "Fir",     "Hawthorn",
                              "Juniper", "Larch", "Maple", "Oak",     "Pine", "Redwood", "Spruce"};
const char* const kTrades[] = {"Hardware",   "Builders Supply", "Home Center",
                               "Lumber Co.", "Garden Shop",     "Paint & Glass"};
const char* const kFirstNames[] = {"Anne", "Carl", "Dora", "Ed",   "Flora", "Gus",  "Helen", "Ivan",
                                   "June", "Karl", "Lena", "Milo", "Nora",  "Otto", "Pearl"};
const char* const kLastNames[] = {"Ames",  "Berg", "Cole", "Dunn", "Ellis", "Ford", "Gray", "Hale",
                                  "Irwin", "Judd", "Kent", "Lund", "Moss",  "Nash", "Olsen"};
const char* const kStreets[] = {"Main St.",   "Oak Ave.",   "Mill Rd.", "River Dr.", "Depot St.",
                                "Market St.", "Lake Blvd.", "Elm St.",  "Grange Rd."};
const char* const kNotes[] = {
    "Prefers deliveries before noon.",
    "Ask for the purchasing office when calling.",
    "Seasonal buyer: large garden orders in spring.",
    "Pays promptly; eligible for a higher credit limit.",
    "Loading dock at the rear of the building.\r\nCall ahead for truck deliveries.",
};
const char* const kTerms[] = {"NET30", "NET30", "NET10", "COD", "PREPAY"};
const char* const kShipVia[] = {"GROUND", "GROUND", "TRUCK", "AIR", "PICKUP"};

struct Product {
  const char* number;
  const char* description;
  const char* category;
  double price;
};

const Product kProducts[] = {
    {"H1001", "Claw hammer, 16 oz", "HAND", 14.95},
    {"H1002", "Ball peen hammer, 12 oz", "HAND", 12.50},
    {"H1010", "Screwdriver set, 6 piece", "HAND", 18.75},
    {"H1020", "Adjustable wrench, 10 in", "HAND", 11.25},
    {"H1030", "Hand saw, 26 in", "HAND", 21.00},
    {"H1040", "Tape measure, 25 ft", "HAND", 9.95},
    {"H1050", "Level, 24 in aluminum", "HAND", 24.50},
    {"H1060", "Utility knife", "HAND", 5.49},
    {"P2001", "Drill, 3/8 in variable speed", "POWR", 59.95},
    {"P2002", "Cordless drill, 12 volt", "POWR", 89.00},
    {"P2010", "Circular saw, 7-1/4 in", "POWR", 79.50},
    {"P2020", "Jig saw, orbital", "POWR", 64.75},
    {"P2030", "Finish sander, 1/4 sheet", "POWR", 44.95},
    {"P2040", "Router, 1-1/2 hp", "POWR", 129.00},
    {"F3001", "Wood screws #8 x 1-1/4, box", "FAST", 4.25},
    {"F3002", "Drywall screws 1-5/8, 5 lb", "FAST", 16.50},
    {"F3010", "Common nails 16d, 5 lb", "FAST", 6.95},
    {"F3020", "Carriage bolts 3/8 x 4, box", "FAST", 12.40},
    {"F3030", "Wall anchors, assorted kit", "FAST", 7.75},
    {"F3040", "Hex nuts 1/4-20, box", "FAST", 3.60},
    {"G4001", "Garden hose, 50 ft", "GARD", 22.95},
    {"G4002", "Spade, long handle", "GARD", 27.50},
    {"G4010", "Leaf rake, 24 tine", "GARD", 13.25},
    {"G4020", "Pruning shears", "GARD", 16.95},
    {"G4030", "Wheelbarrow, 6 cu ft", "GARD", 74.00},
    {"A5001", "Latex paint, flat white, gal", "PAIN", 17.95},
    {"A5002", "Enamel, gloss black, qt", "PAIN", 8.45},
    {"A5010", "Paint roller kit, 9 in", "PAIN", 11.95},
    {"A5020", "Brush set, 3 piece", "PAIN", 14.25},
    {"A5030", "Wood stain, oak, qt", "PAIN", 9.75},
};

// AddOrders takes its index modulo kSampleProducts, so a shorter list would be read past its end
// and a longer one would have products that no order could name.
static_assert(sizeof kProducts / sizeof kProducts[0] == kSampleProducts, "one entry a product");

template <typename T, size_t N>
const T& Pick(Dice& dice, const T (&list)[N]) {
  return list[dice.Below(static_cast<int>(N))];
}

// Rounds to whole cents by adding half a cent and cutting off the rest, which suits amounts of
// zero or more: 8.2225 becomes 822.75, then 822, then 8.22.
double Cents(double value) { return static_cast<double>(static_cast<int64_t>(value * 100 + 0.5)) / 100; }

// Days of a month, for dates that step forward.
int DaysIn(int month, int year) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The fourth-year test is enough here: the order dates start from 3 January 1994, and 120 steps
  // of at most five days end by August 1995.
  if (month == 2 && year % 4 == 0) return 29;
  return kDays[month - 1];
}

struct Day {
  int day;
  int month;
  int year;

  // Moves the date forward; days must not be negative, as nothing here steps back over the start
  // of a month. The loop takes off one month's length at a time: 30 January plus 5 gives 35, more
  // than 31, and becomes 4 February.
  void Advance(int days) {
    day += days;
    while (day > DaysIn(month, year)) {
      day -= DaysIn(month, year);
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
  }
};

int AddCustomers(DataDictionary& dictionary, Dice& dice) {
  RecordWriter customer(dictionary, "CUSTOMER");
  if (customer.Status() != 0) return customer.Status();
  for (int i = 0; i < kSampleCustomers; ++i) {
    const char* tree = kTrees[i % 14];
    // The shift by the round of trees keeps the names distinct: Alder comes up at i = 0, 14 and 28
    // and gets the trades 0, 4 and 2. The 14 and the 6 are the lengths of kTrees and kTrades and
    // must change with them.
    const char* trade = kTrades[(i + 2 * (i / 14)) % 6];
    const Place& place = Pick(dice, kPlaces);
    std::string name = std::string(tree) + " " + trade;
    std::string contact = std::string(Pick(dice, kFirstNames)) + " " + Pick(dice, kLastNames);
    std::string address = std::to_string(100 + dice.Below(8900)) + " " + Pick(dice, kStreets);
    char zip[11];
    std::snprintf(zip, sizeof zip, "%s%02d", place.zip, dice.Below(100));
    // The text has 14 characters, punctuation included, plus the terminator. Starting at 200 keeps
    // the middle group at three digits.
    char phone[15];
    std::snprintf(phone, sizeof phone, "(%s) %03d-%04d", place.area, 200 + dice.Below(800),
                  dice.Below(10000));
    customer.Clear();
    // The numbers run from 1001 to 1040. AddOrders draws from the same range, so both places must
    // change together.
    customer.SetInteger("CUSTNO", 1001 + i);
    customer.SetText("NAME", name.c_str());
    customer.SetText("CONTACT", contact.c_str());
    customer.SetText("ADDRESS", address.c_str());
    customer.SetText("CITY", place.city);
    customer.SetText("STATE", place.state);
    customer.SetText("ZIP", zip);
    customer.SetText("PHONE", phone);
    customer.SetText("TERMS", Pick(dice, kTerms));
    customer.SetNumber("CREDIT", 1000.0 * (1 + dice.Below(25)));
    // Stopping at day 28 keeps the date valid in every month, and the years 1986 to 1993 lie
    // before the first order.
    customer.SetDate("SINCE", 1 + dice.Below(28), 1 + dice.Below(12), 1986 + dice.Below(8));
    if (dice.Below(3) == 0) customer.SetText("NOTES", Pick(dice, kNotes));
    int status = customer.Insert();
    if (status != 0) return status;
  }
  return 0;
}

int AddProducts(DataDictionary& dictionary, Dice& dice) {
  RecordWriter product(dictionary, "PRODUCT");
  if (product.Status() != 0) return product.Status();
  for (const Product& entry : kProducts) {
    product.Clear();
    product.SetText("PRODNO", entry.number);
    product.SetText("DESCRIPT", entry.description);
    product.SetText("CATEGORY", entry.category);
    product.SetNumber("PRICE", entry.price);
    // The cost is 55 to 69 percent of the price: for 14.95 that is 8.22 up to 10.32 after
    // rounding.
    product.SetNumber("COST", Cents(entry.price * (55 + dice.Below(15)) / 100));
    product.SetInteger("ONHAND", dice.Below(240));
    product.SetInteger("REORDER", 10 * (1 + dice.Below(6)));
    int status = product.Insert();
    if (status != 0) return status;
  }
  return 0;
}

int AddOrders(DataDictionary& dictionary, Dice& dice) {
  RecordWriter order(dictionary, "ORDERS");
  RecordWriter line(dictionary, "LINES");
  if (order.Status() != 0) return order.Status();
  if (line.Status() != 0) return line.Status();
  // The members stand in the order day, month, year: 3 January 1994. Each order moves the date on
  // by at least a day, so order numbers and order dates rise together.
  Day date{3, 1, 1994};
  for (int i = 0; i < kSampleOrders; ++i) {
    date.Advance(1 + dice.Below(5));
    int orderNo = 5001 + i;
    // The older orders have shipped; the newest ones are still open.
    const char* status = "S";
    // Of the last twelve, orders 5109 to 5120, about a third get B and the others O. Of the
    // earlier ones about one in 25 becomes C and the rest keep S.
    if (i >= kSampleOrders - 12)
      status = dice.Below(3) == 0 ? "B" : "O";
    else if (dice.Below(25) == 0)
      status = "C";
    order.Clear();
    order.SetInteger("ORDERNO", orderNo);
    order.SetInteger("CUSTNO", 1001 + dice.Below(kSampleCustomers));
    order.SetDate("ORDDATE", date.day, date.month, date.year);
    if (status[0] == 'S') {
      // A copy is advanced, so the running order date stays put for the next order. Orders with
      // another status are given no SHIPDATE.
      Day shipped = date;
      shipped.Advance(1 + dice.Below(6));
      order.SetDate("SHIPDATE", shipped.day, shipped.month, shipped.year);
    }
    order.SetText("SHIPVIA", Pick(dice, kShipVia));
    order.SetText("STATUS", status);
    // Every seventh order is a rush order; the dice keep their sequence.
    order.SetText("RUSH", orderNo % 7 == 0 ? "Y" : "N");
    if (dice.Below(2) == 0) {
      std::string po = "PO-" + std::to_string(20000 + dice.Below(60000));
      order.SetText("PONUMBER", po.c_str());
    }
    int result = order.Insert();
    if (result != 0) return result;

    int lines = 1 + dice.Below(4);
    // At most four lines use the offsets 0, 7, 14 and 21, all below 30, so wrapping round cannot
    // meet an earlier entry. Starting at 28 gives the entries 28, 5, 12 and 19.
    int first = dice.Below(kSampleProducts);
    for (int n = 0; n < lines; ++n) {
      // Distinct products on one order: entries seven apart in the list.
      const Product& product = kProducts[(first + n * 7) % kSampleProducts];
      line.Clear();
      line.SetInteger("ORDERNO", orderNo);
      line.SetInteger("LINENO", n + 1);
      line.SetText("PRODNO", product.number);
      line.SetInteger("QTY", 1 + dice.Below(24));
      line.SetNumber("PRICE", product.price);
      // About one line in four has a discount, of 5, 10 or 15; its size is drawn only in that
      // case.
      line.SetNumber("DISCOUNT", dice.Below(4) == 0 ? 5.0 * (1 + dice.Below(3)) : 0.0);
      result = line.Insert();
      if (result != 0) return result;
    }
  }
  return 0;
}

}  // namespace

int FillSampleData(DataDictionary& dictionary) {
  Dice dice;
  int status = AddCustomers(dictionary, dice);
  if (status == 0) status = AddProducts(dictionary, dice);
  if (status == 0) status = AddOrders(dictionary, dice);
  return status;
}
