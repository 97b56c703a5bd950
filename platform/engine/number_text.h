#pragma once
// Decimal numbers read from text the way std::from_chars reads them (no
// leading space or '+', no hex, the C locale's '.'), also where the standard
// library has no floating-point from_chars (Emscripten's libc++).
#include <cstddef>
#include <string_view>

namespace bq {

/// Reads a number at the start of `text` into `out`; returns how many
/// characters it took, 0 when none starts there or it is out of range (then
/// `out` is unchanged).
size_t ReadDouble(std::string_view text, double& out);

/// The same through strtod, for standard libraries without floating-point
/// from_chars (built everywhere, so tests hold it to from_chars).
size_t ReadDoubleByStrtod(std::string_view text, double& out);

/// True when all of `text` is one number.
inline bool ParseDouble(std::string_view text, double& out) {
  double v = 0;
  size_t n = ReadDouble(text, v);
  if (n == 0 || n != text.size()) return false;
  out = v;
  return true;
}

}  // namespace bq
