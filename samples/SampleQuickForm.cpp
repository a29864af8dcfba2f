#include "samples/SampleQuickForm.h"

#include <string>

#include "db/dictionary/DataDictionary.h"
#include "designs/FormDesign.h"
#include "formdesign/dialogs/QuickLayoutPlan.h"

namespace {

constexpr uint32_t kChildStyle = 0x50000000;
constexpr uint16_t kTopLevel = 1;
constexpr const char* kTable = "CUSTOMER";
constexpr const char* kFields = "CUSTNO,NAME,CITY,STATE,PHONE,CREDIT";
// The base units of the default data font (MS Sans Serif 8) as Wine
// measures them; the form measures them again when it opens.
constexpr BaseUnits kFormUnits{6, 13};

}  // namespace

std::unique_ptr<FormDesign> QuickLayoutSampleForm(DataDictionary& dictionary) {
  auto form = std::make_unique<FormDesign>();
  FormDef& def = form->def;
  def.id = kSampleQuickForm;
  def.description = "Customer Cards";
  def.windowStyle = kChildStyle;
  def.options = kTopLevel;
  // A new form's titles are bold.
  def.titleFont.flags = static_cast<uint16_t>(def.titleFont.flags | kFontBold);
  def.viewSpec.SetTableId(kTable);
  def.viewSpec.SetFieldList(kFields);
  def.placement = {0, 0, 240, 110};
  form->rect = {40, 40, 520, 260};
  QuickLayoutSettings settings;
  settings.border = 32;
  auto find = [&](const std::string& name, FieldDef& field) {
    return dictionary.FindFieldPath(name.c_str(), kTable, field) == 1;
  };
  // No text is measured here: every character of a title is taken as wide
  // as the widest letter, so the widest title starts at the margin or a
  // little right of it.
  auto titleWidth = [](const std::string& title) {
    return static_cast<int>(title.size()) * kFormUnits.charWidth;
  };
  form->controls = PlanQuickLayout(kFields, find, settings, kFormUnits, titleWidth);
  return form;
}
