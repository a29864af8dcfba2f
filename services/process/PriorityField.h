// The priority field of a process window. It is a numeric edit, a custom
// control of a folder above the services, so the program installs a maker
// for it; without one the field stays a plain edit box.
#pragma once

#include <windows.h>

#include <cstdint>

namespace owl {
class Window;
}

class PriorityField {
 public:
  virtual HWND Handle() const = 0;
  virtual int32_t Value() const = 0;
  virtual void SetValue(int32_t value) = 0;
  // The notification code the field sends its parent when its value changes.
  virtual WORD ChangedCode() const = 0;

 protected:
  ~PriorityField() = default;
};

// Attaches a field to the parent's existing control `id`; the parent owns
// the field as its child window.
using PriorityFieldMaker = PriorityField* (*)(owl::Window* parent, int id, int32_t step, int32_t min,
                                              int32_t max);

// REQUIRES: called before process windows are made (null removes it).
void SetPriorityFieldMaker(PriorityFieldMaker maker);
PriorityFieldMaker GetPriorityFieldMaker();
