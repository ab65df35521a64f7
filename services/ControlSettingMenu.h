#pragma once
// The satisfaction and feedback panel: satisfied players go to the store page, the others write to us with a
// prepared mail that carries what helps us find their problem.
#include <string>

#include "engine/component.h"

class ControlSettingMenu : public eng::Component {
 public:
  void OnClick_Satisfied();
  void OnClickBtn_SendFeedback();
  void OnClickBtn_SendUnsatisfied();
  void OnClickBtn_Close();
  // Escapes subject and body and opens the mail link.
  void SendEmail(const std::string& email, const std::string& subject, const std::string& body);

  static std::string MyEscapeURL(const std::string& text);
  // "[Orvane Feedback] <product> - <kind>" and the body with the information block.
  static std::string feedbackSubject(const std::string& kind);
  std::string feedbackBody() const;

 private:
  void sendFeedback(const std::string& kind);
};
