#include "engine/RichText.h"

#include "engine/ColorParse.h"

namespace engine {

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor) {
  std::vector<TextRun> runs;
  std::vector<Color> stack{baseColor};
  std::string current;
  auto flush = [&] {
    if (!current.empty()) runs.push_back({std::move(current), stack.back()});
    current.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      std::string_view rest = text.substr(i);
      if (rest.starts_with("</color>") && stack.size() > 1) {
        flush();
        stack.pop_back();
        i += 8;
        continue;
      }
      if (rest.starts_with("<color=")) {
        size_t close = rest.find('>');
        if (close != std::string_view::npos) {
          std::string_view value = rest.substr(7, close - 7);
          if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
              value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
          }
          if (auto color = ParseHtmlColor(value)) {
            flush();
            stack.push_back(*color);
            i += close + 1;
            continue;
          }
        }
      }
    }
    current.push_back(text[i]);
    ++i;
  }
  flush();
  return runs;
}

std::string StripRichText(std::string_view text) {
  std::string plain;
  for (const TextRun& run : ParseRichText(text, Color{})) plain += run.text;
  return plain;
}

}  // namespace engine
