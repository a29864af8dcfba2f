/*
 * Writes and reads the body of a list design: head, rectangle, list part and, under a condition,
 * the edit form, which is a complete form body of its own.
 */
#include "designs/ListDesign.h"

#include "designs/DesignHeader.h"
#include "designs/DesignInput.h"
#include "designs/DesignStatus.h"
#include "designs/FormDesign.h"
#include "base/PStream.h"

// The special members are defined here, where FormDesign is complete, as destroying editForm
// requires.
ListDesign::ListDesign() { def.objectType = kDesignList; }

ListDesign::ListDesign(ListDesign&& other) noexcept = default;

ListDesign& ListDesign::operator=(ListDesign&& other) noexcept = default;

ListDesign::~ListDesign() = default;

int ListDesign::Kind() const { return kDesignList; }

// Decides for writer and reader alike, as no flag in the stream announces the edit form. With the
// edit buttons on, permissions 1 still stores it, while 5 (adding and editing denied) does not.
bool ListDesign::StoresEditForm() const {
  const bool deniesBoth = (def.permissions & kDenyAdding) && (def.permissions & kDenyEditing);
  return (list.flags & kListEditButtons) != 0 && !deniesBoth;
}

int ListDesign::WriteBody(PStream& stream) const {
  const uint32_t start = stream.Tell();
  bool written = WriteHead(stream, def) && WriteRect(stream) && list.Write(stream) >= 0;
  if (written && StoresEditForm()) {
    // The reader expects a form whenever the condition holds, so a blank one stands in for a
    // missing editForm.
    const FormDesign blank;
    written = (editForm ? *editForm : blank).WriteBody(stream) >= 0;
  }
  return written ? static_cast<int>(stream.Tell() - start) : -1;
}

int ListDesign::ReadBody(DesignInput& in) {
  if (!in.Enter()) return kDesignDamaged;
  bool read = ReadHead(in) && ReadRect(in) && list.Read(in);
  editForm.reset();
  // Valid only after the head and the list part are read, since the condition uses their
  // permissions and flags.
  if (read && StoresEditForm()) {
    editForm = std::make_unique<FormDesign>();
    read = editForm->ReadBody(in) == kDesignOk;
  }
  in.Leave();
  return read ? kDesignOk : kDesignDamaged;
}
