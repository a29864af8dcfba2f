// An element of a small customer report with text written in a short
// notation, for the element editor's tests: "{NAME}" is a field token with
// a reference of its own, "|" a line break, "^" where the cursor stands.
// Shown() writes the text back the same way, so that an edit's outcome is
// one literal string.
#pragma once

#include <memory>
#include <string>

#include "reportdesign/texteditor/ElementText.h"
#include "reports/model/Report.h"

class EditorTextFixture {
 public:
  // The view has CUSTNO, NAME, CITY (a database field), TOWN (the database
  // field CITY under another name) and TOTAL (a counter).
  EditorTextFixture();

  // Sets the element's text; the cursor at "^", else at the end.
  ElementText& Load(const std::string& notation);
  std::string Shown() const;
  // Whether entry n exists exactly when a token with id 32 + n does and
  // every token is whole.
  bool Consistent() const;

  Report& GetReport() { return *report_; }
  ReportElement& Element() { return *element_; }
  ElementText& Text() { return *text_; }

 private:
  std::unique_ptr<Report> report_;
  ReportElement* element_ = nullptr;
  std::unique_ptr<ElementText> text_;
};

// Writes raw element bytes in the notation (tokens by their reference).
std::string Notation(const std::string& bytes, const ReportElement& element);
