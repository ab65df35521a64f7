/*
 * Turns the panel's buttons into a store visit or a prepared mail. The two feedback buttons differ
 * only in the kind they pass to sendFeedback(), which gathers recipient, subject and body and
 * hands them to SendEmail(). The body is built at the press, so it names the level and scene of
 * that moment.
 */
#include "services/ControlSettingMenu.h"

#include "engine/device.h"
#include "engine/format.h"
#include "engine/settings.h"
#include "engine/url_opener.h"
#include "engine/world.h"
#include "flow/DataLoader.h"
#include "flow/SoundController.h"
#include "services/MailLink.h"
#include "services/StorePage.h"

void ControlSettingMenu::OnClick_Satisfied() {
  clickSound();
  openStoreDetailsPage();
}

void ControlSettingMenu::OnClickBtn_SendFeedback() { sendFeedback("Feedback"); }
void ControlSettingMenu::OnClickBtn_SendUnsatisfied() { sendFeedback("Unsatisfied"); }
void ControlSettingMenu::OnClickBtn_Close() { object().setActive(false); }

// Without a recipient no text is built and no link is opened.
void ControlSettingMenu::sendFeedback(const std::string& kind) {
  if (std::optional<std::string> recipient = feedbackRecipient())
    SendEmail(*recipient, feedbackSubject(kind), feedbackBody());
}

void ControlSettingMenu::SendEmail(const std::string& email, const std::string& subject, const std::string& body) {
  eng::openUrl(mailUrl(email, subject, body));
}

// The leading :: picks the free function; without it this method would call itself without end.
std::string ControlSettingMenu::MyEscapeURL(const std::string& text) { return ::MyEscapeURL(text); }

std::string ControlSettingMenu::feedbackSubject(const std::string& kind) {
  return "[Orvane Feedback] " + productName() + " - " + kind;
}

// The text is built with plain line breaks; escaping is left to SendEmail().
std::string ControlSettingMenu::feedbackBody() const {
  std::string body = "PLEASE WRITE YOUR ISSUE HERE!(Please attach your screenshot if you have. It will help us easy "
                     "detect the error)";
  body += std::string(10, '\n');  // room for the player's words
  body += "The following information can help us solve your problems. Please don't delete it.\n";
  body += "---------------------------------\n";
  body += eng::format("Current Level: {}\n", DataLoader::m_iCurrentLevel);
  body += "Current Scene: " + world().sceneName() + "\n";
  body += "Game Name: " + productName() + "\n";
  // ControllerServer reads this setting with the same fallback to leave the game itself out of the
  // promoted apps, so change both together.
  body += "Game package: " + eng::settings().string("package_id", "com.tallowind.brightmoor") + "\n";
  body += "Version: " + productVersion() + "\n";
  body += "Model: " + eng::deviceModel() + "\n";
  body += "System Version: " + eng::operatingSystem() + "\n";
  body += "---------------------------------\n";
  return body;
}
