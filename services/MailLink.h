#pragma once
// Mail links for feedback and error reports: "mailto:<recipient>?subject=<escaped>&body=<escaped>", opened
// through the URL opener (never a shell).
#include <optional>
#include <string>

// Query-value escaping in UTF-8 with blanks as "+", then every "+" turned into "%20": mail programs read a
// "+" literally. A "+" written in the text was escaped as "%2B" by the first step and stays a plus sign;
// line breaks become "%0A".
std::string MyEscapeURL(const std::string& text);

// The feedback address of the settings, when it can stand in a mail link as it is: one "@" with text on
// both sides, none of "?", "&", "%" or "#", no blanks or control characters. Otherwise none, logged once
// for each refused value.
std::optional<std::string> feedbackRecipient();

// The mail link; subject and body are escaped here.
std::string mailUrl(const std::string& recipient, const std::string& subject, const std::string& body);

// Opens the mail to the feedback address; does nothing when that address is refused. True when opened.
bool openFeedbackMail(const std::string& subject, const std::string& body);

// The product name and version string the analytics service is configured with.
std::string productName();
std::string productVersion();
