/*
 * Builds the sample forms and lists in memory and writes them to the _FORMS table. List and Form
 * fill in what their kinds have in common; LookupWindow, SearchWindow and TopLevelList adapt a
 * List result to its role, and functions such as CustomerForm and OrderForm add controls, embedded
 * lists and owned windows. StoreSampleDesigns opens the table, builds the designs, stores them one
 * after another and last stores a desktop that refers to three of them by id. The dictionary must
 * already hold the sample tables, because CityList looks up field definitions in it.
 */
#include "samples/SampleDesigns.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>

#include "db/tables/BtrieveTable.h"
#include "db/dictionary/DataDictionary.h"
#include "designs/FormDesign.h"
#include "designs/DesktopBody.h"
#include "designs/FormsRecord.h"
#include "designs/ListDesign.h"
#include "formdesign/dialogs/ColumnHeadings.h"
#include "formdesign/dialogs/ColumnTabStops.h"
#include "forms/lists/ListColumns.h"
#include "samples/SampleQuickForm.h"
#include "samples/SampleSchema.h"

namespace {

// Window styles: a window inside its host, and a popup with a caption and
// a sizing frame.
constexpr uint32_t kChildStyle = 0x50000000;
constexpr uint32_t kPopupStyle = 0x80C40000;

// Creation options of the lists a form owns.
constexpr uint16_t kTopLevel = 1;
// List sets no options, so whoever calls it must assign one of these values or kTopLevel to the
// result.
constexpr uint16_t kEmbeddedList = 48;
constexpr uint16_t kLookupWindow = 534;
constexpr uint16_t kSearchWindow = 22;
constexpr uint16_t kListEditForm = 532;

// Control flags.
constexpr uint32_t kTitleLeft = 0x0001;
constexpr uint32_t kTitleAbove = 0x0004;
constexpr uint32_t kBorder = 0x0020;
constexpr uint32_t kDisplayOnly = 0x0100;
constexpr uint32_t kValueAndDescription = 0x0400;
// The frame flags have the same values as kBorder, kTitleAbove and kTitleLeft; the separate names
// mark their use on kControlFrame rows.
constexpr uint32_t kFrameBorder = 0x0020;
constexpr uint32_t kFrameTitleTop = 0x0004;
constexpr uint32_t kFrameTitleLeft = 0x0001;
constexpr uint32_t kScrollBar = 0x0040;

struct ControlRow {
  int16_t type;
  // The view field the control shows; empty for frames and scroll regions, and a command number
  // for the button.
  const char* field;
  const char* title;
  int16_t left, top, right, bottom;
  uint32_t flags;
};

// A list column: the view field and its width in characters.
struct Column {
  const char* field;
  int width;
};

ViewSpec View(const char* table, const char* fields, const char* sort) {
  ViewSpec view;
  view.SetTableId(table);
  view.SetFieldList(fields);
  view.SetSortList(sort);
  return view;
}

// Appends the rows in the order given, so on a form without controls a row's place is its index in
// form.controls. LineEditForm and OrderForm rely on this when they attach a lookup window to
// controls[1].
void AddControls(FormDesign& form, std::initializer_list<ControlRow> rows) {
  for (const ControlRow& row : rows) {
    ControlDesign control;
    control.desc.Clear(row.type);
    control.desc.fieldName = row.field;
    control.desc.title = row.title;
    control.desc.left = row.left;
    control.desc.top = row.top;
    control.desc.right = row.right;
    control.desc.bottom = row.bottom;
    control.desc.flags = row.flags;
    form.controls.push_back(std::move(control));
  }
}

// A list over the table with one column per entry, headed by the columns'
// names, with a tab stop before each column and one behind the last. A
// column is as wide as its values or its heading, whichever is wider: the
// headings are capitals in the bold title font, half as wide again as the
// average character the tab stops count in.
std::unique_ptr<ListDesign> List(const char* id, const char* description, const char* table,
                                 const char* fields, std::initializer_list<Column> columns) {
  auto list = std::make_unique<ListDesign>();
  list->def.id = id;
  list->def.description = description;
  list->def.windowStyle = kChildStyle;
  // The view may hold more fields than the columns show: the embedded lists keep their link field
  // in the view without a column for it.
  list->def.viewSpec = View(table, fields, nullptr);
  std::string names;
  std::string headings;
  // Positions add up from 2, each column taking four units a character with three characters to
  // spare. CUSTNO with width 8 counts as 10 characters because of its heading, so it takes 4 * 13
  // = 52 and the next column starts at 54; NAME with width 30 then takes 132 and ends at 186.
  int16_t position = 2;
  for (const Column& column : columns) {
    if (!names.empty()) names += ",";
    names += column.field;
    // The tab goes before each name, the first included, so every heading starts at its own
    // column's stop.
    headings += "\t";
    headings += column.field;
    list->list.tabStops.push_back({position, 0});
    // This is integer arithmetic: STATE has five letters, 15 / 2 gives 7, and one more makes 8,
    // which then counts instead of its given width of 5.
    const int headingChars = static_cast<int>(std::strlen(column.field)) * 3 / 2 + 1;
    position = static_cast<int16_t>(position + 4 * (std::max(column.width, headingChars) + 3));
  }
  list->list.tabStops.push_back({position, 0});
  list->list.columns = names;
  list->list.headings = headings;
  list->list.flags = kListHeadings;
  return list;
}

// The link of an embedded list: the list's field equals the form's.
FilterDef Link(const char* field) {
  // Builds a filter of one rule whose value is a field name and not a constant; kRuleFieldValue
  // marks it so. The same name stands on both sides, so the list's view and the form's view must
  // each contain the field.
  FilterDef link;
  FilterRule rule;
  rule.SetFieldName(field);
  rule.op = kFilterEq;
  rule.connector = kConnectAnd;
  rule.flags = kRuleFieldValue;
  // The blob holds the name without a terminating zero, so this length tells where it ends: 6 for
  // CUSTNO. It has to equal the number of bytes assigned to the blob.
  rule.valueLength = static_cast<int16_t>(std::strlen(field));
  link.rules.push_back(rule);
  link.blob.assign(field, field + std::strlen(field));
  return link;
}

// A control's lookup window over the linked table.
std::unique_ptr<ListDesign> LookupWindow(const char* table, const char* fields,
                                         std::initializer_list<Column> columns) {
  std::unique_ptr<ListDesign> lookup = List("", "", table, fields, columns);
  lookup->def.windowStyle = kPopupStyle;
  lookup->def.options = kLookupWindow;
  lookup->def.ownedPopup = 1;
  // Replaces the flags List set, where TopLevelList adds to them, so a flag added in List does not
  // carry over to a lookup window.
  lookup->list.flags = 0x2162;
  return lookup;
}

// A form's search window over its own table, by the table's second index.
std::unique_ptr<ListDesign> SearchWindow(const char* table, const char* fields,
                                         std::initializer_list<Column> columns) {
  std::unique_ptr<ListDesign> search = List("", "Search", table, fields, columns);
  search->def.windowStyle = kPopupStyle;
  search->def.options = kSearchWindow;
  search->def.ownedPopup = 1;
  search->def.sortIndex = 1;
  search->def.placement = {0, 0, 360, 220};
  search->list.flags = 0x1062;
  return search;
}

// A data exchange template: the fields delimited by commas, each with its
// width in a fixed layout.
struct ExchangeField {
  const char* name;
  int16_t width;
};

// Names and widths run in parallel, the nth width belonging to the nth name, so both are added in
// the same pass. The form takes over the template, and dxEnabled is set with it so that the flag
// and the template agree.
void GiveExchange(FormDesign& form, std::initializer_list<ExchangeField> fields) {
  auto exchange = std::make_unique<DxTemplate>();
  exchange->recordFormat = 1;
  exchange->delimiter = ',';
  for (const ExchangeField& field : fields) {
    if (!exchange->fieldNames.empty()) exchange->fieldNames += ",";
    exchange->fieldNames += field.name;
    exchange->widths.push_back(field.width);
  }
  form.exchange = std::move(exchange);
  form.def.dxEnabled = 1;
}

FormDesign Form(const char* id, const char* description, const char* table, const char* fields) {
  FormDesign form;
  form.def.id = id;
  form.def.description = description;
  form.def.windowStyle = kChildStyle;
  form.def.viewSpec = View(table, fields, nullptr);
  form.def.options = kTopLevel;
  return form;
}

FormDesign CustomerForm() {
  // Each edit, combo and text control below names a field of this list, so a control for another
  // field needs an entry here as well.
  FormDesign form = Form(kSampleCustomerForm, "Customers", "CUSTOMER",
                         "CUSTNO,NAME,CONTACT,ADDRESS,CITY,STATE,ZIP,PHONE,TERMS,CREDIT,SINCE,NOTES");
  form.def.placement = {0, 0, 300, 246};
  form.rect = {10, 10, 460, 394};
  // Print Record (F8) prints the customer through the customer list.
  form.def.reportId = "CUSTLIST";
  AddControls(
      form,
      {
          {kControlEdit, "CUSTNO", "Customer:", 60, 8, 0, 0, kTitleLeft | kBorder},
          {kControlEdit, "NAME", "Company:", 60, 22, 200, 0, kTitleLeft | kBorder},
          {kControlEdit, "CONTACT", "Contact:", 60, 36, 160, 0, kTitleLeft | kBorder},
          {kControlEdit, "ADDRESS", "Address:", 60, 50, 200, 0, kTitleLeft | kBorder},
          {kControlEdit, "CITY", "City:", 60, 64, 140, 0, kTitleLeft | kBorder},
          // The combo boxes show the code and its description.
          {kControlCombo, "STATE", "State:", 60, 78, 180, 170, kTitleLeft | kValueAndDescription},
          {kControlEdit, "ZIP", "ZIP:", 240, 64, 290, 0, kTitleLeft | kBorder},
          {kControlEdit, "PHONE", "Phone:", 222, 78, 290, 0, kTitleLeft | kBorder},
          {kControlCombo, "TERMS", "Terms:", 60, 92, 190, 150, kTitleLeft | kValueAndDescription},
          {kControlEdit, "CREDIT", "Credit:", 222, 92, 272, 0, kTitleLeft | kBorder},
          {kControlEdit, "SINCE", "Since:", 60, 106, 110, 0, kTitleLeft | kBorder},
          {kControlText, "NOTES", "Notes:", 60, 120, 290, 144, kTitleLeft | kBorder | kScrollBar},
          {kControlScrollRegion, "", "Orders", 8, 162, 290, 238, kTitleAbove},
          {kControlFrame, "", "Customer", 2, 0, 296, 150, kFrameBorder | kFrameTitleTop | kFrameTitleLeft},
      });
  // CUSTNO is in this list's view but not among its columns, because the link compares it with the
  // form's CUSTNO.
  EmbeddedList orders;
  orders.list = List("", "Orders of the customer", "ORDERS", "ORDERNO,CUSTNO,ORDDATE,SHIPVIA,STATUS",
                     {{"ORDERNO", 10}, {"ORDDATE", 10}, {"SHIPVIA", 9}, {"STATUS", 1}});
  orders.list->def.options = kEmbeddedList;
  orders.list->def.sortIndex = 1;  // by customer
  orders.link = Link("CUSTNO");
  // The embedded list owns its design, so it is moved into the form; orders must not be used
  // afterwards.
  form.embeddedLists.push_back(std::move(orders));
  form.def.hasSearchWindow = 1;
  form.searchWindow =
      SearchWindow("CUSTOMER", "CUSTNO,NAME,CITY", {{"NAME", 30}, {"CUSTNO", 8}, {"CITY", 20}});
  // The template has the twelve fields of the form's view in the same order. The widths of ZIP and
  // PHONE, 10 and 14, equal the longest texts that the buffers in AddCustomers can hold.
  GiveExchange(form, {{"CUSTNO", 10},
                      {"NAME", 30},
                      {"CONTACT", 24},
                      {"ADDRESS", 30},
                      {"CITY", 20},
                      {"STATE", 2},
                      {"ZIP", 10},
                      {"PHONE", 14},
                      {"TERMS", 6},
                      {"CREDIT", 20},
                      {"SINCE", 20},
                      {"NOTES", 2000}});
  return form;
}

// The edit form of the order lines, over the lines list's view.
std::unique_ptr<FormDesign> LineEditForm() {
  // The id stays unset, since the form is reached through the editForm of the list that owns it
  // and is not stored under an id of its own.
  auto form = std::make_unique<FormDesign>();
  form->def.description = "Order Line";
  form->def.windowStyle = kChildStyle;
  // These are the same fields in the same order as in the lines list of OrderForm; a change to one
  // has to be made in the other.
  form->def.viewSpec = View("LINES", "ORDERNO,LINENO,PRODNO,PROD.DESCRIPT,QTY,PRICE,DISCOUNT", nullptr);
  form->def.options = kListEditForm;
  form->def.placement = {0, 0, 240, 96};
  form->rect = {0, 0, 380, 170};
  AddControls(*form, {
                         {kControlEdit, "LINENO", "Line:", 60, 8, 0, 0, kTitleLeft | kBorder},
                         {kControlEdit, "PRODNO", "Product:", 60, 22, 0, 0, kTitleLeft | kBorder},
                         {kControlEdit, "PROD.DESCRIPT", "", 120, 22, 230, 0, kBorder | kDisplayOnly},
                         {kControlEdit, "QTY", "Quantity:", 60, 36, 0, 0, kTitleLeft | kBorder},
                         {kControlEdit, "PRICE", "Price:", 60, 50, 0, 0, kTitleLeft | kBorder},
                         {kControlEdit, "DISCOUNT", "Discount:", 60, 64, 0, 0, kTitleLeft | kBorder},
                     });
  // Index 1 is the PRODNO row. A row inserted before it would hang the lookup window on the wrong
  // control.
  form->controls[1].lookupWindow =
      LookupWindow("PRODUCT", "PRODNO,DESCRIPT,PRICE", {{"PRODNO", 6}, {"DESCRIPT", 30}, {"PRICE", 10}});
  return form;
}

FormDesign OrderForm() {
  // CUST.NAME is a dotted name like PROD.DESCRIPT in the lines view: it reaches a field of a
  // linked table, here the customer's name, and its control is display only.
  FormDesign form = Form(kSampleOrderForm, "Orders", "ORDERS",
                         "ORDERNO,CUSTNO,CUST.NAME,ORDDATE,SHIPDATE,SHIPVIA,STATUS,PONUMBER,RUSH");
  form.def.placement = {0, 0, 300, 200};
  form.rect = {30, 30, 460, 330};
  AddControls(
      form, {
                {kControlEdit, "ORDERNO", "Order:", 60, 8, 0, 0, kTitleLeft | kBorder},
                {kControlEdit, "CUSTNO", "Customer:", 60, 22, 0, 0, kTitleLeft | kBorder},
                {kControlEdit, "CUST.NAME", "", 120, 22, 240, 0, kBorder | kDisplayOnly},
                {kControlEdit, "ORDDATE", "Ordered:", 60, 36, 110, 0, kTitleLeft | kBorder},
                {kControlEdit, "SHIPDATE", "Shipped:", 172, 36, 222, 0, kTitleLeft | kBorder},
                {kControlCombo, "SHIPVIA", "Ship Via:", 60, 50, 180, 110, kTitleLeft | kValueAndDescription},
                {kControlCombo, "STATUS", "Status:", 222, 50, 290, 110, kTitleLeft},
                {kControlEdit, "PONUMBER", "PO Number:", 60, 64, 0, 0, kTitleLeft | kBorder},
                {kControlCheck, "RUSH", "Rush order", 172, 66, 0, 0, 0},
                // The button's field name is the command it sends: Cancel Record.
                {kControlButton, "310", "Cancel Changes", 226, 62, 0, 0, 0},
                {kControlScrollRegion, "", "Lines", 8, 90, 290, 190, kTitleAbove},
                {kControlFrame, "", "Order", 2, 0, 296, 80, kFrameBorder | kFrameTitleTop | kFrameTitleLeft},
            });
  form.controls[1].lookupWindow =
      LookupWindow("CUSTOMER", "CUSTNO,NAME,CITY", {{"CUSTNO", 8}, {"NAME", 30}, {"CITY", 20}});
  EmbeddedList lines;
  lines.list =
      List("", "Lines of the order", "LINES", "ORDERNO,LINENO,PRODNO,PROD.DESCRIPT,QTY,PRICE,DISCOUNT",
           {{"LINENO", 4}, {"PRODNO", 6}, {"PROD.DESCRIPT", 30}, {"QTY", 5}, {"PRICE", 10}});
  lines.list->def.options = kEmbeddedList;
  lines.list->list.flags |= kListEditButtons;
  // The list owns the edit form, whose DISCOUNT box edits a field that the list has in its view
  // but does not show as a column.
  lines.list->editForm = LineEditForm();
  lines.link = Link("ORDERNO");
  form.embeddedLists.push_back(std::move(lines));
  return form;
}

// The edit form of the product list, over the list's view.
std::unique_ptr<FormDesign> ProductEditForm() {
  auto form = std::make_unique<FormDesign>();
  form->def.description = "Product";
  form->def.windowStyle = kChildStyle;
  // The fields match the view of the product list set up in StoreSampleDesigns; both must change
  // together.
  form->def.viewSpec = View("PRODUCT", "PRODNO,DESCRIPT,CATEGORY,PRICE,ONHAND", nullptr);
  form->def.options = kListEditForm;
  // In dialog units: tall enough for the tool strip and every box, the last
  // one "On Hand".
  form->def.placement = {0, 0, 240, 104};
  form->rect = {0, 0, 380, 160};
  AddControls(*form, {
                         {kControlEdit, "PRODNO", "Product:", 60, 8, 0, 0, kTitleLeft | kBorder},
                         {kControlEdit, "DESCRIPT", "Description:", 60, 22, 230, 0, kTitleLeft | kBorder},
                         {kControlEdit, "CATEGORY", "Category:", 60, 36, 100, 0, kTitleLeft | kBorder},
                         {kControlEdit, "PRICE", "Price:", 60, 50, 0, 0, kTitleLeft | kBorder},
                         {kControlEdit, "ONHAND", "On Hand:", 60, 64, 0, 0, kTitleLeft | kBorder},
                     });
  GiveExchange(*form, {{"PRODNO", 6}, {"DESCRIPT", 30}, {"CATEGORY", 4}, {"PRICE", 20}, {"ONHAND", 5}});
  return form;
}

// The products on a form of their own, from which they are exported and
// imported.
FormDesign ProductForm() {
  FormDesign form = Form(kSampleProductForm, "Products", "PRODUCT", "PRODNO,DESCRIPT,CATEGORY,PRICE,ONHAND");
  form.def.placement = {0, 0, 250, 110};
  form.rect = {50, 50, 560, 220};
  AddControls(form, {
                        {kControlEdit, "PRODNO", "Product:", 60, 8, 0, 0, kTitleLeft | kBorder},
                        {kControlEdit, "DESCRIPT", "Description:", 60, 22, 230, 0, kTitleLeft | kBorder},
                        {kControlEdit, "CATEGORY", "Category:", 60, 36, 100, 0, kTitleLeft | kBorder},
                        {kControlEdit, "PRICE", "Price:", 60, 50, 0, 0, kTitleLeft | kBorder},
                        {kControlEdit, "ONHAND", "On Hand:", 60, 64, 0, 0, kTitleLeft | kBorder},
                        {kControlFrame, "", "Product", 2, 0, 240, 80,
                         kFrameBorder | kFrameTitleTop | kFrameTitleLeft},
                    });
  GiveExchange(form, {{"PRODNO", 6}, {"DESCRIPT", 30}, {"CATEGORY", 4}, {"PRICE", 20}, {"ONHAND", 5}});
  return form;
}

std::unique_ptr<ListDesign> TopLevelList(const char* id, const char* description, const char* table,
                                         const char* fields, std::initializer_list<Column> columns,
                                         int16_t sortIndex) {
  std::unique_ptr<ListDesign> list = List(id, description, table, fields, columns);
  list->def.options = kTopLevel;
  list->def.sortIndex = sortIndex;
  list->def.placement = {0, 0, 520, 300};
  list->rect = {10, 10, 520, 300};
  // The tool strip and the search bar are added to the headings flag, and a caller may add more,
  // as StoreSampleDesigns does for the product list.
  list->list.flags |= kListToolStrip | kListSearchBar;
  return list;
}

// The customers by city, as File New List makes it: the columns added one
// by one in the column dialog, each with its tab stop, under headings of
// which one has two lines (aligned to the bottom).
std::unique_ptr<ListDesign> CityList(DataDictionary& dictionary) {
  auto list = std::make_unique<ListDesign>();
  list->def.id = kSampleCityList;
  list->def.description = "Customers by City";
  list->def.windowStyle = kChildStyle;
  list->def.options = kTopLevel;
  list->def.titleFont.flags = static_cast<uint16_t>(list->def.titleFont.flags | kFontBold);
  list->def.viewSpec = View("CUSTOMER", "CITY,NAME,PHONE", nullptr);
  // Adding, deleting and editing are all denied, so this list is for viewing and, unlike the
  // product list, has no edit form.
  list->def.permissions = kDenyAdding | kDenyDeleting | kDenyEditing;
  list->def.placement = {0, 0, 460, 260};
  list->rect = {10, 10, 460, 260};
  std::vector<ListTabStop> stops = {{kFirstTabPosition, kTabLeft}};
  for (const char* field : {"CITY", "NAME", "PHONE"}) {
    FieldDef def;
    // An answer of 1 means the field was found. The column width comes from its definition, so the
    // CUSTOMER table must have been imported before; MakeSampleDatabase does that before it calls
    // StoreSampleDesigns.
    if (dictionary.FindField(field, def, "CUSTOMER", nullptr) != 1) continue;
    InsertTabStop(stops, -1, ColumnWidth(def));
  }
  list->list.flags = kListHeadings | kListToolStrip;
  // Columns, headings and the loop above name the same three fields in the same order, so each
  // heading and stop meets its own column.
  list->list.columns = "CITY,NAME,PHONE";
  list->list.headings = BuildHeadings({"City", "Customer\r\nName", "Phone"});
  list->list.tabStops = stops;
  return list;
}

}  // namespace

int StoreSampleDesigns(DataDictionary& dictionary) {
  // The table is opened before anything is built, so a failure returns with no design made and
  // nothing to store.
  BtrieveTable forms(&dictionary, "_FORMS");
  int status = forms.Open(0);
  if (status != 0) return status;
  std::unique_ptr<ListDesign> products =
      TopLevelList(kSampleProductList, "Product List", "PRODUCT", "PRODNO,DESCRIPT,CATEGORY,PRICE,ONHAND",
                   {{"PRODNO", 8}, {"DESCRIPT", 30}, {"CATEGORY", 10}, {"PRICE", 10}, {"ONHAND", 6}}, 0);
  products->list.flags |= kListEditButtons;
  products->editForm = ProductEditForm();
  std::unique_ptr<ListDesign> customers =
      TopLevelList(kSampleCustomerList, "Customer List", "CUSTOMER", "CUSTNO,NAME,CITY,STATE,PHONE",
                   {{"CUSTNO", 8}, {"NAME", 30}, {"CITY", 20}, {"STATE", 5}, {"PHONE", 14}}, 1);
  const FormDesign customerForm = CustomerForm();
  const FormDesign orderForm = OrderForm();
  const FormDesign productForm = ProductForm();
  std::unique_ptr<ListDesign> cities = CityList(dictionary);
  std::unique_ptr<FormDesign> cards = QuickLayoutSampleForm(dictionary);
  // These are plain pointers to designs that the locals above own; they stay valid until the
  // function returns.
  const DesignBody* designs[] = {&customerForm,   &orderForm,   &productForm, products.get(),
                                 customers.get(), cities.get(), cards.get()};
  for (const DesignBody* design : designs) {
    status = StoreDesign(forms, *design, kSampleDatabaseId, nullptr);
    // Leaves the loop and not the function, so that forms.Close still runs.
    if (status != 0) break;
  }
  // The desktop names its windows by id, so it is stored only once the designs are in the table.
  if (status == 0) {
    // Places in pixels of the desktop, as a user would leave them: each
    // window as large as its form, within the program's first window on a
    // 1024 by 768 screen, the orders in front at the bottom right, the
    // products an icon at the bottom left.
    DesktopBody desktop;
    desktop.entries.push_back({kSampleCustomerForm, 0, 0, 690, 450, DesktopEntry::kNormal});
    desktop.entries.push_back({kSampleProductList, 0, 300, 660, 300, DesktopEntry::kMinimized});
    desktop.entries.push_back({kSampleOrderForm, 316, 229, 700, 375, DesktopEntry::kNormal});
    status = StoreDesktop(forms, kSampleDesktop, "Customers and orders", desktop, kSampleDatabaseId, nullptr);
  }
  forms.Close();
  return status;
}
