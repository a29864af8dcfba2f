// BarCodeElement: the POSTNET element of an envelope report. It prints the
// bar code of the ZIP code in the current record, and the FIM A mark when
// the report's envelope style has it; its text is not printed. It binds
// the field its own first reference names, else "ZIP", else "ZIPCODE".
#pragma once

#include "reports/model/ReportElement.h"

class BarCodeElement : public ReportElement {
 public:
  // A bar-code element of the definition (its class set to bar code).
  BarCodeElement(Report* report, const ElementDef& def);

  void BindFields(FieldList& runFields) override;
  void UnbindFields() override;
  void BeginOutput(ReportCanvas* canvas, int unitsPerInch, int offsetX, int offsetY) override;
  // Always 1 by 1: the bars take no room from the region's flow.
  ReportExtent GetExtent(int lines, bool withBottomMargin) override;
  // Starts a new envelope first when it is the first element switched on;
  // allocates its place, then draws the bars standing 125 below it;
  // nothing without a bound field or a valid ZIP code. Always 1.
  int Print(int eventId, int previousEvent) override;

  Field* BoundField() const { return zip_; }

 private:
  Field* zip_ = nullptr;
  bool firstPrint_ = true;
};
