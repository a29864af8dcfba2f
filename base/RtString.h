// The run-time library's string class: table ids, field names and field
// lists pass through the engine as it. Every comparison follows one case
// rule for the whole program; callers switch it before they compare (the
// view's field search makes it case-sensitive, the design tools ignore case)
// and it stays as the last caller left it. It starts case-sensitive.
#pragma once

#include <cstddef>
#include <string>

class string {
 public:
  string() = default;
  string(const char* text);  // a null text gives the empty string
  string(const char* text, size_t n);

  const char* CStr() const { return text_.c_str(); }
  size_t Length() const { return text_.size(); }
  bool IsEmpty() const { return text_.empty(); }
  // REQUIRES: index < Length().
  char operator[](size_t index) const { return text_[index]; }

  string& operator+=(const string& other);
  string& operator+=(char c);

  // Negative, 0 or positive by the program-wide case rule; without regard to
  // case, letters compare as their upper-case forms.
  int Compare(const string& other) const;
  // Whether this text begins with `prefix`, by the same rule.
  bool StartsWith(const string& prefix) const;

  // Sets the program-wide case rule and answers the one it replaces.
  static bool SetCaseSensitive(bool on);
  static bool IsCaseSensitive();

 private:
  std::string text_;
};

string operator+(const string& a, const string& b);

inline bool operator==(const string& a, const string& b) { return a.Compare(b) == 0; }
inline bool operator!=(const string& a, const string& b) { return a.Compare(b) != 0; }
inline bool operator<(const string& a, const string& b) { return a.Compare(b) < 0; }
inline bool operator>(const string& a, const string& b) { return a.Compare(b) > 0; }
inline bool operator<=(const string& a, const string& b) { return a.Compare(b) <= 0; }
inline bool operator>=(const string& a, const string& b) { return a.Compare(b) >= 0; }
