// The sales database of the view tests (tests/db/SalesDatabase.h) with
// stored designs, for the window tests of forms and lists.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

class Database;
class DesignBody;

// Makes the sales database in `directory` (its dictionary SALES) and stores
// the designs in its forms table; `fill` acts on the open database first.
void MakeSalesWithDesigns(const std::string& directory, std::initializer_list<const DesignBody*> designs,
                          const std::function<void(Database&)>& fill = nullptr);
