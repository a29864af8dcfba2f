/*
 * Checks how FieldList finds, replaces and gives up Fields, and above all which calls delete them.
 * A Probe sets a flag of the test from its destructor, so a deletion can be seen after the object
 * is gone. The flags are locals declared ahead of the lists and Probes that use them, because they
 * have to outlive both.
 */
#include "db/fields/FieldList.h"

#include <gtest/gtest.h>

#include <memory>

#include "db/fields/CharacterField.h"
#include "tests/db/ShopDatabase.h"

namespace {

// A Field that tells when it is deleted.
class Probe : public CharacterField {
 public:
  Probe(const char* id, bool* deleted, const char* alias = nullptr)
      : CharacterField(ShopField("T", id, kFieldCharacter, 4, 2, 0), alias, 0), deleted_(deleted) {}
  ~Probe() override { *deleted_ = true; }

 private:
  bool* deleted_;
};

TEST(FieldListEntries, AddFindAndRemove) {
  bool deletedA = false, deletedB = false, deletedC = false;
  auto* a = new Probe("CITY", &deletedA);
  auto* b = new Probe("NAME", &deletedB, "Who");
  Probe c("ZIP", &deletedC);
  {
    FieldList list;
    EXPECT_EQ(list.Add(nullptr, 1, nullptr), -1);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Add(a, 1, nullptr), 0);
    EXPECT_EQ(list.Add(b, 1, nullptr), 1);
    // The Probe c lives on the stack, so it is added with 0, as not owned; the list must not
    // delete it.
    EXPECT_EQ(list.Add(&c, 0, &c), 2);
    EXPECT_EQ(list.FindById("CITY"), a);
    EXPECT_EQ(list.FindByName("CITY"), a) << "no alias: found by its field id";
    EXPECT_EQ(list.FindByName("Who"), b);
    EXPECT_EQ(list.FindByName("NAME"), nullptr) << "with an alias only by the alias";
    EXPECT_EQ(list.FindById("NAME"), b);
    EXPECT_EQ(list.IndexOfName("Who", 1), 1);
    EXPECT_EQ(list.IndexOfName("Who", 0), -1);
    EXPECT_EQ(list.IndexOf(&c), 2);
    EXPECT_EQ(list.Get(3), nullptr);
    EXPECT_EQ(list.Get(-1), nullptr);

    list.Set(5, a, 1, nullptr);
    EXPECT_EQ(list.Count(), 3) << "Set outside the list changes nothing";
    EXPECT_EQ(list.Remove(a), 0);
    EXPECT_FALSE(deletedA) << "Remove leaves even an owned Field alive";
    EXPECT_EQ(list.Remove(a), kSArrayBadIndex);
    EXPECT_EQ(list.RemoveAt(7), -1);
    // RemoveById, like Remove, leaves the Field alive, which is why b can be added again below.
    // The list is then just c, so b gets index 1.
    EXPECT_EQ(list.RemoveById("NAME"), 0);
    EXPECT_FALSE(deletedB);
    EXPECT_EQ(list.Add(b, 1, nullptr), 1);
    EXPECT_EQ(list.RemoveAt(1), 0);
    EXPECT_TRUE(deletedB) << "RemoveAt deletes an owned Field";
    EXPECT_EQ(list.Add(a, 1, nullptr), 1);
    list.Clear();
    EXPECT_TRUE(deletedA);
    EXPECT_FALSE(deletedC) << "Clear deletes owned Fields only";
    EXPECT_EQ(list.Count(), 0);
  }
  EXPECT_FALSE(deletedC);
}

TEST(FieldListEntries, SetReplacesAndDeletesTheOwnedField) {
  bool deletedA = false, deletedB = false;
  FieldList list(2, 1);
  list.Add(new Probe("A", &deletedA), 1, nullptr);
  list.Set(0, new Probe("B", &deletedB), 1, nullptr);
  EXPECT_TRUE(deletedA);
  EXPECT_EQ(list.Get(0)->GetFieldId(), "B");
  {
    // This second list refers to the same Field without owning it and is destroyed at the end of
    // the block, while the first still holds it.
    FieldList other;
    other.Add(list.Get(0), 0, &list);
  }
  EXPECT_FALSE(deletedB) << "a list that does not own a Field leaves it alone";
}

TEST(FieldListEntries, NamesCompareByTheProgramWideCaseRule) {
  bool deleted = false;
  FieldList list;
  list.Add(new Probe("CITY", &deleted), 1, nullptr);
  // The case rule is shared by the whole program, so the old one is put back for the tests that
  // follow.
  bool before = string::SetCaseSensitive(false);
  EXPECT_NE(list.FindById("city"), nullptr);
  string::SetCaseSensitive(true);
  EXPECT_EQ(list.FindById("city"), nullptr);
  string::SetCaseSensitive(before);
}

}  // namespace
