/*
 * Lets the user pick view fields as columns and turns the picked list into headings, field tokens
 * and tab stops. The picker base runs the two lists; this class supplies their contents from the
 * report's data view and can swap that view while the dialog is open. On OK, BuildColumns reads
 * the chosen list, measures the detail font and passes both to BuildReportColumns.
 */
#include "reportdesign/dialogs/ReportColumnsDialog.h"

#include <memory>
#include <string>
#include <vector>

#include "db/views/ViewField.h"
#include "controls/fieldlists/FieldText.h"
#include "dbtools/views/DataViewDialog.h"
#include "reportdesign/dialogs/QuickReport.h"
#include "reports/model/Report.h"
#include "resources/ResourceIds.h"
#include "services/fonts/AppFont.h"

namespace {

constexpr uint16_t kColumnPickerFlags =
    kPickerAvailableList | kPickerSelectedList | kPickerDragIn | kPickerSideBySide;
constexpr uint16_t kColumnViewOptions = 0x1022;
constexpr int kEveryFieldKind = -1;

// The column title: the field as the list shows it first, its name or,
// when the list leads with descriptions, its description.
std::string LineText(FieldListBox* list, int index) {
  const int mode = list->Mode();
  if (mode == kFieldShowDescription || mode == kFieldShowDescriptionName)
    return list->GetFieldDescription(index).CStr();
  return list->GetFieldName(index).CStr();
}

}  // namespace

// The base is constructed before available_ and chosen_, so its constructor may keep their
// addresses but must not read through them.
ReportColumnsDialog::ReportColumnsDialog(owl::Window* editor, Database* database, Report& report)
    : PickerDialog(editor, IDD_REPORT_COLUMNS, &available_, &chosen_, kColumnPickerFlags, database,
                   report.GetDataView().GetPrimaryTable()),
      report_(report),
      available_(report.GetDataView().GetFieldNames(kEveryFieldKind)) {}

void ReportColumnsDialog::TextToList(FieldListBox* list, const string& text) {
  if (!list) return;
  const ReportDataView& view = report_.GetDataView();
  std::string names = text.CStr();
  size_t start = 0;
  // Splits at commas and skips empty parts: "A,,B" adds A and B. At the last name end becomes the
  // text's size, start moves one past it and the loop stops. Names without a view field are left
  // out.
  while (start <= names.size()) {
    size_t end = names.find(',', start);
    if (end == std::string::npos) end = names.size();
    const std::string name = names.substr(start, end - start);
    start = end + 1;
    if (name.empty()) continue;
    const int index = view.FindField(string(name.c_str()));
    if (const ViewField* field = view.GetViewField(index)) list->AddFieldDef(name.c_str(), field->def);
  }
}

void ReportColumnsDialog::DefChildProc(owl::Message& msg) {
  if (msg.message == WM_COMMAND && msg.CommandId() == IDC_COLUMNS_DATA_VIEW) {
    if (msg.NotifyCode() == BN_CLICKED) EditDataView();
    // Every notification of this button ends here, but only a click opens the view.
    return;
  }
  PickerDialog::DefChildProc(msg);
}

void ReportColumnsDialog::EditDataView() {
  // The dialog edits a copy, so Cancel simply drops it and the report keeps its present view.
  auto copy = std::make_unique<ReportDataView>(report_.GetDataView());
  DataViewDialog dialog(this, database_, copy.get(), kColumnViewOptions, nullptr);
  if (dialog.Execute() != IDOK) return;
  FieldListBox* chosen = SelectedList();
  for (int i = 0, count = chosen->GetCount(); i < count; ++i) {
    const string name = chosen->GetFieldName(i);
    // A field already chosen as a column may have been removed in the dialog. It is added back,
    // since BuildReportColumns writes a detail token only for fields it finds in the view.
    if (copy->FindField(name) < 0) copy->AddField(name, kViewFieldDatabase);
  }
  report_.ReplaceDataView(std::move(copy));
  FieldListBox* available = AvailableList();
  available->Send(WM_SETREDRAW, FALSE);
  available->Send(LB_RESETCONTENT);
  TextToList(available, report_.GetDataView().GetFieldNames(kEveryFieldKind));
  available->Send(WM_SETREDRAW, TRUE);
  // Turning redraw back on does not repaint the list by itself.
  InvalidateRect(available->Handle(), nullptr, TRUE);
  available->Send(LB_SETCURSEL, 0);
  SetFocus(available->Handle());
  UpdateButtons();
}

int ReportColumnsDialog::AverageCharWidth() const {
  HDC dc = GetDC(nullptr);
  // The mapping mode must come first, because the default mode ignores the extents. They make 1000
  // units equal one inch, so at 96 pixels per inch an average width of 7 pixels comes back as
  // about 73.
  SetMapMode(dc, MM_ANISOTROPIC);
  SetViewportExtEx(dc, GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY), nullptr);
  SetWindowExtEx(dc, 1000, 1000, nullptr);
  const ReportElement* detail = report_.ElementAt(2);
  // The detail line's own font counts only when the element exists and does not follow the report
  // font.
  const FontSpec spec = detail && !detail->def.UseReportFont() ? detail->def.Font() : report_.settings.Font();
  AppFont font(spec, dc);
  HGDIOBJ old = SelectObject(dc, font.Handle());
  // Zeroed so that a failed query gives width 0, which leaves the stops kColumnGap apart.
  TEXTMETRICA metrics = {};
  GetTextMetricsA(dc, &metrics);
  // The old font goes back before the screen context is released and before font goes out of
  // scope, as a font must not be deleted while selected.
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return metrics.tmAveCharWidth;
}

void ReportColumnsDialog::BuildColumns() {
  std::vector<ReportColumn> columns;
  FieldListBox* chosen = SelectedList();
  for (int i = 0, count = chosen->GetCount(); i < count; ++i)
    columns.push_back({LineText(chosen, i), chosen->GetFieldName(i).CStr()});
  BuildReportColumns(report_, columns, AverageCharWidth());
}

void ReportColumnsDialog::Ok(owl::Message& msg) {
  // Runs before the picker's own OK handling, because it reads the chosen list box and needs the
  // window alive.
  BuildColumns();
  PickerDialog::Ok(msg);
}
