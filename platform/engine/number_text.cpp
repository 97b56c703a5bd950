#include "platform/engine/number_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace bq {

size_t ReadDouble(std::string_view text, double& out) {
#if defined(__cpp_lib_to_chars)
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (ec != std::errc()) return 0;
  return static_cast<size_t>(end - text.data());
#else
  return ReadDoubleByStrtod(text, out);
#endif
}

size_t ReadDoubleByStrtod(std::string_view text, double& out) {
  // strtod sees only what from_chars' grammar allows: [-] digits [. digits]
  // [e [+-] digits], or inf, infinity, nan. So a hex prefix, a leading space
  // or a '+' stop it just as they stop from_chars.
  auto digit = [&](size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
  size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  bool word = false;
  if (digit(i) || (i < text.size() && text[i] == '.' && digit(i + 1))) {
    while (digit(i)) ++i;
    if (i < text.size() && text[i] == '.') {
      ++i;
      while (digit(i)) ++i;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
      size_t e = i + 1;
      if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
      if (digit(e)) {
        i = e;
        while (digit(i)) ++i;
      }
    }
  } else {
    std::string lower;
    for (size_t k = i; k < text.size() && k < i + 8; ++k) lower += static_cast<char>(text[k] | 0x20);
    size_t n = lower.rfind("infinity", 0) == 0 ? 8 : (lower.rfind("inf", 0) == 0 || lower.rfind("nan", 0) == 0) ? 3 : 0;
    if (n == 0) return 0;
    i += n;
    word = true;
  }
  std::string copy(text.substr(0, i));
  errno = 0;
  double v = std::strtod(copy.c_str(), nullptr);
  if (!word && (errno == ERANGE && (std::isinf(v) || v == 0))) return 0;
  out = v;
  return i;
}

}  // namespace bq
