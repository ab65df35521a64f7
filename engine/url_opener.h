#pragma once
// Hands a web or mail address to the desktop's opener program.
#include <string>
#include <vector>

namespace eng {

// Only http, https and mailto addresses without control characters are opened; the address reaches the
// opener as one argument, never through a shell. Returns false (with a log line) when refused or not started.
bool openUrl(const std::string& url);

// Every address the game asked to open this run, in order, and whether it went to the opener (the run
// report lists them: what a tap on a link did is visible without a desktop).
struct UrlRequest {
  std::string url;
  bool opened = false;
};
const std::vector<UrlRequest>& urlRequests();
void clearUrlRequests();

// The program that opens addresses ("xdg-open" unless set; looked up on PATH).
void setUrlOpener(std::string program);
const std::string& urlOpener();

}  // namespace eng
