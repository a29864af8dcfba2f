/*
 * Hands each request of the sorter to the view with arguments and answer unchanged, so that the
 * sorter depends on the SortSource interface alone.
 */
#include "db/sorting/ViewSortSource.h"

#include "db/views/DatabaseView.h"
#include "db/sorting/ViewSorter.h"

int ViewSortSource::IsOpen() const { return view_->IsOpen(); }

int ViewSortSource::GetFieldCount() { return view_->GetFieldCount(); }

const char* ViewSortSource::GetFieldName(int index) const { return view_->GetFieldName(index); }

const FieldDef* ViewSortSource::GetFieldDefs() const { return view_->GetFieldDefs(); }

Field* ViewSortSource::GetField(int index) const { return view_->GetField(index); }

int ViewSortSource::Get(int op, int32_t* position) { return view_->Get(op, position); }

int ViewSortSource::GetRecordCount(int32_t* count) { return view_->GetRecordCount(count); }

void ViewSortSource::EndSort(int useSortOrder) { view_->EndSort(useSortOrder); }

ViewSorter::ViewSorter(DatabaseView* view, const string& sortList, ProcessList* processList, int showProgress)
    : ViewSorter(static_cast<SortSource*>(nullptr), sortList, processList, showProgress) {
  // The other constructor has already run with a null source, so view_ is set here. The sorter
  // owns the adapter, but not the view behind it.
  ownSource_ = std::make_unique<ViewSortSource>(view);
  view_ = ownSource_.get();
}
