/*
 * Builds the sample form and list that the tests write, cut and damage, and turns a design into
 * its stored bytes. Small builders make a view, a control, a link or a plain list; the two large
 * designs are put together from them and then adjusted field by field. They are made to use many
 * optional parts at once: filter, template, own style, lookup, embedded list, search window and
 * edit form. Tests compute byte offsets from these contents, so a change here can move the places
 * they damage.
 */
#include "tests/designs/DesignFixture.h"

#include <cstring>

#include "designs/DesignHeader.h"
#include "designs/DesignStatus.h"
#include "designs/StoredDesign.h"

// The table name serves as both the view's id and its root table. A null sort list means that the
// view has none.
ViewSpec FixtureView(const char* table, const char* fields, const char* sort) {
  ViewSpec view;
  view.SetSpecId(table);
  view.SetTableId(table);
  view.SetFieldList(fields);
  view.SetSortList(sort);
  return view;
}

ControlDesign FixtureControl(int16_t kind, const char* field, const char* title, int16_t left, int16_t top,
                             int16_t right, int16_t bottom, uint32_t flags) {
  ControlDesign control;
  control.desc.Clear(kind);
  // A null name becomes an empty text here, since a std::string must not be assigned from a null
  // pointer.
  control.desc.fieldName = field ? field : "";
  control.desc.title = title ? title : "";
  control.desc.left = left;
  control.desc.top = top;
  control.desc.right = right;
  control.desc.bottom = bottom;
  control.desc.flags = flags;
  return control;
}

// Ties a child list to its parent form by one rule: the child's field equals a value, and that
// value is the name of the parent's field, not its content.
FilterDef FixtureLink(const char* childField, const char* parentField) {
  FilterDef link;
  FilterRule rule;
  rule.SetFieldName(childField);
  rule.op = kFilterEq;
  rule.flags = kRuleFieldValue;
  rule.valueOffset = 0;
  // The length leaves out a terminator, and the blob below holds none either: "CUSTNO" gives
  // offset 0, length 6 and a blob of 6 bytes. Both must stay in step, or the filter is refused on
  // reading.
  rule.valueLength = static_cast<int16_t>(std::strlen(parentField));
  rule.connector = kConnectAnd;
  link.rules.push_back(rule);
  link.blob.assign(parentField, parentField + std::strlen(parentField));
  return link;
}

// Makes a list with default flags, options and size; callers overwrite what their kind of window
// needs.
std::unique_ptr<ListDesign> FixtureListOver(const char* id, const char* table, const char* columns) {
  auto list = std::make_unique<ListDesign>();
  list->def.id = id;
  list->def.description = std::string(table) + " list";
  list->def.windowStyle = 0x50000000;
  list->def.viewSpec = FixtureView(table, columns, nullptr);
  list->def.placement = {0, 0, 320, 160};
  list->rect = {10, 10, 320, 160};
  list->list.flags = kListHeadings | kListToolStrip | kListSearchBar;
  list->list.headings = std::string("\t") + columns;
  list->list.columns = columns;
  int16_t position = 2;
  // The end of the text is handled like a comma so that the last column gets its stop too, and the
  // loop leaves only after that.
  for (const char* c = columns;; ++c) {
    if (*c == ',' || *c == 0) {
      list->list.tabStops.push_back({position, 0});
      position = static_cast<int16_t>(position + 48);
    }
    if (*c == 0) break;
  }
  // One more stop closes the last column: "REP,NAME" gives the positions 2, 50 and 98.
  list->list.tabStops.push_back({position, 0});
  return list;
}

std::unique_ptr<FormDesign> FixtureForm() {
  auto form = std::make_unique<FormDesign>();
  FormDef& def = form->def;
  def.id = "CUSTFORM";  // 8 characters: FORMID holds no terminator
  def.description = "Customers";
  def.windowStyle = 0x50000000;
  def.viewSpec = FixtureView("CUSTOMER", "CUSTNO,NAME,STATE,ACTIVE,NOTES,L_REP.NAME", "NAME");
  FilterRule active;
  active.SetFieldName("ACTIVE");
  active.op = kFilterEq;
  active.valueOffset = 0;
  // The value is 2 bytes, matching the blob {1, 0} set below, which is the word 1 with its low
  // byte first.
  active.valueLength = 2;
  def.viewSpec.Filter().rules.push_back(active);
  def.viewSpec.Filter().blob = {1, 0};
  def.reportId = "CUSTRPT";
  def.placement = {4, 8, 240, 200};
  def.titleFont.face = "Arial";
  def.titleFont.flags = kFontBold;
  def.dataFont.points = 10;
  def.dxEnabled = 1;
  def.hasSearchWindow = 1;
  def.formColor = 0x00C0C0C0;
  def.formColorSet = 1;
  def.permissions = kDenyDeleting;
  def.reportOptions = 2;
  def.options = 1;

  form->exchange = std::make_unique<DxTemplate>();
  form->exchange->recordFormat = 0;
  form->exchange->dateFormat = 3;
  // There must be one width for a name in fieldNames, three of both here; the count stored in the
  // template comes from these.
  form->exchange->widths = {6, 30, 2};
  form->exchange->fieldNames = "CUSTNO,NAME,STATE";

  form->rect = {20, 20, 480, 400};
  // This control stays without style and lookup window, because the damage test expects a zero
  // lookup byte right behind the first descriptor.
  form->controls.push_back(FixtureControl(kControlEdit, "CUSTNO", "Number", 40, 4, 0, 0, 0x0021));
  ControlDesign name = FixtureControl(kControlEdit, "NAME", "Name", 40, 16, 160, 0, 0x0021);
  // The upper half of the flags is filled to show that it survives storing; the own-style bit goes
  // with the style values set next.
  name.desc.flags |= 0xFFFF0000u | kControlOwnStyle;
  name.style.font.face = "Courier";
  name.style.font.flags = kFontColorSet;
  name.style.font.color = 0x000000FF;
  name.style.backColor = 0x00FFFFE0;
  name.style.ownFont = 1;
  name.style.ownTextColor = 1;
  name.style.ownBackColor = 1;
  form->controls.push_back(std::move(name));
  ControlDesign rep = FixtureControl(kControlEdit, "REP", "Rep", 40, 28, 0, 0, 0x0001);
  rep.lookupWindow = FixtureListOver("", "REP", "REP,NAME");
  // Assigning replaces the flags that FixtureListOver had set. The options below are those of a
  // lookup window, 534.
  rep.lookupWindow->list.flags = 0x2162;
  rep.lookupWindow->def.options = 534;
  // A control owns its lookup window through a unique_ptr, so it can be moved into the form but
  // not copied.
  form->controls.push_back(std::move(rep));
  form->controls.push_back(FixtureControl(kControlCombo, "STATE", "State", 40, 40, 80, 60, 0x0201));
  form->controls.push_back(FixtureControl(kControlCheck, "ACTIVE", "Active", 120, 40, 0, 0));
  form->controls.push_back(FixtureControl(kControlText, "NOTES", "Notes", 40, 52, 200, 84, 0x0064));
  form->controls.push_back(FixtureControl(kControlScrollRegion, "", "Orders", 4, 90, 220, 150, 0x0004));
  form->controls.push_back(FixtureControl(kControlButton, "306", "&Add", 4, 156, 44, 170));
  form->controls.push_back(FixtureControl(kControlFrame, "", "Customer", 0, 0, 230, 86, 0x0825));

  EmbeddedList orders;
  orders.list = FixtureListOver("", "ORDERS", "ORDERNO,ORDDATE,TOTAL");
  // 48 is the option value of an embedded list; the link then says which of its rows belong to the
  // form's record.
  orders.list->def.options = 48;
  orders.link = FixtureLink("CUSTNO", "CUSTNO");
  form->embeddedLists.push_back(std::move(orders));

  form->searchWindow = FixtureListOver("", "CUSTOMER", "CUSTNO,NAME");
  form->searchWindow->def.description = "Search";
  form->searchWindow->list.flags = 0x1062;
  // 22 is the option value of a search window, and hasSearchWindow was set above to go with it.
  form->searchWindow->def.options = 22;
  return form;
}

std::unique_ptr<ListDesign> FixtureList() {
  auto list = FixtureListOver("PRODLIST", "PRODUCT", "PRODNO,DESC,PRICE");
  list->def.description = "Products";
  // A negative index and, below, a sort list with a trailing minus cover values that the form does
  // not use.
  list->def.sortIndex = -1;
  list->def.viewSpec.SetSortList("PRICE-");
  list->def.options = 1;
  // Adds to the builder's flags, unlike the form's lists, where they are replaced.
  list->list.flags |= kListEditButtons | kListColumnTabs;
  list->list.reserved = 7;
  list->editForm = std::make_unique<FormDesign>();
  FormDesign& edit = *list->editForm;
  edit.def.description = "Product";
  edit.def.viewSpec = FixtureView("PRODUCT", "PRODNO,DESC,PRICE", nullptr);
  // 532 marks the edit form of a list.
  edit.def.options = 532;
  edit.rect = {0, 0, 300, 120};
  edit.controls.push_back(FixtureControl(kControlEdit, "PRODNO", "Number", 40, 4, 0, 0, 0x0001));
  edit.controls.push_back(FixtureControl(kControlEdit, "DESC", "Description", 40, 16, 200, 0, 0x0001));
  edit.controls.push_back(FixtureControl(kControlEdit, "PRICE", "Price", 40, 28, 0, 0, 0x0001));
  edit.controls.push_back(FixtureControl(kControlButton, "1", "OK", 40, 44, 80, 58, 0x0001));
  return list;
}

// Encodes under the same database id that the damage tests decode with, and without a message
// manager.
std::vector<uint8_t> FixtureBytes(const DesignBody& body) {
  std::vector<uint8_t> bytes;
  EncodeDesign(body, kFixtureDatabaseId, nullptr, bytes);
  return bytes;
}
