#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/DrawList.h"
#include "engine/Graphic.h"
#include "engine/Text.h"
#include "engine/WidgetTree.h"

using engine::DrawItem;
using engine::GameObject;
using engine::Ref;

namespace {

class TintedImage : public engine::Image {};
class BareGraphic : public engine::Graphic {};

void ExpectSameTransform(const engine::Affine2& a, const engine::Affine2& b) {
  EXPECT_EQ(a.a, b.a);
  EXPECT_EQ(a.b, b.b);
  EXPECT_EQ(a.c, b.c);
  EXPECT_EQ(a.d, b.d);
  EXPECT_EQ(a.tx, b.tx);
  EXPECT_EQ(a.ty, b.ty);
}

class DrawListTest : public UiTest {
 protected:
  // A stretched, pivoted, rotated and scaled chain with an object without a RectTransform in it.
  DrawListTest() {
    panel_ = Widget("Panel", {40, -30}, {-100, 20});
    panel_->rectTransform()->SetAnchorMin({0.1f, 0.2f});
    panel_->rectTransform()->SetAnchorMax({0.9f, 0.7f});
    panel_->rectTransform()->SetPivot({0.25f, 0.75f});
    panel_->SetLocalRotationZ(17);
    panel_->AddComponent<engine::Mask>();
    holder_ = GameObject::Create("Holder", panel_);
    holder_->SetLocalPosition({12, -7, 0});
    holder_->SetLocalScale({1.5f, 0.5f, 1});
    leaf_ = Widget("Leaf", {3, 9}, {50, 60}, holder_);
    leaf_->AddComponent<TintedImage>();
    label_ = Widget("Label", {-20, 5}, {80, 40}, panel_);
    label_->rectTransform()->SetAnchorMin({0, 0});
    label_->rectTransform()->SetAnchorMax({1, 0.5f});
    label_->SetLocalScale({0.8f, 1.2f, 1});
    label_->AddComponent<engine::Text>()->SetText("hi");
    label_->AddComponent<BareGraphic>();
  }

  // Every widget item carries exactly what the object's own queries give.
  void ExpectItemsMatchTheTree() {
    engine::DrawList list;
    engine::BuildDrawList(list);
    std::vector<engine::WidgetEntry> widgets;
    engine::CollectWidgets(widgets);
    size_t drawn = 0;
    for (const engine::WidgetEntry& widget : widgets) {
      const GameObject& object = widget.graphic->owner();
      SCOPED_TRACE(object.Path());
      EXPECT_EQ(widget.screenRect, object.rectTransform()->ScreenRect());
      if (dynamic_cast<engine::Image*>(widget.graphic) || dynamic_cast<engine::Text*>(widget.graphic)) {
        ASSERT_LT(drawn, list.items.size());
        const DrawItem& item = list.items[drawn++];
        EXPECT_EQ(item.localRect, object.rectTransform()->rect());
        ExpectSameTransform(item.toScreen, object.LocalToWorld());
        EXPECT_EQ(item.clip, widget.clip);
      }
    }
    EXPECT_EQ(drawn, list.items.size());
  }

  Ref<GameObject> panel_, holder_, leaf_, label_;
};

TEST_F(DrawListTest, WidgetItemsMatchTheTransformsAndRectsOfTheirObjects) {
  ExpectItemsMatchTheTree();
}

TEST_F(DrawListTest, ItemsFollowChangesMadeBetweenBuilds) {
  ExpectItemsMatchTheTree();
  panel_->rectTransform()->SetAnchorMax({1, 1});
  panel_->rectTransform()->SetSizeDelta({-10, -300});
  holder_->SetLocalRotationZ(-40);
  label_->rectTransform()->SetPivot({1, 0});
  leaf_->SetParent(label_, false);
  ExpectItemsMatchTheTree();
  holder_->SetActive(false);
  ExpectItemsMatchTheTree();
}

TEST_F(DrawListTest, SubclassesOfImageDrawAsImagesAndOtherGraphicsDoNotDraw) {
  engine::DrawList list;
  engine::BuildDrawList(list);
  std::vector<DrawItem::Kind> kinds;
  for (const DrawItem& item : list.items) kinds.push_back(item.kind);
  // Panel's Image, Leaf's Image and TintedImage, Label's Image and Text; not the BareGraphic.
  std::vector<DrawItem::Kind> expected = {DrawItem::Kind::Image, DrawItem::Kind::Image, DrawItem::Kind::Image,
                                          DrawItem::Kind::Image, DrawItem::Kind::Text};
  EXPECT_EQ(kinds, expected);
  // The panel's mask clips its descendants but not the panel itself.
  EXPECT_EQ(list.items[0].clip, (engine::Rect{0, 0, 1080, 1920}));
  EXPECT_NE(list.items[1].clip, list.items[0].clip);
}

}  // namespace
