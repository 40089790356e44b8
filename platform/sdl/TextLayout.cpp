#include "platform/sdl/TextLayout.h"

#include <algorithm>

#include "engine/TextMeasurer.h"

namespace platform::sdl {
namespace {

struct Item {
  char32_t codepoint;
  float advance;
  engine::Color color;
};

struct Line {
  size_t begin;
  size_t end;  // past the last item drawn
  float width;
};

bool IsSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0x3000;
}

bool IsWide(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool IsClosingPunctuation(char32_t c) {
  constexpr std::u32string_view kClosing = U",.;:!?)]}%，。、；：！？）》」』】〉”’…";
  return kClosing.find(c) != std::u32string_view::npos;
}

bool IsOpeningPunctuation(char32_t c) {
  constexpr std::u32string_view kOpening = U"([{（《「『【〈“‘";
  return kOpening.find(c) != std::u32string_view::npos;
}

// May a new line start at `next`, right after `previous`?
bool CanBreakBetween(char32_t previous, char32_t next) {
  if (IsClosingPunctuation(next) || IsOpeningPunctuation(previous)) return false;
  if (IsSpace(previous)) return true;
  return IsWide(next) || IsWide(previous);
}

std::vector<Item> Measure(const std::vector<engine::TextRun>& runs, const TextBox& box,
                          FontMetrics& metrics) {
  std::vector<Item> items;
  for (const engine::TextRun& run : runs) {
    for (size_t at = 0; at < run.text.size();) {
      char32_t c = engine::NextCodePoint(run.text, at);
      if (c == U'\r') continue;
      items.push_back({c, c == U'\n' ? 0.0f : metrics.Advance(c, box.fontSize), run.color});
    }
  }
  return items;
}

float WidthWithoutTrailingSpaces(const std::vector<Item>& items, size_t begin, size_t end) {
  while (end > begin && IsSpace(items[end - 1].codepoint)) --end;
  float width = 0;
  for (size_t i = begin; i < end; ++i) width += items[i].advance;
  return width;
}

std::vector<Line> BreakLines(const std::vector<Item>& items, const TextBox& box) {
  std::vector<Line> lines;
  if (items.empty()) return lines;
  size_t begin = 0;
  size_t lastBreak = 0;  // 0: no place to break on this line yet
  float width = 0;
  auto finish = [&](size_t end, size_t next) {
    lines.push_back({begin, end, WidthWithoutTrailingSpaces(items, begin, end)});
    begin = next;
    lastBreak = 0;
    width = 0;
  };
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    if (item.codepoint == U'\n') {
      finish(i, i + 1);
      continue;
    }
    if (i > begin && CanBreakBetween(items[i - 1].codepoint, item.codepoint)) lastBreak = i;
    if (box.wrap && i > begin && width + item.advance > box.width && !IsSpace(item.codepoint)) {
      size_t at = lastBreak > begin ? lastBreak : i;
      finish(at, at);
      for (size_t j = begin; j < i; ++j) width += items[j].advance;
    }
    if (i == begin && IsSpace(item.codepoint) && !lines.empty() && items[i - 1].codepoint != U'\n') {
      begin = i + 1;  // a wrapped line does not start with the space it broke at
      continue;
    }
    width += item.advance;
  }
  finish(items.size(), items.size());
  return lines;
}

float AlignOffset(float room, HorizontalAlign align) {
  switch (align) {
    case HorizontalAlign::Left:
      return 0;
    case HorizontalAlign::Center:
      return room / 2;
    case HorizontalAlign::Right:
      return room;
  }
  return 0;
}

float AlignOffset(float room, VerticalAlign align) {
  switch (align) {
    case VerticalAlign::Top:
      return 0;
    case VerticalAlign::Middle:
      return room / 2;
    case VerticalAlign::Bottom:
      return room;
  }
  return 0;
}

}  // namespace

LaidOutText LayOutText(const std::vector<engine::TextRun>& runs, const TextBox& box, FontMetrics& metrics) {
  std::vector<Item> items = Measure(runs, box, metrics);
  std::vector<Line> lines = BreakLines(items, box);
  float lineHeight = metrics.LineHeight(box.fontSize) * box.lineSpacing;
  LaidOutText result;
  result.lineCount = static_cast<int>(lines.size());
  result.contentHeight = lineHeight * static_cast<float>(lines.size());
  for (const Line& line : lines) result.contentWidth = std::max(result.contentWidth, line.width);
  float top = AlignOffset(box.height - result.contentHeight, box.vertical);
  for (size_t n = 0; n < lines.size(); ++n) {
    const Line& line = lines[n];
    float x = AlignOffset(box.width - line.width, box.horizontal);
    float y = top + lineHeight * static_cast<float>(n);
    for (size_t i = line.begin; i < line.end; ++i) {
      const Item& item = items[i];
      if (!IsSpace(item.codepoint)) result.glyphs.push_back({item.codepoint, x, y, item.color});
      x += item.advance;
    }
  }
  return result;
}

}  // namespace platform::sdl
