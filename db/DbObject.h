// DbObject: the root of the database classes, which answer a fixed class
// number, a class name and an id.
#pragma once

#include <string>

class DbObject {
 public:
  virtual ~DbObject() = default;
  virtual int IsA() const = 0;
  virtual const char* NameOf() const = 0;
  virtual std::string GetId() const = 0;
};
