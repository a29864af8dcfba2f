/*
 * Describes four order-entry tables as rows of literals and turns each into a TableBlock.
 * SampleTables calls MakeTable once per table with its fields, indexes, links and codes; MakeTable
 * lays out the fields, derives their flags with the help of the indexes, and copies the rest
 * across. The parts are joined by id text alone: index segments, link keys and codes name fields,
 * and links name tables, so a renamed field must be renamed in each place. Order counts too:
 * fields get their offsets in row order, and the first index is taken as the primary one.
 */
#include "samples/SampleSchema.h"

#include <initializer_list>
#include <string>

#include "db/dictionary/DataDictionary.h"

namespace {

constexpr int kPageSize = 1024;
// The case control that turns input into upper case.
constexpr int kUpperCase = 1;

struct FieldSpec {
  const char* id;
  const char* description;
  int type;
  int size;  // declared size; 0 takes the Define Field dialog's default edit length
  bool required;
  int caseControl;
  int decimals;
  int validation;
};

// `segmentFlags` applies to each segment of the index alike. The segment names aren't owned: the
// list is good only while the MakeTable call that it is written in runs, so a spec must not be
// kept.
struct IndexSpec {
  const char* name;
  int flags;
  std::initializer_list<const char*> segments;
  int segmentFlags;
};

// `keys` are fields of the table that has the link, and `associated` is the id of the table they
// lead to.
struct LinkSpec {
  const char* id;
  const char* name;
  const char* associated;
  int integrity;
  std::initializer_list<const char*> keys;
};

// Finds the field at any position among the segments, so CITY counts as part of "by State and
// City" just as STATE does.
bool InIndex(const IndexSpec& index, const char* fieldId) {
  for (const char* segment : index.segments)
    if (SameId(segment, fieldId)) return true;
  return false;
}

TableBlock MakeTable(const char* id, const char* description, const char* fileName,
                     std::initializer_list<FieldSpec> fields, std::initializer_list<IndexSpec> indexes,
                     std::initializer_list<LinkSpec> links, std::vector<BlockCode> codes) {
  TableBlock block;
  block.table.SetId(id);
  block.table.SetDescription(description);
  block.table.SetType(kTableTypeBtrieve);
  block.table.SetUserTable(1);
  block.table.SetPageSize(kPageSize);
  block.table.SetFileName(fileName);

  // Fields lie one behind the other after the record's length word.
  int offset = 2;
  for (const FieldSpec& spec : fields) {
    int declared = spec.size;
    if (declared == 0) declared = DataDictionary::DefaultEditLength(spec.type);
    FieldDef field;
    field.SetTableId(id);
    field.SetId(spec.id);
    field.SetDescription(spec.description);
    field.SetType(spec.type);
    field.SetSize(declared);
    field.SetStorageSize(DataDictionary::GetStorageSize(kTableTypeBtrieve, spec.type, declared));
    field.SetOffset(offset);
    field.SetCaseControl(spec.caseControl);
    field.SetDecimals(spec.decimals);
    field.SetValidation(spec.validation);
    // This test and the next rely on the numeric order of the type constants. kFieldText itself
    // passes both, so NOTES is comparable and variable.
    int flags = spec.type <= kFieldText ? kFieldComparable : 0;
    if (spec.type >= kFieldText) {
      flags |= kFieldVariable;
      // One variable field is enough to make the whole file variable-length. Btrieve keeps a
      // record's variable part behind its fixed part, and NOTES, the text field of CUSTOMER,
      // accordingly stands last.
      block.table.SetFileFlags(kFileVariableLength);
    }
    if (spec.required) flags |= kFieldRequired;
    bool first = true;
    for (const IndexSpec& index : indexes) {
      if (InIndex(index, spec.id)) {
        // Set only through the first index. In LINES, ORDERNO lies in "by Order and Line" and gets
        // this flag; PRODNO lies only in the second index and doesn't.
        if (first) flags |= kFieldPrimarySegment;
        if (!(index.flags & kIndexModifiable)) flags |= kFieldFixedSegment;
      }
      // Cleared after the first index even if the field isn't in it; otherwise a field's first
      // match would count as primary.
      first = false;
    }
    field.SetFlags(flags);
    offset += field.StorageSize();
    block.fields.push_back(field);
  }
  // `offset` is now the end of the last field, with the length word counted in. The length is
  // rounded up to an even number: 37 becomes 38, and 38 stays 38.
  block.table.SetRecordLength((offset + 1) & ~1);

  for (const IndexSpec& spec : indexes) {
    IndexDef index;
    index.SetTableId(id);
    index.SetName(spec.name);
    index.SetFlags(spec.flags);
    index.SetSegmentCount(static_cast<int>(spec.segments.size()));
    int i = 0;
    for (const char* segment : spec.segments) {
      index.SetSegment(i, segment);
      index.SetSegmentFlags(i++, spec.segmentFlags);
    }
    block.indexes.push_back(index);
  }
  for (const LinkSpec& spec : links) {
    LinkDef link;
    link.SetTableId(id);
    link.SetId(spec.id);
    link.SetName(spec.name);
    link.SetIntegrity(spec.integrity);
    link.SetAssociatedTable(spec.associated);
    link.SetKeyCount(static_cast<int>(spec.keys.size()));
    int i = 0;
    for (const char* key : spec.keys) link.SetKeyField(i++, key);
    block.links.push_back(link);
  }
  block.codes = std::move(codes);
  return block;
}

// For indexes that let values repeat and be changed. The first index of each table passes 0
// instead, which permits neither and gives its fields the fixed-segment flag.
constexpr int kSecondary = kIndexModifiable | kIndexDuplicates;

}  // namespace

std::vector<TableBlock> SampleTables() {
  std::vector<TableBlock> tables;
  // The file names end in .DBF, but MakeTable gives each table the Btrieve type. A field with
  // lookup or range validation has code rows under its own id: LKU rows list the values, and a RAN
  // row holds the low and high limit, so CREDIT runs from 0 to 50000.
  tables.push_back(
      MakeTable("CUSTOMER", "Customers", "CUSTOMER.DBF",
                {
                    {"CUSTNO", "Customer Number", kFieldLong, 0, true, 0, 0, kValidateNone},
                    {"NAME", "Company Name", kFieldCharacter, 30, true, 0, 0, kValidateNone},
                    {"CONTACT", "Contact", kFieldCharacter, 24, false, 0, 0, kValidateNone},
                    {"ADDRESS", "Street Address", kFieldCharacter, 30, false, 0, 0, kValidateNone},
                    {"CITY", "City", kFieldCharacter, 20, false, 0, 0, kValidateNone},
                    {"STATE", "State", kFieldCharacter, 2, false, kUpperCase, 0, kValidateLookup},
                    {"ZIP", "ZIP Code", kFieldCharacter, 10, false, 0, 0, kValidateNone},
                    {"PHONE", "Telephone", kFieldCharacter, 14, false, 0, 0, kValidateNone},
                    {"TERMS", "Payment Terms", kFieldCharacter, 6, true, kUpperCase, 0, kValidateLookup},
                    {"CREDIT", "Credit Limit", kFieldNumeric, 0, false, 0, 2, kValidateRange},
                    {"SINCE", "Customer Since", kFieldDate, 0, false, 0, 0, kValidateNone},
                    {"NOTES", "Notes", kFieldText, 2000, false, 0, 0, kValidateNone},
                },
                {
                    {"by Customer Number", 0, {"CUSTNO"}, 0},
                    {"by Company Name", kSecondary, {"NAME"}, kSegmentNoCase},
                    {"by State and City", kSecondary, {"STATE", "CITY"}, kSegmentNoCase},
                },
                {},
                {
                    {"STATE", "LKU", "CA", "California"},
                    {"STATE", "LKU", "CO", "Colorado"},
                    {"STATE", "LKU", "IL", "Illinois"},
                    {"STATE", "LKU", "MA", "Massachusetts"},
                    {"STATE", "LKU", "MN", "Minnesota"},
                    {"STATE", "LKU", "NY", "New York"},
                    {"STATE", "LKU", "OH", "Ohio"},
                    {"STATE", "LKU", "OR", "Oregon"},
                    {"STATE", "LKU", "TX", "Texas"},
                    {"STATE", "LKU", "WA", "Washington"},
                    {"STATE", "LKU", "WI", "Wisconsin"},
                    {"TERMS", "LKU", "COD", "Cash on delivery"},
                    {"TERMS", "LKU", "NET10", "Net 10 days"},
                    {"TERMS", "LKU", "NET30", "Net 30 days"},
                    {"TERMS", "LKU", "PREPAY", "Payment in advance"},
                    {"CREDIT", "RAN", "", "0,50000"},
                }));
  // PRODNO has the same type, length and case control here and in LINES, whose PROD link leads to
  // products by it; change both together. In "by Category" it is the second segment, which puts
  // the products of a category in number order.
  tables.push_back(
      MakeTable("PRODUCT", "Products", "PRODUCT.DBF",
                {
                    {"PRODNO", "Product Number", kFieldCharacter, 6, true, kUpperCase, 0, kValidateNone},
                    {"DESCRIPT", "Description", kFieldCharacter, 30, true, 0, 0, kValidateNone},
                    {"CATEGORY", "Category", kFieldCharacter, 4, true, kUpperCase, 0, kValidateLookup},
                    {"PRICE", "Unit Price", kFieldNumeric, 0, true, 0, 2, kValidateRange},
                    {"COST", "Unit Cost", kFieldNumeric, 0, false, 0, 2, kValidateNone},
                    {"ONHAND", "Quantity on Hand", kFieldShort, 0, false, 0, 0, kValidateNone},
                    {"REORDER", "Reorder Level", kFieldShort, 0, false, 0, 0, kValidateRange},
                },
                {
                    {"by Product Number", 0, {"PRODNO"}, kSegmentNoCase},
                    {"by Category", kSecondary, {"CATEGORY", "PRODNO"}, kSegmentNoCase},
                    {"by Description", kSecondary, {"DESCRIPT"}, kSegmentNoCase},
                },
                {},
                {
                    {"CATEGORY", "LKU", "FAST", "Fasteners"},
                    {"CATEGORY", "LKU", "GARD", "Garden"},
                    {"CATEGORY", "LKU", "HAND", "Hand tools"},
                    {"CATEGORY", "LKU", "PAIN", "Paint and finishes"},
                    {"CATEGORY", "LKU", "POWR", "Power tools"},
                    {"PRICE", "RAN", "", "0.01,9999.99"},
                    {"REORDER", "RAN", "", "0,500"},
                }));
  // CUSTNO is a long here as in CUSTOMER, which the CUST link depends on. "by Customer" lists a
  // customer's orders by number. The codes have to fit their fields: GROUND and PICKUP fill
  // SHIPVIA's six characters, and STATUS has room for one letter.
  tables.push_back(
      MakeTable("ORDERS", "Orders", "ORDERS.DBF",
                {
                    {"ORDERNO", "Order Number", kFieldLong, 0, true, 0, 0, kValidateNone},
                    {"CUSTNO", "Customer Number", kFieldLong, 0, true, 0, 0, kValidateNone},
                    {"ORDDATE", "Order Date", kFieldDate, 0, true, 0, 0, kValidateNone},
                    {"SHIPDATE", "Ship Date", kFieldDate, 0, false, 0, 0, kValidateNone},
                    {"SHIPVIA", "Ship Via", kFieldCharacter, 6, false, kUpperCase, 0, kValidateLookup},
                    {"STATUS", "Order Status", kFieldCharacter, 1, true, kUpperCase, 0, kValidateLookup},
                    {"PONUMBER", "Customer PO Number", kFieldCharacter, 12, false, 0, 0, kValidateNone},
                    {"RUSH", "Rush Order", kFieldCharacter, 1, false, kUpperCase, 0, kValidateSet},
                },
                {
                    {"by Order Number", 0, {"ORDERNO"}, 0},
                    {"by Customer", kSecondary, {"CUSTNO", "ORDERNO"}, 0},
                    {"by Order Date", kSecondary, {"ORDDATE"}, 0},
                },
                {
                    {"CUST", "Customer of the order", "CUSTOMER", kLinkCancel, {"CUSTNO"}},
                },
                {
                    {"SHIPVIA", "LKU", "AIR", "Second-day air"},
                    {"SHIPVIA", "LKU", "GROUND", "Ground parcel"},
                    {"SHIPVIA", "LKU", "PICKUP", "Customer pickup"},
                    {"SHIPVIA", "LKU", "TRUCK", "Truck freight"},
                    // Lookup codes, so that the order form's combo box
                    // offers them.
                    {"STATUS", "LKU", "O", "Open"},
                    {"STATUS", "LKU", "S", "Shipped"},
                    {"STATUS", "LKU", "B", "Backordered"},
                    {"STATUS", "LKU", "C", "Cancelled"},
                    // Checked Y, unchecked N, in the order form's check box.
                    {"RUSH", "SET", "C", "YN"},
                }));
  tables.push_back(
      MakeTable("LINES", "Order Lines", "LINES.DBF",
                {
                    {"ORDERNO", "Order Number", kFieldLong, 0, true, 0, 0, kValidateNone},
                    {"LINENO", "Line Number", kFieldShort, 0, true, 0, 0, kValidateNone},
                    {"PRODNO", "Product Number", kFieldCharacter, 6, true, kUpperCase, 0, kValidateNone},
                    {"QTY", "Quantity", kFieldShort, 0, true, 0, 0, kValidateRange},
                    {"PRICE", "Unit Price", kFieldNumeric, 0, true, 0, 2, kValidateNone},
                    {"DISCOUNT", "Discount Percent", kFieldNumeric, 0, false, 0, 1, kValidateRange},
                },
                {
                    {"by Order and Line", 0, {"ORDERNO", "LINENO"}, 0},
                    {"by Product", kSecondary, {"PRODNO"}, kSegmentNoCase},
                },
                {
                    {"ORDER", "Order of the line", "ORDERS", kLinkDelete, {"ORDERNO"}},
                    {"PROD", "Product ordered", "PRODUCT", kLinkCancel, {"PRODNO"}},
                },
                {
                    {"QTY", "RAN", "", "1,999"},
                    {"DISCOUNT", "RAN", "", "0,50"},
                }));
  // Each table follows the ones its links name: ORDERS after CUSTOMER, LINES after ORDERS and
  // PRODUCT.
  return tables;
}
