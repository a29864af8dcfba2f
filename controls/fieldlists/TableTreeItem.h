// An entry of the data view editor's table tree: its text, indent level,
// the name of the link it stands for and that link's definition, which the
// item owns.
#pragma once

#include <windows.h>

#include <memory>

#include "controls/fieldlists/DragListItem.h"
#include "db/dictionary/DictRecords.h"

class TableTreeItem : public DragListItem {
 public:
  // Takes over the link definition, which may be null.
  TableTreeItem(DragListBox* list, const string& text, int level, const string& linkName, LinkDef* link);

  int Level() const { return level_; }
  const string& LinkName() const { return linkName_; }
  const LinkDef* Link() const { return link_.get(); }

 private:
  int level_;
  string linkName_;
  std::unique_ptr<LinkDef> link_;
};
