/*
 * Keeps two stored switches and the panel's toggles in step. start() writes the stored state into
 * the toggles; a change of a toggle comes back through BFlashes or BClock, which store and click
 * when the value differs from the stored one.
 */
#include "flow/ComfortSettings.h"

#include "engine/format.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "flow/SoundController.h"

namespace {

// Anything but 0 or 1 is not ours: the switch stays off, as a player who never touched it has it.
bool readSwitch(const char* key) {
  int value = eng::prefs().getInt(key, 0);
  if (value == 0 || value == 1) return value == 1;
  eng::Log::warning(eng::format("Preference {} holds {}, not 0 or 1: the switch is taken as off", key, value));
  return false;
}

void storeSwitch(const char* key, bool on) {
  eng::prefs().setInt(key, on ? 1 : 0);
  eng::Log::info(eng::format("{} {}", key, on ? "ON" : "OFF"));
}

}  // namespace

bool ComfortSettings::reducedFlashes() { return readSwitch(KEY_REDUCED_FLASHES); }
bool ComfortSettings::numericClock() { return readSwitch(KEY_NUMERIC_CLOCK); }

void ComfortSettings::start() { SetButtonState(); }

void ComfortSettings::SetButtonState() {
  if (auto* flashes = m_pTogFlashes.get()) flashes->setIsOn(!reducedFlashes());
  if (auto* clock = m_pTogClock.get()) clock->setIsOn(numericClock());
}

void ComfortSettings::BFlashes(bool on) {
  // The toggle is the inverse of the switch: on with 0 stored compares false with false, so
  // nothing is written.
  if (reducedFlashes() == !on) return;
  storeSwitch(KEY_REDUCED_FLASHES, !on);
  clickSound();
}

void ComfortSettings::BClock(bool on) {
  if (numericClock() == on) return;
  storeSwitch(KEY_NUMERIC_CLOCK, on);
  clickSound();
}
