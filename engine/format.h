#pragma once
// Text formatting for the whole project: g++ 12's standard library has no std::format, so we use {fmt}.
#include <fmt/format.h>

namespace eng {
using fmt::format;
}
