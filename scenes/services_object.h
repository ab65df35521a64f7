#pragma once
// The services that survive scene loads: SoundController, MusicController, GameConfig,
// ButtonActionController, and the cross-promotion services with their screens. Every scene builder calls
// addSurvivingServices: the first instances live for the whole run, and the copies a later scene brings
// delete themselves.
namespace eng {
class World;
}

void addSurvivingServices(eng::World& world);
