// What the view's Table Link dialog decides without drawing: the tables a
// view may be linked to (those whose primary key the view's fields can
// match), the key rows of a table, the view fields that can match a key
// field, the link's default id and name, and the checks of a new or edited
// link against the view's other links.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "db/dictionary/DictRecords.h"

class DataDictionary;
class DataView;
struct ViewLink;

// A view link joins at most four key fields.
constexpr int kViewLinkKeyRows = 4;

// The tables in dictionary order that are user tables (any table with
// `systemTables`) and whose every primary-key field the view can match by
// data type and storage size.
std::vector<std::string> OfferedLinkTables(DataDictionary& dictionary, const DataView& view,
                                           bool systemTables);
// The same over any fields: the user tables (any with `systemTables`) but
// `excluded` whose every primary-key field `canMatch` accepts.
std::vector<std::string> TablesWithMatchableKey(DataDictionary& dictionary, bool systemTables,
                                                const std::string& excluded,
                                                const std::function<bool(const FieldDef&)>& canMatch);
// The definitions of the table's primary-key fields, at most four.
std::vector<FieldDef> LinkKeyFields(DataDictionary& dictionary, const std::string& tableId);
// The names of the view's fields of the key field's type and storage size,
// in the view's order.
std::vector<std::string> MatchingViewFields(const DataView& view, const FieldDef& key);

// The first five characters of the table id and "LNK".
std::string DefaultLinkId(const std::string& tableId);
// "Link to " and the table id.
std::string DefaultLinkName(const std::string& tableId);

// 0, or the first failed check: 2059 no id, 2060 no name, 2061 another
// link of the view (any but the one at `index`) has the id, without regard
// to case (`clashing` gets that link's id), 2062 another link joins the same
// table on the same fields.
int CheckViewLink(const DataView& view, const ViewLink& link, int index, std::string* clashing);
