// Windows: set-up after the handle exists, creation attributes that follow
// the last normal position, closing through CanClose, objects that delete
// themselves, children and their iteration, attaching to an existing child
// window by id, and the command route through the focus.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/owl/Edit.h"
#include "platform/owl/Window.h"
#include "tests/platform/owl/OwlTestSupport.h"

namespace {

// Writes one line to the log before the base set-up and one after it, so whatever the children log
// while they are created lands between the two. The log belongs to the test and is shared by all
// probes of that test; it must outlive them.
class SetupWindowProbe : public owl::Window {
 public:
  SetupWindowProbe(owl::Window* parent, const char* title, std::vector<std::string>* log)
      : owl::Window(parent, title), log_(log) {}
  void SetupWindow() override {
    log_->push_back(Title() + (Handle() ? " set up with handle" : " set up without handle"));
    owl::Window::SetupWindow();
    log_->push_back(Title() + " children done");
  }
  // A probe with allowClose off refuses at once; otherwise the base class decides, so a refusal
  // further down still counts.
  bool CanClose() override { return allowClose && owl::Window::CanClose(); }
  bool allowClose = true;

 private:
  std::vector<std::string>* log_;
};

TEST(WindowTest, SetupWindowRunsOnceTheHandleExistsAndCreatesTheChildren) {
  std::vector<std::string> log;
  SetupWindowProbe top(nullptr, "top", &log);
  auto* first = new SetupWindowProbe(&top, "first", &log);
  // No pointer is kept and nothing is deleted here: the parent given to the constructor owns the
  // child object.
  new SetupWindowProbe(&top, "second", &log);
  auto* later = new SetupWindowProbe(&top, "later", &log);
  // Has to come before Create, which would otherwise make this child too and add its lines to the
  // log.
  later->DisableAutoCreate();
  ASSERT_TRUE(top.Create());
  EXPECT_EQ(log, (std::vector<std::string>{"top set up with handle", "first set up with handle",
                                           "first children done", "second set up with handle",
                                           "second children done", "top children done"}));
  EXPECT_EQ(GetParent(first->Handle()), top.Handle());
  EXPECT_EQ(later->Handle(), nullptr);
  top.Destroy();
}

TEST(WindowTest, CreationAttributesFollowTheLastNormalPosition) {
  owl::Window window(nullptr, "placed");
  window.attr.x = 30;
  window.attr.y = 40;
  window.attr.w = 300;
  window.attr.h = 200;
  ASSERT_TRUE(window.Create());
  window.Show(SW_SHOWNORMAL);
  // MoveWindow sends its position and size messages before it returns, so the attributes can be
  // checked without pumping.
  MoveWindow(window.Handle(), 50, 60, 320, 240, TRUE);
  EXPECT_EQ(window.attr.x, 50);
  EXPECT_EQ(window.attr.y, 60);
  EXPECT_EQ(window.attr.w, 320);
  EXPECT_EQ(window.attr.h, 240);

  ShowWindow(window.Handle(), SW_MAXIMIZE);
  EXPECT_TRUE(IsZoomed(window.Handle()));
  // The maximized width must not replace the 320 of the last normal position, or a window created
  // again from these attributes would come up at the wrong size.
  EXPECT_EQ(window.attr.w, 320);
  ShowWindow(window.Handle(), SW_RESTORE);
  ShowWindow(window.Handle(), SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(window.Handle()));
  EXPECT_EQ(window.attr.x, 50);
  EXPECT_EQ(window.attr.y, 60);
  EXPECT_EQ(window.attr.w, 320);
  EXPECT_EQ(window.attr.h, 240);
  window.Destroy();
}

TEST(WindowTest, ChildAttributesAreInTheParentsClientCoordinates) {
  owl::Window top(nullptr, "top");
  top.attr.x = 100;
  top.attr.y = 100;
  top.attr.w = 400;
  top.attr.h = 300;
  auto* child = new owl::Window(&top, "child");
  child->attr.x = 5;
  child->attr.y = 6;
  child->attr.w = 50;
  child->attr.h = 60;
  ASSERT_TRUE(top.Create());
  // The parent stands at 100, 100 on the screen, so screen coordinates would give an x of at least
  // 120 here; the expected 20 shows that the parent's client area is the origin.
  MoveWindow(child->Handle(), 20, 30, 70, 80, TRUE);
  EXPECT_EQ(child->attr.x, 20);
  EXPECT_EQ(child->attr.y, 30);
  EXPECT_EQ(child->attr.w, 70);
  EXPECT_EQ(child->attr.h, 80);
  top.Destroy();
}

TEST(WindowTest, CloseWindowAsksEveryChildFirst) {
  std::vector<std::string> log;
  SetupWindowProbe top(nullptr, "top", &log);
  auto* stubborn = new SetupWindowProbe(&top, "stubborn", &log);
  ASSERT_TRUE(top.Create());
  stubborn->allowClose = false;
  // The refusal comes from the child, not from the window that gets the message, and the parent's
  // handle must survive it.
  SendMessageA(top.Handle(), WM_CLOSE, 0, 0);
  EXPECT_NE(top.Handle(), nullptr);
  stubborn->allowClose = true;
  // The direct call takes the same question through the children. Now that both agree, the two
  // handles become null while the objects live on until the test ends.
  top.CloseWindow();
  EXPECT_EQ(top.Handle(), nullptr);
  EXPECT_EQ(stubborn->Handle(), nullptr);
}

class DeletionProbe : public owl::Window {
 public:
  DeletionProbe(owl::Window* parent, bool* deleted) : owl::Window(parent, "probe"), deleted_(deleted) {}
  ~DeletionProbe() override { *deleted_ = true; }

 private:
  bool* deleted_;
};

TEST(WindowTest, AutoDeleteWindowGoesWithItsFinalMessage) {
  bool deleted = false;
  // Must come from new, since the object deletes itself. After WM_CLOSE the pointer dangles, which
  // is why the handle is saved beforehand and the later checks use only that and the flag.
  auto* modeless = new DeletionProbe(nullptr, &deleted);
  modeless->EnableAutoDelete();
  ASSERT_TRUE(modeless->Create());
  HWND hwnd = modeless->Handle();
  SendMessageA(hwnd, WM_CLOSE, 0, 0);
  EXPECT_TRUE(deleted);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(owl::Window::FromHandle(hwnd), nullptr);
}

TEST(WindowTest, ParentDeletesItsChildObjects) {
  bool firstDeleted = false;
  bool secondDeleted = false;
  {
    // The inner block ends this window's life before the flags are read; its destructor alone has
    // to delete the children, as Destroy is not called.
    owl::Window top(nullptr, "top");
    new DeletionProbe(&top, &firstDeleted);
    new DeletionProbe(&top, &secondDeleted);
    ASSERT_TRUE(top.Create());
  }
  EXPECT_TRUE(firstDeleted);
  EXPECT_TRUE(secondDeleted);
}

TEST(WindowTest, IterationSkipsChildrenDeletedOnTheWay) {
  owl::Window top(nullptr, "top");
  auto* a = new owl::Window(&top, "a");
  auto* b = new owl::Window(&top, "b");
  auto* c = new owl::Window(&top, "c");
  a->attr.id = 1;
  b->attr.id = 2;
  c->attr.id = 3;
  std::vector<std::string> seen;
  top.ForEach([&](owl::Window& child) {
    seen.push_back(child.Title());
    // Deletes the next sibling while the first is being visited, so the iteration must not go on
    // through a pointer to b that it took earlier. The expected visits are a, then c.
    if (&child == a) delete b;
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(top.ChildWithId(3), c);
  EXPECT_EQ(top.ChildWithId(2), nullptr);
  EXPECT_EQ(top.FirstThat([](owl::Window& child) { return child.Title() == "c"; }), c);
  EXPECT_EQ(top.FirstThat([](owl::Window& child) { return child.Title() == "b"; }), nullptr);
}

TEST(WindowTest, ControlAttachesToAnExistingChildWindowById) {
  owl::Window top(nullptr, "top");
  top.attr.w = 300;
  top.attr.h = 200;
  ASSERT_TRUE(top.Create());
  // Made by Windows directly, so no object belongs to it yet. For a child window the menu argument
  // carries the control id, here 77, by which the object finds it.
  HWND existing = CreateWindowExA(0, "EDIT", "made elsewhere", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20,
                                  top.Handle(), reinterpret_cast<HMENU>(77), nullptr, nullptr);
  ASSERT_NE(existing, nullptr);
  // The limit of 5 is shorter than the 14 characters already in the control. They stay whole,
  // because an edit control's limit holds back only what the user enters.
  auto* edit = new owl::Edit(&top, 77, 5);
  top.SetupWindow();  // attaches the new object, as a dialog's set-up does
  EXPECT_EQ(edit->Handle(), existing);
  EXPECT_EQ(owl::Window::FromHandle(existing), edit);
  EXPECT_EQ(edit->GetText(), "made elsewhere");
  // The limit given to the object reached the window.
  EXPECT_EQ(SendMessageA(existing, EM_GETLIMITTEXT, 0, 0), 5);
  top.Destroy();
  EXPECT_EQ(edit->Handle(), nullptr);
}

TEST(WindowTest, MissingResourceControlMarksTheParentStatus) {
  owl::Window top(nullptr, "top");
  // This constructor takes just an id and expects the window to exist already. Nothing has the id
  // 78, so the parent's Create reports failure.
  new owl::Edit(&top, 78);
  EXPECT_FALSE(top.Create());
  EXPECT_EQ(top.Status(), owl::kErrorInvalidChild);
  top.Destroy();
}

// Handles command 700 only when asked to.
class CommandTarget : public owl::Window {
 public:
  CommandTarget(owl::Window* parent, const char* title, std::vector<std::string>* log)
      : owl::Window(parent, title), log_(log) {}
  // Built once, on first use, and linked to the base class's map, so that messages other than
  // command 700 still find the handlers of owl::Window.
  static const owl::MessageMap& ClassMap() {
    static const owl::MessageMap map(&owl::Window::ClassMap(), {
                                                                   owl::OnCommand(700, &CommandTarget::Cm700),
                                                               });
    return map;
  }
  // Chosen anew at each call, which lets the test switch the handler on and off while the window
  // exists.
  const owl::MessageMap& GetMessageMap() const override {
    return handles700 ? ClassMap() : Window::ClassMap();
  }
  // Logs a command that ends up at this window's default handling, then passes it on unchanged.
  void DefWndProc(owl::Message& msg) override {
    if (msg.message == WM_COMMAND) log_->push_back(Title() + " window procedure");
    owl::Window::DefWndProc(msg);
  }
  bool handles700 = false;

 private:
  void Cm700(owl::Message&) { log_->push_back(Title() + " handled"); }
  std::vector<std::string>* log_;
};

TEST(WindowTest, UnhandledCommandGoesDownTheFocusChainThenToTheWindowProcedure) {
  std::vector<std::string> log;
  CommandTarget top(nullptr, "top", &log);
  top.attr.w = 300;
  top.attr.h = 200;
  auto* pane = new CommandTarget(&top, "pane", &log);
  pane->attr.w = 200;
  pane->attr.h = 100;
  // The edit control sits two levels below top, so with the focus in it the chain from top leads
  // through pane.
  auto* edit = new owl::Edit(pane, 5, "", 0, 0, 100, 20);
  ASSERT_TRUE(top.Create());
  top.Show(SW_SHOW);
  SetFocus(edit->Handle());
  ASSERT_EQ(GetFocus(), edit->Handle());

  struct Case {
    bool topHandles;
    bool paneHandles;
    std::vector<std::string> log;
  };
  // When both could handle the command, top comes first and pane hears nothing. When neither does,
  // only top's window procedure gets it, not pane's: the command returns to the window it was sent
  // to.
  const Case cases[] = {
      {false, true, {"pane handled"}},
      {true, true, {"top handled"}},
      {false, false, {"top window procedure"}},
  };
  for (const Case& c : cases) {
    top.handles700 = c.topHandles;
    pane->handles700 = c.paneHandles;
    // Drops the lines of the previous case, and any that creation or the focus change left.
    log.clear();
    SendMessageA(top.Handle(), WM_COMMAND, 700, 0);
    EXPECT_EQ(log, c.log);
  }
  top.Destroy();
}

}  // namespace
