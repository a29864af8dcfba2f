// The 16 custom colours of the colour chooser, one array for the whole
// program, kept in section [Custom Colors] of the initialisation file under
// keys "CC0" to "CC15" as "red green blue". Every combo reloads the array
// before it opens the chooser, so a colour saved from one combo (or by
// another running copy) is offered in the next.
//
// Reading: an absent or empty key gives the default, the colour of named
// entry 1 + i (White ... Black); numbers are clamped to 0-255, missing
// ones are 0, and a value holding anything but numbers gives the default.
// Writing: a colour equal to its key's default removes the key.
#pragma once

#include <cstdint>

class IniFile;

class CustomColors {
 public:
  static constexpr int kCount = 16;
  static const char kSection[];

  CustomColors();

  void Load(const IniFile& file);
  void Save(IniFile& file) const;
  // The array the colour chooser edits in place.
  uint32_t* Colors() { return colors_; }
  uint32_t At(int index) const { return colors_[index]; }

  // The colour a key's value stands for, `fallback` when it is empty or
  // not numbers.
  static uint32_t Parse(const char* value, uint32_t fallback);

 private:
  uint32_t colors_[kCount];
};

// The program's one array.
CustomColors& SharedCustomColors();
