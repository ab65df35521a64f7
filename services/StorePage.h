#pragma once
// Links into the app store: this app's details page.
#include <string>

// <store host>/store/apps/details?id=<package id>, both from the settings.
std::string storeDetailsUrl();
// Opens this app's page in the app store (refused and logged if the link is not an http(s) one).
void openStoreDetailsPage();
