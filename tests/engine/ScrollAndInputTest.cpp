#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/Button.h"
#include "engine/Driver.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/Properties.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"

using engine::GameObject;
using engine::PointerAction;
using engine::Ref;
using engine::Vector2;

namespace {

// A 400 x 400 vertical scroll view in the middle of the screen (540, 960) over content 1000 high:
// the content's y runs from 0 (top) to 600 (bottom end).
class ScrollRectTest : public UiTest {
 protected:
  ScrollRectTest() {
    scroll_ = Widget("ScrollView", {0, 0}, {400, 400});
    Ref<GameObject> viewport = Widget("Viewport", {0, 0}, {400, 400}, scroll_);
    content_ = Widget("Content", {0, 0}, {400, 1000}, viewport);
    auto rect = content_->rectTransform();
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0, 1});
    scrollRect_ = scroll_->AddComponent<engine::ScrollRect>();
    Frame();
  }
  float Y() const { return content_->rectTransform()->anchoredPosition().y; }
  void Pointer(PointerAction action, Vector2 at) {
    engine_.input().QueuePointer(action, at);
    Frame();
  }
  // A finger drag from `from` by `by`, in `steps` frames, still held at the end.
  void DragBy(Vector2 from, Vector2 by, int steps = 10) {
    Pointer(PointerAction::Down, from);
    for (int i = 1; i <= steps; ++i)
      Pointer(PointerAction::Move, from + by * (static_cast<float>(i) / steps));
  }
  void Wheel(Vector2 notches) {
    engine_.input().QueueScroll({540, 960}, notches);
    Frame();
  }

  Ref<GameObject> scroll_;
  Ref<GameObject> content_;
  Ref<engine::ScrollRect> scrollRect_;
};

TEST_F(ScrollRectTest, TheContentFollowsTheFingerThenCoastsAndStops) {
  DragBy({540, 900}, {0, 200});
  EXPECT_FLOAT_EQ(Y(), 200);
  EXPECT_TRUE(scrollRect_->dragging());
  EXPECT_GT(scrollRect_->velocity().y, 0);
  Pointer(PointerAction::Up, {540, 1100});
  const float released = Y();
  Frames(10);
  EXPECT_GT(Y(), released) << "it keeps the finger's speed for a while";
  Frames(240);
  EXPECT_FLOAT_EQ(scrollRect_->velocity().y, 0);
  const float stopped = Y();
  Frames(10);
  EXPECT_FLOAT_EQ(Y(), stopped);
  EXPECT_LE(Y(), 600);
}

// Pulled 200 past the top of a 400 view, the content shows (1 - 1 / (200 * 0.55 / 400 + 1)) * 400
// = 86.27 past it, then springs back to the end without passing it.
TEST_F(ScrollRectTest, PulledPastAnEndItStretchesLessAndSpringsBack) {
  DragBy({540, 900}, {0, -200});
  EXPECT_NEAR(Y(), -86.27f, 0.01f);
  Pointer(PointerAction::Up, {540, 700});
  float previous = Y();
  for (int i = 0; i < 60; ++i) {
    Frame();
    EXPECT_LE(Y(), 0);
    EXPECT_GE(Y(), previous);
    previous = Y();
  }
  EXPECT_FLOAT_EQ(Y(), 0);
  EXPECT_FLOAT_EQ(scrollRect_->velocity().y, 0);
}

TEST_F(ScrollRectTest, ADragOverAButtonScrollsWithoutTappingIt) {
  Ref<GameObject> cell = Widget("Cell", {200, -100}, {400, 200}, content_);
  cell->rectTransform()->SetAnchorMin({0, 1});
  cell->rectTransform()->SetAnchorMax({0, 1});
  int clicks = 0;
  cell->AddComponent<engine::Button>()->onClick.AddListener([&clicks] { ++clicks; });
  Frame();
  DragBy({540, 1060}, {0, 60});
  Pointer(PointerAction::Up, {540, 1120});
  EXPECT_EQ(clicks, 0);
  EXPECT_GT(Y(), 0);
  // A finger that moves less than the drag threshold still taps.
  scrollRect_->SetVerticalNormalizedPosition(1);
  Frame();
  DragBy({540, 1060}, {0, engine::kDragThreshold - 2}, 2);
  Pointer(PointerAction::Up, {540, 1068});
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(Y(), 0);
}

TEST_F(ScrollRectTest, TheWheelScrollsByNotchesAndStopsAtTheEnds) {
  Wheel({0, -1});
  EXPECT_FLOAT_EQ(Y(), scrollRect_->scrollSensitivity());
  Wheel({0, 2});
  EXPECT_FLOAT_EQ(Y(), 0);
  for (int i = 0; i < 20; ++i) Wheel({0, -1});
  EXPECT_FLOAT_EQ(Y(), 600);
  Frames(30);
  EXPECT_FLOAT_EQ(Y(), 600);

  // A view that only scrolls sideways takes the usual wheel sideways.
  scrollRect_->SetVertical(false);
  scrollRect_->SetHorizontal(true);
  content_->rectTransform()->SetSizeDelta({1000, 1000});
  Wheel({0, -1});
  EXPECT_FLOAT_EQ(content_->rectTransform()->anchoredPosition().x, -scrollRect_->scrollSensitivity());
}

TEST_F(ScrollRectTest, ContentThatShrinksBelowThePositionSpringsBackToItsNewEnd) {
  scrollRect_->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(Y(), 600);
  content_->rectTransform()->SetSizeDelta({400, 500});
  Frames(60);
  EXPECT_FLOAT_EQ(Y(), 100);
}

TEST_F(ScrollRectTest, PlacingThePositionStopsTheCoasting) {
  DragBy({540, 900}, {0, 200});
  Pointer(PointerAction::Up, {540, 1100});
  scrollRect_->SetVerticalNormalizedPosition(0.5f);
  Frames(5);
  EXPECT_FLOAT_EQ(Y(), 300);
}

// A 400 x 80 field at the screen's middle, its label left-aligned at font size 20 (headless, a
// Chinese glyph is 20 wide and any other 10).
class InputFieldTest : public UiTest {
 protected:
  InputFieldTest() {
    Ref<GameObject> object = Widget("CodeInput", {0, 0}, {400, 80});
    Ref<GameObject> label = Widget("Text", {0, 0}, {400, 80}, object);
    label->GetComponent<engine::Image>()->SetRaycastTarget(false);
    text_ = label->AddComponent<engine::Text>();
    text_->SetRaycastTarget(false);
    text_->SetFontSize(20);
    text_->SetAlignment(engine::TextAnchor::MiddleLeft);
    Widget("Placeholder", {0, 0}, {400, 80}, object)->GetComponent<engine::Image>()->SetRaycastTarget(false);
    field_ = object->AddComponent<engine::InputField>();
    field_->onValueChanged.AddListener([this](const std::string& t) { changed_.push_back(t); });
    field_->onEndEdit.AddListener([this](const std::string& t) { ended_.push_back(t); });
    other_ = Widget("Other", {0, 500}, {200, 100});
    other_->AddComponent<engine::Button>();
  }
  void Focus() { ASSERT_TRUE(driver_.Click("CodeInput")); }
  Ref<GameObject> Caret() const { return field_->owner().Find("Text/Caret"); }
  float CaretX() const { return Caret()->rectTransform()->anchoredPosition().x; }

  Ref<engine::InputField> field_;
  Ref<engine::Text> text_;
  Ref<GameObject> other_;
  engine::Driver driver_{engine_};
  std::vector<std::string> changed_, ended_;
};

TEST_F(InputFieldTest, AFocusedFieldShowsABlinkingCaretAfterTheText) {
  field_->SetText("礼包");
  Frame();
  EXPECT_FALSE(Caret()->activeSelf());
  Focus();
  EXPECT_TRUE(Caret()->activeSelf());
  EXPECT_FLOAT_EQ(CaretX(), 40);
  Frames(30);  // 0.5 s: still on
  EXPECT_TRUE(Caret()->activeSelf());
  Frames(5);
  EXPECT_FALSE(Caret()->activeSelf());
  Frames(32);
  EXPECT_TRUE(Caret()->activeSelf());

  // Centred text puts the caret after the text's centred run.
  text_->SetAlignment(engine::TextAnchor::MiddleCenter);
  field_->MoveCaretFromUser(-1);
  EXPECT_FLOAT_EQ(CaretX(), (400 - 40) / 2.0f + 20);
}

TEST_F(InputFieldTest, TypingGoesInAtTheCaret) {
  Focus();
  field_->AppendFromUser("abcd");
  field_->MoveCaretFromUser(-2);
  field_->AppendFromUser("礼");
  EXPECT_EQ(field_->text(), "ab礼cd");
  EXPECT_EQ(field_->caretPosition(), 3);
  EXPECT_FLOAT_EQ(CaretX(), 40);
  field_->BackspaceFromUser();
  EXPECT_EQ(field_->text(), "abcd");
  field_->DeleteFromUser();
  EXPECT_EQ(field_->text(), "abd");
  field_->MoveCaretToStartFromUser();
  field_->BackspaceFromUser();
  EXPECT_EQ(field_->text(), "abd");
  field_->MoveCaretFromUser(99);
  EXPECT_EQ(field_->caretPosition(), 3);
  field_->MoveCaretToStartFromUser();
  field_->DeleteFromUser();
  EXPECT_EQ(field_->text(), "bd");
  EXPECT_EQ(changed_, (std::vector<std::string>{"abcd", "ab礼cd", "abcd", "abd", "bd"}));
}

TEST_F(InputFieldTest, PastedTextLosesLineBreaksAndKeepsToTheLimit) {
  struct Case {
    int limit;
    const char* before;
    const char* pasted;
    const char* after;
  };
  const Case cases[] = {
      {0, "", "12\n34\t5\r", "12345"}, {6, "礼包ab", "cdefg", "礼包abcd"}, {6, "礼包abcd", "e", "礼包abcd"},
      {3, "", "兑换码", "兑换码"},     {3, "", "兑换码多", "兑换码"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pasted);
    field_->SetCharacterLimit(c.limit);
    field_->SetText(c.before);
    Focus();
    changed_.clear();
    field_->AppendFromUser(c.pasted);
    EXPECT_EQ(field_->text(), c.after);
    EXPECT_EQ(changed_.size(), std::string(c.before) == c.after ? 0u : 1u);
  }
}

// A count field: digits are kept and everything else is dropped, however the text comes in; the
// limit counts what is kept.
TEST_F(InputFieldTest, AnIntegerFieldKeepsOnlyDigitsFromEverySource) {
  engine::Properties properties(nlohmann::json{{"contentType", "integerNumber"}, {"characterLimit", 4}},
                                "test");
  field_->Configure(properties);
  ASSERT_TRUE(properties.UnreadKeys().empty());
  EXPECT_EQ(field_->contentType(), engine::InputField::ContentType::IntegerNumber);

  ASSERT_TRUE(driver_.Type("CodeInput", "x3"));
  EXPECT_EQ(field_->text(), "3");
  Focus();
  field_->AppendFromUser("-1 2a\n34");
  EXPECT_EQ(field_->text(), "3123");
  field_->BackspaceFromUser();
  field_->SetCompositionFromUser("ab9");
  EXPECT_EQ(text_->text(), "3129");
  field_->AppendFromUser("礼");
  EXPECT_EQ(field_->text(), "312");
  field_->SetText("-42x5678");
  EXPECT_EQ(field_->text(), "4256");
  EXPECT_EQ(changed_, (std::vector<std::string>{"3", "3123", "312", "4256"}));
}

TEST_F(InputFieldTest, AnInputMethodsCompositionShowsAtTheCaretUntilCommitted) {
  field_->SetCharacterLimit(4);
  field_->SetText("ab");
  Focus();
  field_->MoveCaretFromUser(-1);
  field_->SetCompositionFromUser("li");
  EXPECT_EQ(text_->text(), "alib");
  EXPECT_EQ(field_->text(), "ab");
  EXPECT_FLOAT_EQ(CaretX(), 30);
  field_->AppendFromUser("礼");
  EXPECT_EQ(field_->text(), "a礼b");
  EXPECT_EQ(text_->text(), "a礼b");
  EXPECT_TRUE(field_->composition().empty());
  EXPECT_EQ(changed_, (std::vector<std::string>{"ab", "a礼b"}));
}

TEST_F(InputFieldTest, APressElsewhereEndsTheEdit) {
  Focus();
  field_->AppendFromUser("x");
  EXPECT_TRUE(field_->isFocused());
  ASSERT_TRUE(driver_.Click("Other"));
  EXPECT_FALSE(field_->isFocused());
  EXPECT_EQ(ended_, (std::vector<std::string>{"x"}));
  Frame();
  EXPECT_FALSE(Caret()->activeSelf());
  // A press on the field itself keeps it.
  Focus();
  Focus();
  EXPECT_TRUE(field_->isFocused());
  EXPECT_EQ(ended_.size(), 1u);
}

}  // namespace
