/*
 * Sends each line to the innermost live capture and then, if its level reaches the threshold, to
 * stderr. Captures stack through one global pointer: each remembers the one before it and puts it
 * back when destroyed, so they must end in reverse order of creation.
 */
#include "engine/log.h"

#include <cstdio>

namespace eng {
namespace {
LogCapture* g_capture = nullptr;
LogLevel g_printLevel = LogLevel::Info;

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

void Log::write(LogLevel level, std::string_view message) {
  if (g_capture) g_capture->lines_.emplace_back(message);
  // The precision bounds the print, as a string_view need not end in a zero byte.
  if (level >= g_printLevel) std::fprintf(stderr, "[%s] %.*s\n", levelName(level), int(message.size()), message.data());
}

void Log::setPrintLevel(LogLevel level) { g_printLevel = level; }
LogLevel Log::printLevel() { return g_printLevel; }

LogCapture::LogCapture() : previous_(g_capture) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = previous_; }

bool LogCapture::contains(std::string_view needle) const { return count(needle) > 0; }

// Counts lines, not occurrences: a line holding needle twice adds one, and an empty needle matches
// every line.
int LogCapture::count(std::string_view needle) const {
  int n = 0;
  for (const auto& line : lines_)
    if (line.find(needle) != std::string::npos) ++n;
  return n;
}

}  // namespace eng
