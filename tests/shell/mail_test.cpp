// Feedback and error-report mails: the escaping, the exact texts, the recipient checked before it goes into
// a link, and the rate panel.
#include <gtest/gtest.h>

#include "engine/device.h"
#include "engine/settings.h"
#include "flow/DataLoader.h"
#include "services/ControlRate.h"
#include "services/ControlSettingMenu.h"
#include "services/MailLink.h"
#include "services/TheButtonManager.h"
#include "tests/shell/shell_test.h"

namespace {

class MailTest : public shelltest::ShellTest {
 protected:
  // The mail body names the device model, so it is fixed here to make the whole text comparable.
  // The override is global, which is why the destructor takes it off again.
  MailTest() { eng::setDeviceModelOverride("Test Phone"); }
  ~MailTest() override { eng::setDeviceModelOverride(std::nullopt); }
  // Each call loads the home scene anew, so a reference from an earlier call must not be used
  // afterwards. Call it once per test and keep the result.
  ControlSettingMenu& menu() {
    open("HomeScene");
    return *world.find("PanelCanvas")->getComponentInChildren<ControlSettingMenu>();
  }
};

TEST(MyEscapeURL, BlanksPlusSignsAndLineBreaks) {
  struct Case {
    const char* text;
    const char* escaped;
  };
  // Escaping works on bytes: the two UTF-8 bytes of the accented letter become two escapes. A
  // blank must become %20, because a mail link does not read "+" as a blank.
  for (Case c : {Case{"a b", "a%20b"}, Case{"1+1", "1%2B1"}, Case{"line\nnext", "line%0Anext"},
                 Case{"Game: x/y?&=#", "Game%3A%20x%2Fy%3F%26%3D%23"}, Case{"caf\xc3\xa9", "caf%C3%A9"},
                 Case{"keep-._~", "keep-._~"}, Case{"", ""}}) {
    EXPECT_EQ(MyEscapeURL(c.text), c.escaped) << c.text;
    EXPECT_EQ(TheButtonManager::MyEscapeURL(c.text), c.escaped);
    EXPECT_EQ(ControlSettingMenu::MyEscapeURL(c.text), c.escaped);
  }
}

TEST_F(MailTest, FeedbackAndUnsatisfiedCarryTheInformationBlock) {
  DataLoader::m_iCurrentLevel = 37;
  ControlSettingMenu& m = menu();
  const std::string body = m.feedbackBody();
  // The text is compared whole. Only the system version is asked of the engine, since it differs
  // between machines.
  const std::string expected =
      "PLEASE WRITE YOUR ISSUE HERE!(Please attach your screenshot if you have. It will help us easy detect the error)"
      "\n\n\n\n\n\n\n\n\n\n"
      "The following information can help us solve your problems. Please don't delete it.\n"
      "---------------------------------\n"
      "Current Level: 37\n"
      "Current Scene: HomeScene\n"
      "Game Name: Brightmoor\n"
      "Game package: com.tallowind.brightmoor\n"
      "Version: 1.0\n"
      "Model: Test Phone\n"
      "System Version: " + eng::operatingSystem() + "\n"
      "---------------------------------\n";
  EXPECT_EQ(body, expected);

  m.OnClickBtn_SendFeedback();
  m.OnClickBtn_SendUnsatisfied();
  ASSERT_EQ(urls().size(), 2u);
  EXPECT_EQ(urls()[0], "mailto:feedback@example.com?subject=%5BOrvane%20Feedback%5D%20Brightmoor%20-%20Feedback&body=" +
                           MyEscapeURL(expected));
  // rfind with position 0 can match only at the very start, so a result of 0 means that the
  // address begins with this text.
  EXPECT_EQ(urls()[1].rfind(
                "mailto:feedback@example.com?subject=%5BOrvane%20Feedback%5D%20Brightmoor%20-%20Unsatisfied&body=PLEASE", 0),
            0u);
  // The recipient in this test has no plus sign, so one found here could only come from wrongly
  // escaped blanks.
  EXPECT_EQ(urls()[0].find('+'), std::string::npos);
  EXPECT_NE(urls()[0].find("%0ACurrent%20Level%3A%2037%0A"), std::string::npos) << "one line each";
}

TEST_F(MailTest, AnAddressThatWouldBreakTheLinkIsRefusedOnce) {
  ControlSettingMenu& m = menu();
  // The addresses fail in different ways: empty, no @, nothing before or after it, two of them,
  // characters with a meaning in a link (? & % #), and blanks, tabs or line breaks.
  for (const char* bad : {"", "feedback", "@example.com", "feedback@", "a@b@example.com", "a?cc=x@example.com",
                          "a&b@example.com", "a%40@example.com", "a#b@example.com", "a b@example.com",
                          "a\tb@example.com", "a@example.com\nBcc: x@y.z"}) {
    eng::settings().set("feedback_email", bad);
    // Log and requests are emptied for each address. Three attempts follow, two calls and one
    // button press, yet just one log line may appear; the next bad address must be logged again.
    log.clear();
    eng::clearUrlRequests();
    m.OnClickBtn_SendFeedback();
    m.OnClickBtn_SendUnsatisfied();
    playScript("press BtnReport\n");
    EXPECT_TRUE(urls().empty()) << bad;
    EXPECT_EQ(log.count("cannot be used in a mail link"), 1) << bad << ": logged once";
  }
  eng::settings().set("feedback_email", "help.desk+games@example.co.uk");
  m.OnClickBtn_SendFeedback();
  ASSERT_EQ(urls().size(), 1u);
  // In the recipient the plus sign stays as it is, unlike in the subject and body, where it would
  // be escaped.
  EXPECT_EQ(urls()[0].rfind("mailto:help.desk+games@example.co.uk?subject=", 0), 0u);
}

TEST_F(MailTest, SatisfiedRatesAndTheRatePanelRatesOrCloses) {
  ControlSettingMenu& m = menu();
  m.OnClick_Satisfied();
  auto& panel = world.createObject("RatePanel");
  auto& rate = panel.addComponent<ControlRate>();
  // Counted after the satisfied click, so that the difference of 2 below covers only the rate
  // panel's own two buttons.
  int before = clicks();
  rate.ClickBtn_RateMapScene();
  const std::string store = "https://play.example.com/store/apps/details?id=com.tallowind.brightmoor";
  // The same address twice: first from OnClick_Satisfied, then from the rate panel.
  EXPECT_EQ(urls(), (std::vector<std::string>{store, store}));
  rate.ClickBtn_Close();
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_EQ(clicks(), before + 2);
  m.OnClickBtn_Close();
  EXPECT_FALSE(shown("ControlSettingMenu"));
}

}  // namespace
