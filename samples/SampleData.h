// The records of the sample database: customers, products, orders and
// their lines, made the same way on every build from a fixed seed, so that
// every order names a customer and every line an order and a product, and
// every value passes the dictionary's validation codes.
#pragma once

class DataDictionary;

// Counts of the records made.
constexpr int kSampleCustomers = 40;
constexpr int kSampleProducts = 30;
constexpr int kSampleOrders = 120;

// Inserts the records into the open dictionary's tables: 0, or the first
// status of the record manager that was not 0.
int FillSampleData(DataDictionary& dictionary);
