#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "SdlXvfb.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "engine/TextMeasurer.h"
#include "platform/SystemServices.h"
#include "platform/sdl/SdlSystemServices.h"
#include "platform/sdl/SdlWindowBackend.h"

namespace platform::sdl {
namespace {

// The X11, D-Bus and GL driver libraries under a window keep allocations for the process's life,
// some in modules unloaded before the leak check can name them. Window tests leave them out of it;
// the off-screen tests check our drawing code for leaks.
class DisplayLibraryLeaksIgnored {
 public:
#if defined(__SANITIZE_ADDRESS__)
  DisplayLibraryLeaksIgnored() {
    __lsan_disable();
  }
  ~DisplayLibraryLeaksIgnored() {
    __lsan_enable();
  }
#endif
};

// Sets an environment variable for the test's life.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) previous_ = old;
    ::setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (previous_) {
      ::setenv(name_.c_str(), previous_->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }

 private:
  std::string name_;
  std::optional<std::string> previous_;
};

class SdlWindowBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::XvfbServer::Installed())
      GTEST_SKIP() << "Xvfb is not installed (/usr/bin/Xvfb); no display to test on";
    xvfb_.emplace();
    ASSERT_TRUE(xvfb_->running()) << "Xvfb is installed but did not start";
    driver_.emplace("SDL_VIDEODRIVER", "x11");
    WindowOptions options;
    options.title = "window test";
    options.height = 640;
    backend_.emplace(options);
    ASSERT_TRUE(backend_->Start(engine_));
    BuildCanvas();
  }
  void TearDown() override {
    if (backend_) backend_->Stop();
  }

  void BuildCanvas() {
    auto canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    auto button = engine::GameObject::Create("EnterBtn", canvas);
    auto rect = button->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({400, 200});
    button->AddComponent<engine::Image>()->SetColor({0.8f, 0.1f, 0.1f, 1});
    button->AddComponent<engine::Button>()->onClick.AddListener([this] { ++clicks_; });
    auto label = engine::GameObject::Create("Text", button);
    auto labelRect = label->AddComponent<engine::RectTransform>();
    labelRect->SetAnchorMin({0, 0});
    labelRect->SetAnchorMax({1, 1});
    labelRect->SetSizeDelta({0, 0});
    auto text = label->AddComponent<engine::Text>();
    text->SetText("进入游戏");
    text->SetFontSize(60);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
  }

  void Frame() {
    backend_->PollInput(engine_);
    engine_.RunFrame(backend_->FrameStep());
    backend_->Present(engine_);
  }

  // A left click at window coordinates, as the window system reports it.
  void Click(int x, int y) {
    SDL_WarpMouseInWindow(backend_->window(), x, y);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event event{};
      event.type = type;
      event.button.windowID = SDL_GetWindowID(backend_->window());
      event.button.which = 0;
      event.button.button = SDL_BUTTON_LEFT;
      event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      event.button.clicks = 1;
      event.button.x = x;
      event.button.y = y;
      SDL_PushEvent(&event);
    }
    Frame();
    Frame();
  }

  std::array<int, 3> PixelAt(const RgbaImage& image, int x, int y) {
    const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2]};
  }

  DisplayLibraryLeaksIgnored leaksIgnored_;
  std::optional<testing::XvfbServer> xvfb_;
  std::optional<ScopedEnv> driver_;
  engine::Engine engine_;
  std::optional<SdlWindowBackend> backend_;
  int clicks_ = 0;
};

TEST_F(SdlWindowBackendTest, OpensPortraitAndDrawsTheCanvas) {
  int width = 0, height = 0;
  SDL_GetWindowSize(backend_->window(), &width, &height);
  EXPECT_EQ(height, 640);
  EXPECT_EQ(width, 360);
  Frame();
  RgbaImage image = backend_->Capture();
  ASSERT_EQ(image.width, 360);
  ASSERT_EQ(image.height, 640);
  // The button is 400 x 200 design units in the middle: 133 x 67 pixels at a third of the size.
  EXPECT_EQ(PixelAt(image, 120, 340), (std::array<int, 3>{204, 26, 26}));
  EXPECT_EQ(PixelAt(image, 20, 20), (std::array<int, 3>{0, 0, 0}));
  bool lettering = false;
  for (int x = 130; x < 230 && !lettering; ++x) lettering = PixelAt(image, x, 320)[1] > 150;
  EXPECT_TRUE(lettering) << "the label is drawn over the button";
  EXPECT_NE(dynamic_cast<SdlSystemServices*>(&Services()), nullptr)
      << "the window installs the desktop services";
}

TEST_F(SdlWindowBackendTest, AClickOnTheButtonReachesIt) {
  Frame();
  Click(20, 600);
  EXPECT_EQ(clicks_, 0) << "a click beside the button is not a click on it";
  Click(180, 320);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(SdlWindowBackendTest, AWideWindowIsLetterboxedAndClicksFollow) {
  SDL_SetWindowSize(backend_->window(), 800, 640);
  for (int i = 0; i < 50 && backend_->viewport().x == 0; ++i) {
    SDL_Delay(20);
    Frame();
  }
  ASSERT_EQ(backend_->viewport().x, 220) << "the canvas keeps its portrait shape in the middle";
  EXPECT_EQ(backend_->viewport().w, 360);
  Click(20, 320);
  EXPECT_EQ(clicks_, 0) << "the bars beside the canvas take no clicks";
  Click(400, 320);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(SdlWindowBackendTest, ClosingTheWindowQuits) {
  Frame();
  EXPECT_FALSE(engine_.IsQuitting());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  Frame();
  EXPECT_TRUE(engine_.IsQuitting());
}

TEST_F(SdlWindowBackendTest, FrameStepsAreMeasuredAndClamped) {
  Frame();
  float step = backend_->FrameStep();
  EXPECT_GT(step, 0);
  SDL_Delay(300);
  EXPECT_FLOAT_EQ(backend_->FrameStep(), 0.1f) << "a stalled frame moves the game at most 0.1 s";
}

// A scroll view and a text field on the canvas, driven by the events the window system sends.
class SdlWindowInputTest : public SdlWindowBackendTest {
 protected:
  void SetUp() override {
    SdlWindowBackendTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    engine::Ref<engine::GameObject> canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    // The scroll view fills the upper half; the field sits in the lower half.
    auto scroll = Box("ScrollView", canvas, {0, 480}, {900, 900});
    auto viewport = Box("Viewport", scroll, {0, 0}, {900, 900});
    viewport->AddComponent<engine::Mask>();
    content_ = Box("Content", viewport, {0, 0}, {900, 3000});
    content_->rectTransform()->SetAnchorMin({0, 1});
    content_->rectTransform()->SetAnchorMax({0, 1});
    content_->rectTransform()->SetPivot({0, 1});
    scroll->AddComponent<engine::ScrollRect>();
    auto field = Box("CodeInput", canvas, {0, -480}, {900, 150});
    auto label = Box("Text", field, {0, 0}, {900, 150});
    label->GetComponent<engine::Image>()->SetRaycastTarget(false);
    label->AddComponent<engine::Text>()->SetRaycastTarget(false);
    field_ = field->AddComponent<engine::InputField>();
    field_->SetCharacterLimit(6);
    Frame();
  }
  engine::Ref<engine::GameObject> Box(const char* name, engine::Ref<engine::GameObject> parent,
                                      engine::Vector2 at, engine::Vector2 size) {
    auto object = engine::GameObject::Create(name, parent);
    auto rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition(at);
    rect->SetSizeDelta(size);
    object->AddComponent<engine::Image>();
    return object;
  }
  void Push(SDL_Event event) {
    event.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&event);
  }
  void Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = SDL_GetWindowID(backend_->window());
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    Push(event);
  }

  engine::Ref<engine::GameObject> content_;
  engine::Ref<engine::InputField> field_;
};

// The window is 360 x 640, a third of the design size: the scroll view's middle is at (180, 160).
TEST_F(SdlWindowInputTest, TheMouseWheelScrollsWhatIsUnderTheMouse) {
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.windowID = SDL_GetWindowID(backend_->window());
  wheel.wheel.y = -2;
  wheel.wheel.preciseY = -2;
  wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  wheel.wheel.mouseX = 180;
  wheel.wheel.mouseY = 160;
  Push(wheel);
  Frame();
  EXPECT_FLOAT_EQ(content_->rectTransform()->anchoredPosition().y, 160);
  wheel.wheel.mouseY = 600;  // below the view: nothing scrolls
  Push(wheel);
  Frame();
  EXPECT_FLOAT_EQ(content_->rectTransform()->anchoredPosition().y, 160);
}

TEST_F(SdlWindowInputTest, TypedComposedAndPastedTextReachTheFocusedField) {
  Click(180, 480);
  ASSERT_TRUE(field_->isFocused());
  Frame();
  EXPECT_TRUE(SDL_IsTextInputActive()) << "the system's text entry is on while a field has the focus";

  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  typed.text.windowID = SDL_GetWindowID(backend_->window());
  std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "ab");
  Push(typed);
  SDL_Event editing{};
  editing.type = SDL_TEXTEDITING;
  editing.edit.windowID = typed.text.windowID;
  std::snprintf(editing.edit.text, sizeof editing.edit.text, "%s", "li");
  Push(editing);
  Frame();
  EXPECT_EQ(field_->text(), "ab");
  EXPECT_EQ(field_->composition(), "li");
  std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "礼");
  Push(typed);
  Key(SDLK_LEFT);
  Key(SDLK_BACKSPACE);
  Frame();
  EXPECT_EQ(field_->text(), "a礼");
  SDL_SetClipboardText("包\n12345");
  Key(SDLK_v, KMOD_LCTRL);
  Frame();
  EXPECT_EQ(field_->text(), "a包123礼") << "pasted at the caret, one line, within the limit";
  Key(SDLK_RETURN);
  Frame();
  Frame();
  EXPECT_FALSE(field_->isFocused());
  EXPECT_FALSE(SDL_IsTextInputActive());
}

}  // namespace
}  // namespace platform::sdl
