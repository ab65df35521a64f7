#pragma once
// Links into the app store: the details page of an app.
#include <string>

// <store host>/store/apps/details?id=<package id, percent-encoded>; the host is a setting.
std::string storeDetailsUrl(const std::string& packageId);
// This app's page (its package id is a setting).
std::string storeDetailsUrl();
// <store host>/store/search?q=pub%3A<account>&c=apps: every app of the publisher's store account (the
// "publisher_account" setting), the search term percent-encoded.
std::string storePublisherUrl();
void openStorePublisherPage();
// Every page below opens only as an http(s) link; any other is refused with a log line.
// Opens this app's page in the app store.
void openStoreDetailsPage();
// Opens another app's page. An empty package id opens nothing (its entry has not arrived yet), and only an
// http(s) link reaches the opener. True when the opener was started.
bool openStoreDetailsPage(const std::string& packageId);
