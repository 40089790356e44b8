#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "platform/Backends.h"

// What a player would see wrong in a laid-out widget tree, each fault named by the object's path.
struct LayoutFault {
  enum class Kind {
    TextLeavesRect,  // the laid-out text is wider or taller than its rectangle
    Covered,         // a text or an interactive widget lies under a widget drawn above it
    AcrossEdge,      // a text or an interactive widget lies across the edge of a picture under it
    Crowded,         // an interactive widget with hardly a gap to another one or to a text
    OutsideScreen,   // an interactive widget lies (partly) beyond the screen's edge
    CutCell,         // a scroll view's edge leaves only a sliver of a cell in view
  };
  Kind kind;
  std::string path;
  std::string other;   // the widget on top (Covered), the picture under it (AcrossEdge), beside it
                       // (Crowded), the viewport (CutCell)
  std::string detail;  // sizes, for the message
};

const char* KindName(LayoutFault::Kind kind);
std::string Describe(const LayoutFault& fault);

// Checks every active widget under root as the tree stands (texts measured by the installed
// measurer, so with the real font under a drawing back end):
// - a text whose laid-out extent, wrapped at its width when it wraps, is larger than its
//   rectangle (a scroll view measures its content by the rectangles, so what runs past one is
//   cut in a scroll view too);
// - a text (its laid-out extent) or an interactive widget (button, toggle, input field) that a
//   visible or tap-taking widget drawn later overlaps, other than its own descendants; a tap
//   catcher over the whole screen (a pop-up's backdrop) is meant to lie under everything;
// - a text or an interactive widget that lies partly over a picture or box drawn before it and
//   partly beside it, so that the picture's edge runs through it;
// - an interactive widget closer than a few pixels to another one or to a text;
// - an interactive widget outside the screen; in a scroll view, its viewport outside the screen;
// - a cell of a scroll view's content that its viewport shows only a sliver of, along the
//   direction it scrolls (a partly shown cell must show enough to read as the next one).
// The parts of widgets cut away by a scroll view's mask do not count.
std::vector<LayoutFault> FindLayoutFaults(const engine::GameObject& root);

// A fault that is meant: its kind, its path and the other path, each a pattern where '*' stands
// for any run of characters; and why it is meant.
struct LayoutAllowance {
  LayoutFault::Kind kind;
  const char* path;
  const char* other;
  const char* reason;
};

bool Allows(const LayoutAllowance& allowance, const LayoutFault& fault);
bool MatchesPattern(std::string_view pattern, std::string_view text);

// The allow-list of every screen (LayoutAllowances.cpp).
std::span<const LayoutAllowance> LayoutAllowances();
// The faults the allow-list does not allow.
std::vector<LayoutFault> Unexpected(std::vector<LayoutFault> faults);

// Checks the tree and fails the running test once for each fault the allow-list does not allow,
// pointing at the picture of what was checked: layout-check/<name>.png in the build folder.
void ExpectNoLayoutFaults(const engine::GameObject& root, platform::DrawingBackend& drawing,
                          const std::string& name);
