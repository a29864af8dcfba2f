// Diagnostics of a stored form or list design and its views: the stored
// view, a form's controls against the fields they show, and by nested runs
// a form's search window, embedded lists and lookup lists and a list's
// popup edit form. The form and list windows call RunDesignDiagnostics
// when they open with diagnostics on; the checks need no window.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dbtools/diagnostics/Diagnostics.h"

class DatabaseView;
class DesignBody;
class FormDesign;
class ListDesign;

class FieldDef;

// A form's own lookup of the field a control shows, by the control's field
// name: false when the form has no such field.
using FormFieldLookup = std::function<bool(const std::string& name, FieldDef& out)>;

// What the checks ask of the windows: the opened view of a design, the
// rectangles of a form's control windows, and how a form finds its fields.
class DesignWindows {
 public:
  // The form's own field lookup, or null when its controls show fields of
  // the dictionary reached from its root table, which must be in its view.
  virtual const FormFieldLookup* FieldsOf(const FormDesign&) { return nullptr; }
  // The view the design's window opened; null when it could not open one.
  virtual DatabaseView* ViewOf(const DesignBody& design) = 0;
  // For control `index` of the form: false when its window does not exist,
  // else its window rectangle.
  virtual bool ControlRect(const FormDesign& form, int index, int& left, int& top, int& right,
                           int& bottom) = 0;

 protected:
  ~DesignWindows() = default;
};

// For designs that have no windows: each view is opened from the design's
// stored view over the database (unsorted, as no check needs the order),
// and a control's rectangle is its stored one, default sizes counting as
// sound. `shown` (may be null) stands for the view of the design a window
// has open already, `shownFields` (may be empty) for that window's own
// field lookup.
class StoredDesignWindows : public DesignWindows {
 public:
  StoredDesignWindows(Database* database, const DesignBody* shownDesign, DatabaseView* shownView,
                      FormFieldLookup shownFields = {});
  ~StoredDesignWindows();
  const FormFieldLookup* FieldsOf(const FormDesign& form) override;
  DatabaseView* ViewOf(const DesignBody& design) override;
  bool ControlRect(const FormDesign& form, int index, int& left, int& top, int& right, int& bottom) override;

 private:
  Database* database_;
  const DesignBody* shownDesign_;
  DatabaseView* shownView_;
  FormFieldLookup shownFields_;
  std::vector<std::unique_ptr<DatabaseView>> opened_;
};

class FormDiagnostics : public Diagnostics {
 public:
  // `listEditForm`: the form is the popup edit form of a list.
  FormDiagnostics(DiagHost* host, Database* database, const FormDesign* form, DesignWindows& windows,
                  Diagnostics* parent, bool listEditForm = false);

  int Run(int threshold, bool modal) override;
  void WriteHeader() override;
  void WriteSummary() override;
  void DescribeResult(DiagResult& result) override;

  virtual void CheckControls();
  virtual void CheckSearchWindow();
  virtual void CheckEmbeddedLists();
  virtual void CheckLookupLists();

 private:
  // The reason of the control's field finding, 0 for none.
  int FieldFinding(int index) const;
  bool SizeFinding(int index);

  const FormDesign* form_;
  DesignWindows& windows_;
  bool listEditForm_;
};

// Where a list sits, which names it in the result sentence.
enum class ListRole { kList, kEmbedded, kSearchWindow, kLookupWindow };

class ListDiagnostics : public Diagnostics {
 public:
  // `linked`: an embedded list has a link to its main form.
  ListDiagnostics(DiagHost* host, Database* database, const ListDesign* list, DesignWindows& windows,
                  Diagnostics* parent, ListRole role = ListRole::kList, bool linked = false);

  int Run(int threshold, bool modal) override;
  void WriteHeader() override;
  void WriteSummary() override;
  void DescribeResult(DiagResult& result) override;

  virtual void CheckDisplayFields();
  virtual void CheckPopupEditForm();
  virtual void CheckLink();

 private:
  const ListDesign* list_;
  DesignWindows& windows_;
  ListRole role_;
  bool linked_;
};

// The one call of a form or list window that opens with diagnostics on:
// runs the design's kind over it with the view the window opened (null
// when none) and shows the result window at `threshold`. `windows` may be
// null: the stored rectangles stand for the control windows, and
// `fields` (may be empty) for the window's own field lookup. Answers the
// highest level, or a Diagnostics return code; on 4 (fatal) the window
// goes to design mode, so the design can be mended, rather than closing.
int RunDesignDiagnostics(DiagHost* host, Database* database, const DesignBody& design, DatabaseView* view,
                         DesignWindows* windows, int threshold, bool modal, FormFieldLookup fields = {});
