// The form's embedded lists: read from the design into the scroll regions
// in tab order, each linked to the form (a link of kind 1) so that it
// shows the records of the form's record, and written back into the design
// with their links when the form is stored.
#include <windows.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "forms/datawindow/Form.h"
#include "forms/controls/FormControl.h"
#include "designs/FormDesign.h"
#include "designs/ListDesign.h"
#include "forms/datawindow/ScrollForm.h"
#include "designs/StoredDesign.h"

int Form::FindEmbeddedList(const FormControl* region) const {
  for (size_t i = 0; i < embeddedLists_.size(); ++i)
    if (embeddedLists_[i]->Parent() == region) return static_cast<int>(i);
  return -1;
}

ScrollForm* Form::LoadEmbeddedList(FormControl* region, Database* database, const ListDesign& design,
                                   int16_t version) {
  // The list gets a copy: the form keeps the design it read until the
  // lists are written back.
  std::unique_ptr<DesignBody> copy = CopyDesign(design);
  if (!copy) return nullptr;
  CreateInfo info;
  info.version = version;
  info.desktopHost = desktopHost_;
  info.owner = this;
  info.options = kOptsEmbeddedList;
  std::unique_ptr<ListDesign> list(static_cast<ListDesign*>(copy.release()));
  return new ScrollForm(region, database, info, std::move(list));
}

void Form::InsertEmbeddedList(ScrollForm* list, int position, const FilterDef* link) {
  size_t at =
      position < 0 ? embeddedLists_.size() : std::min(static_cast<size_t>(position), embeddedLists_.size());
  embeddedLists_.insert(embeddedLists_.begin() + static_cast<std::ptrdiff_t>(at), list);
  if (link) links_.InsertEmbedded(static_cast<int>(at), list, *link);
}

void Form::ReadEmbeddedLists(int16_t version) {
  size_t next = 0;
  std::vector<EmbeddedList> kept;
  for (EmbeddedList& stored : design_->embeddedLists) {
    FormControl* region = nullptr;
    while (!region && next < controls_.size()) {
      if (controls_[next]->GetType() == kControlScrollRegion) region = controls_[next];
      ++next;
    }
    if (!region || !stored.list) continue;
    ScrollForm* list = LoadEmbeddedList(region, database_, *stored.list, version);
    if (!list) continue;
    embeddedLists_.push_back(list);
    links_.AddEmbedded(list, stored.link);
    kept.push_back(std::move(stored));
  }
  // A list that found no region is not the form's any more.
  design_->embeddedLists = std::move(kept);
}

void Form::CreateEmbeddedLists() {
  for (ScrollForm* list : embeddedLists_)
    if (!list->Handle()) list->Create();
}

void Form::WriteEmbeddedLists() {
  std::vector<EmbeddedList> stored;
  for (ScrollForm* list : embeddedLists_) {
    const DesignBody* body = list->CurrentDesign();
    std::unique_ptr<DesignBody> copy = body ? CopyDesign(*body) : nullptr;
    // A list that cannot be copied leaves the design as it was read.
    if (!copy) return;
    EmbeddedList entry;
    entry.list.reset(static_cast<ListDesign*>(copy.release()));
    if (const FilterDef* link = GetLinkFilter(list)) entry.link = *link;
    entry.link.SetId("");
    stored.push_back(std::move(entry));
  }
  design_->embeddedLists = std::move(stored);
}
