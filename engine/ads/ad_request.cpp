/*
 * Fills an AdRequest through chained Builder calls, each changing the builder's own request and
 * returning the builder, and checks the finished request against this machine's configured id.
 */
#include "engine/ads/ad_request.h"

#include <algorithm>

#include "engine/settings.h"

namespace eng::ads {

AdRequest::Builder& AdRequest::Builder::addTestDevice(std::string deviceId) {
  request_.testDevices_.push_back(std::move(deviceId));
  return *this;
}

AdRequest::Builder& AdRequest::Builder::addKeyword(std::string keyword) {
  request_.keywords_.push_back(std::move(keyword));
  return *this;
}

AdRequest::Builder& AdRequest::Builder::setGender(Gender gender) {
  request_.gender_ = gender;
  return *this;
}

AdRequest::Builder& AdRequest::Builder::tagForChildDirectedTreatment(bool childDirected) {
  request_.childDirected_ = childDirected;
  return *this;
}

AdRequest::Builder& AdRequest::Builder::addExtra(std::string key, std::string value) {
  // Indexing the map overwrites an existing key, whereas test devices and keywords are appended
  // and keep duplicates.
  request_.extras_[std::move(key)] = std::move(value);
  return *this;
}

bool AdRequest::isTestRequest() const {
  std::string self = settings().string("ads_test_device_id");
  // Without a configured id no request counts as a test, even if an empty string was added as a
  // device.
  if (self.empty()) return false;
  return std::find(testDevices_.begin(), testDevices_.end(), self) != testDevices_.end();
}

}  // namespace eng::ads
