#pragma once
// What the game tells the network about a request: test devices, keywords, audience, extras.
//
//   AdRequest request = AdRequest::Builder().addTestDevice(id).addKeyword("game").build();
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng::ads {

enum class Gender { Unknown, Male, Female };

class AdRequest {
 public:
  class Builder;

  const std::vector<std::string>& testDevices() const { return testDevices_; }
  const std::vector<std::string>& keywords() const { return keywords_; }
  Gender gender() const { return gender_; }
  std::optional<bool> childDirected() const { return childDirected_; }  // unset: not tagged either way
  const std::map<std::string, std::string>& extras() const { return extras_; }

  // True when the request names this machine as a test device: the network then serves test ads. The
  // machine's id is the configured "ads_test_device_id".
  bool isTestRequest() const;

 private:
  std::vector<std::string> testDevices_;
  std::vector<std::string> keywords_;
  Gender gender_ = Gender::Unknown;
  std::optional<bool> childDirected_;
  std::map<std::string, std::string> extras_;
};

class AdRequest::Builder {
 public:
  Builder& addTestDevice(std::string deviceId);
  Builder& addKeyword(std::string keyword);
  Builder& setGender(Gender gender);
  Builder& tagForChildDirectedTreatment(bool childDirected);
  Builder& addExtra(std::string key, std::string value);  // a later value for the same key wins
  AdRequest build() const { return request_; }

 private:
  AdRequest request_;
};

}  // namespace eng::ads
