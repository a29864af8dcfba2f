// Complete form and list designs for tests, made through the design
// records and their writers: a form over a view with controls of every
// kind (one with its own style), a lookup window, an embedded list with its
// link filter, a search window and a data exchange template; a list with
// headings, tab stops and an edit form. The names are of a customer and
// orders schema; nothing here needs a database.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "designs/FormDesign.h"
#include "designs/ListDesign.h"

// The database id the fixtures are written for.
constexpr const char* kFixtureDatabaseId = "FIXTURE";

// A stored view over the table with the field list and sort list (null: none).
ViewSpec FixtureView(const char* table, const char* fields, const char* sort);
// A control of the kind with its rectangle in dialog units.
ControlDesign FixtureControl(int16_t kind, const char* field, const char* title, int16_t left, int16_t top,
                             int16_t right, int16_t bottom, uint32_t flags = 0);
// A list over the view showing the columns, with headings and one tab stop
// per column and one more.
std::unique_ptr<ListDesign> FixtureListOver(const char* id, const char* table, const char* columns);
// A link filter: the child's field equals the value of the parent's field.
FilterDef FixtureLink(const char* childField, const char* parentField);

// The complete designs.
std::unique_ptr<FormDesign> FixtureForm();
std::unique_ptr<ListDesign> FixtureList();

// A design with its header, as a _FORMS record holds it.
std::vector<uint8_t> FixtureBytes(const DesignBody& body);
