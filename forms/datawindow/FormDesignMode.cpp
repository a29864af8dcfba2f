// The form's side of design mode: its mouse, keys and cursor go to the
// installed designer while it is designed, and the designer deletes and
// reorders controls through the form, which keeps its lookups, embedded
// lists and stored design in step.
#include <windows.h>

#include <algorithm>
#include <utility>

#include "db/views/DatabaseView.h"
#include "designs/ControlDesc.h"
#include "designs/DesignHeader.h"
#include "designs/FormDesign.h"
#include "forms/controls/FormControl.h"
#include "forms/datawindow/Form.h"
#include "forms/datawindow/ScrollForm.h"
#include "forms/lookups/FormLookups.h"

namespace {

// Where a control stands in the list; the list's size when it is not there.
size_t IndexIn(const std::vector<FormControl*>& controls, const owl::Window* control) {
  auto it = std::find(controls.begin(), controls.end(), control);
  return static_cast<size_t>(it - controls.begin());
}

}  // namespace

void Form::DesignInput(owl::Message& msg) {
  if (designMode_ && designer_ && designer_->Input(msg)) return;
  if (msg.message == WM_RBUTTONDOWN) {
    DataWindow::WMRButtonDown(msg);
    return;
  }
  DefWndProc(msg);
}

RECT Form::GetDesignArea() {
  RECT area = {0, 0, 0, 0};
  if (Handle()) GetClientRect(Handle(), &area);
  return area;
}

void Form::RemoveControl(size_t index) {
  if (index >= controls_.size()) return;
  FormControl* control = controls_[index];
  lookups_->RemoveLookup(*control);
  if (control->GetType() == kControlScrollRegion) {
    int list = FindEmbeddedList(control);
    if (list >= 0) {
      // The entry goes: the list goes with its region, and no entry may
      // point at it.
      RemoveLinkTo(embeddedLists_[static_cast<size_t>(list)], false, true);
      embeddedLists_.erase(embeddedLists_.begin() + list);
      if (activePane_ == list) activePane_ = -1;
    }
  }
  if (focusControl_ == control) focusControl_ = nullptr;
  controls_.erase(controls_.begin() + static_cast<std::ptrdiff_t>(index));
  // Its entry in the stored design goes with it.
  size_t stored = IndexIn(storedControls_, control);
  if (stored < storedControls_.size()) {
    storedControls_.erase(storedControls_.begin() + static_cast<std::ptrdiff_t>(stored));
    if (stored < design_->controls.size())
      design_->controls.erase(design_->controls.begin() + static_cast<std::ptrdiff_t>(stored));
  }
  delete control;
  designChanged_ = true;
}

void Form::MoveControl(size_t from, size_t to) {
  if (from >= controls_.size() || to >= controls_.size() || from == to) return;
  FormControl* control = controls_[from];
  controls_.erase(controls_.begin() + static_cast<std::ptrdiff_t>(from));
  controls_.insert(controls_.begin() + static_cast<std::ptrdiff_t>(to), control);
  // The lists are read back into the scroll regions in tab order.
  std::stable_sort(embeddedLists_.begin(), embeddedLists_.end(), [this](ScrollForm* a, ScrollForm* b) {
    return IndexIn(controls_, a->Parent()) < IndexIn(controls_, b->Parent());
  });
  designChanged_ = true;
}

FormControl* Form::RestoreControl(ControlDesign design, int id, const ListDesign* list, int listPosition,
                                  const FilterDef* link) {
  FormControl* control = CreateControl(design, false, id);
  if (!control) return nullptr;
  design_->controls.push_back(std::move(design));
  storedControls_.push_back(control);
  lookups_->RegisterStored(*control, design_->controls.back());
  ScrollForm* embedded = nullptr;
  if (list && control->GetType() == kControlScrollRegion)
    embedded = LoadEmbeddedList(control, database_, *list, kDesignVersion);
  if (embedded) InsertEmbeddedList(embedded, listPosition, link);
  if (Handle()) {
    MakeControlWindows(*control);
    if (embedded && embedded->Create()) embedded->SetDesignMode(designMode_);
  }
  designChanged_ = true;
  return control;
}
