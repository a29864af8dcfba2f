/*
 * Builds a report with one element and translates between the tests' notation and the element's
 * raw bytes. Load fills the text and the reference list together, then puts a new ElementText over
 * both. Shown and Consistent read the same element, so they see what edits through that object
 * did. Load has to run before Text() is used, since it creates the object.
 */
#include "tests/reportdesign/EditorTextFixture.h"

#include "tests/reports/ReportFixtures.h"

using namespace report_fixtures;

EditorTextFixture::EditorTextFixture() : report_(std::make_unique<Report>(kReportStandard, nullptr)) {
  AddField(*report_, kViewFieldDatabase, "CUSTNO", MakeFieldDef("CUSTOMER", "CUSTNO", kFieldLong, 10));
  AddField(*report_, kViewFieldDatabase, "NAME", MakeFieldDef("CUSTOMER", "NAME", kFieldCharacter, 30));
  FieldDef city = MakeFieldDef("CUSTOMER", "CITY", kFieldCharacter, 20);
  city.SetDescription("City of the customer");
  AddField(*report_, kViewFieldDatabase, "CITY", city);
  AddField(*report_, kViewFieldDatabase, "TOWN", city);
  AddCounter(*report_, "TOTAL", "CUSTNO", kCounterCount * 10, 0);
  element_ = AddElement(*report_, "Detail", 0, 2, {""});
}

ElementText& EditorTextFixture::Load(const std::string& notation) {
  std::string bytes;
  std::vector<FieldRef>& refs = element_->FieldRefs();
  refs.clear();
  int cursor = -1;
  for (size_t i = 0; i < notation.size(); ++i) {
    const char c = notation[i];
    if (c == '^') {
      cursor = static_cast<int>(bytes.size());
    } else if (c == '|') {
      bytes += '\r';
    } else if (c == '{') {
      const size_t close = notation.find('}', i);
      FieldRef ref;
      ref.name = notation.substr(i + 1, close - i - 1);
      refs.push_back(ref);
      // The reference is already in the list, so its index is size() - 1: the first field gets
      // kFirstFieldId, the second one more.
      bytes += std::string{kTokenStart, static_cast<char>(kTokenField),
                           static_cast<char>(kFirstFieldId + refs.size() - 1), kTokenEnd};
      i = close;
    } else {
      bytes += c;
    }
  }
  element_->SetText(bytes.data(), bytes.size());
  text_ = std::make_unique<ElementText>(element_->Text(), refs, &report_->GetDataView(), &report_->modified);
  text_->MoveTo(cursor < 0 ? static_cast<int>(bytes.size()) : cursor, false);
  // Cleared last, so that a value seen later comes from an edit and not from this setup.
  report_->modified = 0;
  return *text_;
}

std::string Notation(const std::string& bytes, const ReportElement& element) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r') {
      out += '|';
    } else if (c == kTokenStart && i + 3 < bytes.size()) {
      // The third byte of a token is its id; an id without a reference shows as {#}. A start byte
      // with fewer than three bytes after it is copied as it is.
      const FieldRef* ref = element.RefForToken(static_cast<unsigned char>(bytes[i + 2]));
      out += '{' + (ref ? ref->name : std::string("#")) + '}';
      i += 3;
    } else {
      out += c;
    }
  }
  return out;
}

std::string EditorTextFixture::Shown() const { return Notation(element_->GetText(), *element_); }

bool EditorTextFixture::Consistent() const {
  TokenBuffer& text = element_->Text();
  const auto& refs = element_->FieldRefs();
  for (size_t n = 0; n < refs.size(); ++n)
    if (text.GetTokenPos(static_cast<unsigned char>(kFirstFieldId + n)) < 0) return false;
  const std::string bytes = element_->GetText();
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Whole tokens are skipped below, so an end byte met here belongs to none.
    if (bytes[i] == kTokenEnd) return false;
    if (bytes[i] != kTokenStart) continue;
    if (i + 3 >= bytes.size() || bytes[i + 3] != kTokenEnd) return false;
    if (!element_->RefForToken(static_cast<unsigned char>(bytes[i + 2]))) return false;
    i += 3;
  }
  return true;
}
