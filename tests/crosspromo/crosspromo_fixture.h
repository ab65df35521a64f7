#pragma once
// Runs of the game's cross-promotion against a real HTTP server on 127.0.0.1: a world holding the
// surviving cross-promotion services and screens, stepped frame by frame while the HTTP client is polled,
// with an in-memory preference store that outlives each run (so a second run reads the first one's cache).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/log.h"
#include "engine/world.h"
#include "tests/services_engine/local_http_server.h"

class ControllerServer;

namespace crosspromo_test {

using Routes = std::map<std::string, LocalHttpServer::Route>;

// A 200 answer with the body.
LocalHttpServer::Route ok(const std::string& body);
// The version document {"version": {"ver": <ver>}}; ver is written as it stands (quote it for a string).
std::string versionDocument(const std::string& ver);
// A list document of `count` entries named "App 1", "App 2"...; entry i (from 0) has package com.test.app<i>,
// icon "icon<i>.png", screenshot "ss<i>.png", and is promoted in both lists when i is below `promoted`.
std::string listDocument(int count, int promoted = 0);
// The files of the reference server folder (server/), by URL path.
Routes referenceRoutes();
// Requests the server has had for `path`.
int hits(const LocalHttpServer& host, const std::string& path);
// A PNG signature and header declaring the size, and no pixels.
std::string pngHeaderOnly(uint32_t width, uint32_t height);

class CrossPromoTest : public ::testing::Test {
 protected:
  CrossPromoTest();
  ~CrossPromoTest() override;

  // A run starts: its world, the services and screens, and its first frame. Empty base URL: no server.
  void startRun(const std::string& baseUrl = "");
  void endRun();
  void frames(int n);
  // Steps frames until `done` holds or `seconds` of real time have passed; true when it held.
  bool runUntil(const std::function<bool()>& done, double seconds = 15);
  // Until the list is prepared and no picture is loading any more.
  bool runToRest(double seconds = 15);

  ControllerServer& server();
  std::string prefsText(const char* key);

  eng::LogCapture log;  // outlives the world, whose teardown may still log
  std::unique_ptr<eng::World> world;
};

}  // namespace crosspromo_test
