// A small database of orders for the view tests, made by the dictionary's
// own code in a directory and filled through Btrieve tables:
//
//   ORDERS   2 ORDERNO long (required)  6 CUSTNO long (required)
//            10 ITEMNO short  12 QTY short  14 NOTE text
//            indexes: 0 ORDERNO, 1 CUSTNO+ORDERNO, 2 QTY descending
//            links: CUST to CUSTOMER (CUSTNO), ITEM to ITEMS (ITEMNO)
//   CUSTOMER 2 CUSTNO long  6 NAME C20  26 REGION C4  30 CITY C12
//            indexes: 0 CUSTNO, 1 NAME; link REG to REGIONS (REGION)
//   REGIONS  2 REGION C4  6 RNAME C20; index 0 REGION
//   ITEMS    2 ITEMNO short  4 TITLE C20; index 0 ITEMNO (the lookup table)
//
//   order  customer          item
//   100    1 Adams  N Boston  10 Tea     qty 2
//   101    2 Baker  S Austin  20 Coffee  qty 5
//   102    9 (none)           10 Tea     qty 1
//   103    3 Clark  N Boston  30 (none)  qty 4
//   104    1 Adams            20 Coffee  qty 3
//   105    4 Davis  W (none)  10 Tea     qty 6
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "db/Database.h"
#include "tests/base/TempDir.h"

void MakeSalesDatabase(const std::string& directory);

class SalesFixture : public ::testing::Test {
 protected:
  void SetUp() override;

  TempDir dir;
  std::unique_ptr<Database> db;
};
