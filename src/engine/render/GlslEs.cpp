/*
 * Rewrites a GLSL core source for OpenGL ES line by line, with text matching rather than a parser.
 * FromCore swaps the version line for the prelude, then looks for uniforms declared with an
 * initial value. Values and Number read that value; when they succeed, it moves to the defaults
 * and the line keeps its declaration only. Other lines are copied as they are.
 */
#include "engine/render/GlslEs.h"

#include <cstdlib>
#include <optional>

namespace qr {

namespace {

constexpr std::string_view kCoreVersion = "#version 330 core";
constexpr std::string_view kEsPrelude =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DShadow;";

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// A number, or a quotient of two ("1.0 / 512.0"): what the initial values are written as.
std::optional<float> Number(std::string_view text) {
  text = Trim(text);
  // "1.0 / 512.0" is split at the slash and gives 0.001953125; a zero divisor gives no value.
  if (const size_t slash = text.find('/'); slash != std::string_view::npos) {
    const auto top = Number(text.substr(0, slash));
    const auto bottom = Number(text.substr(slash + 1));
    if (!top || !bottom || *bottom == 0.0f) return std::nullopt;
    return *top / *bottom;
  }
  // strtof needs a closing null, which a string_view does not promise. The end check refuses
  // trailing text such as "0.5f".
  const std::string copy(text);
  char* end = nullptr;
  const float value = std::strtof(copy.c_str(), &end);
  if (copy.empty() || end != copy.c_str() + copy.size()) return std::nullopt;
  return value;
}

// "float" with "0.25", or "vec4" with "vec4(1.0)" / "vec4(a, b, c, d)".
std::optional<std::vector<float>> Values(std::string_view type, std::string_view init) {
  if (type == "float") {
    const auto value = Number(init);
    if (!value) return std::nullopt;
    return std::vector<float>{*value};
  }
  if (type != "vec4" || !init.starts_with("vec4(") || !init.ends_with(")")) return std::nullopt;
  // Cuts off "vec4(" and ")": the nine characters of "vec4(1.0)" leave "1.0".
  std::string_view inside = init.substr(5, init.size() - 6);
  std::vector<float> values;
  while (true) {
    const size_t comma = inside.find(',');
    const auto value = Number(inside.substr(0, comma));
    if (!value) return std::nullopt;
    values.push_back(*value);
    if (comma == std::string_view::npos) break;
    inside.remove_prefix(comma + 1);
  }
  // A single argument fills all four components, as in GLSL.
  if (values.size() == 1) values.assign(4, values.front());
  if (values.size() != 4) return std::nullopt;
  return values;
}

}  // namespace

GlslEs::Translated GlslEs::FromCore(std::string_view source) {
  if (!source.starts_with(kCoreVersion)) return {std::string(source), {}};
  Translated out;
  // The prelude has no newline at its end; the one that followed the version line is still in rest
  // and supplies it.
  out.source = kEsPrelude;
  std::string_view rest = source.substr(kCoreVersion.size());
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    // Remembers a missing final newline, so that none is added.
    const bool last = end == std::string_view::npos;
    // "uniform TYPE NAME = VALUE;" becomes "uniform TYPE NAME;" and a default to set.
    const std::string_view body = Trim(line);
    const size_t equals = body.find(" = ");
    if (body.starts_with("uniform ") && equals != std::string_view::npos && body.ends_with(";")) {
      const std::string_view declaration = body.substr(0, equals);
      const size_t space = declaration.rfind(' ');
      const size_t typeStart = std::string_view("uniform ").size();
      const std::string_view type = declaration.substr(typeStart, space - typeStart);
      const std::string_view name = declaration.substr(space + 1);
      // The 4 covers " = " and the semicolon: in "uniform float a = 0.25;" equals is 15 and the
      // length 23, which leaves the four characters "0.25".
      const std::string_view init = Trim(body.substr(equals + 3, body.size() - equals - 4));
      if (auto values = Values(type, init)) {
        out.source += std::string(declaration) + ";";
        out.defaults.push_back({std::string(name), std::move(*values)});
        if (!last) out.source += '\n';
        continue;
      }
    }
    out.source += line;
    if (!last) out.source += '\n';
  }
  return out;
}

}  // namespace qr
