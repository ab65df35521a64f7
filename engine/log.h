#pragma once
// The debug log: levelled lines to stderr, and a capture that tests can read.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
 public:
  static void write(LogLevel level, std::string_view message);
  static void debug(std::string_view m) { write(LogLevel::Debug, m); }
  static void info(std::string_view m) { write(LogLevel::Info, m); }
  static void warning(std::string_view m) { write(LogLevel::Warning, m); }
  static void error(std::string_view m) { write(LogLevel::Error, m); }

  // Lines below this level are not printed to stderr (they are still captured).
  static void setPrintLevel(LogLevel level);
  static LogLevel printLevel();
};

// While alive, every log line is also kept here (tests read them).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view needle) const;
  int count(std::string_view needle) const;
  void clear() { lines_.clear(); }

 private:
  friend class Log;
  std::vector<std::string> lines_;
  LogCapture* previous_ = nullptr;
};

}  // namespace eng
