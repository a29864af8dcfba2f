// Feeds arbitrary bytes to the import road as a text file: the line reader,
// the field splitter and the date conversion. The first byte picks the
// record format, the delimiter and the date format; the rest is the file.
// Every line must come back within its bound and every parse must answer a
// known line result.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "db/dictionary/DictRecords.h"
#include "db/fields/Field.h"
#include "db/fields/MakeField.h"
#include "forms/exchange/DxImportLine.h"
#include "designs/DxTemplate.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

FieldDef Def(const char* id, int type, int size, int storage) {
  FieldDef def;
  def.SetId(id);
  def.SetType(type);
  def.SetSize(size);
  def.SetStorageSize(storage);
  return def;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t pick = data[0];
  const std::string file(reinterpret_cast<const char*>(data + 1), size - 1);

  DxTemplate tmpl;
  tmpl.recordFormat = static_cast<int16_t>(pick % 3);
  tmpl.delimiter = (pick & 0x04) ? '|' : 0;
  tmpl.dateFormat = static_cast<int16_t>((pick >> 3) % 11);
  tmpl.fieldNames = "NAME,WHEN,QTY,NOTE";
  tmpl.widths = {10, 8, 5, 12};

  std::vector<DxLayoutField> layout;
  std::string error;
  Check(DxBuildLayout(tmpl, layout, error));
  DxLineParser parser(tmpl, layout);

  std::vector<std::unique_ptr<Field>> owned;
  owned.push_back(MakeField(Def("NAME", kFieldCharacter, 10, 10), nullptr, 0));
  owned.push_back(MakeField(Def("WHEN", kFieldDate, 8, 4), nullptr, 0));
  owned.push_back(MakeField(Def("QTY", kFieldNumeric, 5, 5), nullptr, 0));
  std::vector<Field*> fields;
  for (auto& field : owned) fields.push_back(field.get());
  fields.push_back(nullptr);  // a layout field the view skips

  std::istringstream in(file);
  DxLineReader reader(in, tmpl.recordFormat != 0);
  std::string line;
  while (reader.Next(line) == DxLineReader::kLine) {
    // Joining puts CR LF where one line feed was: never more than twice the file.
    Check(line.size() <= 2 * file.size());
    const int result = parser.Parse(line, fields);
    Check(result >= kDxLineOk && result <= kDxLineTooLong);
    (void)DxLineWarningId(result);
  }

  const std::string text = file.substr(0, 64);
  Check(DxConvertDate(0, text) == text);
  for (int format = 1; format <= 6; ++format) {
    const size_t length = DxConvertDate(format, text).size();
    Check(length == 8 || length == 10);
  }
  for (int format = 7; format <= 10; ++format) Check(DxConvertDate(format, text).empty());
  return 0;
}
