/*
 * Joins a field's name and description into one tab-separated text and reads them back by
 * splitting it, so the getters need the same mode the text was composed in.
 */
#include "controls/fieldlists/FieldListItem.h"

#include "controls/fieldlists/FieldText.h"

// A null `def` gives an empty description and leaves def_ null; otherwise the item owns its own
// copy.
FieldListItem::FieldListItem(DragListBox* owner, const string& name, const FieldDef* def, int mode,
                             std::unique_ptr<GadgetArray> gadgets)
    : DragListItem(owner,
                   ComposeFieldText(name.CStr(), def ? def->Description() : std::string(), mode).c_str(),
                   std::move(gadgets)),
      def_(def ? std::make_unique<FieldDef>(*def) : nullptr) {}

FieldListItem::FieldListItem(DragListBox* owner, const string& text, std::unique_ptr<GadgetArray> gadgets)
    : DragListItem(owner, text, std::move(gadgets)) {}

string FieldListItem::GetName(int mode) const { return FieldTextName(text_.CStr(), mode).c_str(); }

string FieldListItem::GetDescription(int mode) const {
  return FieldTextDescription(text_.CStr(), mode).c_str();
}

string FieldListItem::GetPart(int part) const { return FieldTextPart(text_.CStr(), part).c_str(); }
