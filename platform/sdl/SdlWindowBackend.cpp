#include "platform/sdl/SdlWindowBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "platform/SystemServices.h"
#include "platform/sdl/SdlSystemServices.h"
#include "platform/sdl/SdlTextMeasurer.h"

namespace platform {

std::unique_ptr<DrawingBackend> MakeWindowBackend(WindowOptions options) {
  return std::make_unique<sdl::SdlWindowBackend>(std::move(options));
}

}  // namespace platform

namespace platform::sdl {
namespace {

bool DriverChosenByUser() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver != nullptr && *driver != '\0';
}

// SDL falls back to drivers that open no window anyone can see; only a user may ask for them.
bool ShowsNothing(const char* driver) {
  std::string_view name = driver != nullptr ? driver : "";
  return name == "offscreen" || name == "dummy" || name == "evdev";
}

bool SessionHasDisplay() {
#ifdef __linux__
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
#else
  return true;
#endif
}

// The design canvas is portrait 1080 x 1920.
constexpr int kAspectWidth = 9;
constexpr int kAspectHeight = 16;
// A stalled frame (a breakpoint, a dragged window) must not move the game a long way at once.
constexpr float kLongestStep = 0.1f;
constexpr SDL_Color kLetterbox{0, 0, 0, 255};

int DefaultWindowHeight() {
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return 960;
  return std::min(1920, usable.h * 9 / 10);
}

}  // namespace

SdlWindowBackend::~SdlWindowBackend() {
  Stop();
}

bool SdlWindowBackend::Start(engine::Engine&) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    engine::LogError(std::string("window back end: cannot open a display: ") + SDL_GetError());
    return false;
  }
  videoStarted_ = true;
  if (!DriverChosenByUser() && ShowsNothing(SDL_GetCurrentVideoDriver())) {
    engine::LogError(
        "window back end: no display to open a window on (set DISPLAY, or use --backend surface or null)");
    Stop();
    return false;
  }
  std::string error;
  std::unique_ptr<GameFont> font = GameFont::OpenDefault(&error);
  if (!font) {
    engine::LogError("window back end: " + error);
    Stop();
    return false;
  }
  font_ = std::move(font);
  int height = options_.height > 0 ? options_.height : DefaultWindowHeight();
  int width = height * kAspectWidth / kAspectHeight;
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) {
    engine::LogError(std::string("window back end: cannot open the window: ") + SDL_GetError());
    Stop();
    return false;
  }
  // Vsync where the renderer offers it; the pacer's sleep keeps the rate where it does not.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer_ == nullptr) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
  }
  if (renderer_ == nullptr) {
    engine::LogError(std::string("window back end: cannot draw in the window: ") + SDL_GetError());
    Stop();
    return false;
  }
  scene_ = std::make_unique<SceneRenderer>(renderer_, *font_);
  UpdateViewport();
  engine::SetTextMeasurer(std::make_shared<SdlTextMeasurer>(font_));
  InstallServices(std::make_unique<SdlSystemServices>());
  pacer_ = FramePacer();
  vsync_ = true;
  shown_.Clear();
  return true;
}

void SdlWindowBackend::Stop() {
  if (textInput_) SDL_StopTextInput();
  textInput_ = false;
  if (scene_ || font_) {
    engine::SetTextMeasurer(nullptr);
    InstallServices(nullptr);
  }
  scene_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  font_.reset();
  if (videoStarted_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // With nothing else of SDL running, let it close its system connections (D-Bus) too.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }
  videoStarted_ = false;
}

void SdlWindowBackend::UpdateViewport() {
  int outputWidth = 1, outputHeight = 1, windowWidth = 1, windowHeight = 1;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  pixelScale_ = windowWidth > 0 ? static_cast<float>(outputWidth) / static_cast<float>(windowWidth) : 1;
  int width = outputWidth, height = outputHeight;
  if (width * kAspectHeight > height * kAspectWidth) {
    width = height * kAspectWidth / kAspectHeight;
  } else {
    height = width * kAspectHeight / kAspectWidth;
  }
  viewport_ = {(outputWidth - width) / 2, (outputHeight - height) / 2, std::max(width, 1),
               std::max(height, 1)};
  engine::Screen::SetSize(viewport_.w, viewport_.h);
}

engine::Vector2 SdlWindowBackend::ToScreen(float windowX, float windowY) const {
  float x = windowX * pixelScale_ - static_cast<float>(viewport_.x);
  float y = windowY * pixelScale_ - static_cast<float>(viewport_.y);
  return {x, static_cast<float>(viewport_.h) - y};
}

SDL_Rect SdlWindowBackend::ToWindow(const engine::Rect& screen) const {
  const float scale = pixelScale_ > 0 ? pixelScale_ : 1;
  const float left = (screen.x + static_cast<float>(viewport_.x)) / scale;
  const float top =
      (static_cast<float>(viewport_.h) - screen.yMax() + static_cast<float>(viewport_.y)) / scale;
  return {static_cast<int>(left), static_cast<int>(top), std::max(1, static_cast<int>(screen.width / scale)),
          std::max(1, static_cast<int>(screen.height / scale))};
}

int SdlWindowBackend::FingerSlot(SDL_FingerID finger, bool create) {
  auto found = std::find(fingers_.begin(), fingers_.end(), finger);
  if (found != fingers_.end()) return static_cast<int>(found - fingers_.begin()) + 1;
  if (!create) return -1;
  auto free = std::find(fingers_.begin(), fingers_.end(), SDL_FingerID{-1});
  if (free != fingers_.end()) {
    *free = finger;
    return static_cast<int>(free - fingers_.begin()) + 1;
  }
  fingers_.push_back(finger);
  return static_cast<int>(fingers_.size());
}

void SdlWindowBackend::ReleaseFinger(SDL_FingerID finger) {
  auto found = std::find(fingers_.begin(), fingers_.end(), finger);
  if (found != fingers_.end()) *found = -1;
}

void SdlWindowBackend::PollInput(engine::Engine& engine) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(engine, event);
  FollowTextFocus();
}

void SdlWindowBackend::HandleEvent(engine::Engine& engine, const SDL_Event& event) {
  engine::Input& input = engine.input();
  switch (event.type) {
    case SDL_QUIT:
      engine.Quit();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateViewport();
      // The window system may have lost what was shown; the next frame draws it again.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_EXPOSED)
        shown_.Clear();
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      shown_.Clear();
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events too; the mouse copies SDL makes of them are dropped.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      input.QueuePointer(
          event.type == SDL_MOUSEBUTTONDOWN ? engine::PointerAction::Down : engine::PointerAction::Up,
          ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)), 0);
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      input.QueuePointer(engine::PointerAction::Move,
                         ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)), 0);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int slot = FingerSlot(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
      if (slot < 0) break;
      int windowWidth = 1, windowHeight = 1;
      SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
      engine::Vector2 point = ToScreen(event.tfinger.x * static_cast<float>(windowWidth),
                                       event.tfinger.y * static_cast<float>(windowHeight));
      engine::PointerAction action = event.type == SDL_FINGERDOWN ? engine::PointerAction::Down
                                     : event.type == SDL_FINGERUP ? engine::PointerAction::Up
                                                                  : engine::PointerAction::Move;
      input.QueuePointer(action, point, slot);
      if (event.type == SDL_FINGERUP) ReleaseFinger(event.tfinger.fingerId);
      break;
    }
    case SDL_MOUSEWHEEL:
      HandleWheel(input, event.wheel);
      break;
    case SDL_TEXTINPUT:
      if (auto field = engine::InputField::Focused()) field->AppendFromUser(event.text.text);
      break;
    case SDL_TEXTEDITING:
      if (auto field = engine::InputField::Focused()) field->SetCompositionFromUser(event.edit.text);
      break;
    case SDL_TEXTEDITING_EXT:
      if (auto field = engine::InputField::Focused()) field->SetCompositionFromUser(event.editExt.text);
      SDL_free(event.editExt.text);
      break;
    case SDL_KEYDOWN:
      HandleKey(event.key);
      break;
    default:
      break;
  }
}

// The wheel scrolls what is under the mouse, in notches; "flipped" wheels report the other way.
void SdlWindowBackend::HandleWheel(engine::Input& input, const SDL_MouseWheelEvent& wheel) {
  if (wheel.which == SDL_TOUCH_MOUSEID) return;
  const float sign = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
  input.QueueScroll(ToScreen(static_cast<float>(wheel.mouseX), static_cast<float>(wheel.mouseY)),
                    {wheel.preciseX * sign, wheel.preciseY * sign});
}

void SdlWindowBackend::HandleKey(const SDL_KeyboardEvent& key) {
  auto field = engine::InputField::Focused();
  if (!field) return;
  const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
  switch (key.keysym.sym) {
    case SDLK_BACKSPACE:
      field->BackspaceFromUser();
      break;
    case SDLK_DELETE:
      field->DeleteFromUser();
      break;
    case SDLK_LEFT:
      field->MoveCaretFromUser(-1);
      break;
    case SDLK_RIGHT:
      field->MoveCaretFromUser(1);
      break;
    case SDLK_HOME:
      field->MoveCaretToStartFromUser();
      break;
    case SDLK_END:
      field->MoveCaretToEndFromUser();
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_ESCAPE:
      field->EndEditFromUser();
      break;
    case SDLK_v:
      if (ctrl) field->AppendFromUser(Services().ClipboardText());
      break;
    case SDLK_INSERT:
      if ((key.keysym.mod & KMOD_SHIFT) != 0) field->AppendFromUser(Services().ClipboardText());
      break;
    default:
      break;
  }
}

// The system's text entry (and its input method) is on only while a field has the focus; the
// input method's candidate window is placed at the field's caret.
void SdlWindowBackend::FollowTextFocus() {
  engine::Ref<engine::InputField> field = engine::InputField::Focused();
  const bool wanted = static_cast<bool>(field);
  if (wanted && field != textField_) {
    SDL_Rect at = ToWindow(field->CaretScreenRect());
    SDL_SetTextInputRect(&at);
  }
  textField_ = field;
  if (wanted == textInput_) return;
  textInput_ = wanted;
  if (wanted) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

float SdlWindowBackend::FrameStep() {
  const int rate = engine::Time::targetFrameRate();
  FollowFrameCap(rate);
  const FramePacer::Clock::duration wait = pacer_.WaitBefore(FramePacer::Clock::now(), rate);
  if (wait > FramePacer::Clock::duration::zero()) std::this_thread::sleep_for(wait);
  return std::min(pacer_.Start(FramePacer::Clock::now(), rate), kLongestStep);
}

// A capped rate presents in step with the display where the renderer can; uncapped frames
// (benchmarks) wait for nothing.
void SdlWindowBackend::FollowFrameCap(int rate) {
  const bool wanted = rate > 0;
  if (wanted == vsync_) return;
  vsync_ = wanted;
  if (SDL_RenderSetVSync(renderer_, wanted ? 1 : 0) != 0) {
    engine::LogWarning(std::string("window back end: cannot switch vsync: ") + SDL_GetError());
  }
}

void SdlWindowBackend::Present(engine::Engine& engine) {
  if (!scene_) return;
  // A frame that would show what the window shows already is not drawn again: drawing is most of
  // what a still screen costs.
  engine::Screen::SetSize(viewport_.w, viewport_.h);
  const engine::DrawList& frame = scene_->Prepare();
  if (!shown_.Matches(frame)) {
    DrawPreparedFrame();
    SDL_RenderPresent(renderer_);
    shown_.Take(frame);
  }
  AfterPresent(engine);
}

bool SdlWindowBackend::WriteScreenshot(const std::filesystem::path& file) {
  RgbaImage image = Capture();
  std::string error;
  if (image.pixels.empty() || !WritePng(file, image, &error)) {
    engine::LogError("window back end: no screenshot: " +
                     (error.empty() ? std::string("nothing drawn") : error));
    return false;
  }
  engine::Log("screenshot written to " + file.string());
  return true;
}

RgbaImage SdlWindowBackend::Capture() {
  if (!scene_) return {};
  DrawFrame();
  RgbaImage image{viewport_.w, viewport_.h, {}};
  image.pixels.resize(static_cast<size_t>(viewport_.w) * static_cast<size_t>(viewport_.h) * 4);
  SDL_Rect whole{0, 0, viewport_.w, viewport_.h};  // relative to the viewport
  if (SDL_RenderReadPixels(renderer_, &whole, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), viewport_.w * 4) !=
      0) {
    engine::LogWarning(std::string("window back end: cannot read the picture back: ") + SDL_GetError());
    return {};
  }
  return image;
}

void SdlWindowBackend::DrawFrame() {
  engine::Screen::SetSize(viewport_.w, viewport_.h);
  scene_->Prepare();
  DrawPreparedFrame();
}

void SdlWindowBackend::DrawPreparedFrame() {
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, kLetterbox.r, kLetterbox.g, kLetterbox.b, kLetterbox.a);
  SDL_RenderClear(renderer_);
  SDL_RenderSetViewport(renderer_, &viewport_);
  scene_->DrawPrepared();
}

}  // namespace platform::sdl

namespace platform {

bool DisplayAvailable() {
  if (!sdl::DriverChosenByUser() && !sdl::SessionHasDisplay()) return false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  bool visible = sdl::DriverChosenByUser() || !sdl::ShowsNothing(SDL_GetCurrentVideoDriver());
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return visible;
}

}  // namespace platform
