/*
 * Drives ElementText over texts written in the fixture's notation and compares the text read back,
 * the references, beeps and flags with what is expected. The keyboard tables go through RunKeys,
 * which turns a key script into calls; other tests call InsertField, Paste, Prune or the moves
 * directly. Where a table drives ElementText, every row builds its own fixture, so no cursor,
 * selection or reference passes to the next row. The last test needs no editor: it reads clipboard
 * blocks alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reportdesign/texteditor/EditorClipboard.h"
#include "reportdesign/texteditor/ElementText.h"
#include "tests/reportdesign/EditorTextFixture.h"

namespace {

// What a whole script did, not its last key: the flags of its edits are joined, so one line change
// anywhere in the script stays visible.
struct ScriptResult {
  int flags = 0;
  int beeps = 0;
};

// Keys in angle brackets, Shift+key as <S...>; any other character typed.
ScriptResult RunKeys(ElementText& text, const std::string& script) {
  ScriptResult out;
  auto take = [&](const EditResult& r) {
    out.flags |= r.flags;
    out.beeps += r.beep ? 1 : 0;
  };
  // A move has no EditResult; one that returns false counts as a beep. That is how <L> at the
  // start of "^A" gives 1.
  auto move = [&](bool moved) { out.beeps += moved ? 0 : 1; };
  for (size_t i = 0; i < script.size(); ++i) {
    if (script[i] != '<') {
      take(text.Type(static_cast<unsigned char>(script[i])));
      continue;
    }
    const size_t close = script.find('>', i);
    const std::string key = script.substr(i + 1, close - i - 1);
    // The loop's own increment then steps past the closing bracket.
    i = close;
    // "SL" becomes L with Shift, while a lone "S" and "SEL" are not split.
    const bool shift = key.size() > 1 && key[0] == 'S' && key != "SEL";
    const std::string name = shift ? key.substr(1) : key;
    // A name that is none of these keys is read as a decimal character code, so <27> types byte
    // 27; std::stoi throws on anything that is not a number.
    if (name == "BS")
      take(text.Type('\b'));
    else if (name == "DEL")
      take(text.DeleteKey());
    else if (name == "CR")
      take(text.Type('\r'));
    else if (name == "TAB")
      take(text.Type('\t'));
    else if (name == "L")
      move(text.MoveLeft(shift));
    else if (name == "R")
      move(text.MoveRight(shift));
    else if (name == "HOME")
      move(text.MoveHome(shift));
    else if (name == "END")
      move(text.MoveEnd(shift));
    else
      take(text.Type(static_cast<unsigned char>(std::stoi(name))));
  }
  return out;
}

// The start is in the fixture's notation and the script in that of RunKeys. The result has no "^",
// because Shown() does not write the cursor: a row that cares where it stands types a letter
// there.
struct EditCase {
  const char* start;
  const char* script;
  const char* result;
  int beeps;
};

// A token counts as one step for the cursor and for deleting. In "X{CUSTNO}Y{NAME}Z", <L> goes
// before the Z, two <SL> select {NAME} and then Y, and <BS> removes both, with the reference to
// NAME. The ends differ: Backspace at the start beeps, Delete at the end does nothing and stays
// silent.
TEST(ElementTextTest, EditsKeepTokensAndReferencesInStep) {
  const EditCase cases[] = {
      {"AB", "<BS>", "A", 0},
      {"^AB", "<BS>", "AB", 1},
      {"A{CUSTNO}^B", "<BS>", "AB", 0},
      {"{CUSTNO}{NAME}{CITY}", "<HOME><DEL>", "{NAME}{CITY}", 0},
      {"A^{CUSTNO}B", "<DEL>", "AB", 0},
      {"AB", "<DEL>", "AB", 0},
      {"A^B", "<CR>", "A|B", 0},
      {"A|^B", "<BS>", "AB", 0},
      {"A^", "<TAB>x", "A\tx", 0},
      // Typed token delimiters and other control bytes never reach the text.
      {"A^", "<1><2><27><127><10>", "A", 0},
      {"ABC", "<SL><SL>x", "Ax", 0},
      {"ABC", "<HOME><SR><SR><DEL>", "C", 0},
      // Backspace over a selection removes exactly the selection, also when
      // something stands before it (it used to take the character before).
      {"ABC", "<HOME><SR><SR><BS>", "C", 0},
      {"ABCD", "<L><SL><SL><BS>", "AD", 0},
      {"X{CUSTNO}Y{NAME}Z", "<L><SL><SL><BS>", "X{CUSTNO}Z", 0},
      // Home and End go to the ends of the whole text.
      {"A|B^|C", "<HOME>x<END>y", "xA|B|Cy", 0},
      {"^A", "<L>", "A", 1},
      {"A", "<R>", "A", 1},
      {"A{CUSTNO}B", "<HOME><R><R>x", "A{CUSTNO}xB", 0},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " " + c.script);
    EditorTextFixture f;
    ElementText& text = f.Load(c.start);
    const ScriptResult r = RunKeys(text, c.script);
    EXPECT_EQ(f.Shown(), c.result);
    EXPECT_EQ(r.beeps, c.beeps);
    // The shown text alone would not reveal a reference left behind without a token.
    EXPECT_TRUE(f.Consistent());
  }
}

// The tokens start with ids 32, 33 and 34. Removing NAME takes entry 1 out of the list, so the
// token of CITY has to go from 34 to 33 or it would point past the end.
TEST(ElementTextTest, DeletingAFieldRenumbersTheHigherTokens) {
  EditorTextFixture f;
  ElementText& text = f.Load("{CUSTNO}{NAME}^{CITY}");
  RunKeys(text, "<BS>");
  const auto& refs = f.Element().FieldRefs();
  ASSERT_EQ(refs.size(), 2u);
  EXPECT_EQ(refs[0].name, "CUSTNO");
  EXPECT_EQ(refs[1].name, "CITY");
  // Compared as raw bytes, since the notation hides the ids: two tokens of four bytes, with ids
  // 0x20 and 0x21.
  EXPECT_EQ(f.Element().GetText(), std::string("\x01 \x20\x02\x01 \x21\x02", 8));
  EXPECT_EQ(f.GetReport().modified, 1);
}

// Removing a break counts as a line change just as adding one does: in "A|B", <L> puts the cursor
// right after the break and <BS> takes it. Typing reports kEditInserted, deleting kEditChanged;
// the moves add no flags.
TEST(ElementTextTest, LineBreaksAreReportedAsLineChanges) {
  struct {
    const char* start;
    const char* script;
    int flags;
  } const cases[] = {
      {"A", "<CR>", kEditInserted | kEditLines},
      {"A", "x", kEditInserted},
      {"A|B", "<L><BS>", kEditChanged | kEditLines},
      {"AB", "<BS>", kEditChanged},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    EditorTextFixture f;
    ElementText& text = f.Load(c.start);
    EXPECT_EQ(RunKeys(text, c.script).flags, c.flags);
  }
}

// The anchor stays at 2 while the cursor moves. Two steps right select 2 to 4; three steps left
// bring the cursor to 1, so the selection turns over and runs from 1 to 2.
TEST(ElementTextTest, ShiftSelectionRunsFromItsAnchor) {
  EditorTextFixture f;
  ElementText& text = f.Load("AB^CD");
  text.MoveRight(true);
  text.MoveRight(true);
  EXPECT_EQ(text.SelStart(), 2);
  EXPECT_EQ(text.SelEnd(), 4);
  text.MoveLeft(true);
  text.MoveLeft(true);
  text.MoveLeft(true);
  EXPECT_EQ(text.SelStart(), 1);
  EXPECT_EQ(text.SelEnd(), 2);
  // A move without Shift drops the selection and still takes its step from the cursor, 1 to 0,
  // instead of stopping at the selection's edge.
  text.MoveLeft(false);
  EXPECT_FALSE(text.HasSelection());
  EXPECT_EQ(text.Cursor(), 0);
}

// Typing capitals over a shift selection keeps Shift down: the next
// Shift+Left used to extend from the old anchor, beyond the shorter text.
TEST(ElementTextTest, ShiftHeldAcrossAnEditStartsANewSelection) {
  EditorTextFixture f;
  ElementText& text = f.Load("ABCD");
  text.MoveLeft(true);
  text.MoveLeft(true);
  // Replaces the selected CD, which leaves three characters and the cursor at 3. The old anchor
  // was 4, past the new end.
  text.Type('X');
  EXPECT_EQ(f.Shown(), "ABX");
  text.MoveLeft(true);
  // 2 to 3 shows that the anchor was set anew at the cursor, so the Backspace below takes just the
  // X.
  EXPECT_EQ(text.SelStart(), 2);
  EXPECT_EQ(text.SelEnd(), 3);
  text.Type('\b');
  EXPECT_EQ(f.Shown(), "AB");
}

// The first insert replaces the selected BC. The second finds no selection and the cursor behind
// the new token, so it adds a second one; the same name twice still makes two references.
TEST(ElementTextTest, InsertFieldReplacesTheSelectionWithAFieldOfItsOwn) {
  EditorTextFixture f;
  ElementText& text = f.Load("A^BCD");
  text.MoveRight(true);
  text.MoveRight(true);
  EXPECT_FALSE(text.InsertField("NAME").beep);
  EXPECT_EQ(f.Shown(), "A{NAME}D");
  EXPECT_FALSE(text.InsertField("NAME").beep);
  EXPECT_EQ(f.Shown(), "A{NAME}{NAME}D");
  EXPECT_EQ(f.Element().FieldRefs().size(), 2u);
  EXPECT_TRUE(f.Consistent());
}

// A token's id is one byte and a reference holds 36 characters: a field
// beyond either is refused with a beep and nothing changes (no id wraps to
// 0 and no name is cut).
TEST(ElementTextTest, FieldsBeyondWhatAReferenceHoldsAreRefused) {
  const std::string name36(36, 'N');
  const std::string name37(37, 'N');
  // Ids run from 32 to 255, which makes 224 fields. With 223 there is one id left, with 224 none,
  // unless the field to be replaced is selected and gives its id back.
  struct {
    int fields;
    std::string name;
    bool selectLastField;
    bool refused;
  } const cases[] = {
      {223, "CUSTNO", false, false}, {224, "CUSTNO", false, true}, {224, "CUSTNO", true, false},
      {0, name36, false, false},     {0, name37, false, true},     {0, "", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.fields) + " " + c.name);
    EditorTextFixture f;
    std::string start;
    for (int i = 0; i < c.fields; ++i) start += "{CITY}";
    ElementText& text = f.Load(start + "X");
    // The X stands behind the fields: the plain step passes it, and the step with Shift then
    // selects the last field and nothing else.
    if (c.selectLastField) {
      text.MoveLeft(false);
      text.MoveLeft(true);
    }
    const std::string before = f.Element().GetText();
    const EditResult r = text.InsertField(c.name);
    EXPECT_EQ(r.beep, c.refused);
    EXPECT_TRUE(f.Consistent());
    const auto& refs = f.Element().FieldRefs();
    if (c.refused) {
      EXPECT_EQ(f.Element().GetText(), before);
      EXPECT_EQ(static_cast<int>(refs.size()), c.fields);
    } else {
      ASSERT_FALSE(refs.empty());
      EXPECT_EQ(refs.back().name, c.name);
      // Replacing a field drops its reference and adds one, so the count stays the same.
      EXPECT_EQ(static_cast<int>(refs.size()), c.selectLastField ? c.fields : c.fields + 1);
    }
  }
}

TEST(ElementTextTest, PruningDropsTokensAndReferencesThatAreOutOfStep) {
  // The bytes are given raw, because Load() can only write tokens that agree with their
  // references. A whole token without a reference goes with all four bytes, while stray delimiters
  // go alone: in the last row 0x02 is no field id, so the space between the delimiters stays.
  struct {
    std::string bytes;
    std::vector<std::string> refs;
    std::string text;
    std::vector<std::string> after;
  } const cases[] = {
      // A reference whose token is gone.
      {std::string("\x01 \x20\x02", 4), {"A", "B"}, "{A}", {"A"}},
      // A missing middle token: its reference goes, higher ids move down.
      {std::string("\x01 \x20\x02x\x01 \x22\x02", 9), {"A", "B", "C"}, "{A}x{C}", {"A", "C"}},
      // A token beyond the references.
      {std::string("x\x01 \x28\x02y", 6), {}, "xy", {}},
      // Delimiters of no whole token.
      {std::string("A\x01"
                   "B\x02"
                   "C",
                   5),
       {},
       "ABC",
       {}},
      {std::string("A\x01 \x02\x02", 5), {}, "A ", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EditorTextFixture f;
    f.Load("");
    f.Element().SetText(c.bytes.data(), c.bytes.size());
    auto& refs = f.Element().FieldRefs();
    refs.clear();
    for (const std::string& name : c.refs) refs.push_back(FieldRef{kFieldRefKind, name, nullptr});
    // A new object over the bytes and references just set, in place of the one Load() made for the
    // empty text. It has no modified flag to set.
    ElementText text(f.Element().Text(), refs, &f.GetReport().GetDataView(), nullptr);
    // True means that something was dropped; the full set in the next test gives false.
    EXPECT_TRUE(text.Prune());
    EXPECT_EQ(f.Shown(), c.text);
    std::vector<std::string> names;
    for (const FieldRef& ref : refs) names.push_back(ref.name);
    EXPECT_EQ(names, c.after);
    EXPECT_TRUE(f.Consistent());
  }
}

// With all 224 ids in use the first id beyond them is 256, which a byte
// holds as 0: pruning then removed every token of the text.
TEST(ElementTextTest, PruningKeepsAFullSetOfFields) {
  EditorTextFixture f;
  std::string start;
  for (int i = 0; i < kMaxFieldRefs; ++i) start += "{CITY}";
  f.Load(start);
  ElementText text(f.Element().Text(), f.Element().FieldRefs(), nullptr, nullptr);
  EXPECT_FALSE(text.Prune());
  EXPECT_EQ(f.Element().FieldRefs().size(), static_cast<size_t>(kMaxFieldRefs));
  EXPECT_EQ(f.Shown(), start);
}

// The copy ends with a NUL, which the byte counts include: "A\t{CUSTNO}B" is 11 characters and 12
// bytes. A field the view does not know gets a question mark, so {NOSUCH} is copied as {NOSUCH?}.
TEST(ElementTextTest, CopyWritesFieldsAsTheirNamesInBraces) {
  struct {
    const char* text;
    std::string bytes;
  } const cases[] = {
      {"A\t{CUSTNO}B", std::string("A\t{CUSTNO}B\0", 12)},
      {"x|y", std::string("x\ry\0", 4)},
      {"{NOSUCH}", std::string("{NOSUCH?}\0", 10)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EditorTextFixture f;
    ElementText& text = f.Load(c.text);
    // Nothing is selected yet, so not even the NUL is written. Load() left the cursor at the end,
    // and Shift+Home from there selects the whole text.
    EXPECT_EQ(text.CopyBytes(), "");
    text.MoveHome(true);
    EXPECT_EQ(text.CopyBytes(), c.bytes);
  }
}

TEST(ElementTextTest, PasteTakesFieldsOnlyFromTheEditorsFormat) {
  struct {
    ClipKind kind;
    std::string clip;
    const char* result;
    // Tells a field from plain text: Shown() writes a token for CUSTNO and the typed characters
    // "{CUSTNO}" alike, and only the token has a reference.
    size_t refs;
    int beeps;
  } const cases[] = {
      {ClipKind::kEditorFormat, "A\t{CUSTNO}B", "[A\t{CUSTNO}B]", 1, 0},
      {ClipKind::kEditorFormat, "{NOSUCH}", "[{NOSUCH}]", 0, 0},
      {ClipKind::kEditorFormat, "{NOSUCH?}", "[{NOSUCH?}]", 0, 0},
      {ClipKind::kEditorFormat, "{a{NAME}", "[{a{NAME}]", 1, 0},
      // Pasted bytes never forge a token: delimiters and other control
      // bytes go, line ends become one carriage return.
      {ClipKind::kEditorFormat, std::string("A\x01 \x20\x02Z", 6), "[A  Z]", 0, 0},
      {ClipKind::kPlainText, "1\r\n2\n3\r4", "[1|2|3|4]", 0, 0},
      {ClipKind::kPlainText, "{CUSTNO}", "[{CUSTNO}]", 0, 0},
      {ClipKind::kPlainText, "plain", "[plain]", 0, 0},
      // Nothing to paste keeps the selection.
      {ClipKind::kNone, "", "[SEL]", 0, 0},
      {ClipKind::kPlainText, std::string("\x01\x02", 2), "[SEL]", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clip);
    EditorTextFixture f;
    ElementText& text = f.Load("[SEL]");
    // Steps over the closing bracket, then selects the three letters. The brackets show that a
    // paste replaces the selection and nothing beside it.
    text.MoveLeft(false);
    text.MoveLeft(true);
    text.MoveLeft(true);
    text.MoveLeft(true);
    const EditResult r = text.Paste(c.kind, c.clip);
    EXPECT_EQ(f.Shown(), c.result);
    EXPECT_EQ(f.Element().FieldRefs().size(), c.refs);
    EXPECT_EQ(r.beep ? 1 : 0, c.beeps);
    EXPECT_TRUE(f.Consistent());
  }
}

TEST(ElementTextTest, CopiedFieldsPasteBackAsNewReferences) {
  EditorTextFixture f;
  ElementText& text = f.Load("A{CUSTNO}B");
  text.MoveHome(true);
  const std::string clip = text.CopyBytes();
  // Drops the selection, so that the paste is added at the end instead of replacing what was
  // copied.
  text.MoveEnd(false);
  text.Paste(ClipKind::kEditorFormat, ReadClipBlock(clip.data(), clip.size()));
  EXPECT_EQ(f.Shown(), "A{CUSTNO}BA{CUSTNO}B");
  ASSERT_EQ(f.Element().FieldRefs().size(), 2u);
  // The pasted token has the second id, 33. It stands at byte 7: A, a token of four bytes and B
  // fill 0 to 5, and the pasted A is at 6.
  EXPECT_EQ(f.Element().Text().GetTokenPos(33), 7);
}

// With 223 fields present, {NAME} takes the last id and {CUSTNO} finds none. The paste is still
// carried out, with a beep, and the second name stays as characters; the token count proves it,
// since the shown text would be the same either way.
TEST(ElementTextTest, PastedFieldsBeyondTheLastIdStayText) {
  EditorTextFixture f;
  std::string start;
  for (int i = 0; i < kMaxFieldRefs - 1; ++i) start += "{CITY}";
  ElementText& text = f.Load(start);
  const EditResult r = text.Paste(ClipKind::kEditorFormat, "{NAME}{CUSTNO}");
  EXPECT_TRUE(r.beep);
  EXPECT_EQ(f.Shown(), start + "{NAME}{CUSTNO}");
  EXPECT_EQ(f.Element().FieldRefs().size(), static_cast<size_t>(kMaxFieldRefs));
  EXPECT_EQ(f.Element().Text().NumTokens(), kMaxFieldRefs);
  EXPECT_TRUE(f.Consistent());
}

// One character stays beside the selection, so a paste of kMaxElementText characters is one too
// many. The size has to be checked before the selection is deleted, or a refused paste would lose
// it.
TEST(ElementTextTest, APasteThatCannotFitChangesNothing) {
  EditorTextFixture f;
  ElementText& text = f.Load("AB");
  text.MoveLeft(true);
  const EditResult r = text.Paste(ClipKind::kPlainText, std::string(kMaxElementText, 'x'));
  EXPECT_TRUE(r.beep);
  EXPECT_EQ(f.Shown(), "AB");
  EXPECT_TRUE(text.HasSelection());
}

// The editor used to take texts up to its buffer's 65530 bytes, which no
// element record (a signed 16-bit length with the NUL) could store, and
// typing or pasting that the report's stored form had no room for: such a
// report could then never be saved. Both limits now refuse the edit.
TEST(ElementTextTest, EditsStopAtWhatTheStoredReportHolds) {
  // What one inserted field takes from the room: its token in the text and its entry in the
  // reference list. The limit on the text's length counts the token alone.
  const int fieldCost = kTokenSize + kFieldRefSize;
  enum Op { kType, kField, kPaste, kEditorPaste, kBackspace };
  struct {
    const char* what;
    int length;    // 'x' characters in the text
    int selected;  // of them, selected at the end
    // Bytes the report can still take. A selection that is replaced gives its own back, so one
    // byte may replace another with no room at all. With -10 the report is already over its limit,
    // and Backspace must still work as it makes the text shorter.
    int room;
    Op op;
    std::string clip;
    bool refused;
  } const cases[] = {
      {"the last byte a record holds", kMaxElementText - 1, 0, kUnlimitedRoom, kType, "", false},
      {"one past it", kMaxElementText, 0, kUnlimitedRoom, kType, "", true},
      {"a byte replaced at the end", kMaxElementText, 1, kUnlimitedRoom, kType, "", false},
      {"a field at the end", kMaxElementText - kTokenSize, 0, kUnlimitedRoom, kField, "", false},
      {"a field past it", kMaxElementText - kTokenSize + 1, 0, kUnlimitedRoom, kField, "", true},
      {"a paste up to the end", kMaxElementText - 3, 0, kUnlimitedRoom, kPaste, "abc", false},
      {"a paste past it", kMaxElementText - 2, 0, kUnlimitedRoom, kPaste, "abc", true},
      {"the room typed full", 3, 0, 1, kType, "", false},
      {"no room", 3, 0, 0, kType, "", true},
      {"room freed by the selection", 3, 1, 0, kType, "", false},
      {"a field's token and reference", 3, 0, fieldCost, kField, "", false},
      {"one byte short for them", 3, 0, fieldCost - 1, kField, "", true},
      {"a paste of the room", 3, 0, 3, kPaste, "abc", false},
      {"a paste past the room", 3, 0, 2, kPaste, "abc", true},
      // "{NAME}" is counted as its 6 bytes, one more a token may take, and
      // the reference.
      {"a pasted field with its reference", 3, 0, 7 + kFieldRefSize, kEditorPaste, "{NAME}", false},
      {"without room for the reference", 3, 0, 6 + kFieldRefSize, kEditorPaste, "{NAME}", true},
      {"Backspace past the room", 3, 0, -10, kBackspace, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EditorTextFixture f;
    ElementText& text = f.Load(std::string(static_cast<size_t>(c.length), 'x'));
    for (int i = 0; i < c.selected; ++i) text.MoveLeft(true);
    text.SetRoom(c.room);
    const std::string before = f.Element().GetText();
    EditResult r;
    switch (c.op) {
      case kType:
        // A letter other than the text's x, so that replacing one byte by another changes the text
        // even though its length stays the same.
        r = text.Type('y');
        break;
      case kField:
        r = text.InsertField("NAME");
        break;
      case kPaste:
        r = text.Paste(ClipKind::kPlainText, c.clip);
        break;
      case kEditorPaste:
        r = text.Paste(ClipKind::kEditorFormat, c.clip);
        break;
      case kBackspace:
        r = text.Backspace();
        break;
    }
    EXPECT_EQ(r.beep, c.refused);
    if (c.refused)
      EXPECT_EQ(f.Element().GetText(), before);
    else
      EXPECT_NE(f.Element().GetText(), before);
    EXPECT_LE(f.Element().Text().GetTail(), kMaxStoredElementText);
    EXPECT_TRUE(f.Consistent());
  }
}

// The text ends at the first NUL or at the block's size, whichever comes first: "AB\0CD" gives
// "AB", and "ABC" without a NUL is read to its third byte and no further.
TEST(EditorClipboardTest, BlocksAreReadWithinTheirSize) {
  struct {
    std::string block;
    std::string text;
  } const cases[] = {
      {std::string("ABC", 3), "ABC"},
      {std::string("AB\0CD", 5), "AB"},
      {std::string("\0", 1), ""},
      {std::string(), ""},
  };
  for (const auto& c : cases) {
    // A block of its own size, so that a read beyond it is seen.
    std::vector<char> block(c.block.begin(), c.block.end());
    EXPECT_EQ(ReadClipBlock(block.data(), block.size()), c.text);
  }
  // A null block gives an empty text whatever size is passed with it.
  EXPECT_EQ(ReadClipBlock(nullptr, 10), "");
}

}  // namespace
