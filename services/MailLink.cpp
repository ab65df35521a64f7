/*
 * Builds a mailto link for feedback and opens it. openFeedbackMail takes the configured address
 * from feedbackRecipient, returns false if it is unusable, and otherwise joins it with the escaped
 * subject and body. The address itself goes in unescaped, so characters that would change the
 * link's structure are refused beforehand.
 */
#include "services/MailLink.h"

#include <algorithm>
#include <cctype>

#include "engine/format.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/url_opener.h"

namespace {

bool keptAsIs(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

bool allowedInAddress(unsigned char c) {
  return c > ' ' && c != 0x7f && c != '?' && c != '&' && c != '%' && c != '#';
}

bool isUsableAddress(const std::string& address) {
  size_t at = address.find('@');
  // Both sides of the @ need at least one character: "a@b" passes, "@b" and "a@" do not.
  if (at == std::string::npos || at == 0 || at + 1 >= address.size()) return false;
  if (address.find('@', at + 1) != std::string::npos) return false;
  return std::all_of(address.begin(), address.end(), [](char c) { return allowedInAddress(static_cast<unsigned char>(c)); });
}

// The address refused last: each bad value is logged once, not on every tap.
std::optional<std::string> g_refused;

// Control characters become question marks, so a bad setting cannot break up the log line.
std::string printable(std::string text) {
  std::replace_if(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < ' ' || c == 0x7f; }, '?');
  return text;
}

}  // namespace

std::string MyEscapeURL(const std::string& text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string query;
  // The unsigned type keeps c >> 4 within 0 to 15; a negative char would index outside kHex.
  for (unsigned char c : text) {
    if (keptAsIs(c)) {
      query += char(c);
    } else if (c == ' ') {
      query += '+';
    } else {
      query += '%';
      query += kHex[c >> 4];
      query += kHex[c & 15];
    }
  }
  std::string out;
  // A plus in query can only be a blank, since a real one is already %2B: "a+b c" becomes
  // "a%2Bb+c" and then "a%2Bb%20c". Mail programs may show a plus literally.
  for (char c : query) out += c == '+' ? std::string("%20") : std::string(1, c);
  return out;
}

std::optional<std::string> feedbackRecipient() {
  std::string address = eng::settings().string("feedback_email", "");
  if (isUsableAddress(address)) return address;
  // g_refused starts without a value, so the first bad address is logged whatever it is; a
  // different one later is logged again.
  if (g_refused != address) {
    g_refused = address;
    eng::Log::warning(eng::format("The feedback address \"{}\" cannot be used in a mail link (one @, none of ? & % #, "
                                  "no blanks); the mail buttons do nothing",
                                  printable(address)));
  }
  return std::nullopt;
}

std::string mailUrl(const std::string& recipient, const std::string& subject, const std::string& body) {
  return "mailto:" + recipient + "?subject=" + MyEscapeURL(subject) + "&body=" + MyEscapeURL(body);
}

bool openFeedbackMail(const std::string& subject, const std::string& body) {
  std::optional<std::string> recipient = feedbackRecipient();
  if (!recipient) return false;
  return eng::openUrl(mailUrl(*recipient, subject, body));
}

std::string productName() { return eng::settings().string("product_name", "Brightmoor"); }
std::string productVersion() { return eng::settings().string("version", "1.0"); }
